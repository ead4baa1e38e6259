// Dialogs as windows: Enter and Escape, Close, message boxes with and
// without owner, the message loop with its accelerator table and quit
// codes, nested modal dialogs, timers, painting, the cursor, program exits
// from inside handlers, and one running copy.
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdlib>

#include "qt_test_support.h"

namespace qttest {
namespace {

using ui::notify::kBnClicked;
using QtWindowsTest = QtHostTest;

// A click through the window system, which honours modality.
void ClickThroughWindow(ui::Dialog& d, int id) {
  QWidget* window = Shown(d).Window();
  QWidget* button = Shown(d).ControlWidget(id);
  // The click goes to the native window, not to the button widget, so the button's centre has to
  // be in window coordinates. The window must already be shown, as windowHandle() is null before
  // the native window exists.
  const QPoint at = button->mapTo(window, button->rect().center());
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

// One key press and the single button click it must cause.
struct KeyCase {
  const char* name;
  int focusId;        // 0: leave the focus where it is
  Qt::Key key;
  Command expected;
};

// GoogleTest finds this by argument type, so it has to stay in KeyCase's namespace; without it a
// failure would print the parameter as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class EnterEscapeTest : public QtHostTest, public ::testing::WithParamInterface<KeyCase> {};

// The comparison is with a list of exactly one click, so a key that presses two buttons, or
// presses one twice, fails as well.
TEST_P(EnterEscapeTest, PressesTheRightButton) {
  const KeyCase& c = GetParam();
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      if (c.focusId != 0) d.SetFocus(c.focusId);
      // Drops what was recorded while the dialog opened and the focus moved, so that only the
      // key's effects are left.
      proc.commands.clear();
      // Sent to whichever widget has the focus, as a real key press would be.
      QTest::keyClick(QApplication::focusWidget(), c.key);
      EXPECT_EQ(proc.WithCode(kBnClicked), std::vector<Command>{c.expected});
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// The last argument turns each case's name into the test's name, so names must be unique and made
// of letters and digits only. Key_Return is the main key and Key_Enter the one on the keypad; the
// cases use both.
INSTANTIATE_TEST_SUITE_P(
    Keys, EnterEscapeTest,
    ::testing::Values(
        KeyCase{"EnterInAnEditPressesTheDefaultButton", IDC_NAME, Qt::Key_Return, {ui::kIdOk, kBnClicked}},
        KeyCase{"EnterOnAButtonPressesThatButton", IDC_APPLY, Qt::Key_Return, {IDC_APPLY, kBnClicked}},
        KeyCase{"EnterInAListPressesTheDefaultButton", IDC_SORTED_LIST, Qt::Key_Enter, {ui::kIdOk, kBnClicked}},
        KeyCase{"EscapeSendsCancel", IDC_NAME, Qt::Key_Escape, {ui::kIdCancel, kBnClicked}}),
    [](const ::testing::TestParamInfo<KeyCase>& c) { return std::string(c.param.name); });

// Three Enters give two clicks: the first presses OK, the second IDC_FINISH after it has taken
// OK's place, and the third nothing because IDC_FINISH is disabled by then.
TEST_F(QtWindowsTest, EnterPressesTheDefaultButtonThatIsShown) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      d.SetFocus(IDC_SMALL_EDIT);
      QTest::keyClick(Widget<QLineEdit>(d, IDC_SMALL_EDIT), Qt::Key_Return);
      // Hiding one button and showing the other is all the test does to move the default; no call
      // names the new default button.
      d.Show(ui::kIdOk, false);
      d.Show(IDC_FINISH, true);
      EXPECT_TRUE(Widget<QPushButton>(d, IDC_FINISH)->isDefault());
      EXPECT_FALSE(Widget<QPushButton>(d, ui::kIdOk)->isDefault());
      QTest::keyClick(Widget<QLineEdit>(d, IDC_SMALL_EDIT), Qt::Key_Return);
      d.Enable(IDC_FINISH, false);  // a disabled default button takes no Enter
      QTest::keyClick(Widget<QLineEdit>(d, IDC_SMALL_EDIT), Qt::Key_Return);
      EXPECT_EQ(proc.WithCode(kBnClicked),
                (std::vector<Command>{{ui::kIdOk, kBnClicked}, {IDC_FINISH, kBnClicked}}));
    });
  };
  host().RunModal("SMALL", proc, nullptr);
}

