#include "stackconf/shell/text_functions.h"

#include <algorithm>

namespace stackconf {

bool IsConsoleWhitespace(char c) {
  // Plain ASCII classes: bytes of 128 and above are never whitespace.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

void ReplaceChar(std::string& text, char from, char to) {
  if (to == '\0') {
    // A NUL ends a C string: the text stops at the first `from`.
    const auto at = text.find(from);
    if (at != std::string::npos) text.erase(at);
    return;
  }
  std::replace(text.begin(), text.end(), from, to);
}

void CollapseWhitespace(std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool inRun = false;
  for (const char c : text) {
    const bool space = IsConsoleWhitespace(c);
    if (!(space && inRun)) out.push_back(c);
    inRun = space;
  }
  text = std::move(out);
}

void RemoveWhitespace(std::string& text) { std::erase_if(text, IsConsoleWhitespace); }

void TrimLeading(std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsConsoleWhitespace);
  text.erase(text.begin(), first);
}

void TrimTrailing(std::string& text) {
  while (!text.empty() && IsConsoleWhitespace(text.back())) text.pop_back();
}

}  // namespace stackconf
