// The host table on large files (block lists run to 100,000 lines and more):
// load, save and one add, edit and delete, beside plain baselines that only
// read the file and split its fields, or only write the same lines.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/session_interface.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/shell/messages.h"
#include "tests/stackconf/agreeing_host_table_user.h"
#include "tests/support/scratch_dir.h"
#include "ui/dialog_host.h"

namespace {

namespace fs = std::filesystem;
using stackconf::HostEntry;
using stackconf::HostTable;

// --- the files -----------------------------------------------------------------

// A hosts file of hostLines host lines, with the comments, blank lines,
// aliases and trailing comments of a real one.
std::string MakeHostsFile(std::size_t hostLines) {
  std::string file = "# Host table\r\n#\r\n# generated block list\r\n\r\n127.0.0.1\tlocalhost\r\n";
  for (std::size_t i = 1; i < hostLines; ++i) {
    const std::string address = "10." + std::to_string((i >> 16) & 255) + "." +
                                std::to_string((i >> 8) & 255) + "." + std::to_string(i & 255);
    file += address;
    file += (i % 3 == 0) ? "  " : "\t";
    file += "host" + std::to_string(i) + ".blocked.example.net";
    if (i % 10 == 0) file += "  alias" + std::to_string(i) + ",h" + std::to_string(i);
    if (i % 25 == 0) file += "\t# rack " + std::to_string(i % 40);
    file += "\r\n";
    if (i % 500 == 0) file += "\r\n# block " + std::to_string(i / 500) + "\r\n";
  }
  return file;
}

class ScratchFiles {
 public:
  // The hosts file of this size, made once.
  std::string Hosts(std::size_t hostLines) {
    const std::string path = (dir_ / ("hosts-" + std::to_string(hostLines))).string();
    if (made_.emplace(hostLines, true).second) {
      orv_test::PutFile(path, MakeHostsFile(hostLines));
    }
    return path;
  }
  std::string Output(std::string_view name) const { return (dir_ / name).string(); }

 private:
  orv_test::ScratchDir scratch_{"orv-hostbench"};
  fs::path dir_ = scratch_.Path();
  std::map<std::size_t, bool> made_;
};

ScratchFiles& Files() {
  static ScratchFiles files;
  // The console writes outside a prefix's drives only where ETC points.
  static const bool etcSet = ::setenv("ETC", files.Output("").c_str(), 1) == 0;
  (void)etcSet;
  return files;
}

// --- what the table needs of the console ---------------------------------------

class SilentSession : public platform::Session {
 public:
  bool ExitWindows(int) override { return false; }
  bool ExitWindowsExec(std::string_view) override { return false; }
  int StartProgram(std::string_view, platform::ShowCommand) override { return 2; }
  void ShowHelp(std::string_view, std::string_view) override {}
};

// Only the list writer uses it, and only to report a failure.
class SilentHost : public ui::Host {
 public:
  const ui::ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view, ui::DialogProc&, ui::Dialog*) override { return 0; }
  ui::Dialog* CreateModeless(std::string_view, ui::DialogProc&) override { return nullptr; }
  int MessageBox(ui::Dialog*, std::string_view, std::string_view, unsigned) override {
    ++boxes;
    return ui::kIdOk;
  }
  int RunMessageLoop(const std::vector<ui::Accelerator>*, std::function<void(int)>) override { return 0; }
  void PostQuit(int) override {}
  platform::Session& GetSession() override { return session_; }
  bool ClaimSingleInstance(std::string_view) override { return true; }
  int boxes = 0;

 private:
  ui::ResourceScript resources_;
  SilentSession session_;
};

using AgreeingUser = stackconf::testing::AgreeingHostTableUser;

HostTable LoadedTable(std::size_t hostLines) {
  HostTable table;
  if (!table.LoadFile(Files().Hosts(hostLines))) std::abort();
  return table;
}

std::vector<std::string> LinesOf(const HostTable& table) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < table.LineCount(); ++i) lines.push_back(table.Line(i));
  return lines;
}

std::size_t Size(const benchmark::State& state) { return static_cast<std::size_t>(state.range(0)); }

// --- load --------------------------------------------------------------------------

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the file line by line and splits every line into its fields.
void BM_LoadBaseline(benchmark::State& state) {
  const std::string path = Files().Hosts(Size(state));
  std::vector<std::string> fields;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    std::size_t count = 0;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      fields.clear();
      std::size_t at = 0;
      while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) ++at;
        if (at > start) fields.emplace_back(line, start, at - start);
      }
      count += fields.size();
    }
    benchmark::DoNotOptimize(count);
  }
  state.SetComplexityN(state.range(0));
}

void BM_Load(benchmark::State& state) {
  const std::string path = Files().Hosts(Size(state));
  for (auto _ : state) {
    HostTable table;
    benchmark::DoNotOptimize(table.LoadFile(path));
    benchmark::DoNotOptimize(table.EntryCount());
  }
  state.SetComplexityN(state.range(0));
}

// --- save --------------------------------------------------------------------------