TEST_F(QtWindowsTest, MnemonicsPressButtonsAndLeadLabelsToTheirField) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      // Starts from a control that is neither the button nor the field, so both mnemonics have to
      // act from elsewhere.
      d.SetFocus(IDC_SORTED_LIST);
      proc.commands.clear();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);  // "&Apply"
      // The click may come after keyClick has returned, so this runs the event loop until the
      // count is 1 or the wait times out.
      QTRY_COMPARE(proc.WithCode(kBnClicked).size(), 1u);
      EXPECT_EQ(proc.WithCode(kBnClicked).front(), (Command{IDC_APPLY, kBnClicked}));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);  // "&Name:"
      EXPECT_EQ(QApplication::focusWidget(), Shown(d).ControlWidget(IDC_NAME));
      // The commands were cleared before the first mnemonic, so this also shows that Alt+A did not
      // put the focus in the name field.
      EXPECT_EQ(proc.WithCode(ui::notify::kEnSetFocus),
                (std::vector<Command>{{IDC_NAME, ui::notify::kEnSetFocus}}));
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// Enter and Escape must turn into button commands and stay out of OnKey, while a plain letter
// reaches OnKey and causes no command. Both lists are compared whole, so a key that takes both
// ways fails.
TEST_F(QtWindowsTest, EnterAndEscapeReachTheZeroSizeButtonsOfABorderlessBox) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      QWidget* window = Shown(d).Window();
      EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
      // The dialog may have no focused widget, in which case focusWidget() is null and the key
      // goes to the window itself.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Return);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Escape);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_A);
      EXPECT_EQ(proc.commands, (std::vector<Command>{{ui::kIdOk, kBnClicked}, {ui::kIdCancel, kBnClicked}}));
      EXPECT_EQ(proc.keys, std::vector<int>{'A'});
    });
  };
  host().RunModal("PAINTED", proc, nullptr);
}

// OnClose returns whether the procedure dealt with the close. The first close returns false and
// becomes a cancel click; the second returns true and adds no command, so there are two closes but
// still one command.
TEST_F(QtWindowsTest, CloseBecomesCancelUnlessTheProcedureHandlesIt) {
  RecordingProc proc;
  bool handle = false;
  proc.onClose = [&](ui::Dialog&) { return handle; };
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      Shown(d).Window()->close();
      EXPECT_EQ(proc.commands, (std::vector<Command>{{ui::kIdCancel, kBnClicked}}));
      EXPECT_TRUE(Shown(d).Window()->isVisible());  // only the procedure ends it
      handle = true;
      Shown(d).Window()->close();
      EXPECT_EQ(proc.commands.size(), 1u);
      EXPECT_EQ(proc.closes, 2);
    });
  };
  host().RunModal("SMALL", proc, nullptr);
  // Neither close destroyed the dialog; the one OnDestroy comes from the End call that Drive makes
  // after the steps.
  EXPECT_EQ(proc.destroys, 1);
}

TEST_F(QtWindowsTest, OwnedMessageBoxHasItsIconButtonsAndDefaultAndBlocksItsOwner) {
  RecordingProc proc;
  int answer = 0;
  proc.onCommand = [&](ui::Dialog& d, int id, int) {
    if (id != 11) return;
    // Queued before the MessageBox call below, which does not return until the box is answered;
    // the steps therefore run inside the box's own loop.
    QTimer::singleShot(0, [&] {
      QMessageBox* box = WaitForMessageBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::Question);
      EXPECT_EQ(box->text(), QStringLiteral("Add this entry anyway?"));
      EXPECT_EQ(box->windowTitle(), QStringLiteral("Orvalis"));
      // kDefButton2 picks the second button, which is No in a Yes/No box.
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
      EXPECT_EQ(box->parentWidget(), Shown(d).Window());
      EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
      // The owner takes no clicks while its box is up.
      ClickThroughWindow(d, ui::kIdOk);
      // The one command is the click that opened the box, so the click on OK just above did not
      // get through.
      EXPECT_EQ(proc.commands.size(), 1u);
      box->button(QMessageBox::Yes)->click();
    });
    answer = host().MessageBox(&d, "Add this entry anyway?", "Orvalis",
                               ui::mb::kYesNo | ui::mb::kIconQuestion | ui::mb::kDefButton2);
    d.End(5);
  };
  proc.onInit = [&](ui::Dialog& d) {
    // Queued so that the click, and the box it opens, come once the dialog's loop runs and not
    // inside OnInit.
    QTimer::singleShot(0, [&] { QTest::mouseClick(Widget<QPushButton>(d, IDC_GO), Qt::LeftButton); });
  };
  EXPECT_EQ(host().RunModal("SMALL", proc, nullptr), 5);
  EXPECT_EQ(answer, ui::kIdYes);
}

