// Pictures of the real console windows for the documentation: the console on
// each page, the host table's full-line view and the About box, made on a
// copy of the sample installation the way a user would get there (choosing a
// category, pressing a button, clicking the icon).
// The pictures go to ORV_SCREENSHOT_DIR (the build folder's screenshots/);
// tools/update-screenshots.sh copies them into docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "tests/screenshots/screenshot_support.h"

namespace {

using screenshots::CentreOf;
using screenshots::ClickAt;
using screenshots::OpenDialog;
using screenshots::Picture;
using screenshots::PressButton;

// Every picture the run makes, in the order it makes them.
const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"stackconf-host-table.png", "Host Table page"},
      {"stackconf-host-table-full-lines.png", "Host Table page, full lines"},
      {"stackconf-environment.png", "Environment page"},
      {"stackconf-domain-name-info.png", "Domain Name Info page"},
      {"stackconf-ip-address.png", "IP Address page"},
      {"stackconf-about.png", "About box"},
  };
  return pictures;
}

class ConsoleScreenshots : public screenshots::ScreenshotRun {
 protected:
  ConsoleScreenshots() : ScreenshotRun("stackconf", "stackconf.rc", Pictures()) {}

  // What a user's choice in the category list does: the selection, then
  // the list's selection-change command.
  void ChooseCategory(stackconf::Console& console, ui::qthost::QtDialog& dialog,
                      const std::string& title, int expectedPage) {
    int row = -1;
    for (int i = 0; i < dialog.ItemCount(IDC_CATEGORY_LIST); ++i) {
      if (dialog.ItemText(IDC_CATEGORY_LIST, i) == title) row = i;
    }
    ASSERT_GE(row, 0) << "no category \"" << title << "\" in the list";
    dialog.SetSelection(IDC_CATEGORY_LIST, row);
    console.GeneralCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnSelChange);
    EXPECT_EQ(console.CurrentPage(), expectedPage) << title;
  }

  // The user's tour through the console, run from the message loop.
  void Tour(stackconf::Console& console) {
    ui::qthost::QtDialog* dialog = OpenDialog(QtHost(), "ORVALIS");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->Window()));

    // The console opens on the Host Table page.
    ASSERT_EQ(console.CurrentPage(), stackconf::kHostTablePage);
    Save(*dialog, "stackconf-host-table.png");
    PressButton(*dialog, IDC_HOSTS_SWITCH);
    EXPECT_TRUE(dialog->IsVisible(IDC_HOSTS_LINE_LIST)) << "the full-line view";
    Save(*dialog, "stackconf-host-table-full-lines.png");
    PressButton(*dialog, IDC_HOSTS_SWITCH);
    EXPECT_FALSE(dialog->IsVisible(IDC_HOSTS_LINE_LIST));

    ChooseCategory(console, *dialog, "Environment", stackconf::kEnvironmentPage);
    Save(*dialog, "stackconf-environment.png");
    ChooseCategory(console, *dialog, "Domain Name Info", stackconf::kDomainNamePage);
    Save(*dialog, "stackconf-domain-name-info.png");
    ChooseCategory(console, *dialog, "IP Address", stackconf::kIpAddressPage);
    Save(*dialog, "stackconf-ip-address.png");

    // A click on the icon opens the About box, whose modal loop runs until
    // the timer below has taken its picture and clicked it away. The timer
    // goes with this scope, so it cannot fire late when no box opened.
    bool aboutSeen = false;
    QTimer aboutTimer;
    aboutTimer.setSingleShot(true);
    QObject::connect(&aboutTimer, &QTimer::timeout, [&] {
      ui::qthost::QtDialog* about = OpenDialog(QtHost(), "ABOUT");
      if (about == nullptr) return;
      aboutSeen = true;
      if (!QTest::qWaitForWindowExposed(about->Window())) ADD_FAILURE() << "About box not shown";
      Save(*about, "stackconf-about.png");
      ClickAt(*about, CentreOf(about->ClientRect()));
    });
    aboutTimer.start(0);
    ClickAt(*dialog, CentreOf(dialog->ControlRect(IDC_CONSOLE_ICON)));
    EXPECT_TRUE(aboutSeen) << "the click on the icon opened no About box";
    EXPECT_EQ(OpenDialog(QtHost(), "ABOUT"), nullptr) << "the About box is still open";
  }
};

TEST_F(ConsoleScreenshots, EveryPageAndTheAboutBox) {
  stackconf::Console console(*host_);
  stackconf::HostTablePage hostTable(console);
  stackconf::EnvironmentPage environment(console);
  stackconf::ResolverPage resolver(console);
  stackconf::IpAddressPage ipAddress(console);
  console.SetPageHandlers({&hostTable, &environment, &resolver, &ipAddress});

  bool toured = false;
  QTimer::singleShot(0, [&] {
    Tour(console);
    toured = true;
    // Cancel ends the console, as a user's click on it does.
    if (ui::qthost::QtDialog* dialog = OpenDialog(QtHost(), "ORVALIS")) {
      PressButton(*dialog, ui::kIdCancel);
    }
    // Whatever went wrong above, the loop must end.
    if (OpenDialog(QtHost(), "ORVALIS") != nullptr) host_->PostQuit(99);
  });
  EXPECT_EQ(console.Run(), 1);
  EXPECT_TRUE(toured);

  CheckPictures();
}

}  // namespace
