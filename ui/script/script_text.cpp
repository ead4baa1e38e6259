/*
 * Turns script text into commands, and text values into their quoted form. ScriptReader cuts the
 * text into lines when it is built; Next then passes one line per command through SplitWords. A
 * quoting fault does not stop the reader: it travels in the command's error field, and the
 * following call goes on with the next line. SplitWords undoes the escapes that QuoteText writes,
 * so a quoted value reads back as one word with the same bytes.
 */
#include "ui/script/script_text.h"

#include <cstdio>

#include "platform/ascii_chars.h"

namespace ui::script {
namespace {

using platform::ascii::IsBlank;

// Blanks and the CR of a CR LF line end.
std::string_view Trim(std::string_view s) { return platform::ascii::Trim(s, " \t\r"); }

using platform::ascii::HexDigitValue;

}  // namespace

std::string QuoteText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default:
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative,
        // count as below 0x20 and be escaped.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
          char hex[8];
          std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
          out += hex;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

std::size_t CharacterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx and are left out, so the two bytes C3 A9 count as
    // one character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// error must not be null; it is written on failure only. An empty line gives no words, while a
// pair of quotes with nothing between them gives one empty word.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          word += c;
          continue;
        }
        // A backslash at the very end leaves closed false, so it is reported as a missing closing
        // quote.
        if (i >= line.size()) break;
        const char e = line[i++];
        switch (e) {
          case 'n': word += '\n'; break;
          case 't': word += '\t'; break;
          case 'r': word += '\r'; break;
          case '"': word += '"'; break;
          case '\\': word += '\\'; break;
          case 'x': {
            // Each digit's position is checked before it is read, and -1 marks a missing one. \x41
            // gives 4 * 16 + 1 = 65, the letter A.
            const int hi = i < line.size() ? HexDigitValue(line[i]) : -1;
            const int lo = i + 1 < line.size() ? HexDigitValue(line[i + 1]) : -1;
            if (hi < 0 || lo < 0) {
              *error = "bad escape \\x in text";
              return std::nullopt;
            }
            word += static_cast<char>(hi * 16 + lo);
            i += 2;
            break;
          }
          default:
            *error = std::string("bad escape \\") + e + " in text";
            return std::nullopt;
        }
      }
      if (!closed) {
        *error = "text without its closing quote";
        return std::nullopt;
      }
      if (i < line.size() && !IsBlank(line[i])) {
        *error = "no blank after a quoted text";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !IsBlank(line[i])) {
        if (line[i] == '"' || line[i] == '\\') {
          *error = "a quote or backslash in a bare word; write the text in quotes";
          return std::nullopt;
        }
        word += line[i++];
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

ScriptReader::ScriptReader(std::string text) {
  // A UTF-8 byte order mark would otherwise become part of the first word or hide a leading #.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // A last line without a newline still counts, and a final newline adds no empty line: "a\nb"
    // and "a\nb\n" both give two lines and an end line of 3.
    if (end == std::string::npos) {
      lines_.push_back(text.substr(start));
      break;
    }
    lines_.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  endLine_ = static_cast<int>(lines_.size()) + 1;
}

std::optional<ScriptCommand> ScriptReader::Next() {
  while (next_ < lines_.size()) {
    // The position moves on before the line is looked at, so a faulty line is not handed out
    // twice. Skipped lines still count in the line number.
    const std::size_t index = next_++;
    const std::string_view line = Trim(lines_[index]);
    if (line.empty() || line.front() == '#') continue;
    ScriptCommand c;
    c.line = static_cast<int>(index) + 1;
    c.asRead = std::string(line);
    if (auto words = SplitWords(line, &c.error)) {
      c.name = (*words)[0];
      c.args.assign(words->begin() + 1, words->end());
    } else {
      // The command word itself is still known when only a later word is bad.
      const auto blank = line.find_first_of(" \t");
      c.name = std::string(line.substr(0, blank));
    }
    return c;
  }
  return std::nullopt;
}

}  // namespace ui::script
