#include "platform/registry_format.h"

#include "platform/ascii_case.h"
#include "platform/ascii_chars.h"

namespace platform::regfile {
namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr std::string_view kRootLine = ";; All keys relative to ";

using ascii::IsBlank;

// The root named by the file's root line (the escaped path after kRootLine):
// older Wine writes "\\Machine", newer Wine (8.0 among them) "REGISTRY\\Machine". The line
// is a note to a reader, but a file that names another root (a user hive) is
// not the machine's.
bool IsMachineRoot(std::string_view root) {
  constexpr std::string_view kSeparator = "\\\\";
  constexpr std::string_view kRegistry = "REGISTRY";
  if (root.substr(0, kSeparator.size()) == kSeparator) root.remove_prefix(kSeparator.size());
  if (ascii::StartsWithNoCase(root, kRegistry) && root.substr(kRegistry.size(), kSeparator.size()) == kSeparator) {
    root.remove_prefix(kRegistry.size() + kSeparator.size());
  }
  return ascii::EqualNoCase(root, "Machine");
}

std::string_view TrimBlanks(std::string_view text) { return ascii::Trim(text, " \t"); }

using ascii::HexDigitValue;

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Collects UTF-16 units from escapes and raw bytes from the file into UTF-8,
// pairing surrogates that follow each other.
class TextBuilder {
 public:
  void Unit(std::uint32_t unit) {
    if (pendingHigh_ != 0 && IsLowSurrogate(unit)) {
      AppendUtf8(text_, 0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00));
      pendingHigh_ = 0;
      return;
    }
    FlushHigh();
    if (IsHighSurrogate(unit)) {
      pendingHigh_ = unit;
    } else if (IsLowSurrogate(unit)) {
      text_ += '?';
    } else {
      AppendUtf8(text_, unit);
    }
  }
  void RawByte(char c) {
    FlushHigh();
    text_ += c;
  }
  std::string Take() {
    FlushHigh();
    return std::move(text_);
  }

 private:
  void FlushHigh() {
    if (pendingHigh_ != 0) text_ += '?';
    pendingHigh_ = 0;
  }
  std::string text_;
  std::uint32_t pendingHigh_ = 0;
};

// Decodes escaped text from pos up to the unescaped terminator; pos ends just
// past the terminator. False when the terminator never comes.
bool DecodeEscaped(std::string_view line, std::size_t& pos, char terminator, std::string& out) {
  TextBuilder text;
  while (pos < line.size()) {
    const char c = line[pos++];
    if (c == terminator) {
      out = text.Take();
      return true;
    }
    if (c != '\\') {
      text.RawByte(c);
      continue;
    }
    if (pos >= line.size()) return false;
    const char e = line[pos++];
    switch (e) {
      case 'a': text.Unit(0x07); break;
      case 'b': text.Unit(0x08); break;
      case 'e': text.Unit(0x1B); break;
      case 'f': text.Unit(0x0C); break;
      case 'n': text.Unit(0x0A); break;
      case 'r': text.Unit(0x0D); break;
      case 't': text.Unit(0x09); break;
      case 'v': text.Unit(0x0B); break;
      case 'x': {
        std::uint32_t unit = 0;
        int digits = 0;
        while (digits < 4 && pos < line.size() && HexDigitValue(line[pos]) >= 0) {
          unit = unit * 16 + static_cast<std::uint32_t>(HexDigitValue(line[pos++]));
          ++digits;
        }
        if (digits == 0) {
          text.RawByte('x');
        } else {
          text.Unit(unit);
        }
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          std::uint32_t unit = static_cast<std::uint32_t>(e - '0');
          for (int digits = 1; digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
               ++digits) {
            unit = unit * 8 + static_cast<std::uint32_t>(line[pos++] - '0');
          }
          text.Unit(unit);
        } else {
          text.RawByte(e);  // \\, \", \] and any other character stand for themselves
        }
    }
  }
  return false;
}

// One code point from UTF-8 text at pos; a byte that starts no valid sequence
// is taken as the Latin-1 character of that value.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  }
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return lead;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return lead;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return lead;
  }
  pos += length;
  return cp;
}

void AppendUnitEscape(std::string& out, std::uint32_t unit) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  for (int shift = 12; shift >= 0; shift -= 4) out += kDigits[(unit >> shift) & 0xF];
}

// Escapes text; quote is the character that would end it in the file.
std::string EncodeEscaped(std::string_view text, char quote) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::uint32_t cp = NextCodePoint(text, pos);
    if (cp == '\\' || cp == static_cast<unsigned char>(quote)) {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp >= 0x20 && cp < 0x7F) {
      out += static_cast<char>(cp);
    } else if (cp >= 0x10000) {
      // Always four digits, so a following hex digit is never read into it.
      AppendUnitEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      AppendUnitEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      AppendUnitEscape(out, cp);
    }
  }
  return out;
}

