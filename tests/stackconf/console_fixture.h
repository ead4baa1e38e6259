#pragma once
// What the console's in-process tests share: the scratch prefix with an ETC
// directory, and a run of the real console under the script host with the
// embedded templates, one page under test and a probe page beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "resources/stackconf_ids.h"
#include "stackconf/shell/console.h"
#include "tests/platform/scratch_prefix.h"
#include "ui/embedded_files.h"
#include "ui/host_factory.h"
#include "ui/resource_script.h"

namespace stackconf::testing {

namespace fs = std::filesystem;

// The scratch prefix plus c:\etc named by ETC, and a runtime folder of its
// own for the single-instance lock. Variables set through SetEnv and UnsetEnv
// (ETC among them) get their old values back after the test.
class ScratchEtc : public platform::testing::ScratchPrefix {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(EtcDir());
    fs::create_directories(Root() / "run");
    ::setenv("XDG_RUNTIME_DIR", (Root() / "run").c_str(), 1);  // the base restores it
    SetEnv("ETC", "c:\\etc");
  }
  void TearDown() override {
    // Latest first, so that a name kept twice ends with its first value.
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
    kept_.clear();
    ScratchPrefix::TearDown();
  }

  void SetEnv(const std::string& name, const std::string& value) {
    Keep(name);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  void UnsetEnv(const std::string& name) {
    Keep(name);
    ::unsetenv(name.c_str());
  }

  fs::path EtcDir() const { return DriveC() / "etc"; }
  void WriteEtc(const std::string& name, const std::string& bytes) const { Put(EtcDir() / name, bytes); }
  std::string ReadEtc(const std::string& name) const { return Get(EtcDir() / name); }

 private:
  void Keep(const std::string& name) {
    const char* value = ::getenv(name.c_str());
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Lines of a script-host script that name controls by their ids.
inline std::string Click(int id) { return "click " + std::to_string(id) + "\n"; }
inline std::string Select(int id, int row) {
  return "select " + std::to_string(id) + " " + std::to_string(row) + "\n";
}
// The text goes as one word; quotes around it stand for an empty text.
inline std::string Set(int id, const std::string& text) {
  return "set " + std::to_string(id) + " " + (text.empty() ? std::string("\"\"") : text) + "\n";
}
// Chooses row `row` of the category list (the pages as listed).
inline std::string Category(int row) { return Select(IDC_CATEGORY_LIST, row); }

// Entered through the category list, it lets the test look at the dialog or
// change files between the loads of the page under test; with a heading set
// it then puts that heading up, as a real page puts its own.
class ProbePage final : public CategoryPageHandler {
 public:
  std::function<void(ui::Dialog&)> onInit;
  std::optional<std::string> heading;
  int inits = 0;
  void Init(ui::Dialog& dialog) override {
    ++inits;
    if (onInit) onInit(dialog);
    if (heading) dialog.SetText(IDC_PAGE_AREA, *heading);
  }
  void Load(ui::Dialog&) override {}
  void Save(ui::Dialog&) override {}
};

// The console's resource script as embedded, parsed once for the test program.
struct ParsedResources {
  std::optional<ui::ResourceScript> script;
  std::string problem;  // why there is none
};

inline const ParsedResources& ConsoleResources() {
  static const ParsedResources parsed = [] {
    ParsedResources result;
    const std::optional<std::string_view> rc = ui::EmbeddedFile("stackconf.rc");
    if (!rc) {
      result.problem = "stackconf.rc is not embedded";
      return result;
    }
    ui::ParseError error;
    result.script = ui::ParseResourceScript(*rc, "stackconf.rc", &error, ui::EmbeddedFile);
    if (!result.script) result.problem = error.ToString();
    return result;
  }();
  return parsed;
}

class ConsoleFixture : public ScratchEtc {
 protected:
  // Runs the console under the script host on script, with a Page made for
  // it and placed in the page table by handlers; page 4 is listed when
  // interfaceUp. Returns the exit status, also when the host ends the program
  // at once; the transcript stays readable until the next run.
  template <typename Page>
  int RunConsole(const std::string& script, const std::function<PageHandlers(Page&)>& handlers,
                 bool interfaceUp) {
    const ParsedResources& resources = ConsoleResources();
    EXPECT_TRUE(resources.script.has_value()) << resources.problem;
    if (!resources.script) return -1;
    transcript_.str("");
    std::unique_ptr<ui::Host> host = ui::MakeScriptHost(*resources.script, script, transcript_);
    Console console(*host);
    Page page(console);
    console.SetPageHandlers(handlers(page));
    console.SetInterfaceCheck(interfaceUp ? +[] { return true; } : +[] { return false; });
    try {
      return console.Run();
    } catch (const ui::ProgramExit& exit) {
      return exit.status;
    }
  }

  std::string Transcript() const { return transcript_.str(); }
  bool TranscriptHas(const std::string& text) const { return Transcript().find(text) != std::string::npos; }

  ProbePage probe_;

 private:
  std::ostringstream transcript_;
};

}  // namespace stackconf::testing
