#pragma once
// What the screenshot runs share: a copy of the sample installation with the
// environment pointing at it, the Qt host's open dialogs, a user's clicks
// and key presses, the checks that every picture shows something new, and
// the comparison with the pictures committed in docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/testing/process_state.h"
#include "tests/support/embedded_resources.h"
#include "tests/support/scratch_dir.h"
#include "ui/host_factory.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/screenshot.h"

namespace screenshots {

namespace fs = std::filesystem;

struct Picture {
  const char* file;
  const char* what;
};

// A copy of the sample installation and the environment that points at it;
// everything goes again at the end.
class SampleInstallation {
 public:
  explicit SampleInstallation(const std::string& prefix) : scratch_(prefix) {}

  bool Create() {
    if (!scratch_.Made()) return false;
    root_ = scratch_.Path();
    std::error_code error;
    fs::copy(ORV_DEMO_DIR, root_, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             error);
    if (error) {
      std::cerr << "cannot copy the sample installation: " << error.message() << "\n";
      return false;
    }
    fs::create_directories(root_ / "home", error);
    fs::create_directories(root_ / "run", error);
    fs::permissions(root_ / "run", fs::perms::owner_all, error);
    previousDir_ = fs::current_path();
    fs::current_path(root_ / "drive_c", error);
    if (error) return false;
    env_.Set("WINEPREFIX", root_.string());
    env_.Set("windir", "c:\\windows");
    env_.Set("ETC", "c:\\orvalis\\etc");
    env_.Set("NIVEX", "c:\\orvalis\\etc\\nivex.cfg");
    env_.Set("TEMP", "c:\\temp");
    env_.Set("HOME", (root_ / "home").string());
    env_.Set("XDG_RUNTIME_DIR", (root_ / "run").string());
    // The programs read these too; the pictures must not depend on who
    // makes them.
    for (const char* name : {"USER", "HOSTNAME", "TZ"}) env_.Unset(name);
    platform::testing::ResetDriveState();
    return true;
  }

  ~SampleInstallation() {
    std::error_code error;
    if (!previousDir_.empty()) fs::current_path(previousDir_, error);
  }

 private:
  orv_test::ScratchDir scratch_;
  orv_test::EnvironmentGuard env_;
  fs::path root_;
  fs::path previousDir_;
};

inline ui::qthost::QtDialog* OpenDialog(ui::qthost::QtHost& host, const std::string& templateName) {
  for (ui::qthost::QtDialog* dialog : host.OpenDialogs()) {
    if (dialog->Alive() && dialog->TemplateName() == templateName) return dialog;
  }
  return nullptr;
}

// Lets Qt lay out and paint everything that is pending.
inline void LetQtPaint(QWidget* window) {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(20);
  }
  window->repaint();
  QApplication::processEvents();
}

// A click through the window system at a point of the dialog's client area,
// so it reaches whatever lies there as a user's click would.
inline void ClickAt(ui::qthost::QtDialog& dialog, QPoint at) {
  QTest::mouseClick(dialog.Window()->windowHandle(), Qt::LeftButton, {}, at);
}

inline QPoint CentreOf(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

inline void PressButton(ui::qthost::QtDialog& dialog, int id) {
  QWidget* button = dialog.ControlWidget(id);
  ASSERT_NE(button, nullptr) << "button " << id;
  ASSERT_TRUE(button->isVisible()) << "button " << id;
  ClickAt(dialog, button->mapTo(dialog.Window(), button->rect().center()));
}

// Saves the dialog as it is on screen into dir.
inline void Save(const ui::qthost::QtDialog& dialog, const std::string& dir, const char* file) {
  LetQtPaint(dialog.Window());
  const std::string path = (fs::path(dir) / file).string();
  EXPECT_TRUE(ui::qthost::SaveDialogScreenshot(dialog, path)) << file;
  std::cout << "screenshot: " << path << std::endl;
}

// "orvsetup-name.png" -> "orvsetup-name-diff.png": where a picture's
// difference from docs/ goes.
inline std::string DiffFile(const char* file) {
  const fs::path path(file);
  return path.stem().string() + "-diff" + path.extension().string();
}

inline void RemovePictures(const std::string& dir, const std::vector<Picture>& pictures) {
  for (const Picture& p : pictures) {
    std::error_code error;
    fs::remove(fs::path(dir) / p.file, error);
    fs::remove(fs::path(dir) / DiffFile(p.file), error);
  }
}

// Distinct colours of an image: a picture with only a few shows nothing.
inline int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

// Every picture was written, shows something, and differs from the others:
// a page that did not change on screen would give the same picture twice.
inline void CheckPictures(const std::string& dir, const std::vector<Picture>& pictures) {
  std::vector<QImage> images;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.what);
    const std::string path = (fs::path(dir) / p.file).string();
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path << " was not written";
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);
    // Text, frames and icons give far more than a handful of colours.
    EXPECT_GT(DistinctColours(image), 16) << path << " looks blank";
    for (std::size_t i = 0; i < images.size(); ++i) {
      EXPECT_NE(image, images[i]) << p.file << " is the same as " << pictures[i].file;
    }
    images.push_back(image);
  }
}