bool ParseHexNumber(std::string_view text, std::uint32_t& number) {
  if (text.empty() || text.size() > 8) return false;
  number = 0;
  for (const char c : text) {
    if (HexDigitValue(c) < 0) return false;
    number = number * 16 + static_cast<std::uint32_t>(HexDigitValue(c));
  }
  return true;
}

// "(N):" after "str" or "hex": the type number in hex; data begins after it.
bool ParseTypeSuffix(std::string_view text, std::uint32_t& type, std::size_t& dataBegin) {
  if (text.empty() || text.front() != '(') return false;
  const std::size_t close = text.find(')');
  if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') return false;
  if (!ParseHexNumber(text.substr(1, close - 1), type)) return false;
  dataBegin = close + 2;
  return true;
}

bool IsStringType(std::uint32_t type) { return type == 1 || type == 2 || type == 7; }

bool DecodeQuotedData(std::string_view text, std::string& data) {
  if (text.empty() || text.front() != '"') return false;
  std::size_t pos = 1;
  if (!DecodeEscaped(text, pos, '"', data)) return false;
  if (!TrimBlanks(text.substr(pos)).empty()) return false;
  data += '\0';
  return true;
}

// Comma-separated hex bytes; blanks, line ends and the '\' that carries the
// data on to the next line may stand between them.
bool DecodeHexBytes(std::string_view text, std::string& bytes) {
  std::size_t pos = 0;
  const auto isSeparator = [](char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\\';
  };
  while (true) {
    while (pos < text.size() && isSeparator(text[pos])) ++pos;
    if (pos >= text.size()) return true;
    int value = 0;
    int digits = 0;
    while (digits < 2 && pos < text.size() && HexDigitValue(text[pos]) >= 0) {
      value = value * 16 + HexDigitValue(text[pos++]);
      ++digits;
    }
    if (digits == 0) return false;
    if (pos < text.size() && !isSeparator(text[pos])) return false;
    bytes += static_cast<char>(value);
  }
}

// The data after '=' as type and the bytes an ANSI query returns.
bool DecodeData(std::string_view text, std::uint32_t& type, std::string& data) {
  if (!text.empty() && text.front() == '"') {
    type = 1;
    return DecodeQuotedData(text, data);
  }
  if (text.substr(0, 3) == "str") {
    std::size_t begin = 0;
    return ParseTypeSuffix(text.substr(3), type, begin) && DecodeQuotedData(text.substr(3 + begin), data);
  }
  if (text.substr(0, 6) == "dword:") {
    std::uint32_t number = 0;
    if (!ParseHexNumber(TrimBlanks(text.substr(6)), number)) return false;
    type = 4;
    data.clear();
    for (int i = 0; i < 4; ++i) data += static_cast<char>((number >> (8 * i)) & 0xFF);
    return true;
  }
  if (text.substr(0, 3) == "hex") {
    std::size_t begin = 0;
    if (text.substr(3, 1) == ":") {
      type = 3;
      begin = 1;
    } else if (!ParseTypeSuffix(text.substr(3), type, begin)) {
      return false;
    }
    std::string bytes;
    if (!DecodeHexBytes(text.substr(3 + begin), bytes)) return false;
    data = IsStringType(type) ? Utf16LeToUtf8(bytes) : std::move(bytes);
    return true;
  }
  return false;
}

struct Line {
  std::size_t begin = 0;
  std::size_t contentEnd = 0;  // line end excluded
  std::size_t end = 0;         // line end included
};

std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    const std::size_t newline = bytes.find('\n', begin);
    Line line;
    line.begin = begin;
    line.end = newline == std::string_view::npos ? bytes.size() : newline + 1;
    line.contentEnd = newline == std::string_view::npos ? bytes.size() : newline;
    if (line.contentEnd > begin && bytes[line.contentEnd - 1] == '\r') --line.contentEnd;
    lines.push_back(line);
    begin = line.end;
  }
  return lines;
}

