#pragma once
// Text between the programs (byte strings) and Qt. Program text is UTF-8;
// bytes that are not valid UTF-8 (a file written in a DOS or ANSI code page)
// are shown as Latin-1. A text that the user did not change goes back to the
// program as the very bytes it came as, so nothing is rewritten by looking.
#include <QString>
#include <string>
#include <string_view>

namespace ui::qthost {

QString DecodeText(std::string_view bytes);
std::string EncodeText(const QString& text);

// A text shown by a control together with the bytes it was set from.
class TextWithBytes {
 public:
  void Set(std::string_view bytes, const QString& shown);
  // The bytes to hand back for what the control shows now.
  std::string BytesFor(const QString& shownNow) const;

 private:
  std::string bytes_;
  QString shown_;
  bool set_ = false;
};

}  // namespace ui::qthost
