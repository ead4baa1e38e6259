// The console's Host Table page in the Qt host (offscreen) on a large file:
// the time from program start to the first paint of the page, then how long
// scrolling the entry list, selecting an entry, opening the address list and
// the first add (which also makes the table's duplicate indexes) take, each
// with the paint that follows; then, over a number of rounds, one add, edit
// and delete each, the step itself (the page and the host's lists) apart
// from the paint after it.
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
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/testing/process_state.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "tests/support/embedded_resources.h"
#include "tests/support/scratch_dir.h"
#include "ui/host_factory.h"
#include "ui/list_model.h"
#include "ui/qt/qt_dialog.h"
#include "bench/page_steps.h"
#include "ui/qt/qt_host.h"

namespace {

namespace fs = std::filesystem;
using bench::Clock;
using bench::Cost;
using bench::kRounds;
using bench::MsSince;
const Clock::time_point kStart = Clock::now();

// Handles what is waiting and paints the window.
void PaintNow(QWidget* window) {
  QApplication::processEvents();
  window->repaint();
}

// The milliseconds a step took, and the events and paint after it.
template <typename F>
Cost Measured(QWidget* window, F step) {
  return bench::Measured(step, [window] { PaintNow(window); });
}

// Runs step and paints the window; the milliseconds it took.
template <typename F>
double Timed(QWidget* window, F step) {
  const Cost cost = Measured(window, step);
  return cost.step + cost.paint;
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
  fs::create_directories(root / "drive_c" / "windows");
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
  platform::testing::ResetDriveState();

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
    const bench::PageSteps steps = bench::RunPageSteps(console, *dialog, rows, [window] { PaintNow(window); });
    const double firstAdd = steps.firstAdd;
    const Cost add = steps.add, edit = steps.edit, deleted = steps.deleted;
    // The entry list alone: a row added after the second and selected (so
    // scrolled to), then removed again.
    bench::CountedRows own(static_cast<std::size_t>(rows));
    dialog->SetListModel(IDC_HOSTS_ENTRY_LIST, &own);
    std::vector<Cost> listAdds, listDeletes;
    for (int round = 0; round < kRounds; ++round) {
      listAdds.push_back(Measured(window, [&] {
        ++own.count;
        dialog->InsertItem(IDC_HOSTS_ENTRY_LIST, 2, "");
        dialog->SetSelection(IDC_HOSTS_ENTRY_LIST, 2);
      }));
      listDeletes.push_back(Measured(window, [&] {
        --own.count;
        dialog->DeleteItem(IDC_HOSTS_ENTRY_LIST, 2);
      }));
    }
    const Cost listAdd = bench::Median(listAdds), listDelete = bench::Median(listDeletes);
    std::printf("entries %d | first paint %.0f ms after start | scroll to end %.1f ms | to the middle %.1f ms"
                " | page down %.1f ms | select %.1f ms | address list opened %.1f ms | first add %.1f ms\n",
                rows, firstPaint, toEnd, toMiddle, pageDown, select, popup, firstAdd);
    std::printf("median of %d: add %.3f ms + paint %.1f ms | edit %.3f ms + paint %.1f ms"
                " | delete %.3f ms + paint %.1f ms\n",
                kRounds, add.step, add.paint, edit.step, edit.paint, deleted.step, deleted.paint);
    std::printf("the entry list alone: row added and selected %.4f ms + paint %.1f ms | row removed %.4f ms"
                " + paint %.1f ms\n",
                listAdd.step, listAdd.paint, listDelete.step, listDelete.paint);
    host->PostQuit(0);
  });
  const int status = console.Run();
  return status == 0 || status == 1 ? 0 : status;
}
