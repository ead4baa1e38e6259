// A whole Finish on the sample installation (every writer, the system.ini
// question answered No, no restart), beside a bare atomic rewrite of the
// files it writes with the bytes it writes into them. One iteration is one
// Finish, or one rewrite of each of those files.
//
// Goal: well under a second for a Finish.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "orvsetup/writers/configuration_run.h"
#include "orvsetup/writers/import_defaults.h"
#include "platform/dos_paths.h"
#include "platform/testing/process_state.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

class QuietPort final : public orvsetup::WriterPort {
 public:
  void ShowWarning(std::string_view, std::string_view, const std::vector<std::string>&) override {}
  bool AskYesNo(std::string_view, std::string_view) override { return false; }
  void ShowMessage(std::string_view, std::string_view) override {}
  void ShowOwnedWarning(std::string_view, std::string_view) override {}
};

class NoSession final : public platform::Session {
 public:
  bool ExitWindows(int) override { return false; }
  bool ExitWindowsExec(std::string_view) override { return false; }
  int StartProgram(std::string_view, platform::ShowCommand) override { return 2; }
  void ShowHelp(std::string_view, std::string_view) override {}
};

// A copy of demo/ as the Wine prefix, with the answers imported.
class SamplePrefix {
 public:
  SamplePrefix() {
    std::string pattern = (fs::temp_directory_path() / "orv-finish-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    ::setenv("WINEPREFIX", root_.c_str(), 1);
    ::setenv("windir", "c:\\windows", 1);
    Reset();
  }
  ~SamplePrefix() {
    std::error_code ignored;
    fs::current_path(fs::temp_directory_path(), ignored);
    fs::remove_all(root_, ignored);
    platform::testing::ResetDriveState();
  }

  // The sample installation as shipped, answers imported.
  void Reset() {
    fs::current_path(root_);
    for (const auto& entry : fs::directory_iterator(root_)) fs::remove_all(entry.path());
    fs::copy(ORV_DEMO_DIR, root_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::current_path(root_ / "drive_c");
    platform::testing::ResetDriveState();
    orvsetup::PageCompleteFlags flags;
    orvsetup::ValueReader values(port_);
    settings_ = orvsetup::ImportDefaults(flags, values, port_);
  }

  void Finish() {
    orvsetup::ValueReader values(port_);
    orvsetup::RunConfiguration(settings_, values, port_, session_);
  }

  // Every file under drive_c by DOS path, with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "drive_c")) {
      if (!entry.is_regular_file()) continue;
      std::string dos = "c:\\" + fs::relative(entry.path(), root_ / "drive_c").string();
      for (char& c : dos)
        if (c == '/') c = '\\';
      files[dos] = platform::ReadFileBytes(dos).value_or(std::string());
    }
    return files;
  }

 private:
  fs::path root_;
  QuietPort port_;
  NoSession session_;
  orvsetup::ImportResult settings_;
};

void BM_Finish(benchmark::State& state) {
  SamplePrefix prefix;
  for (auto _ : state) {
    state.PauseTiming();
    prefix.Reset();
    state.ResumeTiming();
    prefix.Finish();
  }
}
BENCHMARK(BM_Finish)->Unit(benchmark::kMillisecond);

void BM_BareRewriteOfTheFilesFinishWrites(benchmark::State& state) {
  SamplePrefix prefix;
  const auto before = prefix.Files();
  prefix.Finish();
  std::map<std::string, std::string> written;
  for (const auto& [path, bytes] : prefix.Files()) {
    const auto it = before.find(path);
    if (it == before.end() || it->second != bytes) written[path] = bytes;
  }
  state.counters["files"] = static_cast<double>(written.size());
  for (auto _ : state) {
    for (const auto& [path, bytes] : written) {
      if (!platform::WriteFileAtomic(path, bytes)) state.SkipWithError("a file could not be written");
    }
  }
}
BENCHMARK(BM_BareRewriteOfTheFilesFinishWrites)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
