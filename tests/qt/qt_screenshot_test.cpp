// A picture of the test dialog with every control class filled in, saved
// under the build folder for a person to look at.
#include <QDir>
#include <QImage>
#include <iostream>

#include "qt_test_support.h"
#include "ui/qt/screenshot.h"

namespace qttest {
namespace {

using QtScreenshotTest = QtHostTest;

// Gives each list its items before its selection, because a selection is an index into items that
// must already be there. Indexes count from 0, so 2 in the three-item combo is its last entry.
void FillEveryControl(ui::Dialog& d) {
  d.SetText(IDC_NAME, "Ann Example");
  d.SetText(IDC_PASSWORD, "secret");
  d.SetText(IDC_UPPER, "UPPER CASE");
  d.SetText(IDC_READ_ONLY, "read only");
  d.SetItems(IDC_SORTED_LIST, {"pear", "Apple", "banana", "cherry", "damson", "elder", "fig"});
  d.SetSelection(IDC_SORTED_LIST, 1);
  d.SetItems(IDC_TAB_LIST, {"127.0.0.1\tlocalhost", "192.168.1.10\tpc1.example.com pc1",
                   "# a comment line that is longer than the list is wide", "10.0.0.1\tgateway"});
  // Goes with the comment item above, whose text is too long for the list's width.
  d.SetHorizontalExtent(IDC_TAB_LIST, 400);
  d.SetSelection(IDC_TAB_LIST, 1);
  d.SetItems(IDC_DROP_DOWN, {"EST5EDT", "CST6CDT", "PST8PDT"});
  d.SetSelection(IDC_DROP_DOWN, 0);
  d.SetItems(IDC_DROP_LIST, {"First", "Second"});
  d.SetSelection(IDC_DROP_LIST, 1);
  d.SetItems(IDC_SIMPLE_COMBO, {"USER=ann", "HOSTNAME=pc1", "TZ=CET-1"});
  d.SetSelection(IDC_SIMPLE_COMBO, 2);
  d.SetText(IDC_MULTILINE, "Two lines\r\nof text");
}

// The controls are filled in onInit, but the picture is taken in Drive's steps, when the loop runs
// and the window can become active. A failed ASSERT there leaves only the steps; Drive still ends
// the dialog, so RunModal returns.
TEST_F(QtScreenshotTest, SavesAPictureOfEveryControl) {
  const QString dir = QStringLiteral(ORV_QT_SCREENSHOT_DIR);
  // mkpath also succeeds when the folder already exists, so repeated runs pass.
  ASSERT_TRUE(QDir().mkpath(dir));
  const std::string path = (dir + QStringLiteral("/qt_allcontrols.png")).toStdString();
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    FillEveryControl(d);
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      d.SetFocus(IDC_NAME);
      // Handles the pending focus and paint events before the picture is taken.
      QApplication::processEvents();
      ASSERT_TRUE(ui::qthost::SaveDialogScreenshot(d, path));
      // Reads the file back from disk: a QImage is null when the file is absent or cannot be
      // decoded.
      const QImage saved(QString::fromStdString(path));
      ASSERT_FALSE(saved.isNull());
      // The picture must match the client area pixel for pixel, so a window frame or a scaled
      // image would fail here.
      EXPECT_EQ(saved.width(), d.ClientRect().Width());
      EXPECT_EQ(saved.height(), d.ClientRect().Height());
      std::cout << "screenshot: " << path << std::endl;
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// The default button's black outline, on the template's default button and
// on a push button that has the focus.
TEST_F(QtScreenshotTest, SavesPicturesOfTheDefaultButtonOutline) {
  const QString dir = QStringLiteral(ORV_QT_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(dir));
  // One picture: the control given the focus, the button that must then have the ring and the one
  // that must not.
  struct Shot {
    const char* file;
    int focus;
    int outlined;
    int plain;
  };
  // With the focus in an edit, the OK button keeps the outline; with the focus on IDC_GO, the
  // outline moves there and OK loses it.
  const std::vector<Shot> shots = {{"qt_default_button.png", IDC_SMALL_EDIT, ui::kIdOk, IDC_GO},
                                   {"qt_default_button_focused.png", IDC_GO, IDC_GO, ui::kIdOk}};
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      for (const Shot& shot : shots) {
        const std::string path = (dir + QLatin1Char('/') + QLatin1String(shot.file)).toStdString();
        d.SetFocus(shot.focus);
        QApplication::processEvents();
        ASSERT_TRUE(ui::qthost::SaveDialogScreenshot(d, path));
        const QImage saved(QString::fromStdString(path));
        ASSERT_FALSE(saved.isNull());
        auto rectOf = [&](int id) {
          // Built from width and height because QRect's right() is left + width - 1: left 10 and
          // width 50 end at column 59, the last column HasBlackRing looks at.
          const ui::Rect r = d.ControlRect(id);
          return QRect(r.left, r.top, r.Width(), r.Height());
        };
        EXPECT_TRUE(HasBlackRing(saved, rectOf(shot.outlined))) << shot.file;
        EXPECT_FALSE(HasBlackRing(saved, rectOf(shot.plain))) << shot.file;
        std::cout << "screenshot: " << path << std::endl;
      }
    });
  };
  host().RunModal("SMALL", proc, nullptr);
}

}  // namespace
}  // namespace qttest
