// The controls of a dialog through the Qt host: layout in dialog units, what
// the user does and the notifications it sends, and that the program's own
// changes send none.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

#include "qt_test_support.h"
#include "ui/qt/item_list_model.h"

namespace qttest {
namespace {

using ui::notify::kBnClicked;
using ui::notify::kCbnEditChange;
using ui::notify::kCbnSelChange;
using ui::notify::kEnChange;
using ui::notify::kLbnDblClk;
using ui::notify::kLbnSelChange;

using QtControlsTest = QtHostTest;

// Clicks row of a list view as the user would.
void ClickRow(QListView* view, int row) {
  // Turns the row into its rectangle in the viewport, which is the widget that takes the mouse. A
  // row that does not exist gives an empty rectangle, and the click then still lands inside the
  // viewport; the focus test uses this on an empty list.
  const QRect rect = view->visualRect(view->model()->index(row, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

TEST_F(QtControlsTest, LaysOutTheTemplateInDialogUnitsOfItsFont) {
  RecordingProc proc;
  // Nothing in here runs until RunModal at the bottom gets proc. The tests in this file all have
  // this shape, so whatever a test needs from proc must be set before that call.
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      const ui::qthost::DialogFont& font = Shown(d).Font();
      const QFontMetrics metrics(font.font);
      const int letters = metrics.horizontalAdvance(
          QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
      // The average width of the 52 letters, rounded to the nearest pixel: letters / 26 is twice
      // the average, and adding 1 before halving does the rounding. With letters at 338, 338 / 26
      // is 13 and (13 + 1) / 2 gives 7 for an average of 6.5; with 320 it is 12, then 6.
      EXPECT_EQ(font.baseX, (letters / 26 + 1) / 2);
      EXPECT_EQ(font.baseY, metrics.height());

      // Every control where its template puts it, in the units of the font;
      // an icon takes the size of its image, and a drop-down combo box's
      // height in the template is that of its open list.
      const ui::ResourceScript resources = TestResources();
      const ui::DialogTemplate* t = resources.Dialog("ALLCONTROLS");
      ASSERT_NE(t, nullptr);
      const ui::Rect client = d.ClientRect();
      // The template's size is that of the client area, without the window's frame and title.
      EXPECT_EQ(client.Width(), font.MapX(t->cx));
      EXPECT_EQ(client.Height(), font.MapY(t->cy));
      // Counts the controls really compared, so that a template with none to check fails the test
      // instead of passing it.
      int placed = 0;
      for (const ui::ControlTemplate& c : t->controls) {
        // ControlRect finds a control by its id, and a negative one, such as the -1 customary for
        // plain labels, does not single out a control.
        if (c.id < 0) continue;
        SCOPED_TRACE(c.id);
        const ui::Rect r = d.ControlRect(c.id);
        EXPECT_EQ(r.left, font.MapX(c.x));
        EXPECT_EQ(r.top, font.MapY(c.y));
        ++placed;
        // The static type is a number held in the low style bits, not a flag of its own, so it is
        // masked out and compared whole. The same goes for the combo box type below.
        const bool icon = c.cls == ui::ControlClass::kStatic &&
                          (c.style & ui::style::kSsTypeMask) == ui::style::kSsIcon;
        // The position was already checked above; only the size of an icon is exempt.
        if (icon) continue;
        EXPECT_EQ(r.Width(), font.MapX(c.cx));
        // A simple combo box shows its list all the time, so its full template height does apply.
        const bool dropDown = c.cls == ui::ControlClass::kComboBox &&
                              (c.style & ui::style::kCbsTypeMask) != ui::style::kCbsSimple;
        if (!dropDown) {
          EXPECT_EQ(r.Height(), font.MapY(c.cy));
        }
      }
      EXPECT_GT(placed, 0);
      EXPECT_EQ(Shown(d).Window()->windowTitle(), QString::fromStdString(t->caption));
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, EveryControlClassGetsItsWidget) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      EXPECT_NE(Widget<QLabel>(d, IDC_NAME_LABEL), nullptr);
      EXPECT_EQ(Widget<QLineEdit>(d, IDC_PASSWORD)->echoMode(), QLineEdit::Password);
      EXPECT_TRUE(Widget<QLineEdit>(d, IDC_READ_ONLY)->isReadOnly());
      // alignment() also carries the vertical part, which is masked off so that only the
      // horizontal one is compared.
      EXPECT_EQ(Widget<QLabel>(d, IDC_CENTRED)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
      EXPECT_EQ(Widget<QLabel>(d, IDC_RIGHT)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
      EXPECT_EQ(Widget<QLabel>(d, IDC_RIGHT)->text(), QStringLiteral("Right & left"));
      EXPECT_FALSE(Widget<QLabel>(d, IDC_TEST_ICON)->pixmap().isNull());  // the icon from its .ico file
      EXPECT_EQ(Widget<QGroupBox>(d, IDC_LISTS_GROUP)->title(), QStringLiteral("Lists"));
      EXPECT_NE(Widget<QListView>(d, IDC_SORTED_LIST), nullptr);
      EXPECT_TRUE(Widget<QComboBox>(d, IDC_DROP_DOWN)->isEditable());
      EXPECT_FALSE(Widget<QComboBox>(d, IDC_DROP_LIST)->isEditable());
      // Asked for as a plain widget because a simple combo box is a container with an edit field
      // and a list inside, not a QComboBox.
      EXPECT_NE(Shown(d).ControlWidget(IDC_SIMPLE_COMBO), nullptr);
      EXPECT_NE(Widget<QPlainTextEdit>(d, IDC_MULTILINE), nullptr);
      EXPECT_TRUE(Widget<QPushButton>(d, ui::kIdOk)->isDefault());
      EXPECT_FALSE(Widget<QPushButton>(d, IDC_APPLY)->isDefault());
      EXPECT_FALSE(d.IsVisible(IDC_ICON_BUTTON));
      EXPECT_FALSE(d.IsEnabled(IDC_DISABLED));
      // The label's mnemonic leads to the edit field after it.
      EXPECT_EQ(Widget<QLabel>(d, IDC_NAME_LABEL)->buddy(), Shown(d).ControlWidget(IDC_NAME));
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, TypingSendsEnChangeButSetTextDoesNot) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QLineEdit* edit = Widget<QLineEdit>(d, IDC_NAME);
      QTest::keyClicks(edit, "hello");
      EXPECT_EQ(d.GetText(IDC_NAME), "hello");
      // One notification for each of the five keys, not one for the whole word.
      EXPECT_EQ(proc.WithCode(kEnChange), std::vector<Command>(5, {IDC_NAME, kEnChange}));
      // The limit counts the terminating zero as the Windows call does, so 3 bytes leave room for
      // "he", and 0 leaves room for nothing.
      EXPECT_EQ(d.GetText(IDC_NAME, 3), "he");  // a buffer of 3 bytes
      EXPECT_EQ(d.GetText(IDC_NAME, 0), "");

      // Drops the five from typing, so that anything found after SetText would be its own doing.
      proc.commands.clear();
      d.SetText(IDC_NAME, "set by the program");
      EXPECT_EQ(edit->text(), QStringLiteral("set by the program"));
      EXPECT_TRUE(proc.commands.empty());

      QTest::keyClicks(Widget<QLineEdit>(d, IDC_UPPER), "mixed Case");
      EXPECT_EQ(d.GetText(IDC_UPPER), "MIXED CASE");

      // Text that is not UTF-8 goes back as the same bytes when untouched.
      const std::string latin1 = "caf\xE9";
      // A lone E9 byte is not valid UTF-8, so it is shown as the Latin-1 letter, while GetText
      // must still return that single byte and not the two-byte UTF-8 form of the letter.
      d.SetText(IDC_NAME, latin1);
      EXPECT_EQ(edit->text(), QStringLiteral(u"caf\u00e9"));
      EXPECT_EQ(d.GetText(IDC_NAME), latin1);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// A block of lines pasted into a single-line field: the first line goes in
// at the cursor and the text after the cursor stays, as in a Windows edit
// control; the program hears of it as of typing.
TEST_F(QtControlsTest, PastingLinesIntoASingleLineFieldKeepsTheFirstLine) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      // With "ab" in the field and the cursor between the letters, pasting keeps "example.com" and
      // gives "a" + "example.com" + "b". The upper-case field converts the pasted text as it does
      // typed text. The combo boxes are reached through the line edits inside them.
      const struct {
        int id;
        QLineEdit* edit;
        const char* expected;
      } fields[] = {{IDC_NAME, Widget<QLineEdit>(d, IDC_NAME), "aexample.comb"},
                    {IDC_UPPER, Widget<QLineEdit>(d, IDC_UPPER), "AEXAMPLE.COMB"},
                    {IDC_DROP_DOWN, Widget<QComboBox>(d, IDC_DROP_DOWN)->lineEdit(), "aexample.comb"},
                    {IDC_SIMPLE_COMBO, Widget<QWidget>(d, IDC_SIMPLE_COMBO)->findChild<QLineEdit*>(), "aexample.comb"}};
      // Both kinds of line break are tried. With the second, a carriage return left behind would
      // show up in the text and in the cursor position.
      for (const QString& pasted : {QStringLiteral("example.com\nnameserver 6.6.6.6"),
                                    QStringLiteral("example.com\r\n10.0.0.9 evil\r\n")}) {
        for (const auto& field : fields) {
          ASSERT_NE(field.edit, nullptr) << field.id;
          // Puts the field back to "ab" for each round, since the second text is pasted into the
          // same fields as the first.
          d.SetText(field.id, "ab");
          field.edit->setFocus();
          field.edit->setCursorPosition(1);
          QGuiApplication::clipboard()->setText(pasted);
          // Cleared after the field is set up and focused, so that only the paste can fill it
          // again.
          proc.commands.clear();
          field.edit->paste();
          EXPECT_EQ(d.GetText(field.id), field.expected) << field.id;
          // The cursor ends after the pasted line: 1 for the "a" plus 11 for "example.com".
          EXPECT_EQ(field.edit->cursorPosition(), 12) << field.id;
          // Only checked for being non-empty, because edit fields and combo boxes report a change
          // with different codes.
          EXPECT_FALSE(proc.commands.empty()) << field.id;
        }
      }
      // A multiline field keeps every line.
      QGuiApplication::clipboard()->setText(QStringLiteral("one\ntwo"));
      // Searched for and not compared whole, so text already in the field does not matter. Breaks
      // come back as CR LF although the clipboard had bare line feeds.
      Widget<QPlainTextEdit>(d, IDC_MULTILINE)->paste();
      EXPECT_NE(d.GetText(IDC_MULTILINE).find("one\r\ntwo"), std::string::npos);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, EditWithoutAutoHScrollTakesNoMoreThanItShows) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QLineEdit* edit = Widget<QLineEdit>(d, IDC_SHORT_EDIT);
      QTest::keyClicks(edit, "a text far longer than the narrow field can show");
      // Of the 48 characters typed, only the first few may stay. The exact number depends on the
      // font, so the test asks for some text, fewer than 20 characters, and a measured width no
      // larger than the field.
      const std::string kept = d.GetText(IDC_SHORT_EDIT);
      EXPECT_FALSE(kept.empty());
      EXPECT_LT(kept.size(), 20u);
      EXPECT_LE(QFontMetrics(edit->font()).horizontalAdvance(edit->text()), edit->width());
      // A field that scrolls takes it all.
      QTest::keyClicks(Widget<QLineEdit>(d, IDC_NAME), "a text far longer than the narrow field can show");
      EXPECT_EQ(d.GetText(IDC_NAME), "a text far longer than the narrow field can show");
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, MultilineEditKeepsWindowsLineBreaksAndLeavesEnterToTheDialog) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      auto* edit = Widget<QPlainTextEdit>(d, IDC_MULTILINE);
      d.SetText(IDC_MULTILINE, "first\r\nsecond");
      // Qt keeps a bare line feed between lines, so the carriage returns are taken out on the way
      // in and put back by GetText.
      EXPECT_EQ(edit->toPlainText(), QStringLiteral("first\nsecond"));
      EXPECT_EQ(d.GetText(IDC_MULTILINE), "first\r\nsecond");
      EXPECT_TRUE(proc.commands.empty());
      // Keyboard focus takes effect only in an active window, so this comes before SetFocus.
      ASSERT_TRUE(WaitActive(d));
      d.SetFocus(IDC_MULTILINE);
      // Setting the text leaves the cursor at the start, where the "!" would otherwise go.
      edit->moveCursor(QTextCursor::End);
      QTest::keyClicks(edit, "!");
      EXPECT_EQ(d.GetText(IDC_MULTILINE), "first\r\nsecond!");
      // Filtered by code, because moving the focus into the field sends notifications of its own.
      EXPECT_EQ(proc.WithCode(kEnChange), (std::vector<Command>{{IDC_MULTILINE, kEnChange}}));
      QTest::keyClick(edit, Qt::Key_Return);  // no ES_WANTRETURN: the default button
      EXPECT_EQ(proc.WithCode(kBnClicked), (std::vector<Command>{{ui::kIdOk, kBnClicked}}));
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, ControlColourAnswersPaintTheBackgrounds) {
  RecordingProc proc;
  const ui::Rgb grey{192, 192, 192};
  // The return type is spelled out because the two returns differ in type. An empty answer leaves
  // the control's usual colours, as the edit field below shows.
  proc.onCtlColor = [&](ui::CtlColorKind kind) -> std::optional<ui::Rgb> {
    if (kind == ui::CtlColorKind::kStatic) return grey;
    return std::nullopt;
  };
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QLabel* label = Widget<QLabel>(d, IDC_NAME_LABEL);
      // Qt fills a label's background from its palette only when this flag is set, so the flag and
      // the colour are both needed for the grey to appear.
      EXPECT_TRUE(label->autoFillBackground());
      EXPECT_EQ(label->palette().color(QPalette::Window), QColor(192, 192, 192));
      EXPECT_FALSE(Widget<QLineEdit>(d, IDC_NAME)->autoFillBackground());
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, BitmapStaticShowsItsBitmapAtItsOwnSize) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QLabel* picture = Widget<QLabel>(d, IDC_PICTURE);
      // The size is in pixels: a bitmap is not stretched to the dialog units of its template, and
      // the label takes the size of the picture.
      EXPECT_EQ(picture->pixmap().size(), QSize(48, 24));
      EXPECT_EQ(picture->size(), QSize(48, 24));
      EXPECT_TRUE(Widget<QLabel>(d, IDC_NO_PICTURE)->pixmap().isNull());  // a missing one shows nothing
    });
  };
  host().RunModal("BITMAPS", proc, nullptr);
}

