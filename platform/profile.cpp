#include "platform/profile.h"

#include <cerrno>
#include <optional>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t\r\v\f";
constexpr std::string_view kLineEnd = "\r\n";

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

enum class LineKind { kBlank, kComment, kSection, kKey, kOther };

// One line of the file as offsets into its bytes, so that a write can copy
// every untouched byte through unchanged.
struct Line {
  std::size_t begin = 0;
  std::size_t textEnd = 0;  // where the line end (CR LF, LF or none) starts
  std::size_t end = 0;      // just after the line end
  LineKind kind = LineKind::kOther;
  std::string_view name;    // section or key name, trimmed
  std::size_t equals = 0;   // offset of the key's '='
  std::string_view value;   // the key's value, trimmed
};

Line Classify(std::string_view bytes, std::size_t begin, std::size_t textEnd, std::size_t end) {
  Line line;
  line.begin = begin;
  line.textEnd = textEnd;
  line.end = end;
  const std::string_view text = bytes.substr(begin, textEnd - begin);
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty()) {
    line.kind = LineKind::kBlank;
  } else if (trimmed[0] == '[' && trimmed.find(']') != std::string_view::npos) {
    line.kind = LineKind::kSection;
    line.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
  } else if (trimmed[0] == ';') {
    line.kind = LineKind::kComment;
  } else if (const auto eq = text.find('='); eq != std::string_view::npos) {
    line.kind = LineKind::kKey;
    line.name = Trim(text.substr(0, eq));
    line.equals = begin + eq;
    line.value = Trim(text.substr(eq + 1));
  }
  return line;
}

std::vector<Line> ParseLines(std::string_view bytes) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto newline = bytes.find('\n', start);
    if (newline == std::string_view::npos) {
      lines.push_back(Classify(bytes, start, bytes.size(), bytes.size()));
      break;
    }
    std::size_t textEnd = newline;
    if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
    lines.push_back(Classify(bytes, start, textEnd, newline + 1));
    start = newline + 1;
  }
  return lines;
}

// For each line, whether it lies in a section of the given name (its header
// included). Sections that appear twice count as one.
std::vector<bool> MembershipOf(const std::vector<Line>& lines, std::string_view section) {
  std::vector<bool> inside(lines.size(), false);
  bool current = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == LineKind::kSection) current = ascii::EqualNoCase(lines[i].name, section);
    inside[i] = current;
  }
  return inside;
}

std::optional<std::size_t> FindKey(const std::vector<Line>& lines, const std::vector<bool>& inside,
                                   std::string_view key) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (inside[i] && lines[i].kind == LineKind::kKey && ascii::EqualNoCase(lines[i].name, key)) return i;
  }
  return std::nullopt;
}

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The raw value of a key, or nullopt when file, section or key is missing.
std::optional<std::string> LookUp(std::string_view section, std::string_view key,
                                  std::string_view file) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty()) return std::nullopt;
  const auto host = ProfileFilePath(file);
  if (!host) return std::nullopt;
  int error = 0;
  const auto bytes = internal::ReadHostFile(*host, error);
  if (!bytes) return std::nullopt;
  const auto lines = ParseLines(*bytes);
  const auto found = FindKey(lines, MembershipOf(lines, section), key);
  if (!found) return std::nullopt;
  return std::string(StripQuotes(lines[*found].value));
}

struct LoadedFile {
  std::string host;
  std::string bytes;
  bool existed = false;
};

// The file's bytes, an empty file when it does not exist yet; nullopt when its
// drive does not resolve or it cannot be read.
std::optional<LoadedFile> Load(std::string_view file) {
  auto host = ProfileFilePath(file);
  if (!host) return std::nullopt;
  LoadedFile loaded;
  loaded.host = std::move(*host);
  int error = 0;
  if (auto bytes = internal::ReadHostFile(loaded.host, error)) {
    loaded.bytes = std::move(*bytes);
    loaded.existed = true;
  } else if (error != ENOENT) {
    return std::nullopt;
  }
  return loaded;
}

bool Store(const LoadedFile& file, const std::string& bytes) {
  if (file.existed && bytes == file.bytes) return true;  // nothing changes on disk
  return internal::ReplaceHostFile(file.host, bytes);
}

bool EndsWithBlankLine(const std::vector<Line>& lines) {
  return !lines.empty() && lines.back().kind == LineKind::kBlank;
}

bool HasLineBreakOrNul(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

}  // namespace

