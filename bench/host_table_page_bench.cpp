// One add, edit and delete on the Host Table page, made as the user makes
// them: the page's own code, the table, and the lists' bookkeeping in the
// script host's dialog (the lists are views over the table), on generated
// files of 10,000 to 1,000,000 host lines. Each change is timed alone; what
// undoes it between rounds is not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/generated_hosts.h"
#include "platform/dos_paths.h"
#include "platform/testing/process_state.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/pages/host_table_page.h"
#include "tests/support/embedded_resources.h"
#include "tests/support/scratch_dir.h"
#include "ui/host_factory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What the page needs of the console: the host, and a caption for boxes.
// No box may come up: the script host would end the run waiting for an
// answer, so every change here is one the table accepts without a word.
class BenchConsole : public stackconf::ConsoleServices {
 public:
  explicit BenchConsole(ui::Host& host) : host_(host) {}
  ui::Host& GetHost() override { return host_; }
  const std::string& Caption() const override { return caption_; }
  void GeneralCommand(ui::Dialog&, int, int) override {}

 private:
  ui::Host& host_;
  std::string caption_ = "Host Table bench";
};

const stackconf::HostEntry kAdded{"192.168.250.250", "added.example.net", "added a2", " new"};

// The console's dialog under the script host, the page on it, loaded from a
// generated hosts file of hostLines host lines.
class OpenPage {
 public:
  // warm: the first add and its delete made already, so the steps timed
  // are the usual ones.
  OpenPage(std::size_t hostLines, bool warm) {
    const orv_test::ParsedResources& resources = orv_test::EmbeddedResources("stackconf.rc");
    if (!resources.script) std::abort();
    host_ = ui::MakeScriptHost(*resources.script, "", transcript_);
    console_ = std::make_unique<BenchConsole>(*host_);
    page_ = std::make_unique<stackconf::HostTablePage>(*console_);
    dialog_ = host_->CreateModeless("ORVALIS", proc_);
    if (dialog_ == nullptr) std::abort();
    orv_bench::WriteHostsFile(scratch_.Path() / "hosts", hostLines);
    // The page reads "hosts" in the current folder, as the console that
    // changed to the ETC folder does; the drive state follows the folder.
    const fs::path before = fs::current_path();
    fs::current_path(scratch_.Path());
    platform::testing::ResetDriveState();
    const auto from = Clock::now();
    page_->Init(*dialog_);
    loadSeconds = std::chrono::duration<double>(Clock::now() - from).count();
    fs::current_path(before);
    platform::testing::ResetDriveState();
    if (static_cast<std::size_t>(Entries()) != hostLines) std::abort();  // not the file made here
    if (!warm) return;
    // The first adds also link the table's duplicate indexes (timed by
    // BM_PageFirstSteps); here they are made before timing.
    for (int round = 0; round < 10; ++round) {
      Choose(1);
      Type(kAdded);
      Press(IDC_HOSTS_ADD);
      Press(IDC_HOSTS_DELETE);
    }
    Choose(1);
    Type(kAdded);
    Press(IDC_HOSTS_ADD);
    Press(IDC_HOSTS_DELETE);
    if (static_cast<std::size_t>(Entries()) != hostLines) std::abort();
  }

  ui::Dialog& Dialog() { return *dialog_; }
  // One tick of the timer the page sets after a load, as an idle moment gives it.
  void Tick() { page_->Timer(*dialog_, stackconf::HostTablePage::kIndexTimer); }
  void Press(int id) { page_->Command(*dialog_, id, 0); }
  void Command(int id, int code) { page_->Command(*dialog_, id, code); }
  // Chooses an entry in the entry list, as a click does.
  void Choose(int row) {
    dialog_->SetSelection(IDC_HOSTS_ENTRY_LIST, row);
    page_->Command(*dialog_, IDC_HOSTS_ENTRY_LIST, ui::notify::kLbnSelChange);
  }
  void Type(const stackconf::HostEntry& fields) {
    dialog_->SetText(IDC_HOSTS_ADDRESS, fields.address);
    dialog_->SetText(IDC_HOSTS_NAME, fields.name);
    dialog_->SetText(IDC_HOSTS_ALIASES, fields.aliases);
    dialog_->SetText(IDC_HOSTS_COMMENT, fields.comment);
  }
  int Entries() const { return dialog_->ItemCount(IDC_HOSTS_ENTRY_LIST); }
  double loadSeconds = 0;  // the page's Init: reading, splitting and filling the lists

 private:
  orv_test::ScratchDir scratch_{"orv-hostpage"};
  std::ostringstream transcript_;
  ui::DialogProc proc_;
  std::unique_ptr<ui::Host> host_;
  std::unique_ptr<BenchConsole> console_;
  std::unique_ptr<stackconf::HostTablePage> page_;
  ui::Dialog* dialog_ = nullptr;
};

// One page per size, loaded once: loading a million lines takes longer
// than all the rounds.
OpenPage& PageOf(const benchmark::State& state) {
  static std::map<std::size_t, std::unique_ptr<OpenPage>> pages;
  auto& page = pages[static_cast<std::size_t>(state.range(0))];
  if (!page) page = std::make_unique<OpenPage>(static_cast<std::size_t>(state.range(0)), true);
  return *page;
}

template <typename F>
double Seconds(F step) {
  const auto from = Clock::now();
  step();
  return std::chrono::duration<double>(Clock::now() - from).count();
}

