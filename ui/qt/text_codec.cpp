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

std::string LimitText(std::string text, std::size_t limit) {
  if (limit == 0) return {};
  if (text.size() <= limit - 1) return text;
  std::size_t cut = limit - 1;
  // Step back over continuation bytes so that no sequence is split.
  std::size_t start = cut;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const unsigned char lead = static_cast<unsigned char>(text[start]);
  if (start < cut && lead >= 0xC0) cut = start;
  text.resize(cut);
  return text;
}

void TextWithBytes::Set(std::string_view bytes, const QString& shown) {
  bytes_.assign(bytes);
  shown_ = shown;
  set_ = true;
}

std::string TextWithBytes::BytesFor(const QString& shownNow) const {
  if (set_ && shownNow == shown_) return bytes_;
  return EncodeText(shownNow);
}

}  // namespace ui::qthost
