#include "platform/profile.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/ascii_case.h"
#include "platform/ascii_chars.h"
#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/private_files.h"
#include "platform/text_file.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = kProfileBlanks;

// Blanks around names and values; a LF never is one, as it ends the line.
std::string_view Trim(std::string_view text) { return ascii::Trim(text, kBlanks); }

// Where the file's first line starts: after a byte-order mark, if one leads.
std::size_t BodyStart(std::string_view bytes) {
  return bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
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

void Classify(std::string_view bytes, Line& line) {
  const std::string_view text = bytes.substr(line.begin, line.textEnd - line.begin);
  const std::string_view trimmed = Trim(text);
  line.name = {};
  line.value = {};
  if (trimmed.empty()) {
    line.kind = LineKind::kBlank;
  } else if (const auto close = trimmed.find(']'); trimmed[0] == '[' && close != std::string_view::npos) {
    line.kind = LineKind::kSection;
    line.name = Trim(trimmed.substr(1, close - 1));
  } else if (trimmed[0] == ';') {
    line.kind = LineKind::kComment;
  } else if (const auto eq = text.find('='); eq != std::string_view::npos) {
    line.kind = LineKind::kKey;
    line.name = Trim(text.substr(0, eq));
    line.equals = line.begin + eq;
    line.value = Trim(text.substr(eq + 1));
  } else {
    line.kind = LineKind::kOther;
  }
}

// Reads and writes see the first section of a name only; a delete takes
// every copy, so that no read finds one left behind.
enum class Copies { kFirst, kEvery };

// The lines of the sections of one name, classified as they are reached and
// never stored. Outside those sections nothing but their own header matters,
// so the walk jumps from one such header to the next and skips the lines
// between (callers copy skipped bytes by offset). inSection() tells whether
// the current line lies in such a section (its header included). Lines
// before the first header are in no section, not even "".
class LineWalk {
 public:
  LineWalk(std::string_view bytes, std::string_view section, Copies copies)
      : bytes_(bytes), section_(section), next_(BodyStart(bytes)), copies_(copies) {}

  bool Next() {
    if (!inside_) {
      if (seen_ && copies_ == Copies::kFirst) return false;  // the first one is over
      SkipToSectionHeader();
    }
    if (next_ >= bytes_.size()) return false;
    line_.begin = next_;
    const void* newline = std::memchr(bytes_.data() + next_, '\n', bytes_.size() - next_);
    if (newline == nullptr) {
      line_.textEnd = line_.end = bytes_.size();
    } else {
      const auto at = static_cast<std::size_t>(static_cast<const char*>(newline) - bytes_.data());
      line_.end = at + 1;
      line_.textEnd = (at > next_ && bytes_[at - 1] == '\r') ? at - 1 : at;
    }
    next_ = line_.end;
    Classify(bytes_, line_);
    if (line_.kind == LineKind::kSection) {
      inside_ = ascii::EqualNoCase(line_.name, section_) && !(seen_ && copies_ == Copies::kFirst);
      seen_ = seen_ || inside_;
    }
    return true;
  }

  const Line& line() const { return line_; }
  bool inSection() const { return inside_; }
  bool IsKey(std::string_view key) const {
    return inside_ && line_.kind == LineKind::kKey && ascii::EqualNoCase(line_.name, key);
  }

 private:
  static bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

  // Whether the text after a '[' at offset open reads as the header of the
  // section: blanks, the name in any case, blanks, ']' (as Classify reads it).
  bool NamesSection(std::size_t open) const {
    if (section_.find(']') != std::string_view::npos) return false;  // a name ends at ']'
    std::size_t at = open + 1;
    while (at < bytes_.size() && IsBlank(bytes_[at])) ++at;
    if (bytes_.size() - at < section_.size() ||
        !ascii::EqualNoCase(bytes_.substr(at, section_.size()), section_)) {
      return false;
    }
    at += section_.size();
    while (at < bytes_.size() && IsBlank(bytes_[at])) ++at;
    return at < bytes_.size() && bytes_[at] == ']';
  }

  // Moves next_ to the first line at or after it that is a header of the
  // section ('[' its first character that is not blank), or to the end.
  void SkipToSectionHeader() {
    std::size_t from = next_;
    while (from < bytes_.size()) {
      const void* hit = std::memchr(bytes_.data() + from, '[', bytes_.size() - from);
      if (hit == nullptr) break;
      const auto at = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
      std::size_t start = at;
      while (start > next_ && bytes_[start - 1] != '\n' && IsBlank(bytes_[start - 1])) --start;
      if ((start == next_ || bytes_[start - 1] == '\n') && NamesSection(at)) {
        next_ = start;
        return;
      }
      from = at + 1;
    }
    next_ = bytes_.size();
  }

  std::string_view bytes_;
  std::string_view section_;
  std::size_t next_ = 0;
  Copies copies_;
  Line line_;
  bool inside_ = false;
  bool seen_ = false;  // a section of the name has been entered
};

std::string_view StripQuotes(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The raw value of a key, or nullopt when file, section or key is missing.
// An empty section or key name is looked up like any other: it finds a "[]"
// header or a "=value" line, though a write never makes one.
std::optional<std::string> LookUpIn(std::string_view bytes, std::string_view section,
                                    std::string_view key) {
  section = Trim(section);
  key = Trim(key);
  for (LineWalk walk(bytes, section, Copies::kFirst); walk.Next();) {
    if (walk.IsKey(key)) return std::string(StripQuotes(walk.line().value));
  }
  return std::nullopt;
}

std::optional<std::string> LookUp(std::string_view section, std::string_view key,
                                  std::string_view file) {
  const auto host = ProfileFilePath(file);
  if (!host) return std::nullopt;
  int error = 0;
  const auto bytes = internal::ReadHostFile(*host, error);
  if (!bytes) return std::nullopt;
  return LookUpIn(*bytes, section, key);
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
  // Nothing changes on disk, unless a private file must still be made owner-only.
  if (file.existed && bytes == file.bytes && !internal::IsPrivateFileOpenToOthers(file.host)) return true;
  return internal::ReplaceHostFile(file.host, bytes);
}

bool EndsWithBlankLine(std::string_view bytes) {
  if (bytes.empty()) return false;
  std::string_view last = bytes;
  if (last.back() == '\n') last.remove_suffix(1);
  const auto newline = last.rfind('\n');
  if (newline != std::string_view::npos) last.remove_prefix(newline + 1);
  return Trim(last).empty();
}

}  // namespace

namespace {

// What a string read returns for a value found (or not) in the file.
std::string StringResult(std::optional<std::string> found, std::string_view def, std::size_t size) {
  if (size == 0) return {};
  // Trailing spaces of the default go, as Windows drops them.
  def = def.substr(0, def.find_last_not_of(' ') + 1);
  std::string value = found ? std::move(*found) : std::string(def);
  if (value.size() > size - 1) value.resize(size - 1);
  // The caller's buffer holds a C string: a NUL in the file ends the value.
  if (const auto nul = value.find('\0'); nul != std::string::npos) value.resize(nul);
  return value;
}

// What an integer read returns for a value found (or not) in the file.
uint32_t NumberResult(const std::optional<std::string>& value, int def) {
  if (!value) return static_cast<uint32_t>(def);
  // A leading '-' negates; '+' is no digit and reads as 0, as on Windows 95.
  const bool negative = !value->empty() && value->front() == '-';
  uint32_t number = 0;  // unsigned arithmetic wraps modulo 2^32
  for (char c : std::string_view(*value).substr(negative ? 1 : 0)) {
    if (c < '0' || c > '9') break;
    number = number * 10u + static_cast<uint32_t>(c - '0');
  }
  return negative ? 0u - number : number;
}

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view def,
                             std::string_view file, std::size_t size) {
  if (size == 0) return {};
  return StringResult(LookUp(section, key, file), def, size);
}

uint32_t GetProfileInt(std::string_view section, std::string_view key, int def,
                       std::string_view file) {
  return NumberResult(LookUp(section, key, file), def);
}

std::optional<ProfileSnapshot> ProfileSnapshot::Read(std::string_view file) {
  const auto host = ProfileFilePath(file);
  if (!host) return std::nullopt;
  ProfileSnapshot snapshot;
  snapshot.file_ = std::string(file);
  int error = 0;
  if (auto bytes = internal::ReadHostFile(*host, error)) {
    snapshot.bytes_ = std::move(*bytes);
  } else if (error != ENOENT) {
    return std::nullopt;
  }
  return snapshot;
}

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view def, std::size_t size) const {
  return StringResult(LookUpIn(bytes_, section, key), def, size);
}