// The counterpart of the owned box: a null owner gives the box no parent widget, and a click on
// the dialog behind it must arrive while the box is still open.
TEST_F(QtWindowsTest, OwnerlessMessageBoxLeavesTheDialogUsable) {
  RecordingProc proc;
  int answer = 0;
  std::vector<Command> seenWhileBoxWaited;
  proc.onTimer = [&](ui::Dialog& d, int id) {
    // The box runs an event loop of its own, so a timer left alive would fire again and open
    // further boxes.
    d.KillTimer(id);
    QTimer::singleShot(0, [&] {
      QMessageBox* box = WaitForMessageBox();
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(box->icon(), QMessageBox::Warning);
      EXPECT_EQ(box->parentWidget(), nullptr);
      ClickThroughWindow(d, IDC_GO);  // the dialog behind still works
      // Copied before the box is answered, which proves that the click arrived during the wait and
      // not after it.
      seenWhileBoxWaited = proc.WithCode(kBnClicked);
      box->button(QMessageBox::Ok)->click();
    });
    answer = host().MessageBox(nullptr, "Could not write file 'hosts'", "Orvalis",
                               ui::mb::kOk | ui::mb::kIconExclamation);
    d.End(9);
  };
  proc.onInit = [&](ui::Dialog& d) { d.SetTimer(1, 1); };
  EXPECT_EQ(host().RunModal("SMALL", proc, nullptr), 9);
  EXPECT_EQ(answer, ui::kIdOk);
  EXPECT_EQ(seenWhileBoxWaited, (std::vector<Command>{{IDC_GO, kBnClicked}}));
}

// A box style, the button to click in it and the id MessageBox must return for that button.
struct BoxCase {
  unsigned style;
  QMessageBox::StandardButton click;
  int expected;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << "style " << c.style; }

class MessageBoxAnswerTest : public QtHostTest, public ::testing::WithParamInterface<BoxCase> {};

// The answer is queued first, because MessageBox blocks until a button is clicked.
TEST_P(MessageBoxAnswerTest, ReturnsTheWindowsId) {
  const BoxCase& c = GetParam();
  AnswerNextBox(c.click);
  EXPECT_EQ(host().MessageBox(nullptr, "text", "caption", c.style), c.expected);
}

// Some styles carry an icon flag as well, so the buttons and the returned id must not depend on
// the icon bits. With no name function given, GoogleTest numbers these cases from 0.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxAnswerTest,
    ::testing::Values(BoxCase{ui::mb::kOk, QMessageBox::Ok, ui::kIdOk},
                      BoxCase{ui::mb::kOkCancel, QMessageBox::Cancel, ui::kIdCancel},
                      BoxCase{ui::mb::kYesNoCancel, QMessageBox::No, ui::kIdNo},
                      BoxCase{ui::mb::kYesNo | ui::mb::kIconStop, QMessageBox::Yes, ui::kIdYes},
                      BoxCase{ui::mb::kRetryCancel | ui::mb::kIconInformation, QMessageBox::Retry,
                              ui::kIdRetry}));

// With OK and Cancel, Escape returns kIdCancel; with OK alone it returns kIdOk, since that is the
// only answer the box has.
TEST_F(QtWindowsTest, EscapeAnswersCancelOrTheOnlyButton) {
  for (unsigned style : {ui::mb::kOkCancel, ui::mb::kOk}) {
    QTimer::singleShot(0, [] {
      QMessageBox* box = WaitForMessageBox();
      ASSERT_NE(box, nullptr);
      QTest::keyClick(box, Qt::Key_Escape);
    });
    const int expected = style == ui::mb::kOk ? ui::kIdOk : ui::kIdCancel;
    EXPECT_EQ(host().MessageBox(nullptr, "text", "caption", style), expected);
  }
}