// The pixels where two pictures of the same size differ, drawn in red over
// a faded copy of the new one, so that a person sees at once where they lie.
inline QImage DifferencePicture(const QImage& made, const QImage& committed, int* differing) {
  QImage out(made.size(), QImage::Format_RGB32);
  *differing = 0;
  for (int y = 0; y < made.height(); ++y) {
    for (int x = 0; x < made.width(); ++x) {
      const QRgb a = made.pixel(x, y);
      if (a != committed.pixel(x, y)) {
        ++(*differing);
        out.setPixel(x, y, qRgb(255, 0, 0));
      } else {
        const int grey = 160 + qGray(a) * 95 / 255;
        out.setPixel(x, y, qRgb(grey, grey, grey));
      }
    }
  }
  return out;
}

// tools/update-screenshots.sh sets this: the pictures are being made anew,
// so there is nothing yet to compare them with.
inline bool UpdatingPictures() {
  const char* value = std::getenv("ORV_UPDATING_SCREENSHOTS");
  return value != nullptr && *value != '\0';
}

// Every picture is pixel for pixel the one committed in docsDir: a change in
// how a control, the classic style or the wizard paints shows here, with the
// difference saved beside the picture as <name>-diff.png.
inline void CompareWithCommitted(const std::string& dir, const std::string& docsDir,
                                 const std::vector<Picture>& pictures) {
  if (UpdatingPictures()) return;
  for (const Picture& p : pictures) {
    SCOPED_TRACE(p.what);
    const std::string madePath = (fs::path(dir) / p.file).string();
    const std::string committedPath = (fs::path(docsDir) / p.file).string();
    const QImage made = QImage(QString::fromStdString(madePath)).convertToFormat(QImage::Format_RGB32);
    const QImage committed = QImage(QString::fromStdString(committedPath)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(made.isNull()) << madePath << " was not written";
    ASSERT_FALSE(committed.isNull()) << committedPath << " cannot be read";
    const char* howToAccept =
        "\nIf the change is meant, run tools/update-screenshots.sh and commit the new pictures "
        "of docs/ with it.";
    if (made.size() != committed.size()) {
      ADD_FAILURE() << p.file << " is " << made.width() << "x" << made.height() << ", docs/" << p.file
                    << " is " << committed.width() << "x" << committed.height() << "." << howToAccept;
      continue;
    }
    int differing = 0;
    const QImage difference = DifferencePicture(made, committed, &differing);
    if (differing == 0) continue;
    const std::string diffPath = (fs::path(dir) / DiffFile(p.file)).string();
    const bool saved = difference.save(QString::fromStdString(diffPath), "PNG");
    ADD_FAILURE() << differing << " pixels of " << madePath << " differ from docs/" << p.file << "; "
                  << (saved ? "they are red in " + diffPath : "the difference could not be saved")
                  << "." << howToAccept;
  }
}

// One program's pictures: the sample installation, the old pictures gone,
// and a Qt host with the program's resources.
class ScreenshotRun : public ::testing::Test {
 protected:
  ScreenshotRun(const char* program, const char* resourceScript, std::vector<Picture> pictures)
      : resourceScript_(resourceScript), pictures_(std::move(pictures)),
        sample_(std::string(program) + "-shots") {}

  void SetUp() override {
    dir_ = ORV_SCREENSHOT_DIR;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_)));
    RemovePictures(dir_, pictures_);
    ASSERT_TRUE(sample_.Create());
    static int argc = 1;
    static char name[] = "screenshots";
    static char* argv[] = {name, nullptr};
    host_ = ui::MakeQtHost(argc, argv, orv_test::EmbeddedResourcesOrFail(resourceScript_));
  }
  void TearDown() override {
    host_.reset();
    QApplication::processEvents();
  }

  ui::qthost::QtHost& QtHost() { return static_cast<ui::qthost::QtHost&>(*host_); }
  void Save(const ui::qthost::QtDialog& dialog, const char* file) { screenshots::Save(dialog, dir_, file); }
  void CheckPictures() const {
    screenshots::CheckPictures(dir_, pictures_);
    CompareWithCommitted(dir_, ORV_DOCS_DIR, pictures_);
  }

  std::string resourceScript_;
  std::vector<Picture> pictures_;
  std::string dir_;
  SampleInstallation sample_;
  std::unique_ptr<ui::Host> host_;
};

}  // namespace screenshots