// Add after the second entry, near the top, where the most lines follow;
// the entry is deleted again between rounds.
void BM_PageAdd(benchmark::State& state) {
  OpenPage& page = PageOf(state);
  const int entries = page.Entries();
  for (auto _ : state) {
    page.Choose(1);
    page.Type(kAdded);
    state.SetIterationTime(Seconds([&] { page.Press(IDC_HOSTS_ADD); }));
    if (page.Entries() != entries + 1) state.SkipWithError("the add was refused");
    page.Press(IDC_HOSTS_DELETE);
  }
  state.SetComplexityN(state.range(0));
}

// Edit of the second entry, two texts in turn (a new name and aliases).
void BM_PageEdit(benchmark::State& state) {
  OpenPage& page = PageOf(state);
  const stackconf::HostEntry texts[] = {{"10.0.0.1", "edited.example.net", "e1 e2", " first"},
                                        {"10.0.0.1", "ads1.example.net", "t1 w1", " list 1"}};
  std::size_t round = 0;
  for (auto _ : state) {
    page.Choose(1);
    page.Type(texts[round++ % 2]);
    state.SetIterationTime(Seconds([&] { page.Press(IDC_HOSTS_EDIT); }));
  }
  state.SetComplexityN(state.range(0));
}

// Delete of the second entry; it is added back after the first between
// rounds.
void BM_PageDelete(benchmark::State& state) {
  OpenPage& page = PageOf(state);
  const int entries = page.Entries();
  for (auto _ : state) {
    page.Choose(1);
    page.Type(kAdded);
    page.Press(IDC_HOSTS_ADD);  // the entry this round deletes
    page.Choose(2);
    state.SetIterationTime(Seconds([&] { page.Press(IDC_HOSTS_DELETE); }));
    if (page.Entries() != entries) state.SkipWithError("the delete was refused");
  }
  state.SetComplexityN(state.range(0));
}

// The first steps on a page just loaded, each timed alone: the ticks of
// the page's timer that make the duplicate indexes a slice at a time, as
// the idle moments after a load give them, then choosing an alias, an add,
// an edit and a delete, and four adds more. The time reported is the
// longest step; the counters give each one's milliseconds, the most of
// every iteration, with the load itself and a first add given no idle
// moment (which makes all of the indexes), apart.
void BM_PageFirstSteps(benchmark::State& state) {
  std::map<std::string, double> longest;
  const auto note = [&longest](const std::string& step, double seconds) {
    longest[step] = std::max(longest[step], seconds * 1000);
    return seconds;
  };
  const auto hostLines = static_cast<std::size_t>(state.range(0));
  std::vector<double> ticks;
  for (auto _ : state) {
    // The first add on a page given no idle moment after its load, which
    // makes all of the indexes itself: not counted in the round.
    {
      OpenPage unidled(hostLines, false);
      unidled.Choose(1);
      unidled.Type(kAdded);
      note("add1_unidled", Seconds([&] { unidled.Press(IDC_HOSTS_ADD); }));
    }
    OpenPage page(hostLines, false);
    note("load", page.loadSeconds);  // not under 20 ms at any size: not counted in the round
    double most = 0;
    const auto timed = [&](const std::string& step, auto run) { most = std::max(most, note(step, Seconds(run))); };
    // The ticks after the load until the indexes are whole (later ones do nothing).
    for (std::size_t tick = 0; tick < 2 * hostLines / stackconf::HostTable::kIndexSlice + 2; ++tick) {
      const double seconds = Seconds([&] { page.Tick(); });
      most = std::max(most, note("idle_tick", seconds));
      if (seconds > 0.0001) ticks.push_back(seconds * 1000);  // one that made a slice
    }
    ui::Dialog& dialog = page.Dialog();
    dialog.SetSelection(IDC_HOSTS_ALIASES, dialog.ItemCount(IDC_HOSTS_ALIASES) / 2);
    timed("alias", [&] { page.Command(IDC_HOSTS_ALIASES, ui::notify::kCbnSelChange); });
    page.Choose(1);
    page.Type(kAdded);
    timed("add1", [&] { page.Press(IDC_HOSTS_ADD); });
    page.Type({"192.168.250.250", "edited.example.net", "e1", ""});
    timed("edit", [&] { page.Press(IDC_HOSTS_EDIT); });
    timed("delete", [&] { page.Press(IDC_HOSTS_DELETE); });
    for (int round = 2; round <= 5; ++round) {
      page.Choose(1);
      page.Type({"192.168.249." + std::to_string(round), "more" + std::to_string(round), "", ""});
      timed("add" + std::to_string(round), [&] { page.Press(IDC_HOSTS_ADD); });
    }
    state.SetIterationTime(most);
  }
  for (const auto& [step, ms] : longest) state.counters[step + "_ms"] = ms;
  if (!ticks.empty()) {
    std::nth_element(ticks.begin(), ticks.begin() + static_cast<std::ptrdiff_t>(ticks.size() / 2), ticks.end());
    state.counters["idle_tick_median_ms"] = ticks[ticks.size() / 2];
    state.counters["idle_ticks"] = static_cast<double>(ticks.size()) / static_cast<double>(state.iterations());
  }
}

#define PAGE_BENCH(name) \
  BENCHMARK(name)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMicrosecond)

PAGE_BENCH(BM_PageAdd);
PAGE_BENCH(BM_PageEdit);
PAGE_BENCH(BM_PageDelete);
BENCHMARK(BM_PageFirstSteps)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
