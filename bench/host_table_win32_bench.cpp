// The console's Host Table page in the Win32 host (the Windows build, run
// under Wine on a screen) on a large file, beside host_table_qt_bench: the
// time from program start to the first paint of the page (and, apart, how
// long loading the table alone takes), then selecting an entry, opening and
// closing the address list, a key's step through it closed, and the first
// add; then, over a number of rounds, one add, edit and delete each, the
// step apart from the paint after it; and what the host's lists take in
// memory for the rows.
//
//   xvfb-run wine host_table_win32_bench.exe HOSTS-FILE
//
// HOSTS-FILE is copied into a scratch folder that ETC names; the clock starts
// after the copy.
#define PSAPI_VERSION 2
#include "ui/win32/windows_api.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/page_steps.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "ui/embedded_files.h"
#include "ui/host_factory.h"
#include "ui/list_model.h"
#include "ui/resource_script.h"
#include "ui/win32/win32_dialog.h"
#include "ui/win32/win32_host.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Cost;
using bench::kRounds;
using bench::MsSince;
// The program's start: once the bench has copied the file.
Clock::time_point started;
// The copy the program reads.
fs::path hostsFile;

// Handles what is waiting, then paints what is invalid, at once.
void PaintNow(HWND window) {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
}

template <typename F>
Cost Measured(HWND window, F step) {
  return bench::Measured(step, [window] { PaintNow(window); });
}

template <typename F>
double Timed(HWND window, F step) {
  const Cost cost = Measured(window, step);
  return cost.step + cost.paint;
}

double PrivateMegabytes() {
  // Wine counts the private bytes as the page file's share.
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
}

struct Run {
  stackconf::Console& console;
  ui::win32host::Win32Host& host;
};
Run* running = nullptr;

