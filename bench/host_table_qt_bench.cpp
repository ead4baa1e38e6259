// The console's Host Table page in the Qt host (offscreen) on a large file:
// the time from program start to the first paint of the page, then how long
// scrolling the entry list, selecting an entry, opening the address list,
// adding an entry and deleting it take, each with the paint that follows.
//
//   QT_QPA_PLATFORM=offscreen host_table_qt_bench HOSTS-FILE
//
// HOSTS-FILE is copied into a scratch installation (host_table_program_bench
// --file makes one).
#include <stdlib.h>

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QScrollBar>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/dos_paths.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "tests/support/embedded_resources.h"
#include "tests/support/scratch_dir.h"
#include "ui/host_factory.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_host.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();

double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Runs step and paints the window; the milliseconds it took.
template <typename F>
double Timed(QWidget* window, F step) {
  const auto from = Clock::now();
  step();
  QApplication::processEvents();
  window->repaint();
  return MsSince(from);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: host_table_qt_bench HOSTS-FILE\n");
    return 2;
  }
  orv_test::ScratchDir scratch("orv-hostqt");
  const fs::path root = scratch.Path();
  fs::create_directories(root / "drive_c" / "orvalis" / "etc");
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::create_directories(root / "dosdevices");
  fs::create_directory_symlink("../drive_c", root / "dosdevices" / "c:");
  fs::copy_file(argv[1], root / "drive_c" / "orvalis" / "etc" / "hosts");
  setenv("WINEPREFIX", root.c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
  setenv("windir", "c:\\windows", 1);
  setenv("ETC", "c:\\orvalis\\etc", 1);
  fs::current_path(root / "drive_c");
  platform::ResetDriveState();

  const orv_test::ParsedResources& resources = orv_test::EmbeddedResources("stackconf.rc");
  if (!resources.script) {
    std::fprintf(stderr, "%s\n", resources.problem.c_str());
    return 2;
  }
  int qtArgc = 1;
  auto host = ui::MakeQtHost(qtArgc, argv, *resources.script);
  auto& qt = static_cast<ui::qthost::QtHost&>(*host);
  stackconf::Console console(*host);
  stackconf::HostTablePage hostTable(console);
  stackconf::EnvironmentPage environment(console);
  stackconf::ResolverPage resolver(console);
  stackconf::IpAddressPage ipAddress(console);
  console.SetPageHandlers({&hostTable, &environment, &resolver, &ipAddress});

  QTimer::singleShot(0, [&] {
    ui::qthost::QtDialog* dialog = nullptr;
    for (ui::qthost::QtDialog* open : qt.OpenDialogs()) {
      if (open->Alive() && open->TemplateName() == "ORVALIS") dialog = open;
    }
    if (dialog == nullptr) {
      host->PostQuit(3);
      return;
    }
    QWidget* window = dialog->Window();
    window->repaint();
    const double firstPaint = MsSince(kStart);
    auto* list = qobject_cast<QListView*>(dialog->ControlWidget(IDC_HOSTS_ENTRY_LIST));
    auto* addresses = qobject_cast<QComboBox*>(dialog->ControlWidget(IDC_HOSTS_ADDRESS));
    const int rows = dialog->ItemCount(IDC_HOSTS_ENTRY_LIST);
    const double toEnd = Timed(window, [&] { list->scrollToBottom(); });
    const double toMiddle = Timed(window, [&] { list->verticalScrollBar()->setValue(rows / 2); });
    const double pageDown = Timed(window, [&] {
      list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    });
    const double select = Timed(window, [&] {
      dialog->SetSelection(IDC_HOSTS_ENTRY_LIST, rows / 2);
      console.GeneralCommand(*dialog, IDC_HOSTS_ENTRY_LIST, ui::notify::kLbnSelChange);
    });
    double popup = -1;
    if (addresses != nullptr) {
      popup = Timed(window, [&] { addresses->showPopup(); });
      addresses->hidePopup();
    }
    // An add after the entry selected, then its delete; the first add also
    // makes the table's duplicate indexes.
    const auto add = [&](const char* address) {
      return Timed(window, [&] {
        dialog->SetText(IDC_HOSTS_ADDRESS, address);
        dialog->SetText(IDC_HOSTS_NAME, std::string("added-") + address);
        console.GeneralCommand(*dialog, IDC_HOSTS_ADD, 0);
      });
    };
    const auto remove = [&] { return Timed(window, [&] { console.GeneralCommand(*dialog, IDC_HOSTS_DELETE, 0); }); };
    const double firstAdd = add("192.168.250.1");
    remove();
    const double secondAdd = add("192.168.250.2");
    const double deleted = remove();
    if (dialog->ItemCount(IDC_HOSTS_ENTRY_LIST) != rows) std::printf("the add or delete was refused\n");
    std::printf("entries %d | first paint %.0f ms after start | scroll to end %.1f ms | to the middle %.1f ms"
                " | page down %.1f ms | select %.1f ms | address list opened %.1f ms | first add %.1f ms"
                " | add %.1f ms | delete %.1f ms\n",
                rows, firstPaint, toEnd, toMiddle, pageDown, select, popup, firstAdd, secondAdd, deleted);
    host->PostQuit(0);
  });
  const int status = console.Run();
  return status == 0 || status == 1 ? 0 : status;
}