// Writes the same lines with CR LF to a file, nothing more.
void BM_SaveBaseline(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  const std::vector<std::string> lines = LinesOf(table);
  const std::string path = Files().Output("plain");
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    for (const std::string& line : lines) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fwrite("\r\n", 1, 2, out);
    }
    std::fclose(out);
  }
  state.SetComplexityN(state.range(0));
}

// The same, made as safe as the console's save: a new file flushed to disk
// and renamed over the old one.
void BM_SaveBaselineDurable(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  const std::vector<std::string> lines = LinesOf(table);
  const std::string path = Files().Output("durable");
  const std::string temp = path + ".tmp";
  for (auto _ : state) {
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    for (const std::string& line : lines) {
      std::fwrite(line.data(), 1, line.size(), out);
      std::fwrite("\r\n", 1, 2, out);
    }
    std::fflush(out);
    ::fsync(::fileno(out));
    std::fclose(out);
    std::rename(temp.c_str(), path.c_str());
  }
  state.SetComplexityN(state.range(0));
}

// The page's Save: the lines written as they are held, through the safe
// replace.
void BM_Save(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  SilentHost host;
  const std::string path = Files().Output("hosts");
  const auto bytes = [&table](const platform::ByteSink& write) { return table.WriteBytes(write); };
  for (auto _ : state) {
    benchmark::DoNotOptimize(stackconf::WriteWholeFile(host, nullptr, bytes, path));
  }
  if (host.boxes != 0) state.SkipWithError("the save failed");
  state.SetComplexityN(state.range(0));
}

// The same made whole first and then written, as Save once did.
void BM_SaveWhole(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  SilentHost host;
  const std::string path = Files().Output("hosts");
  for (auto _ : state) {
    benchmark::DoNotOptimize(stackconf::WriteWholeFile(host, nullptr, table.FileBytes(), path));
  }
  if (host.boxes != 0) state.SkipWithError("the save failed");
  state.SetComplexityN(state.range(0));
}

// A bare copy of the file's bytes, already in memory, through the same
// replace: what a Save costs at the least.
void BM_CopyThroughReplace(benchmark::State& state) {
  std::ifstream in(Files().Hosts(Size(state)), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  SilentHost host;
  const std::string path = Files().Output("hosts");
  for (auto _ : state) {
    benchmark::DoNotOptimize(stackconf::WriteWholeFile(host, nullptr, bytes, path));
  }
  if (host.boxes != 0) state.SkipWithError("the copy failed");
  state.SetComplexityN(state.range(0));
}

// --- one add, edit, delete -----------------------------------------------------
// Each goes near the top of the file, where the most lines and entries follow.

void BM_AddOne(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  AgreeingUser user;
  const HostEntry entry{"192.168.250.250", "added.example.net", "added a2", " new"};
  for (auto _ : state) {
    const auto change = table.Add(0, entry, user);
    state.PauseTiming();
    if (!change || !table.Delete(change->entry, user)) std::abort();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// The first add after a load given no idle moment (the page's timer makes
// the indexes of addresses and names a slice a tick after it): it makes
// what is left of them, here all.
void BM_FirstAdd(benchmark::State& state) {
  AgreeingUser user;
  const HostEntry entry{"192.168.250.250", "added.example.net", "added a2", " new"};
  for (auto _ : state) {
    state.PauseTiming();
    HostTable table = LoadedTable(Size(state));
    state.ResumeTiming();
    benchmark::DoNotOptimize(table.Add(0, entry, user));
    state.PauseTiming();
    table = HostTable();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

void BM_EditOne(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  AgreeingUser user;
  const HostEntry entries[] = {{"10.0.0.1", "edited.example.net", "e1 e2", " first"},
                               {"10.0.0.1", "host1.blocked.example.net", "", ""}};
  std::size_t round = 0;
  for (auto _ : state) {
    const auto change = table.Edit(1, entries[round++ % 2], user);
    benchmark::DoNotOptimize(change);
  }
  state.SetComplexityN(state.range(0));
}

void BM_DeleteOne(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  AgreeingUser user;
  for (auto _ : state) {
    auto deletion = table.Delete(1, user);
    state.PauseTiming();
    if (!deletion) std::abort();
    table.PutBack(deletion->removed);
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// Showing the entry of a chosen alias string searches the entries once; this
// string is nowhere, so the whole table is searched.
void BM_FindByAliases(benchmark::State& state) {
  HostTable table = LoadedTable(Size(state));
  for (auto _ : state) benchmark::DoNotOptimize(table.FindEntryByAliases("not there"));
  state.SetComplexityN(state.range(0));
}

#define HOST_TABLE_BENCH(name, unit) \
  BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(unit)->Complexity(benchmark::oN)

HOST_TABLE_BENCH(BM_LoadBaseline, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_Load, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_SaveBaseline, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_SaveBaselineDurable, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_Save, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_SaveWhole, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_CopyThroughReplace, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_AddOne, benchmark::kMicrosecond);
HOST_TABLE_BENCH(BM_FirstAdd, benchmark::kMillisecond);
HOST_TABLE_BENCH(BM_EditOne, benchmark::kMicrosecond);
HOST_TABLE_BENCH(BM_DeleteOne, benchmark::kMicrosecond);
HOST_TABLE_BENCH(BM_FindByAliases, benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
