// Pictures of the real console windows for the documentation: the console on
// each page, the host table's full-line view and the About box, made on a
// copy of the sample installation the way a user would get there (choosing a
// category, pressing a button, clicking the icon).
// The pictures go to ORV_SCREENSHOT_DIR (the build folder's screenshots/);
// tools/update-screenshots.sh copies them into docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/dos_paths.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_page.h"
#include "stackconf/pages/host_table_page.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/pages/resolver_page.h"
#include "stackconf/shell/console.h"
#include "ui/embedded_files.h"
#include "ui/host_factory.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/screenshot.h"
#include "ui/resource_script.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  const char* file;
  const char* what;
};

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

fs::path MakeScratch(const char* name) {
  std::string pattern = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
  const char* made = mkdtemp(pattern.data());
  if (made == nullptr) return {};
  return fs::path(made);
}

// A copy of the sample installation and the environment that points at it;
// everything goes again at the end.
class SampleInstallation {
 public:
  bool Create() {
    root_ = MakeScratch("stackconf-shots");
    if (root_.empty()) return false;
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
    setenv("WINEPREFIX", root_.c_str(), 1);
    setenv("windir", "c:\\windows", 1);
    setenv("ETC", "c:\\orvalis\\etc", 1);
    setenv("NIVEX", "c:\\orvalis\\etc\\nivex.cfg", 1);
    setenv("TEMP", "c:\\temp", 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    // The Environment page marks the sample's variables that are also set in
    // the process environment; the pictures must not depend on who makes them.
    for (const char* name : {"USER", "HOSTNAME", "TZ"}) unsetenv(name);
    platform::ResetDriveState();
    return true;
  }

  ~SampleInstallation() {
    std::error_code error;
    if (!previousDir_.empty()) fs::current_path(previousDir_, error);
    if (!root_.empty()) fs::remove_all(root_, error);
  }

 private:
  fs::path root_;
  fs::path previousDir_;
};

ui::ResourceScript ConsoleResources() {
  const auto text = ui::EmbeddedFile("stackconf.rc");
  EXPECT_TRUE(text.has_value());
  ui::ParseError error;
  auto parsed = ui::ParseResourceScript(text.value_or(""), "stackconf.rc", &error, ui::EmbeddedFile);
  EXPECT_TRUE(parsed.has_value()) << error.ToString();
  return parsed.value_or(ui::ResourceScript{});
}

ui::qthost::QtDialog* OpenDialog(ui::qthost::QtHost& host, const std::string& templateName) {
  for (ui::qthost::QtDialog* dialog : host.OpenDialogs()) {
    if (dialog->Alive() && dialog->TemplateName() == templateName) return dialog;
  }
  return nullptr;
}

// Lets Qt lay out and paint everything that is pending.
void LetQtPaint(QWidget* window) {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(20);
  }
  window->repaint();
  QApplication::processEvents();
}

// A click through the window system at a point of the dialog's client area,
// so it reaches whatever lies there as a user's click would.
void ClickAt(ui::qthost::QtDialog& dialog, QPoint at) {
  QTest::mouseClick(dialog.Window()->windowHandle(), Qt::LeftButton, {}, at);
}

QPoint CentreOf(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class ConsoleScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = ORV_SCREENSHOT_DIR;
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_)));
    for (const Picture& p : Pictures()) {
      std::error_code error;
      fs::remove(Path(p.file), error);
    }
    ASSERT_TRUE(sample_.Create());
    static int argc = 1;
    static char name[] = "stackconf_screenshots";
    static char* argv[] = {name, nullptr};
    host_ = ui::MakeQtHost(argc, argv, ConsoleResources());
  }
  void TearDown() override {
    host_.reset();
    QApplication::processEvents();
  }

  ui::qthost::QtHost& QtHost() { return static_cast<ui::qthost::QtHost&>(*host_); }
  std::string Path(const char* file) const { return (fs::path(dir_) / file).string(); }

  void Save(const ui::qthost::QtDialog& dialog, const char* file) {
    LetQtPaint(dialog.Window());
    EXPECT_TRUE(ui::qthost::SaveDialogScreenshot(dialog, Path(file))) << file;
    std::cout << "screenshot: " << Path(file) << std::endl;
  }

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

  void PressButton(ui::qthost::QtDialog& dialog, int id) {
    QWidget* button = dialog.ControlWidget(id);
    ASSERT_NE(button, nullptr) << "button " << id;
    ASSERT_TRUE(button->isVisible()) << "button " << id;
    ClickAt(dialog, button->mapTo(dialog.Window(), button->rect().center()));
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

  std::string dir_;
  SampleInstallation sample_;
  std::unique_ptr<ui::Host> host_;
};

// Distinct colours of an image: a picture with only a few shows nothing.
int DistinctColours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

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

  std::vector<QImage> images;
  for (const Picture& p : Pictures()) {
    SCOPED_TRACE(p.what);
    const QImage image(QString::fromStdString(Path(p.file)));
    ASSERT_FALSE(image.isNull()) << Path(p.file) << " was not written";
    EXPECT_GT(image.width(), 100);
    EXPECT_GT(image.height(), 100);
    // Text, frames and icons give far more than a handful of colours.
    EXPECT_GT(DistinctColours(image), 16) << Path(p.file) << " looks blank";
    // Each picture shows something new: a page that did not change on
    // screen would give the same picture twice.
    for (std::size_t i = 0; i < images.size(); ++i) {
      EXPECT_NE(image, images[i]) << p.file << " is the same as " << Pictures()[i].file;
    }
    images.push_back(image);
  }
}

}  // namespace