uint32_t ProfileSnapshot::GetInt(std::string_view section, std::string_view key, int def) const {
  return NumberResult(LookUpIn(bytes_, section, key), def);
}

namespace {

// The bytes with key set to value in the first section of that name (both
// names trimmed and checked already).
std::string WithKey(std::string_view bytes, std::string_view section, std::string_view key, std::string_view value) {
  std::string out;
  out.reserve(bytes.size() + section.size() + key.size() + value.size() + 8);
  // New lines take the file's own line end.
  const std::string_view lineEnd = FirstLineEnd(bytes);

  // One pass over the first section of that name finds the key or, failing
  // that, the section's last line that is not blank.
  std::optional<Line> lastInSection;
  for (LineWalk walk(bytes, section, Copies::kFirst); walk.Next();) {
    const Line& line = walk.line();
    if (walk.IsKey(key)) {
      // Replaced in place: the text up to '=' and the line's own end stay.
      out.append(bytes.substr(0, line.equals + 1));
      out.append(value);
      out.append(bytes.substr(line.textEnd));
      return out;
    }
    if (walk.inSection() && line.kind != LineKind::kBlank) lastInSection = line;
  }

  const auto appendKey = [&] {
    out.append(key);
    out.push_back('=');
    out.append(value);
    out.append(lineEnd);
  };
  if (lastInSection) {
    const Line& after = *lastInSection;
    out.append(bytes.substr(0, after.end));
    if (after.end == after.textEnd) out.append(lineEnd);  // the file's last line had no end
    appendKey();
    out.append(bytes.substr(after.end));
    return out;
  }

  out.append(bytes);
  // A file of nothing but a byte-order mark gets its first section right after it.
  if (const std::string_view body = bytes.substr(BodyStart(bytes)); !body.empty()) {
    if (out.back() != '\n') out.append(lineEnd);
    // One blank line sets the new section apart; a file that already ends in
    // one gets no second, so removing and re-adding a section does not let
    // the file grow.
    if (!EndsWithBlankLine(body)) out.append(lineEnd);
  }
  out.push_back('[');
  out.append(section);
  out.push_back(']');
  out.append(lineEnd);
  appendKey();
  return out;
}

// The bytes without the lines of every section of that name that drop(line) picks.
template <typename Drop>
std::string WithoutLines(std::string_view bytes, std::string_view section, Drop drop) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t kept = 0;  // bytes before this are in out, or dropped
  for (LineWalk walk(bytes, section, Copies::kEvery); walk.Next();) {
    const Line& line = walk.line();
    if (!walk.inSection() || !drop(line)) continue;
    out.append(bytes.substr(kept, line.begin - kept));
    kept = line.end;
  }
  out.append(bytes.substr(kept));
  return out;
}

