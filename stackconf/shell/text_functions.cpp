/*
 * Edits console strings in place: swaps one character for another, or collapses, removes and trims
 * whitespace.
 */
#include "stackconf/shell/text_functions.h"

#include <algorithm>

#include "platform/ascii_chars.h"

namespace stackconf {

using platform::ascii::IsSpace;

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
    const bool space = IsSpace(c);
    // The first character of a run is kept as it is, so a TAB and then a space become a TAB.
    if (!(space && inRun)) out.push_back(c);
    inRun = space;
  }
  text = std::move(out);
}

void RemoveWhitespace(std::string& text) { std::erase_if(text, IsSpace); }

void TrimLeading(std::string& text) {
  // TrimLeft's result is shorter by the leading whitespace, so the difference in sizes is the
  // count to erase.
  text.erase(0, text.size() - platform::ascii::TrimLeft(text).size());
}

void TrimTrailing(std::string& text) { text.resize(platform::ascii::TrimRight(text).size()); }

}  // namespace stackconf