// Neither Yes/No nor Abort/Retry/Ignore has a Cancel button, so Escape has no answer to give and
// the box must stay open until a button is clicked.
TEST_F(QtWindowsTest, EscapeDoesNotAnswerABoxWithoutCancel) {
  const std::pair<unsigned, QMessageBox::StandardButton> boxes[] = {
      {ui::mb::kYesNo, QMessageBox::Yes}, {ui::mb::kAbortRetryIgnore, QMessageBox::Abort}};
  for (const auto& [style, first] : boxes) {
    // Copied with an initializer because a structured binding cannot be captured by name before
    // C++20.
    QTimer::singleShot(0, [first = first] {
      QMessageBox* box = WaitForMessageBox();
      ASSERT_NE(box, nullptr);
      // Escape is tried both on a button and on the box, as either may be the one to handle the
      // key.
      QTest::keyClick(box->button(first), Qt::Key_Escape);
      QTest::keyClick(box, Qt::Key_Escape);
      QTest::qWait(300);  // longer than a button's animated click
      // Still open: only a button answers it.
      ASSERT_TRUE(box->isVisible());
      box->button(first)->click();
    });
    EXPECT_EQ(host().MessageBox(nullptr, "text", "caption", style),
              style == ui::mb::kYesNo ? ui::kIdYes : ui::kIdAbort);
  }
}

TEST_F(QtWindowsTest, AcceleratorKeysFromAnyControlReachTheMessageLoop) {
  // Points into the host's own resources, so it is good only while the host lives; at() throws if
  // the table is absent.
  const std::vector<ui::Accelerator>* table = &host().Resources().accelerators.at("TESTKEYS");
  RecordingProc proc;
  ui::Dialog* dialog = host().CreateModeless("SMALL", proc);
  ASSERT_NE(dialog, nullptr);
  std::vector<int> accelerated;
  // Queued so that the keys arrive inside RunMessageLoop, the call that is given the table.
  QTimer::singleShot(0, [&] {
    QLineEdit* edit = Widget<QLineEdit>(*dialog, IDC_SMALL_EDIT);
    QTest::keyClick(edit, Qt::Key_F5);                    // no Shift: not in the table
    QTest::keyClick(edit, Qt::Key_F5, Qt::ShiftModifier);  // IDM_SHIFT_F5
    QTest::keyClick(Widget<QPushButton>(*dialog, IDC_GO), Qt::Key_F1);  // IDM_F1
    // Both calls come before control goes back to the loop, so it ends once, with code 4.
    host().PostQuit(3);
    host().PostQuit(4);  // the last code posted wins
  });
  const int code = host().RunMessageLoop(table, [&](int command) { accelerated.push_back(command); });
  EXPECT_EQ(code, 4);
  EXPECT_EQ(accelerated, (std::vector<int>{IDM_SHIFT_F5, IDM_F1}));
  // F1 went to a focused button, yet it must act only as an accelerator and not press the button.
  EXPECT_TRUE(proc.WithCode(kBnClicked).empty());
}

// The table belongs to the message loop, and a modal dialog runs a loop of its own inside it. F1,
// which is in the table, is pressed in the inner dialog and must not reach the command callback.
TEST_F(QtWindowsTest, AcceleratorsDoNotApplyInsideAModalDialog) {
  const std::vector<ui::Accelerator>* table = &host().Resources().accelerators.at("TESTKEYS");
  RecordingProc outer;
  ui::Dialog* console = host().CreateModeless("SMALL", outer);
  ASSERT_NE(console, nullptr);
  std::vector<int> accelerated;
  RecordingProc inner;
  inner.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] { QTest::keyClick(Widget<QLineEdit>(d, IDC_SMALL_EDIT), Qt::Key_F1); });
  };
  QTimer::singleShot(0, [&] {
    // Returns once the inner dialog's steps have pressed F1 and ended it; only then is the quit
    // posted that ends the outer loop.
    host().RunModal("SMALL", inner, console);
    host().PostQuit(0);
  });
  host().RunMessageLoop(table, [&](int command) { accelerated.push_back(command); });
  EXPECT_TRUE(accelerated.empty());
}

