// Edit fields: single-line (QLineEdit) and multiline (QPlainTextEdit).
// A password field shows bullets only; its text never leaves the control
// except to the program.
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include "ui/qt/controls.h"
#include "ui/qt/dialog_font.h"
#include "ui/qt/single_line_input.h"
#include "ui/text_buffer.h"

namespace ui::qthost {
namespace {

enum class LetterCase { kAsTyped, kUpper, kLower };

// Upper case wins when a template sets both bits.
LetterCase CaseOf(uint32_t styleBits) {
  if ((styleBits & style::kEsUppercase) != 0) return LetterCase::kUpper;
  if ((styleBits & style::kEsLowercase) != 0) return LetterCase::kLower;
  return LetterCase::kAsTyped;
}

QString ApplyCase(const QString& text, LetterCase letterCase) {
  switch (letterCase) {
    case LetterCase::kUpper: return text.toUpper();
    case LetterCase::kLower: return text.toLower();
    case LetterCase::kAsTyped: break;
  }
  return text;
}

// Case conversion as the user types, and, without ES_AUTOHSCROLL, no more
// text than the field can show.
class EditValidator final : public QValidator {
 public:
  // With edit as its parent, the validator is deleted together with the line edit.
  EditValidator(QLineEdit* edit, LetterCase letterCase, bool limitToWidth)
      : QValidator(edit), edit_(edit), case_(letterCase), limitToWidth_(limitToWidth) {}

  // The line edit takes back what is changed in input here, so the case conversion works through
  // the reference and not the return value. The width is checked last, on the converted text,
  // because that is what would be shown; Invalid makes the line edit refuse the change.
  State validate(QString& input, int& cursor) const override {
    KeepFirstLineOfInsert(input, cursor);
    input = ApplyCase(input, case_);
    if (limitToWidth_ && ShownWidth(input) > AvailableWidth()) return Invalid;
    return Acceptable;
  }

 private:
  // A password field is measured by what it shows: eight characters with a bullet 7 pixels wide
  // count as 56 pixels, whatever the letters are.
  int ShownWidth(const QString& input) const {
    const QFontMetrics metrics(edit_->font());
    if (edit_->echoMode() == QLineEdit::Password) {
      QStyleOptionFrame option;
      option.initFrom(edit_);
      const QChar bullet(edit_->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit_));
      return metrics.horizontalAdvance(bullet) * static_cast<int>(input.size());
    }
    return metrics.horizontalAdvance(input);
  }
  // Asked from the style at each check, so a new size or frame counts at once.
  int AvailableWidth() const {
    QStyleOptionFrame option;
    option.initFrom(edit_);
    // A field without a border passes a zero line width, so the style takes no room off for a
    // frame that is not drawn.
    option.lineWidth = edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit_) : 0;
    const QRect contents = edit_->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit_);
    return contents.width() - 4;  // the line edit keeps two pixels each side
  }

  QLineEdit* edit_;
  LetterCase case_;
  bool limitToWidth_;
};

class LineEditControl final : public Control {
 public:
  LineEditControl(const ControlTemplate& tmpl, QLineEdit* edit, const ControlEnvironment& env)
      : Control(tmpl, edit), edit_(edit) {
    const uint32_t bits = tmpl.style;
    if ((bits & style::kEsPassword) != 0) edit_->setEchoMode(QLineEdit::Password);
    edit_->setReadOnly((bits & style::kEsReadOnly) != 0);
    edit_->setFrame((bits & style::kBorder) != 0);
    Qt::Alignment align = Qt::AlignLeft;
    if ((bits & style::kEsCenter) != 0) align = Qt::AlignHCenter;
    // Tested after the centre bit, so right alignment wins when both are set.
    if ((bits & style::kEsRight) != 0) align = Qt::AlignRight;
    edit_->setAlignment(align | Qt::AlignVCenter);
    edit_->setValidator(
        new EditValidator(edit_, CaseOf(bits), (bits & style::kEsAutoHScroll) == 0));
    if (edit_->isReadOnly()) {
      // A read-only field takes the window's colour as its base; the palette is a copy and has to
      // be set back to have an effect.
      QPalette palette = edit_->palette();
      palette.setColor(QPalette::Base, palette.color(QPalette::Window));
      edit_->setPalette(palette);
    }
    // The slot captures copies of both, since tmpl and env are references that need not outlive
    // this constructor.
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    // textEdited comes from the user only, never from setText.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_,
                     [send, id] { send(id, notify::kEnChange); });
  }

  // The widget's current text goes in, because the user may have edited it since shown_ was last
  // set.
  std::string GetText() const override { return shown_.BytesFor(edit_->text()); }
  // The first line is decoded and then case-converted. If the conversion changes nothing, the
  // program's bytes are stored as given; otherwise the new text is encoded, so "abc" in an
  // upper-case field is stored as the bytes of "ABC".
  void SetText(std::string_view whole) override {
    const std::string_view bytes = FirstLine(whole);
    const QString decoded = DecodeText(bytes);
    const QString text = ApplyCase(decoded, CaseOf(Template().style));
    // A case field holds its text converted, as WM_SETTEXT leaves it.
    shown_.Set(text == decoded ? std::string(bytes) : EncodeText(text), text);
    edit_->setText(text);
  }
  void SelectAllText() override { edit_->selectAll(); }
  std::optional<std::pair<int, int>> FocusCodes() const override {
    return std::make_pair(notify::kEnSetFocus, notify::kEnKillFocus);
  }
  CtlColorKind ColorKind() const override { return CtlColorKind::kEdit; }
  void SetBackground(std::optional<QColor> colour) override {
    if (!colour) return;
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, *colour);
    edit_->setPalette(palette);
  }

 private:
  QLineEdit* edit_;
  TextWithBytes shown_;
};

