// Pictures of the real setup wizard for the documentation: every page, made
// on a copy of the sample installation the way a user walks through it
// (typing the name the sample does not hold, pressing Next, then Finish).
// The pictures go to ORV_SCREENSHOT_DIR; tools/update-screenshots.sh copies
// them into docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orvsetup/wizard/setup_main.h"
#include "orvsetup/wizard/wizard_page.h"
#include "tests/screenshots/screenshot_support.h"

namespace {

using orvsetup::Page;
using screenshots::OpenDialog;
using screenshots::Picture;
using screenshots::PressButton;

struct WizardPicture {
  Page page;
  Picture picture;
};

// The pages in the order the sample's own stack offers them.
const std::vector<WizardPicture>& Tour() {
  static const std::vector<WizardPicture> tour = {
      {Page::kWelcome, {"orvsetup-welcome.png", "Welcome page"}},
      {Page::kName, {"orvsetup-name.png", "Name page"}},
      {Page::kEnvironment, {"orvsetup-environment.png", "Environment page"}},
      {Page::kDns, {"orvsetup-dns.png", "DNS page"}},
      {Page::kProvider, {"orvsetup-provider.png", "Provider page"}},
      {Page::kMail, {"orvsetup-mail.png", "Mail page"}},
      {Page::kNews, {"orvsetup-news.png", "News page"}},
      {Page::kDone, {"orvsetup-done.png", "Done page"}},
  };
  return tour;
}

std::vector<Picture> Pictures() {
  std::vector<Picture> pictures;
  for (const WizardPicture& p : Tour()) pictures.push_back(p.picture);
  return pictures;
}

class WizardScreenshots : public screenshots::ScreenshotRun {
 protected:
  WizardScreenshots() : ScreenshotRun("orvsetup", "orvsetup.rc", Pictures()) {}

  // Two presses of the down arrow in the zone box choose its second row,
  // whose code alone goes into the field.
  void ChooseZoneWithTheKeyboard(ui::qthost::QtDialog& dialog) {
    QWidget* zone = dialog.ControlWidget(IDC_USERENV_ZONE);
    ASSERT_NE(zone, nullptr);
    zone->setFocus();
    QTest::keyClick(zone, Qt::Key_Down);
    QTest::keyClick(zone, Qt::Key_Down);
    EXPECT_EQ(dialog.GetText(IDC_USERENV_ZONE, 80), "CST6CDT");
  }

  // The user's walk through the wizard, run from the dialog's modal loop.
  void Walk() {
    ui::qthost::QtDialog* dialog = OpenDialog(QtHost(), std::string(orvsetup::kWizardTemplate));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog->Window()));
    for (const WizardPicture& step : Tour()) {
      // The last control of a page is one the template holds.
      ASSERT_TRUE(dialog->IsVisible(orvsetup::PageRecord(step.page).lastControl)) << step.picture.what;
      if (step.page == Page::kName) {
        QTest::keyClicks(dialog->ControlWidget(IDC_FULLNAME), "John Smith");
      }
      Save(*dialog, step.picture.file);
      if (step.page == Page::kEnvironment) ChooseZoneWithTheKeyboard(*dialog);
      PressButton(*dialog, step.page == Page::kDone ? IDC_FINISH : ui::kIdOk);
    }
  }
};

TEST_F(WizardScreenshots, EveryPage) {
  // A question or warning would mean the walk went wrong; it is answered so
  // that the run cannot hang on it.
  QTimer boxWatch;
  QObject::connect(&boxWatch, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      ADD_FAILURE() << "unexpected message box: " << box->text().toStdString();
      box->done(QMessageBox::No);
    }
  });
  boxWatch.start(500);

  bool walked = false;
  QTimer::singleShot(0, [&] {
    Walk();
    walked = true;
    // Whatever went wrong above, the wizard must end.
    if (ui::qthost::QtDialog* dialog = OpenDialog(QtHost(), std::string(orvsetup::kWizardTemplate)))
      dialog->End(0);
  });
  // Finish closes the wizard, and the program ends with 0.
  EXPECT_EQ(orvsetup::SetupMain(*host_, [](const orvsetup::FinishContext& finish) {
              finish.closeWizard();
              return true;
            }),
            0);
  EXPECT_TRUE(walked);

  CheckPictures();
}

}  // namespace