// The inner dialog clicks on its blocked owner and ends with 77. The owner's handler then goes on,
// clicks its own IDC_GO and ends with 1.
TEST_F(QtWindowsTest, NestedModalDialogBlocksItsOwnerAndReturnsItsResult) {
  RecordingProc outer;
  RecordingProc inner;
  int innerResult = 0;
  inner.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_NE(outer.dialog, nullptr);
      ClickThroughWindow(*outer.dialog, 11);  // the owner is blocked
      EXPECT_TRUE(outer.WithCode(kBnClicked).empty());
    }, 77);
  };
  outer.onInit = [&](ui::Dialog& d) {
    QTimer::singleShot(0, [&] {
      innerResult = host().RunModal("SMALL", inner, &d);
      ClickThroughWindow(d, IDC_GO);  // usable again
      d.End(1);
    });
  };
  EXPECT_EQ(host().RunModal("SMALL", outer, nullptr), 1);
  EXPECT_EQ(innerResult, 77);
  // Exactly one click in the whole run: the one made during the block was dropped, not kept for
  // delivery once the owner was free.
  EXPECT_EQ(outer.WithCode(kBnClicked), (std::vector<Command>{{IDC_GO, kBnClicked}}));
  EXPECT_EQ(inner.destroys, 1);
}

TEST_F(QtWindowsTest, CenterOverOwnerPutsTheBoxOnItsOwnersCentre) {
  RecordingProc outer;
  RecordingProc inner;
  QPointF innerCentre, outerCentre;
  inner.onInit = [&](ui::Dialog& d) {
    d.CenterOverOwner();
    Drive(d, [&] {
      // Measured in the queued steps, when both windows are on screen. The box counts with its
      // frame and the owner without one; QRectF keeps half pixels that QRect::center() would round
      // away.
      innerCentre = QRectF(Shown(d).Window()->frameGeometry()).center();
      outerCentre = QRectF(Shown(*outer.dialog).Window()->geometry()).center();
    });
  };
  // The inner dialog is opened from a timer and not from OnInit, so the owner is up before
  // anything is centred on it.
  outer.onInit = [&](ui::Dialog& d) { d.SetTimer(1, 1); };
  outer.onTimer = [&](ui::Dialog& d, int) {
    d.KillTimer(1);
    host().RunModal("BITMAPS", inner, &d);
    d.End(0);
  };
  host().RunModal("ALLCONTROLS", outer, nullptr);
  // Whole-pixel positions can miss the centre by half a pixel on each axis: a box 200 wide in an
  // owner 401 wide needs an offset of 100.5. Half a pixel across and half down add up to 1.0.
  EXPECT_LE((innerCentre - outerCentre).manhattanLength(), 1.0);
}

// The third tick both kills the timer and ends the dialog; a count of exactly 3 afterwards shows
// that no further tick was delivered.
TEST_F(QtWindowsTest, TimerFiresUntilKilled) {
  RecordingProc proc;
  int fired = 0;
  proc.onInit = [&](ui::Dialog& d) { d.SetTimer(7, 10); };
  proc.onTimer = [&](ui::Dialog& d, int id) {
    EXPECT_EQ(id, 7);
    if (++fired == 3) {
      d.KillTimer(7);
      d.End(42);
    }
  };
  EXPECT_EQ(host().RunModal("SMALL", proc, nullptr), 42);
  EXPECT_EQ(fired, 3);
}

