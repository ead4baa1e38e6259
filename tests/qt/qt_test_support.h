#pragma once
// What the Qt host tests share: the test resources, a host per test, a
// procedure that records its messages, and ways to act while a dialog's
// loop runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractButton>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/qt/data/qt_test_ids.h"
#include "tests/support/embedded_resources.h"
#include "tests/support/host_contract.h"
#include "ui/dialog_host.h"
#include "ui/embedded_files.h"
#include "ui/host_factory.h"
#include "ui/qt/qt_dialog.h"
#include "ui/qt/qt_host.h"
#include "ui/resource_script.h"

namespace qttest {

inline ui::ResourceScript TestResources(const char* file = "qt_test.rc") {
  return orv_test::EmbeddedResourcesOrFail(file);
}

using hostcontract::Command;

// Records what the dialog receives; hooks let a test act on each message.
class RecordingProc : public ui::DialogProc {
 public:
  std::vector<Command> commands;
  std::vector<ui::Point> mouseDowns;
  std::vector<int> keys;
  int closes = 0;
  int destroys = 0;
  ui::Dialog* dialog = nullptr;

  std::function<void(ui::Dialog&)> onInit;
  std::function<void(ui::Dialog&, int, int)> onCommand;
  std::function<void(ui::Dialog&, ui::Painter&)> onPaint;
  std::function<std::optional<ui::Rgb>(ui::CtlColorKind)> onCtlColor;
  std::function<void(ui::Dialog&, int)> onTimer;
  std::function<bool(ui::Dialog&)> onClose;

  void OnInit(ui::Dialog& d) override {
    dialog = &d;
    if (onInit) onInit(d);
  }
  void OnCommand(ui::Dialog& d, int id, int code) override {
    commands.push_back({id, code});
    if (onCommand) onCommand(d, id, code);
  }
  void OnMouseDown(ui::Dialog&, ui::MouseButton, ui::Point p) override { mouseDowns.push_back(p); }
  void OnKey(ui::Dialog&, int key) override { keys.push_back(key); }
  void OnPaint(ui::Dialog& d, ui::Painter& p) override {
    if (onPaint) onPaint(d, p);
  }
  std::optional<ui::Rgb> OnCtlColor(ui::Dialog&, ui::CtlColorKind kind) override {
    return onCtlColor ? onCtlColor(kind) : std::nullopt;
  }
  void OnTimer(ui::Dialog& d, int id) override {
    if (onTimer) onTimer(d, id);
  }
  bool OnClose(ui::Dialog& d) override {
    ++closes;
    return onClose ? onClose(d) : false;
  }
  void OnDestroy(ui::Dialog&) override { ++destroys; }

  // The commands with one code only (say, every BN_CLICKED).
  std::vector<Command> WithCode(int code) const {
    std::vector<Command> out;
    for (const Command& c : commands) {
      if (c.code == code) out.push_back(c);
    }
    return out;
  }
};

inline ui::qthost::QtDialog& Shown(ui::Dialog& dialog) {
  return dynamic_cast<ui::qthost::QtDialog&>(dialog);
}

template <class W>
W* Widget(ui::Dialog& dialog, int id) {
  auto* widget = qobject_cast<W*>(Shown(dialog).ControlWidget(id));
  EXPECT_NE(widget, nullptr) << "control " << id;
  return widget;
}

// Runs steps once the dialog's loop runs, then ends the dialog with result,
// whatever the steps did (a failed ASSERT only leaves the steps).
inline void Drive(ui::Dialog& dialog, std::function<void()> steps, int result = 0) {
  QTimer::singleShot(0, [&dialog, steps = std::move(steps), result] {
    steps();
    dialog.End(result);
  });
}

inline bool WaitActive(ui::Dialog& dialog) {
  QWidget* window = Shown(dialog).Window();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

// The message box on screen, waiting for it up to a few seconds.
inline QMessageBox* WaitForMessageBox() {
  for (int i = 0; i < 200; ++i) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box != nullptr && box->isVisible()) return box;
    }
    QTest::qWait(10);
  }
  return nullptr;
}

// Answers the next message box with button, from the event loop.
inline void AnswerNextBox(QMessageBox::StandardButton button,
                          std::function<void(QMessageBox&)> check = {}) {
  QTimer::singleShot(0, [button, check] {
    QMessageBox* box = WaitForMessageBox();
    ASSERT_NE(box, nullptr);
    if (check) check(*box);
    ASSERT_NE(box->button(button), nullptr);
    box->button(button)->click();
  });
}

// Every pixel of the outermost ring of rect is black: a default push
// button's outline.
inline bool HasBlackRing(const QImage& image, const QRect& rect) {
  auto black = [&](int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return qRed(pixel) < 40 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
  };
  if (rect.isEmpty() || !image.rect().contains(rect)) return false;
  for (int x = rect.left(); x <= rect.right(); ++x) {
    if (!black(x, rect.top()) || !black(x, rect.bottom())) return false;
  }
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    if (!black(rect.left(), y) || !black(rect.right(), y)) return false;
  }
  return true;
}

class QtHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    host_ = ui::MakeQtHost(argc, argv, TestResources());
  }
  void TearDown() override {
    host_.reset();
    QApplication::processEvents();
  }
  ui::Host& host() { return *host_; }
  ui::qthost::QtHost& qtHost() { return static_cast<ui::qthost::QtHost&>(*host_); }

  std::unique_ptr<ui::Host> host_;
};

}  // namespace qttest
