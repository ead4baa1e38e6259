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

void FillEveryControl(ui::Dialog& d) {
  d.SetText(102, "Ann Example");
  d.SetText(103, "secret");
  d.SetText(104, "UPPER CASE");
  d.SetText(105, "read only");
  d.SetItems(120, {"pear", "Apple", "banana", "cherry", "damson", "elder", "fig"});
  d.SetSelection(120, 1);
  d.SetItems(121, {"127.0.0.1\tlocalhost", "192.168.1.10\tpc1.example.com pc1",
                   "# a comment line that is longer than the list is wide", "10.0.0.1\tgateway"});
  d.SetHorizontalExtent(121, 400);
  d.SetSelection(121, 1);
  d.SetItems(130, {"EST5EDT", "CST6CDT", "PST8PDT"});
  d.SetSelection(130, 0);
  d.SetItems(131, {"First", "Second"});
  d.SetSelection(131, 1);
  d.SetItems(132, {"USER=ann", "HOSTNAME=pc1", "TZ=CET-1"});
  d.SetSelection(132, 2);
  d.SetText(150, "Two lines\r\nof text");
}

TEST_F(QtScreenshotTest, SavesAPictureOfEveryControl) {
  const QString dir = QStringLiteral(ORV_QT_SCREENSHOT_DIR);
  ASSERT_TRUE(QDir().mkpath(dir));
  const std::string path = (dir + QStringLiteral("/qt_allcontrols.png")).toStdString();
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    FillEveryControl(d);
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      d.SetFocus(102);
      QApplication::processEvents();
      ASSERT_TRUE(ui::qthost::SaveDialogScreenshot(d, path));
      const QImage saved(QString::fromStdString(path));
      ASSERT_FALSE(saved.isNull());
      EXPECT_EQ(saved.width(), d.ClientRect().Width());
      EXPECT_EQ(saved.height(), d.ClientRect().Height());
      std::cout << "screenshot: " << path << std::endl;
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

}  // namespace
}  // namespace qttest
