// Static controls: texts, icons, bitmaps, and the black, gray and white
// rectangles and frames. None takes the focus, and clicks on them go to the
// dialog, as Windows delivers clicks on static controls.
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "ui/qt/controls.h"
#include "ui/qt/dialog_font.h"
#include "ui/qt/image_resources.h"

namespace ui::qthost {
namespace {

constexpr uint32_t kSsSimple = 0x0B;
constexpr uint32_t kSsLeftNoWordWrap = 0x0C;

// Mouse events pass through such a widget to what lies beneath it, so the dialog gets the click.
// No focus policy means that neither Tab nor a click stops here.
void MakeInert(QWidget* widget) {
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Without a colour only the automatic fill is turned off. The palette keeps the last colour set,
// but it is no longer painted as the background.
void FillBackground(QWidget* widget, std::optional<QColor> colour) {
  if (colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, *colour);
    widget->setPalette(palette);
  }
  widget->setAutoFillBackground(colour.has_value());
}

// A single '&' marks a mnemonic; "&&" is a plain '&'.
bool HasMnemonic(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char('&')) continue;
    // Both characters of a pair are passed over, so "A && B" has no mnemonic while "A && &B" has
    // one. A lone '&' at the very end does not count, as no letter follows it.
    if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
      ++i;
      continue;
    }
    if (i + 1 < text.size()) return true;
  }
  return false;
}

class TextControl final : public Control {
 public:
  TextControl(const ControlTemplate& tmpl, QLabel* label) : Control(tmpl, label), label_(label) {
    // The type is a number in the masked bits, not a set of flags, so it is compared for equality
    // and not tested bit by bit.
    const uint32_t type = tmpl.style & style::kSsTypeMask;
    Qt::Alignment align = Qt::AlignLeft;
    if (type == style::kSsCenter) align = Qt::AlignHCenter;
    if (type == style::kSsRight) align = Qt::AlignRight;
    label_->setAlignment(align | Qt::AlignTop);
    label_->setWordWrap(type != kSsSimple && type != kSsLeftNoWordWrap);
    label_->setTextFormat(Qt::PlainText);
    MakeInert(label_);
    // Comes last because it calls Show, which uses label_. No target is set yet, so the first text
    // is shown without its marks until SetMnemonicTarget shows it again.
    SetText(tmpl.text);
  }

  std::string GetText() const override { return bytes_; }
  void SetText(std::string_view bytes) override {
    bytes_.assign(bytes);
    Show();
  }
  bool WantsMnemonicTarget() const override {
    // Asks about the current text, so the answer can change after SetText. With SS_NOPREFIX an '&'
    // is plain text and no target is wanted.
    return (Template().style & style::kSsNoPrefix) == 0 && HasMnemonic(DecodeText(bytes_));
  }
  void SetMnemonicTarget(QWidget* target) override {
    target_ = target;
    Show();
  }
  CtlColorKind ColorKind() const override { return CtlColorKind::kStatic; }
  void SetBackground(std::optional<QColor> colour) override { FillBackground(label_, colour); }

 private:
  void Show() {
    // Works from the kept bytes each time, so GetText still returns the text with its tabs and '&'
    // marks, whatever the label shows.
    QString text = DecodeText(bytes_);
    text.replace(QLatin1Char('\t'), QLatin1String("    "));
    const bool prefix = (Template().style & style::kSsNoPrefix) == 0;
    if (prefix && target_ != nullptr && HasMnemonic(text)) {
      label_->setBuddy(target_);  // the label shows the mark and takes Alt+letter
      label_->setText(text);
    } else {
      // A QLabel without a buddy would show the '&' itself, so the marks are stripped here. With
      // SS_NOPREFIX the text goes in unchanged and each '&' is seen.
      label_->setBuddy(nullptr);
      label_->setText(prefix ? StripMnemonics(text) : text);
    }
  }

  QLabel* label_;
  std::string bytes_;
  QWidget* target_ = nullptr;
};

