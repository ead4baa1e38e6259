/*
 * Decodes program bytes as UTF-8, or else wholly as Latin-1, and keeps the source bytes of a shown
 * text.
 */
#include "ui/qt/text_codec.h"

#include <QStringDecoder>

namespace ui::qthost {

QString DecodeText(std::string_view bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  if (!utf8.hasError()) return text;
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string EncodeText(const QString& text) { return text.toStdString(); }

void TextWithBytes::Set(std::string_view bytes, const QString& shown) {
  bytes_.assign(bytes);
  shown_ = shown;
  set_ = true;
}

std::string TextWithBytes::BytesFor(const QString& shownNow) const {
  // The byte E9 is shown as é and comes back as E9 while unchanged; EncodeText would give C3 A9.
  if (set_ && shownNow == shown_) return bytes_;
  return EncodeText(shownNow);
}

}  // namespace ui::qthost