TEST_F(QtControlsTest, PasswordFieldNeverShowsItsText) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QLineEdit* edit = Widget<QLineEdit>(d, IDC_PASSWORD);
      d.SetText(IDC_PASSWORD, "secret");
      // The typed digits go after the text the program set, so both ways of filling the field are
      // covered.
      QTest::keyClicks(edit, "42");
      EXPECT_EQ(d.GetText(IDC_PASSWORD), "secret42");
      EXPECT_FALSE(edit->displayText().contains(QStringLiteral("secret")));
      EXPECT_FALSE(edit->displayText().contains(QLatin1Char('4')));
      // One mask character for each real one: six from "secret" and two typed.
      EXPECT_EQ(edit->displayText().size(), 8);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, ButtonClickSendsBnClickedAndDisabledClickReachesTheDialog) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      QTest::mouseClick(Widget<QPushButton>(d, IDC_APPLY), Qt::LeftButton);
      // Compares everything received, not just the clicks, so a second or stray notification would
      // fail it.
      EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_APPLY, kBnClicked}}));

      // A disabled button takes no click; the dialog gets the mouse-down,
      // with the point in its own client coordinates.
      QPushButton* disabled = Widget<QPushButton>(d, IDC_DISABLED);
      QTest::mouseClick(disabled, Qt::LeftButton, {}, QPoint(3, 4));
      // Still the one command from the Apply button, so the disabled button added none.
      EXPECT_EQ(proc.commands.size(), 1u);
      ASSERT_EQ(proc.mouseDowns.size(), 1u);
      const ui::Rect rect = d.ControlRect(IDC_DISABLED);
      // The point (3, 4) was relative to the button; the dialog must see it moved by the button's
      // own corner.
      EXPECT_EQ(proc.mouseDowns[0].x, rect.left + 3);
      EXPECT_EQ(proc.mouseDowns[0].y, rect.top + 4);
      // A disabled control can still be found by its position, which lets a dialog tell which one
      // was clicked.
      EXPECT_EQ(d.ControlAt(proc.mouseDowns[0]), IDC_DISABLED);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, ClickOnAStaticControlFindsTheTopmostControlHiddenOrNot) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      // The icon lies over the hidden button, which comes first in
      // the template and so is the topmost control there.
      const ui::Rect icon = d.ControlRect(IDC_TEST_ICON);
      const QPoint inside(icon.left + 4, icon.top + 4);
      // Sent to the window at a point over the icon, 4 pixels in from its corner, and not to the
      // icon's own widget.
      QTest::mouseClick(Shown(d).Window(), Qt::LeftButton, {}, inside);
      ASSERT_EQ(proc.mouseDowns.size(), 1u);
      EXPECT_EQ(proc.mouseDowns[0].x, inside.x());
      // The hit test answers with the hidden button and not with the icon the user sees, so hidden
      // controls take part in it.
      EXPECT_EQ(d.ControlAt(proc.mouseDowns[0]), IDC_ICON_BUTTON);
      // A point over no control gives 0.
      EXPECT_EQ(d.ControlAt({1, 1}), 0);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// What the program does to a list's rows is in the shared host cases
