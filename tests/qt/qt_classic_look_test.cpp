// The classic look through the Qt host, checked on the pixels drawn: the
// default push button's outline and how it follows the focus, the columns
// of a tab-stop list, and the size of a message box.
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>

#include "qt_test_support.h"
#include "ui/qt/list_item_delegate.h"
#include "ui/qt/message_box.h"

namespace qttest {
namespace {

using QtClassicLookTest = QtHostTest;

bool HasBlackOutline(QWidget* button) {
  const QImage image = button->grab().toImage();
  return HasBlackRing(image, image.rect());
}

TEST_F(QtClassicLookTest, DefaultOutlineFollowsTheFocusBetweenPushButtons) {
  struct Case {
    int focus;
    int outlined;  // the one push button with the black outline
  };
  const std::vector<Case> cases = {
      {IDC_NAME, ui::kIdOk},            // an edit field: the template's default button
      {IDC_APPLY, IDC_APPLY},           // a push button with the focus is the default
      {ui::kIdCancel, ui::kIdCancel},
      {IDC_SORTED_LIST, ui::kIdOk},     // focus off the push buttons gives it back
      {ui::kIdOk, ui::kIdOk},
  };
  const std::vector<int> buttons = {IDC_APPLY, ui::kIdOk, ui::kIdCancel};
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      ASSERT_TRUE(WaitActive(d));
      for (const Case& c : cases) {
        d.SetFocus(c.focus);
        QApplication::processEvents();
        for (int id : buttons) {
          EXPECT_EQ(HasBlackOutline(Widget<QPushButton>(d, id)), id == c.outlined)
              << "focus on " << c.focus << ", button " << id;
        }
      }
      // The same as the user tabs along: Apply, the short edit, OK, Cancel.
      d.SetFocus(IDC_APPLY);
      QApplication::processEvents();
      for (int outlined : {ui::kIdOk, ui::kIdOk, ui::kIdCancel}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        for (int id : buttons) {
          EXPECT_EQ(HasBlackOutline(Widget<QPushButton>(d, id)), id == outlined)
              << "after Tab, button " << id;
        }
      }
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

// The x of the first ink at or right of from in the band of rows
// [top, bottom); -1 if none.
int FirstInkFrom(const QImage& image, int from, int top, int bottom) {
  for (int x = std::max(0, from); x < image.width(); ++x) {
    for (int y = top; y < bottom; ++y) {
      if (qGray(image.pixel(x, y)) < 128) return x;
    }
  }
  return -1;
}

TEST_F(QtClassicLookTest, TabStopListLinesUpItsColumnsAtTheStops) {
  const std::vector<QString> items = {QStringLiteral("127.0.0.1\tlocalhost"),
                                      QStringLiteral("192.168.7.20\tpc20.example.net"),
                                      QStringLiteral("255.255.255.255\tbroadcast")};
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      std::vector<std::string> bytes;
      for (const QString& item : items) bytes.push_back(item.toStdString());
      d.SetItems(IDC_TAB_LIST, bytes);
      d.SetHorizontalExtent(IDC_TAB_LIST, 400);
      auto* view = Widget<QListView>(d, IDC_TAB_LIST);
      QApplication::processEvents();
      // The list's stops: every 32 dialog units of its font.
      const int stop = Shown(d).Font().MapX(32);
      const QImage image = view->viewport()->grab().toImage();
      const QFontMetrics metrics(view->font());
      for (std::size_t row = 0; row < items.size(); ++row) {
        SCOPED_TRACE(items[row].toStdString());
        const QRect band = view->visualRect(view->model()->index(static_cast<int>(row), 0));
        const QString address = items[row].section(QLatin1Char('\t'), 0, 0);
        constexpr int kIndent = 2;  // the list's text starts this far into the item
        const int addressEnd = band.left() + kIndent + metrics.horizontalAdvance(address);
        // Past the address's own advance, the first ink is the second column.
        const int ink = FirstInkFrom(image, addressEnd + 1, band.top(), band.bottom() + 1);
        ASSERT_GT(ink, 0);
        // Every dotted address fits before the second stop, with room to spare;
        // the glyphs' own side bearings may add a pixel or two.
        EXPECT_GE(ink - band.left() - kIndent, 2 * stop);
        EXPECT_LE(ink - band.left() - kIndent, 2 * stop + 2);
        EXPECT_GE(ink - addressEnd, metrics.averageCharWidth());
      }
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

TEST(ColumnStartsTest, EachPieceStartsOnAStopAtLeastACharacterPastTheOneBefore) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  const QFontMetrics metrics(font);
  const int gap = metrics.averageCharWidth();
  const QString piece = QStringLiteral("xxxx");
  const int width = metrics.horizontalAdvance(piece);
  auto join = [&](std::initializer_list<QString> parts) { return QStringList(parts).join(QLatin1Char('\t')); };
  struct Case {
    const char* name;
    int stop;
    QString text;
    std::vector<int> starts;
  };
  const std::vector<Case> cases = {
      {"no tab", 20, piece, {0}},
      {"leading tab", 20, join({QString(), piece}), {0, 20}},
      {"room for the gap", width + gap, join({piece, piece}), {0, width + gap}},
      {"a pixel short of the gap", width + gap - 1, join({piece, piece}), {0, 2 * (width + gap - 1)}},
      {"empty piece between", 100, join({piece, QString(), piece}), {0, 100, 200}},
      {"no stops: one piece", 0, join({piece, piece}), {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ui::qthost::ColumnStarts(metrics, c.text, c.stop), c.starts) << c.name;
  }
}

TEST_F(QtClassicLookTest, MessageBoxIsAsWideAsItsTextUpToTheLimitThenWraps) {
  // Past the text: the margins, the icon and the space beside it.
  constexpr int kChrome = 100;
  struct Case {
    const char* name;
    QString text;
    unsigned style;
    bool wraps;
  };
  QString longText;
  while (longText.size() < 400) longText += QStringLiteral("The file could not be written to the disk. ");
  // One line wider than half the screen but within the limit stays one line.
  const QFontMetrics appMetrics(QApplication::font());
  const int limit = QGuiApplication::primaryScreen()->availableGeometry().width() * 5 / 8;
  QString wideLine = QStringLiteral("These changes will take effect");
  while (appMetrics.horizontalAdvance(wideLine + QStringLiteral(" again")) < limit - 10) {
    wideLine += QStringLiteral(" again");
  }
  const std::vector<Case> cases = {
      {"wide line", wideLine, ui::mb::kOk, false},
      {"short", QStringLiteral("ETC environment variable not found."), ui::mb::kOk, false},
      {"short with icon", QStringLiteral("Could not write file 'hosts'"),
       ui::mb::kOk | ui::mb::kIconExclamation, false},
      {"two lines", QStringLiteral("First line of two\nSecond"), ui::mb::kOk, false},
      {"long", longText.trimmed(), ui::mb::kOk | ui::mb::kIconExclamation, true},
  };
  RecordingProc proc;
  proc.onInit = [&](ui::Dialog& d) {
    Drive(d, [&] {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerNextBox(QMessageBox::Ok, [&](QMessageBox& box) {
          QLabel* label = nullptr;
          for (QLabel* l : box.findChildren<QLabel*>()) {
            if (l->text() == c.text) label = l;
          }
          ASSERT_NE(label, nullptr);
          const QFontMetrics metrics(label->font());
          const int textLimit = ui::qthost::MessageTextWidthLimit(box);
          int widest = 0;
          const QStringList lines = c.text.split(QLatin1Char('\n'));
          for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
          EXPECT_EQ(widest > textLimit, c.wraps);
          EXPECT_EQ(label->wordWrap(), c.wraps);
          const QRect needed = metrics.boundingRect(QRect(0, 0, textLimit, 1 << 20), Qt::TextWordWrap, c.text);
          // All of the text shows, in as many lines as it needs and no more.
          EXPECT_GE(label->contentsRect().width(), needed.width());
          EXPECT_GE(label->height(), needed.height());
          EXPECT_LT(label->height(), needed.height() + metrics.lineSpacing());
          if (!c.wraps) {
            EXPECT_EQ(needed.height(), static_cast<int>(lines.size()) * metrics.lineSpacing());
          }
          EXPECT_LE(box.width(), std::min(widest, textLimit) + kChrome);
          EXPECT_LE(box.width(), textLimit + kChrome);
        });
        host().MessageBox(&d, c.text.toStdString(), "Orvalis", c.style);
      }
    });
  };
  host().RunModal("ALLCONTROLS", proc, nullptr);
}

}  // namespace
}  // namespace qttest