TEST_F(QtWindowsTest, ProcedurePaintsLinesRectanglesAndBitmapsUnderTheControls) {
  const ui::Rgb background{10, 20, 30};
  const ui::Rgb red{255, 0, 0};
  const ui::Rgb green{0, 255, 0};
  RecordingProc proc;
  std::optional<ui::Point> bitmapSize;
  proc.onCtlColor = [&](ui::CtlColorKind kind) -> std::optional<ui::Rgb> {
    // Colours only the dialog's own background; nullopt leaves the other kinds at their defaults.
    if (kind == ui::CtlColorKind::kDialog) return background;
    return std::nullopt;
  };
  proc.onPaint = [&](ui::Dialog& d, ui::Painter& p) {
    p.SetPen(red);
    p.Line({5, 5}, {5, 25});    // down: the end point is not drawn
    p.Line({5, 30}, {25, 30});  // right
    p.Line({30, 5}, {40, 15});  // diagonal
    const ui::Rect frame = d.ControlRect(IDC_PAINT_PLACE);  // a hidden frame marks a place
    p.FillRect({frame.left, frame.top, frame.left + 4, frame.top + 4}, green);
    // The resource is asked for as PICTURE here and as picture below, so the lookup must ignore
    // case.
    bitmapSize = p.BitmapSize("PICTURE");
    // Drawn at its own size of 48 by 24, hence unscaled: it covers x from 60 to 107 and y from 40
    // to 63.
    p.DrawBitmap("picture", {60, 40}, 48, 24);
  };
  QImage image;
  proc.onInit = [&](ui::Dialog& d) {
    // grab() renders the window into a pixmap, which runs the paint handler; the image is kept
    // outside the lambda to be checked after the dialog has ended.
    Drive(d, [&] { image = Shown(d).Window()->grab().toImage(); });
  };
  host().RunModal("PAINTED", proc, nullptr);
  ASSERT_FALSE(image.isNull());
  const auto pixel = [&](int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return ui::Rgb{static_cast<uint8_t>(c.red()), static_cast<uint8_t>(c.green()),
                   static_cast<uint8_t>(c.blue())};
  };
  // A spot near the bottom left corner, away from everything the handler draws, must show the
  // colour from OnCtlColor.
  EXPECT_EQ(pixel(1, image.height() - 2), background);
  EXPECT_EQ(pixel(5, 5), red);
  // The line from y 5 to y 25 covers 5 to 24, so 24 is the last red pixel and 25 is still
  // background. The checks on the other two lines follow the same rule.
  EXPECT_EQ(pixel(5, 24), red);
  EXPECT_EQ(pixel(5, 25), background);
  EXPECT_EQ(pixel(24, 30), red);
  EXPECT_EQ(pixel(25, 30), background);
  EXPECT_EQ(pixel(35, 10), red);
  EXPECT_EQ(pixel(40, 15), background);
  ASSERT_TRUE(bitmapSize.has_value());
  EXPECT_EQ(bitmapSize->x, 48);
  EXPECT_EQ(bitmapSize->y, 24);
  EXPECT_EQ(pixel(62, 42), red);    // the bitmap's left half
  // Column 100 lies in the bitmap's right half, which runs from 84 to 107.
  EXPECT_EQ(pixel(100, 60), (ui::Rgb{0, 0, 255}));
}

TEST_F(QtWindowsTest, CursorFromTheCursorResourceAndMouseCapture) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      d.SetCursor(std::to_string(IDCUR_TEST));  // a cursor named by number
      // Qt keeps override cursors on a stack and returns null when it is empty, so the null after
      // RestoreCursor shows that SetCursor pushed just one.
      const QCursor* cursor = QGuiApplication::overrideCursor();
      ASSERT_NE(cursor, nullptr);
      EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
      EXPECT_EQ(cursor->hotSpot(), QPoint(3, 5));
      EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
      d.RestoreCursor();
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

      d.SetCursor("NO_SUCH_CURSOR");  // still shows that something moves
      ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::DragMoveCursor);
      d.RestoreCursor();

      d.CaptureMouse(IDC_SORTED_LIST);
      // A list view gets its mouse events through its viewport, so the viewport must hold the grab
      // and not the list itself.
      EXPECT_EQ(QWidget::mouseGrabber(), Widget<QListView>(d, IDC_SORTED_LIST)->viewport());
      d.ReleaseMouse();
      EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// The exception starts in a timer handler two modal loops deep. It must come out of the outermost