// (tests/support/host_contract.cpp); here the widget's own clicks.
TEST_F(QtControlsTest, ListBoxClicksOnARowAndDoubleClicksNotify) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      // The list sorts without regard to case: Apple, banana, Cherry, pear. Row 3, clicked below,
      // is therefore "pear".
      d.SetItems(IDC_SORTED_LIST, {"pear", "Apple", "banana", "Cherry"});
      auto* view = Widget<QListView>(d, IDC_SORTED_LIST);
      ClickRow(view, 3);
      EXPECT_EQ(d.GetSelection(IDC_SORTED_LIST), 3);
      // A click on the row already selected counts as a selection too.
      QTest::qWait(QApplication::doubleClickInterval() + 50);
      ClickRow(view, 3);
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {},
                         view->visualRect(view->model()->index(3, 0)).center());
      // Two entries for the two single clicks. The double click adds no selection change and is
      // reported once under its own code.
      std::vector<Command> expected{{IDC_SORTED_LIST, kLbnSelChange}, {IDC_SORTED_LIST, kLbnSelChange}};
      EXPECT_EQ(proc.WithCode(kLbnSelChange), expected);
      EXPECT_EQ(proc.WithCode(kLbnDblClk), (std::vector<Command>{{IDC_SORTED_LIST, kLbnDblClk}}));
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, TabStopListScrollsAcrossItsHorizontalExtent) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      auto* view = Widget<QListView>(d, IDC_TAB_LIST);
      d.AddItem(IDC_TAB_LIST, "10.0.0.1\tgateway");
      QApplication::processEvents();
      // An item alone does not make the list scroll sideways; only the extent set next does.
      EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
      d.SetHorizontalExtent(IDC_TAB_LIST, 1000);
      QTest::qWait(20);  // the view lays its items out on its next turn
      // The extent is the full width in pixels, and the bar covers the part that does not fit:
      // with a viewport 180 pixels wide the maximum would be 820.
      EXPECT_EQ(view->horizontalScrollBar()->maximum(), 1000 - view->viewport()->width());
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, ListTakesOneHundredThousandItemsInOneStep) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      std::vector<std::string> items;
      items.reserve(100000);
      for (int i = 0; i < 100000; ++i) items.push_back("host" + std::to_string(i) + "\tentry");
      // Handed over in one call and moved, so the test's own copy of the strings is given up;
      // items must not be read after this.
      d.SetItems(IDC_TAB_LIST, std::move(items));
      EXPECT_EQ(d.ItemCount(IDC_TAB_LIST), 100000);
      d.SetSelection(IDC_TAB_LIST, 99999);
      EXPECT_EQ(d.GetSelection(IDC_TAB_LIST), 99999);
      // This list is not sorted, so an item's index is still the number in its name.
      EXPECT_EQ(d.ItemText(IDC_TAB_LIST, 50000), "host50000\tentry");
      // A sorted list sorts them once.
      d.SetItems(IDC_SORTED_LIST, {"b", "c", "a"});
      EXPECT_EQ(d.ItemText(IDC_SORTED_LIST, 0), "a");
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, DropDownComboChoosingAndTyping) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      auto* combo = Widget<QComboBox>(d, IDC_DROP_DOWN);
      d.SetItems(IDC_DROP_DOWN, {"beta", "Alpha", "gamma"});
      // Filling the list selects nothing and leaves the edit field empty.
      EXPECT_EQ(d.GetSelection(IDC_DROP_DOWN), -1);
      EXPECT_EQ(d.GetText(IDC_DROP_DOWN), "");

      // The user picks "beta" from the dropped list.
      combo->showPopup();
      // view() returns the general item view, and ClickRow needs a list view, hence the checked
      // cast.
      auto* popup = qobject_cast<QListView*>(combo->view());
      ASSERT_NE(popup, nullptr);
      // The popup may take a few turns of the event loop to appear, so its visibility is polled; a
      // click before that could miss it.
      QTRY_VERIFY(popup->isVisible());
      // Sorted without regard to case the rows are Alpha, beta, gamma, so "beta" is row 1 although
      // it was given first.
      ClickRow(popup, 1);
      EXPECT_EQ(proc.WithCode(kCbnSelChange), (std::vector<Command>{{IDC_DROP_DOWN, kCbnSelChange}}));
      EXPECT_EQ(d.GetSelection(IDC_DROP_DOWN), 1);
      EXPECT_EQ(d.GetText(IDC_DROP_DOWN), "beta");

      // Typing leaves the list without a selection and the text as typed.
      proc.commands.clear();
      // The "x" lands after the chosen "beta". The result, "betax", is no item of the list, so the
      // selection goes back to -1.
      QTest::keyClicks(combo->lineEdit(), "x");
      EXPECT_EQ(proc.WithCode(kCbnEditChange), (std::vector<Command>{{IDC_DROP_DOWN, kCbnEditChange}}));
      EXPECT_EQ(d.GetSelection(IDC_DROP_DOWN), -1);
      EXPECT_EQ(d.GetText(IDC_DROP_DOWN), "betax");
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, SimpleComboKeepsItsListInView) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      d.SetItems(IDC_SIMPLE_COMBO, {"USER=ann", "HOSTNAME=pc1", "TZ=CET-1"});
      // The container has the control's id; the list and the edit field are found as its children.
      QWidget* box = Shown(d).ControlWidget(IDC_SIMPLE_COMBO);
      auto* list = box->findChild<QListView*>();
      auto* edit = box->findChild<QLineEdit*>();
      ASSERT_NE(list, nullptr);
      ASSERT_NE(edit, nullptr);
      // In view without any popup being opened, unlike the drop-down kinds.
      EXPECT_TRUE(list->isVisible());

      ClickRow(list, 1);
      // The whole record is compared: copying the chosen row into the edit field must not also
      // report an edit. Row 1 being "HOSTNAME=pc1" shows the items keep the order given, as
      // sorting would put "TZ=CET-1" there.
      EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_SIMPLE_COMBO, kCbnSelChange}}));
      EXPECT_EQ(d.GetText(IDC_SIMPLE_COMBO), "HOSTNAME=pc1");
      EXPECT_EQ(d.GetSelection(IDC_SIMPLE_COMBO), 1);

      proc.commands.clear();
      QTest::keyClicks(edit, "2");
      EXPECT_EQ(proc.commands, (std::vector<Command>{{IDC_SIMPLE_COMBO, kCbnEditChange}}));
      EXPECT_EQ(d.GetText(IDC_SIMPLE_COMBO), "HOSTNAME=pc12");
      // The typed "2" makes a text that is no longer the chosen item, so the list loses its
      // selection just as the drop-down kind does.
      EXPECT_EQ(d.GetSelection(IDC_SIMPLE_COMBO), -1);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST_F(QtControlsTest, FocusMovesSendKillFocusThenSetFocus) {
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      d.SetFocus(IDC_NAME);
      // Drops what the first focus move sent, so the record starts with the edit field losing the
      // focus.
      proc.commands.clear();
      ClickRow(Widget<QListView>(d, IDC_SORTED_LIST), 0);  // an empty list: focus only
      d.SetFocus(IDC_DROP_DOWN);
      d.SetFocus(IDC_APPLY);  // buttons take the focus silently
      // Each move reports the control that loses the focus before the one that gains it. Three
      // moves give five entries and not six because the last one ends on a button, which reports
      // nothing. The click on the empty list adds no selection change.
      const std::vector<Command> expected{{IDC_NAME, ui::notify::kEnKillFocus},
                                          {IDC_SORTED_LIST, ui::notify::kLbnSetFocus},
                                          {IDC_SORTED_LIST, ui::notify::kLbnKillFocus},
                                          {IDC_DROP_DOWN, ui::notify::kCbnSetFocus},
                                          {IDC_DROP_DOWN, ui::notify::kCbnKillFocus}};
      EXPECT_EQ(proc.commands, expected);
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

}  // namespace
}  // namespace qttest