// SS_ICON and SS_BITMAP: the picture at its own size, as Windows sizes them.
class PictureControl final : public Control {
 public:
  PictureControl(const ControlTemplate& tmpl, QLabel* label, QPixmap picture)
      : Control(tmpl, label), bytes_(tmpl.text) {
    label->setPixmap(picture);
    // A picture that was not found leaves the label at the rectangle from the template.
    if (!picture.isNull()) label->resize(picture.size());
    MakeInert(label);
  }
  std::string GetText() const override { return bytes_; }
  // Changes only the text that GetText reports. The picture was chosen at construction and stays.
  void SetText(std::string_view bytes) override { bytes_.assign(bytes); }
  CtlColorKind ColorKind() const override { return CtlColorKind::kStatic; }
  void SetBackground(std::optional<QColor> colour) override { FillBackground(Widget(), colour); }

 private:
  std::string bytes_;
};

class ShapeWidget final : public QWidget {
 public:
  ShapeWidget(QColor colour, bool filled, QWidget* parent)
      : QWidget(parent), colour_(colour), filled_(filled) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (filled_) {
      painter.fillRect(rect(), colour_);
    } else {
      painter.setPen(QPen(colour_, 0));
      painter.setBrush(Qt::NoBrush);
      // A one-pixel outline reaches one pixel past the size given to drawRect, so a 10 by 10
      // widget passes 9 by 9. Without this the right and bottom edges would fall outside and be
      // clipped.
      painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
  }

 private:
  QColor colour_;
  bool filled_;
};

class ShapeControl final : public Control {
 public:
  ShapeControl(const ControlTemplate& tmpl, QWidget* shape)
      : Control(tmpl, shape), bytes_(tmpl.text) {
    MakeInert(shape);
  }
  std::string GetText() const override { return bytes_; }
  void SetText(std::string_view bytes) override { bytes_.assign(bytes); }

 private:
  std::string bytes_;
};

struct Shape {
  QColor colour;
  bool filled;
};

// Empty means that the type is no rectangle or frame, and MakeStaticControl then goes on to
// pictures and text.
std::optional<Shape> ShapeOf(uint32_t type) {
  // Frame colours of the 3-D scheme: window frame, button shadow, highlight.
  const QColor black(0, 0, 0), gray(128, 128, 128), white(255, 255, 255);
  switch (type) {
    case style::kSsBlackRect: return Shape{black, true};
    case style::kSsGrayRect: return Shape{gray, true};
    case style::kSsWhiteRect: return Shape{white, true};
    case style::kSsBlackFrame: return Shape{black, false};
    case style::kSsGrayFrame: return Shape{gray, false};
    case style::kSsWhiteFrame: return Shape{white, false};
    default: return std::nullopt;
  }
}

QPixmap IconPixmap(ImageResources& images, std::string_view name) {
  // A missing icon gives a null pixmap, which PictureControl shows as nothing and does not take a
  // size from.
  const QIcon icon = images.Icon(name);
  if (icon.isNull()) return {};
  return icon.pixmap(QSize(32, 32));
}

}  // namespace

std::unique_ptr<Control> MakeStaticControl(const ControlTemplate& tmpl, QWidget* dialog,
                                           const ControlEnvironment& env) {
  const QRect rect = env.font->Map(tmpl.x, tmpl.y, tmpl.cx, tmpl.cy);
  const uint32_t type = tmpl.style & style::kSsTypeMask;
  if (const auto shape = ShapeOf(type)) {
    auto* widget = new ShapeWidget(shape->colour, shape->filled, dialog);
    widget->setGeometry(rect);
    return std::make_unique<ShapeControl>(tmpl, widget);
  }
  // For these two types the template's text is the name of the picture resource and is not shown.
  // Types that are neither shape nor picture fall through to a text label.
  if (type == style::kSsIcon || type == style::kSsBitmap) {
    auto* label = new QLabel(dialog);
    label->setGeometry(rect);
    QPixmap picture = type == style::kSsIcon ? IconPixmap(*env.images, tmpl.text)
                                             : QPixmap::fromImage(env.images->Bitmap(tmpl.text));
    return std::make_unique<PictureControl>(tmpl, label, std::move(picture));
  }
  auto* label = new QLabel(dialog);
  label->setGeometry(rect);
  return std::make_unique<TextControl>(tmpl, label);
}

}  // namespace ui::qthost
