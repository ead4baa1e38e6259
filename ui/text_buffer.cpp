#include "ui/text_buffer.h"

namespace ui {

std::string LimitText(std::string_view text, std::size_t limit) {
  if (limit == 0) return {};
  if (text.size() <= limit - 1) return std::string(text);
  std::size_t cut = limit - 1;
  // Step back over continuation bytes to the sequence's lead byte; a byte
  // that only looks like a continuation (no lead before it) is kept.
  std::size_t start = cut;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const unsigned char lead = static_cast<unsigned char>(text[start]);
  if (start < cut && lead >= 0xC0) cut = start;
  return std::string(text.substr(0, cut));
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3)));
}

}  // namespace ui
