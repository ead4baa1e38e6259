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
#include "tests/support/embedded_resources.h"
#include "ui/host_factory.h"

namespace stackconf::testing {

namespace fs = std::filesystem;

// The scratch prefix plus c:\etc named by ETC, and a runtime folder of its
// own (the single-instance lock is the prefix's, so tests never meet).
class ScratchEtc : public platform::testing::ScratchPrefix {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    if (HasFatalFailure()) return;
    fs::create_directories(EtcDir());
    fs::create_directories(Root() / "run");
    SetEnv("XDG_RUNTIME_DIR", (Root() / "run").string());
    SetEnv("ETC", "c:\\etc");
  }

  fs::path EtcDir() const { return DriveC() / "etc"; }
  void WriteEtc(const std::string& name, const std::string& bytes) const { Put(EtcDir() / name, bytes); }
  std::string ReadEtc(const std::string& name) const { return Get(EtcDir() / name); }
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
};

using orv_test::ParsedResources;

// The transcript of a run, which calls onLine with each line as the host
// writes it; the host writes a command's "> ..." line before the command
// acts, so a test can change a file at that moment.
class WatchedTranscript final : public std::stringbuf {
 public:
  std::function<void(const std::string&)> onLine;
  void Clear() {
    str("");
    seen_ = 0;
  }

 protected:
  // The host flushes after every line.
  int sync() override {
    const std::string all = str();
    for (std::size_t end; (end = all.find('\n', seen_)) != std::string::npos; seen_ = end + 1)
      if (onLine) onLine(all.substr(seen_, end - seen_));
    return 0;
  }

 private:
  std::size_t seen_ = 0;
};

// The console's resource script as embedded in the test program.
inline const ParsedResources& ConsoleResources() { return orv_test::EmbeddedResources("stackconf.rc"); }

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
    watched_.Clear();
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

  std::string Transcript() const { return watched_.str(); }
  // Runs act once, when the host first writes the transcript line `line`.
  void AtTranscriptLine(const std::string& line, std::function<void()> act) {
    watched_.onLine = [line, act = std::move(act), done = false](const std::string& written) mutable {
      if (done || written != line) return;
      done = true;
      act();
    };
  }
  bool TranscriptHas(const std::string& text) const { return Transcript().find(text) != std::string::npos; }

  ProbePage probe_;

 private:
  WatchedTranscript watched_;
  std::ostream transcript_{&watched_};
};

}  // namespace stackconf::testing
