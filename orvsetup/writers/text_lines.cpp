/*
 * Cuts text after each LF and puts the pieces together again, so joining an unedited split gives
 * back the same bytes.
 */
#include "orvsetup/writers/text_lines.h"

namespace orvsetup {

std::vector<TextLine> SplitLines(std::string_view bytes) {
  std::vector<TextLine> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t lf = bytes.find('\n', begin);
    if (lf == std::string_view::npos) {
      lines.push_back({std::string(bytes.substr(begin)), {}});
      break;
    }
    std::size_t textEnd = lf;
    // At most one CR goes with the LF: "a\r\r\n" gives the text "a\r" and the end "\r\n".
    if (textEnd > begin && bytes[textEnd - 1] == '\r') --textEnd;
    lines.push_back({std::string(bytes.substr(begin, textEnd - begin)),
                     std::string(bytes.substr(textEnd, lf + 1 - textEnd))});
    begin = lf + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<TextLine>& lines) {
  std::string bytes;
  for (const TextLine& line : lines) bytes += line.text + line.end;
  return bytes;
}

}  // namespace orvsetup