// Windows keeps CR LF between the lines of a multiline edit.
QString FromWindowsLines(QString text) {
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return text;
}
QString ToWindowsLines(QString text) {
  // Expects bare LF between lines, as the widget returns them; an existing CR LF would come out
  // with two CRs.
  text.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return text;
}

class MultilineEditControl final : public Control {
 public:
  MultilineEditControl(const ControlTemplate& tmpl, QPlainTextEdit* edit, const ControlEnvironment& env)
      : Control(tmpl, edit), edit_(edit) {
    const uint32_t bits = tmpl.style;
    edit_->setReadOnly((bits & style::kEsReadOnly) != 0);
    edit_->setFrameShape((bits & style::kBorder) != 0 ? QFrame::StyledPanel : QFrame::NoFrame);
    edit_->setLineWrapMode((bits & style::kEsAutoHScroll) != 0 ? QPlainTextEdit::NoWrap
                                                               : QPlainTextEdit::WidgetWidth);
    edit_->setVerticalScrollBarPolicy((bits & style::kVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
    edit_->setHorizontalScrollBarPolicy((bits & style::kHScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    // Without this the widget would insert a tab character, and the user could not leave it with
    // Tab.
    edit_->setTabChangesFocus(true);
    const int id = tmpl.id;
    NotifyFn send = env.notify;
    // textChanged, unlike the textEdited of a line edit, also fires for setPlainText, hence the
    // test of settingText_.
    QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this, send, id] {
      if (!settingText_) send(id, notify::kEnChange);
    });
  }

  // Line ends go back to CR LF first, the form in which SetText handed the text to shown_.
  std::string GetText() const override {
    return shown_.BytesFor(ToWindowsLines(edit_->toPlainText()));
  }
  void SetText(std::string_view bytes) override {
    const QString text = DecodeText(bytes);
    shown_.Set(bytes, text);
    // setPlainText emits textChanged before it returns, so the flag must be up around the call,
    // and down again afterwards for the user's typing to be reported.
    settingText_ = true;
    edit_->setPlainText(FromWindowsLines(text));
    settingText_ = false;
  }
  void SelectAllText() override { edit_->selectAll(); }
  std::optional<std::pair<int, int>> FocusCodes() const override {
    return std::make_pair(notify::kEnSetFocus, notify::kEnKillFocus);
  }
  bool TakesEnter() const override { return (Template().style & kEsWantReturn) != 0; }
  CtlColorKind ColorKind() const override { return CtlColorKind::kEdit; }

 private:
  QPlainTextEdit* edit_;
  TextWithBytes shown_;
  bool settingText_ = false;
};

}  // namespace

// env.font must be set. The dialog owns the new widget as its parent, while the returned control
// only points to it.
std::unique_ptr<Control> MakeEditControl(const ControlTemplate& tmpl, QWidget* dialog,
                                         const ControlEnvironment& env) {
  const QRect rect = env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  std::unique_ptr<Control> control;
  if ((tmpl.style & style::kEsMultiline) != 0) {
    auto* edit = new QPlainTextEdit(dialog);
    edit->setGeometry(rect);
    ApplyFocusPolicy(edit, tmpl);
    control = std::make_unique<MultilineEditControl>(tmpl, edit, env);
  } else {
    auto* edit = new QLineEdit(dialog);
    edit->setGeometry(rect);
    ApplyFocusPolicy(edit, tmpl);
    control = std::make_unique<LineEditControl>(tmpl, edit, env);
  }
  // The template's text takes the same path as later ones, so it gets the same decoding and case
  // rules and sends no change notification.
  control->SetText(tmpl.text);
  return control;
}

}  // namespace ui::qthost