void Measure() {
  ui::win32host::Win32Dialog* dialog = nullptr;
  for (ui::win32host::Win32Dialog* open : running->host.OpenDialogs()) {
    if (open->Alive() && open->TemplateName() == "ORVALIS") dialog = open;
  }
  if (dialog == nullptr) {
    running->host.PostQuit(3);
    return;
  }
  stackconf::Console& console = running->console;
  const HWND window = dialog->Window();
  PaintNow(window);
  const double firstPaint = MsSince(started);
  const double paintedMemory = PrivateMegabytes();
  const int rows = dialog->ItemCount(IDC_HOSTS_ENTRY_LIST);
  const HWND list = GetDlgItem(window, IDC_HOSTS_ENTRY_LIST);
  const double toEnd = Timed(window, [&] { SendMessageA(list, WM_KEYDOWN, VK_END, 0); });
  const double select = Timed(window, [&] {
    dialog->SetSelection(IDC_HOSTS_ENTRY_LIST, rows / 2);
    console.GeneralCommand(*dialog, IDC_HOSTS_ENTRY_LIST, ui::notify::kLbnSelChange);
  });
  const HWND addresses = GetDlgItem(window, IDC_HOSTS_ADDRESS);
  const double popup = Timed(window, [&] { SendMessageA(addresses, CB_SHOWDROPDOWN, TRUE, 0); });
  const double popdown = Timed(window, [&] { SendMessageA(addresses, CB_SHOWDROPDOWN, FALSE, 0); });
  const double popupAgain = Timed(window, [&] { SendMessageA(addresses, CB_SHOWDROPDOWN, TRUE, 0); });
  SendMessageA(addresses, CB_SHOWDROPDOWN, FALSE, 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(addresses, &info);
  const double stepClosed = Timed(window, [&] { SendMessageA(info.hwndItem, WM_KEYDOWN, VK_DOWN, 1); });
  const bench::PageSteps steps = bench::RunPageSteps(console, *dialog, rows, [window] { PaintNow(window); });
  const double firstAdd = steps.firstAdd;
  const Cost add = steps.add, edit = steps.edit, deleted = steps.deleted;
  // What the host's own lists hold for the rows: the entry list, the line
  // list and the name box given no rows, then a model of as many rows as
  // the page's (the name box opened, so its list is made too), and painted.
  bench::CountedRows none(0), own(static_cast<std::size_t>(rows));
  const int measured[] = {IDC_HOSTS_ENTRY_LIST, IDC_HOSTS_LINE_LIST, IDC_HOSTS_NAME};
  for (const int id : measured) dialog->SetListModel(id, &none);
  PaintNow(window);
  const double before = PrivateMegabytes();
  for (const int id : measured) dialog->SetListModel(id, &own);
  const HWND names = GetDlgItem(window, IDC_HOSTS_NAME);
  SendMessageA(names, CB_SHOWDROPDOWN, TRUE, 0);
  PaintNow(window);
  SendMessageA(names, CB_SHOWDROPDOWN, FALSE, 0);
  const double listMemory = PrivateMegabytes() - before;
  std::printf("entries %d | first paint %.0f ms after start | to the end %.1f ms"
              " | select %.1f ms | address list opened %.1f ms, closed %.1f ms, opened again %.1f ms"
              " | a key's step in it closed %.1f ms | first add %.1f ms\n",
              rows, firstPaint, toEnd, select, popup, popdown, popupAgain,
              stepClosed, firstAdd);
  std::printf("median of %d: add %.3f ms + paint %.1f ms | edit %.3f ms + paint %.1f ms"
              " | delete %.3f ms + paint %.1f ms\n",
              kRounds, add.step, add.paint, edit.step, edit.paint, deleted.step, deleted.paint);
  std::printf("the host's lists for %d rows: %.2f MB | process %.0f MB at the first paint, %.0f MB now\n", rows,
              listMemory, paintedMemory, PrivateMegabytes());
  // The table's load alone, the same file again (its bytes in the cache
  // now, as they mostly were for the program's own load): the part of the
  // first paint that is not the host's.
  const auto loading = Clock::now();
  stackconf::HostTable table;
  const bool loaded = table.LoadFile(hostsFile.string());
  std::printf("the table's load alone %.0f ms%s\n", MsSince(loading), loaded ? "" : " (failed)");
  std::fflush(stdout);
  running->host.PostQuit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_table_win32_bench HOSTS-FILE\n");
    return 2;
  }
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  const fs::path etc = fs::path(temp) / ("orv-hostwin-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(etc);
  hostsFile = etc / "hosts";
  fs::copy_file(argv[1], hostsFile, fs::copy_options::overwrite_existing);
  SetEnvironmentVariableA("ETC", etc.string().c_str());
  started = Clock::now();

  const std::optional<std::string_view> text = ui::EmbeddedFile("stackconf.rc");
  ui::ParseError error;
  std::optional<ui::ResourceScript> resources;
  if (text) resources = ui::ParseResourceScript(*text, "stackconf.rc", &error, ui::EmbeddedFile);
  if (!resources) {
    std::fprintf(stderr, "stackconf.rc: %s\n", error.ToString().c_str());
    return 2;
  }
  auto host = ui::MakeWin32Host(std::move(*resources));
  int status = 0;
  {
    stackconf::Console console(*host);
    stackconf::HostTablePage hostTable(console);
    stackconf::EnvironmentPage environment(console);
    stackconf::ResolverPage resolver(console);
    stackconf::IpAddressPage ipAddress(console);
    console.SetPageHandlers({&hostTable, &environment, &resolver, &ipAddress});
    Run run{console, static_cast<ui::win32host::Win32Host&>(*host)};
    running = &run;
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) {
      KillTimer(nullptr, timer);
      Measure();
    });
    status = console.Run();
    running = nullptr;
  }
  host.reset();
  std::error_code ignored;
  fs::remove_all(etc, ignored);
  return status == 0 || status == 1 ? 0 : status;
}