// Names that would read back as something else are refused rather than
// written: a line break would start a line of its own, '=' would move the
// split, ']' would end the header early. Surrounding blanks are dropped
// before the check, as the write drops them.
bool CanWriteProfileSection(std::string_view section) {
  section = Trim(section);
  return !section.empty() && !HasLineBreakOrNul(section) && section.find(']') == std::string_view::npos;
}

bool CanWriteProfileKey(std::string_view key) {
  key = Trim(key);
  return !key.empty() && !HasLineBreakOrNul(key) && key.find('=') == std::string_view::npos &&
         key[0] != '[' && key[0] != ';';
}

bool CanWriteProfileValue(std::string_view value) { return !HasLineBreakOrNul(value); }

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view def,
                             std::string_view file, std::size_t size) {
  if (size == 0) return {};
  std::string value = LookUp(section, key, file).value_or(std::string(def));
  if (value.size() > size - 1) value.resize(size - 1);
  return value;
}

uint32_t GetProfileInt(std::string_view section, std::string_view key, int def,
                       std::string_view file) {
  const auto value = LookUp(section, key, file);
  if (!value) return static_cast<uint32_t>(def);
  uint32_t number = 0;  // unsigned arithmetic wraps modulo 2^32
  for (char c : *value) {
    if (c < '0' || c > '9') break;
    number = number * 10u + static_cast<uint32_t>(c - '0');
  }
  return number;
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
  if (!CanWriteProfileSection(section) || !CanWriteProfileKey(key) || !CanWriteProfileValue(value)) {
    return false;
  }
  section = Trim(section);
  key = Trim(key);
  const auto loaded = Load(file);
  if (!loaded) return false;
  const std::string_view bytes = loaded->bytes;
  const auto lines = ParseLines(bytes);
  const auto inside = MembershipOf(lines, section);
  std::string out;

  if (const auto found = FindKey(lines, inside, key)) {
    // Replaced in place: the text up to '=' and the line's own end stay.
    const Line& line = lines[*found];
    out.append(bytes.substr(0, line.equals + 1));
    out.append(value);
    out.append(bytes.substr(line.textEnd));
    return Store(*loaded, out);
  }

  std::string newKey = std::string(key) + "=" + std::string(value) + std::string(kLineEnd);
  std::optional<std::size_t> lastInSection;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!inside[i]) {
      if (lastInSection) break;  // the first section of that name ends here
      continue;
    }
    if (lines[i].kind != LineKind::kBlank) lastInSection = i;
  }

  if (lastInSection) {
    const Line& after = lines[*lastInSection];
    out.append(bytes.substr(0, after.end));
    if (after.end == after.textEnd) out.append(kLineEnd);  // the file's last line had no end
    out.append(newKey);
    out.append(bytes.substr(after.end));
    return Store(*loaded, out);
  }

  out = loaded->bytes;
  if (!out.empty()) {
    if (out.back() != '\n') out.append(kLineEnd);
    // One blank line sets the new section apart; a file that already ends in
    // one gets no second, so removing and re-adding a section does not let
    // the file grow.
    if (!EndsWithBlankLine(lines)) out.append(kLineEnd);
  }
  out += "[" + std::string(section) + "]" + std::string(kLineEnd) + newKey;
  return Store(*loaded, out);
}

namespace {

// Rewrites file without the lines of section that drop(line) picks; a
// missing file stays missing.
template <typename Drop>
bool RemoveLines(std::string_view section, std::string_view file, Drop drop) {
  const auto loaded = Load(file);
  if (!loaded) return false;
  if (!loaded->existed) return true;
  const std::string_view bytes = loaded->bytes;
  const auto lines = ParseLines(bytes);
  const auto inside = MembershipOf(lines, section);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (inside[i] && drop(lines[i])) continue;
    out.append(bytes.substr(lines[i].begin, lines[i].end - lines[i].begin));
  }
  return Store(*loaded, out);
}

}  // namespace

bool DeleteProfileKey(std::string_view section, std::string_view key, std::string_view file) {
  section = Trim(section);
  key = Trim(key);
  if (section.empty() || key.empty()) return false;
  // Every copy goes, so that a read afterwards does not find a later one.
  return RemoveLines(section, file, [key](const Line& line) {
    return line.kind == LineKind::kKey && ascii::EqualNoCase(line.name, key);
  });
}

bool DeleteProfileSection(std::string_view section, std::string_view file) {
  section = Trim(section);
  if (section.empty()) return false;
  return RemoveLines(section, file, [](const Line&) { return true; });
}

}  // namespace platform
