#pragma once
// Text files taken apart into whole lines, each with the line end it had, so
// a rewrite can keep every line it does not change byte for byte and never
// splits or joins a line, however long.
#include <string>
#include <string_view>
#include <vector>

namespace orvsetup {

struct TextLine {
  std::string text;  // without its line end
  std::string end;   // "\r\n", "\n", or empty for a last line without one
};

std::vector<TextLine> SplitLines(std::string_view bytes);
std::string JoinLines(const std::vector<TextLine>& lines);

// The line end new lines are written with: the suite's files are DOS text.
inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace orvsetup