// RunModal with its status, without the outer handler carrying on after its own RunModal call.
TEST_F(QtWindowsTest, ProgramExitInAHandlerEndsEveryLoopAndLeavesTheOutermostCall) {
  RecordingProc outer;
  RecordingProc inner;
  inner.onInit = [&](ui::Dialog& d) { d.SetTimer(1, 1); };
  inner.onTimer = [&](ui::Dialog&, int) { throw ui::ProgramExit{0}; };
  bool innerReturned = false;
  // The program opens the inner dialog from a handler, as programs do.
  outer.onInit = [&](ui::Dialog& d) { d.SetTimer(1, 1); };
  outer.onTimer = [&](ui::Dialog& d, int) {
    // Stops the outer timer first, or it would fire again in the inner dialog's loop and open
    // another dialog.
    d.KillTimer(1);
    host().RunModal("SMALL", inner, &d);
    innerReturned = true;
  };
  // Caught by hand and not with EXPECT_THROW, so that the status can be checked too.
  try {
    host().RunModal("SMALL", outer, nullptr);
    ADD_FAILURE() << "RunModal returned";
  } catch (const ui::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_FALSE(innerReturned);
  // The exit stays in force: a later call on the same host throws again and shows no box.
  EXPECT_THROW(host().MessageBox(nullptr, "late", "late", 0), ui::ProgramExit);
}

// The quit comes in OnInit, before the dialog's loop has begun. RunModal then returns 0, not the
// quit code; the code 6 stays pending for RunMessageLoop, which returns it at once.
TEST_F(QtWindowsTest, QuitPostedWhileADialogOpensEndsItAndTheLoop) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog&) { host().PostQuit(6); };
  EXPECT_EQ(host().RunModal("SMALL", proc, nullptr), 0);
  EXPECT_EQ(proc.destroys, 1);
  EXPECT_EQ(host().RunMessageLoop(nullptr, {}), 6);
}

TEST_F(QtWindowsTest, DestroyedModelessDialogGetsOnDestroyAndIgnoresLaterCalls) {
  RecordingProc proc;
  ui::Dialog* dialog = host().CreateModeless("SMALL", proc);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Shown(*dialog).Window()->isVisible());
  // An unknown template gives null from CreateModeless and, at the end of the test, -1 from
  // RunModal.
  EXPECT_EQ(host().CreateModeless("NO_SUCH_DIALOG", proc), nullptr);
  dialog->Destroy();
  // Still 1 although the same procedure was passed to the failed creation, so a dialog that never
  // came up sends no OnDestroy.
  EXPECT_EQ(proc.destroys, 1);
  // The pointer may still be used after Destroy: the dialog reports no controls, drops new text
  // and returns an empty string.
  EXPECT_FALSE(dialog->HasControl(IDC_SMALL_EDIT));
  dialog->SetText(IDC_SMALL_EDIT, "ignored");
  EXPECT_EQ(dialog->GetText(IDC_SMALL_EDIT), "");
  QApplication::processEvents();
  EXPECT_EQ(host().RunModal("NO_SUCH_DIALOG", proc, nullptr), -1);
}

TEST_F(QtWindowsTest, SecondCopyHandsTheFocusToTheFirst) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const char* oldPrefix = getenv("WINEPREFIX");
  // Copied because setenv may invalidate the pointer getenv returned; from here on oldPrefix only
  // tells whether the variable was set.
  const std::string savedPrefix = oldPrefix ? oldPrefix : "";
  ASSERT_EQ(setenv("WINEPREFIX", runtime.path().toUtf8().constData(), 1), 0);
  ASSERT_TRUE(host().ClaimSingleInstance("qt-test"));

  RecordingProc proc;
  ui::Dialog* dialog = host().CreateModeless("SMALL", proc);
  ASSERT_NE(dialog, nullptr);
  // Takes the activation away from the dialog, so that its return can only come from the second
  // host's claim.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

  // Static because QApplication keeps references to argc and argv, which must outlive it.
  static int argc = 1;
  static char name[] = "qt_tests";
  static char* argv[] = {name, nullptr};
  auto second = ui::MakeQtHost(argc, argv, TestResources());
  EXPECT_FALSE(second->ClaimSingleInstance("qt-test"));
  // Window activation is asynchronous, so this waits for it and does not check just once.
  QTRY_COMPARE(QApplication::activeWindow(), Shown(*dialog).Window());
  second.reset();
  // A variable that was not set before is removed again, not left as an empty string.
  if (oldPrefix) {
    setenv("WINEPREFIX", savedPrefix.c_str(), 1);
  } else {
    unsetenv("WINEPREFIX");
  }
}

}  // namespace
}  // namespace qttest
