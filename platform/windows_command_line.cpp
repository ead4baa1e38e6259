/*
 * Splits the line in one left-to-right pass with a single index: the program name is read first
 * under simpler quoting, then each argument with its backslashes and quotes.
 */
#include "platform/windows_command_line.h"

#include "platform/ascii_chars.h"

namespace platform {

using ascii::IsBlank;

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // A blank line gives no words at all, so callers must test for empty before taking the first.
  if (i == line.size()) return words;

  // The program name: quotes only group, backslashes are plain.
  std::string program;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (IsBlank(c) && !quoted) {
      break;
    } else {
      program += c;
    }
  }
  words.push_back(std::move(program));

  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      if (line[i] == '\\') {
        std::size_t slashes = 0;
        while (i < line.size() && line[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          word.append(slashes / 2, '\\');
          // Three backslashes and a quote give one backslash and a literal quote; after two, the
          // quote stays unread and toggles quoting on the next round.
          if (slashes % 2 == 1) {
            word += '"';
            ++i;
          }
          // else the quote is handled below as an opening or closing one
        } else {
          word.append(slashes, '\\');
        }
        continue;
      }
      if (line[i] == '"') {
        // Quoting goes on after the pair: "a""b" gives the single word a"b.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          word += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      word += line[i];
      ++i;
    }
    // Pushed even when empty, so "" on the line counts as an argument.
    words.push_back(std::move(word));
  }
  return words;
}

}  // namespace platform