bool DropWholeSection(const Line&) { return true; }

bool CanWriteEntries(std::string_view section, const std::vector<ProfileEntry>& entries) {
  if (!CanWriteProfileSection(section)) return false;
  for (const ProfileEntry& entry : entries) {
    if (!CanWriteProfileKey(entry.key) || !CanWriteProfileValue(entry.value)) return false;
  }
  return true;
}

// The entries set one after the other into bytes.
std::string WithEntries(std::string bytes, std::string_view section, const std::vector<ProfileEntry>& entries) {
  for (const ProfileEntry& entry : entries) bytes = WithKey(bytes, section, Trim(entry.key), entry.value);
  return bytes;
}

}  // namespace

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
  return WriteProfileStrings(section, {{std::string(key), std::string(value)}}, file);
}

bool WriteProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file) {
  internal::ForgetLastWrite();
  if (!CanWriteEntries(section, entries)) return false;
  const auto loaded = Load(file);
  if (!loaded) return false;
  return Store(*loaded, WithEntries(loaded->bytes, Trim(section), entries));
}

bool WriteProfileSection(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file) {
  internal::ForgetLastWrite();
  if (!CanWriteEntries(section, entries)) return false;
  section = Trim(section);
  const auto loaded = Load(file);
  if (!loaded) return false;
  std::string bytes = WithoutLines(loaded->bytes, section, DropWholeSection);
  if (!loaded->existed && entries.empty()) return true;  // a missing file stays missing
  return Store(*loaded, WithEntries(std::move(bytes), section, entries));
}

namespace {

// Rewrites file without the lines of section that drop(line) picks; a
// missing file stays missing.
template <typename Drop>
bool RemoveLines(std::string_view section, std::string_view file, Drop drop) {
  internal::ForgetLastWrite();
  const auto loaded = Load(file);
  if (!loaded) return false;
  if (!loaded->existed) return true;
  return Store(*loaded, WithoutLines(loaded->bytes, section, drop));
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
  return RemoveLines(section, file, DropWholeSection);
}

}  // namespace platform