// "[path] time": the path's components. What follows the ']' (the time) is
// not needed. False when the path is not closed or has an empty component.
bool ParseHeader(std::string_view content, KeyPath& path) {
  std::size_t pos = content.find('[') + 1;
  std::string name;
  if (!DecodeEscaped(content, pos, ']', name)) return false;
  path.clear();
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = name.find('\\', start);
    const std::string component = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (component.empty()) return false;
    path.push_back(component);
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// A value line starting at lines[index], with any continuation lines (index
// is moved to its last line). False when it is not a well-formed value.
bool ParseValue(std::string_view bytes, const std::vector<Line>& lines, std::size_t& index, ValueLine& value) {
  const Line& first = lines[index];
  const std::string_view content = bytes.substr(first.begin, first.contentEnd - first.begin);
  std::size_t pos = 0;
  while (pos < content.size() && IsBlank(content[pos])) ++pos;
  if (content[pos] == '@') {
    value.name.clear();
    ++pos;
  } else {
    ++pos;  // the opening quote
    if (!DecodeEscaped(content, pos, '"', value.name)) return false;
  }
  while (pos < content.size() && IsBlank(content[pos])) ++pos;
  if (pos >= content.size() || content[pos] != '=') return false;
  ++pos;
  while (pos < content.size() && IsBlank(content[pos])) ++pos;
  value.dataBegin = first.begin + pos;

  std::size_t last = index;
  if (content.substr(pos, 3) == "hex") {
    const auto continues = [&](std::size_t i) {
      const std::string_view text =
          TrimBlanks(bytes.substr(lines[i].begin, lines[i].contentEnd - lines[i].begin));
      return !text.empty() && text.back() == '\\';
    };
    while (continues(last) && last + 1 < lines.size()) ++last;
  }
  index = last;
  value.dataEnd = lines[last].contentEnd;
  return DecodeData(bytes.substr(value.dataBegin, value.dataEnd - value.dataBegin), value.type, value.data);
}

}  // namespace

bool IsUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t before = pos;
    const std::uint32_t cp = NextCodePoint(text, pos);
    // A byte taken as Latin-1 stands alone: a lead byte above 0x7F.
    if (pos == before + 1 && cp >= 0x80) return false;
  }
  return true;
}

std::string EncodeQuotedString(std::string_view text) { return '"' + EncodeEscaped(text, '"') + '"'; }

std::string EncodeKeyPath(const KeyPath& path) {
  std::string out;
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i > 0) out += "\\\\";
    out += EncodeEscaped(path[i], ']');
  }
  return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
  TextBuilder text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto low = static_cast<unsigned char>(bytes[i]);
    const auto high = static_cast<unsigned char>(bytes[i + 1]);
    text.Unit(low | (static_cast<std::uint32_t>(high) << 8));
  }
  return text.Take();
}

std::optional<Document> ParseDocument(std::string bytes) {
  Document doc;
  doc.bytes = std::move(bytes);
  const std::string_view all = doc.bytes;
  const std::vector<Line> lines = SplitLines(all);
  const auto contentOf = [&](const Line& line) { return all.substr(line.begin, line.contentEnd - line.begin); };

  if (lines.empty() || TrimBlanks(contentOf(lines[0])) != kHeader) return std::nullopt;
  const auto lineEndOf = [&](const Line& line) {
    return std::string(all.substr(line.contentEnd, line.end - line.contentEnd));
  };
  if (lines[0].end > lines[0].contentEnd) doc.lineEnd = lineEndOf(lines[0]);

  KeySection* section = nullptr;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view content = contentOf(lines[i]);
    const std::string_view text = TrimBlanks(content);
    if (text.empty()) continue;
    const char kind = text.front();
    if (kind == '[') {
      KeySection next;
      next.readable = ParseHeader(content, next.path);
      next.headerBegin = lines[i].begin;
      next.lineEnd = lines[i].end > lines[i].contentEnd ? lineEndOf(lines[i]) : doc.lineEnd;
      doc.keys.push_back(std::move(next));
      section = &doc.keys.back();
    } else if (section == nullptr) {
      // Before the first key: only the root line matters.
      if (text.substr(0, kRootLine.size()) == kRootLine && !IsMachineRoot(TrimBlanks(text.substr(kRootLine.size())))) {
        return std::nullopt;
      }
      continue;
    } else if (kind == '"' || kind == '@') {
      ValueLine value;
      if (ParseValue(all, lines, i, value) && section->readable) section->values.push_back(std::move(value));
    } else if (kind == '#' && text == "#link") {
      section->link = true;
    }
    // Comments, other metadata and unreadable lines are kept as they are.
    const Line& last = lines[i];
    section->insertAt = last.end;
    section->atEndWithoutLineEnd = last.end == last.contentEnd;
    section->leadIn.clear();
    if (section->atEndWithoutLineEnd) {
      section->leadIn = section->lineEnd;
    } else if (all[last.end - 1] != '\n') {
      section->leadIn.assign(1, '\n');  // a bare CR ends the file: Wine reads on to the next LF
      section->atEndWithoutLineEnd = true;
    }
    if (const std::string_view tail = TrimBlanks(contentOf(last)); !tail.empty() && tail.back() == '\\') {
      section->leadIn += section->lineEnd;  // a blank line ends the continued data
    }
  }
  return doc;
}

}  // namespace platform::regfile
