#include "stackconf/pages/host_table.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/file_snapshot.h"
#include "platform/ascii_chars.h"
#include "stackconf/shell/field_rules.h"
#include "stackconf/shell/text_functions.h"
#include "suite/word_scanner.h"

namespace stackconf {
namespace {

constexpr std::string_view kLocalhostPrefix = "127.0.0.1";

using platform::ascii::EqualNoCase;
using platform::ascii::LessNoCase;

}  // namespace

HostLineParts SplitHostLine(std::string_view line) {
  HostLineParts parts;
  suite::WordScanner scanner(line);
  parts.address = scanner.Word();
  parts.name = scanner.NextWord();
  if (scanner.AtEnd()) {
    parts.endsAfterName = true;
    return parts;
  }
  scanner.SkipWhitespace();
  std::string_view rest = scanner.Rest();
  const std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    parts.comment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  parts.aliasText = rest;
  return parts;
}

bool IsHostLine(std::string_view line) { return !line.empty() && platform::ascii::IsDigit(line[0]); }

void ApplySeparatorRule(std::string& line) {
  for (char& c : line) {
    if (c == '\t') return;
    if (c == ' ') {
      c = '\t';
      return;
    }
  }
}

namespace {

ParsedHostLine FromParts(const HostLineParts& parts) {
  ParsedHostLine parsed;
  parsed.entry.address = parts.address;
  parsed.entry.name = parts.name;
  parsed.entry.aliases = NormaliseAliases(parts.aliasText);
  parsed.entry.comment = parts.comment;
  parsed.endsAfterName = parts.endsAfterName;
  return parsed;
}

}  // namespace

ParsedHostLine ParseHostLine(std::string_view line) {
  if (!IsHostLine(line)) return {};
  return FromParts(SplitHostLine(line));
}

std::string NormaliseAliases(std::string_view text) {
  std::string aliases(text);
  ReplaceChar(aliases, '\t', ' ');
  ReplaceChar(aliases, ',', ' ');
  CollapseWhitespace(aliases);
  TrimLeading(aliases);
  TrimTrailing(aliases);
  return aliases;
}

std::string FormatHostLine(const HostEntry& entry) {
  std::string address = entry.address;
  TrimLeading(address);
  std::string name = entry.name;
  TrimLeading(name);
  const std::string aliases = NormaliseAliases(entry.aliases);
  std::string line = address;
  line += '\t';
  line += name;
  if (!aliases.empty()) {
    line += '\t';
    line += aliases;
  }
  if (!entry.comment.empty()) {
    line += "\t#";
    line += entry.comment;
  }
  return line;
}

bool IsProtectedLocalhost(std::string_view address) { return address.starts_with(kLocalhostPrefix); }

namespace {

// A line break in a field would put lines into the file that nobody typed.
bool AllFieldsSingleLine(const HostEntry& fields, HostTableUser& user) {
  for (const std::string* field : {&fields.address, &fields.name, &fields.aliases, &fields.comment}) {
    if (HoldsLineBreak(*field)) {
      user.RefuseLineBreak();
      return false;
    }
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string HostTable::LineText(const Record& record) const { return std::string(RawText(record)); }

// Text that outlives the call: appended to the buffer of edited text.
HostTable::Place HostTable::Keep(std::string_view text) {
  const Place place{static_cast<uint32_t>(edited_.size()), Record::kEdited};
  edited_.append(text);
  return place;
}

void HostTable::SetText(Record& record, std::string_view text) {
  const Place place = Keep(text);
  record.textAt = place.at;
  record.textSize = static_cast<uint32_t>(text.size()) | place.flag;
}

namespace {

// Already what NormaliseAliases makes of it: words of no blank and no comma,
// one space between them.
bool IsNormalAliasText(std::string_view text) {
  bool afterSpace = true;
  for (const char c : text) {
    if (c == ' ') {
      if (afterSpace) return false;
      afterSpace = true;
    } else if (c == ',' || platform::ascii::IsSpace(c)) {
      return false;
    } else {
      afterSpace = false;
    }
  }
  return !afterSpace || text.empty();
}

// Appends what NormaliseAliases gives for text, in one pass: TABs and
// commas read as spaces, each run of white space stands as its first
// character between words, none at either end.
void AppendNormalisedAliases(std::string& out, std::string_view text) {
  bool inRun = false;
  bool afterWord = false;
  char runStart = ' ';
  for (char c : text) {
    if (c == '\t' || c == ',') c = ' ';
    if (platform::ascii::IsSpace(c)) {
      if (!inRun) runStart = c;
      inRun = true;
      continue;
    }
    if (inRun && afterWord) out.push_back(runStart);
    inRun = false;
    afterWord = true;
    out.push_back(c);
  }
}

}  // namespace

// Aliases written as they would be normalised are not copied; the blanks
// before a comment are no part of them.
void HostTable::FillEntryFields(Record& record, const HostLineParts& parts) {
  record.aliasAt = 0;
  record.aliasSize = 0;
  const std::string_view typed = platform::ascii::TrimRight(parts.aliasText);
  if (typed.empty()) return;
  if (IsNormalAliasText(typed)) {
    const std::string_view raw = RawText(record);
    record.aliasAt = record.textAt + static_cast<uint32_t>(typed.data() - raw.data());
    record.aliasSize = static_cast<uint32_t>(typed.size()) | (record.textSize & Record::kEdited);
    return;
  }
  // What NormaliseAliases makes of it, written straight into the buffer of
  // edited text (a tenth of a large file's lines come here at load).
  std::string_view text = parts.aliasText;
  const std::size_t at = edited_.size();
  const bool inEdited = text.data() >= edited_.data() && text.data() < edited_.data() + edited_.size();
  const std::size_t offset = inEdited ? static_cast<std::size_t>(text.data() - edited_.data()) : 0;
  // The text is no longer than it was: one reserve, and a text held in the
  // buffer itself stays readable.
  edited_.reserve(at + text.size());
  if (inEdited) text = std::string_view(edited_.data() + offset, text.size());
  AppendNormalisedAliases(edited_, text);
  if (edited_.size() == at) return;
  record.aliasAt = static_cast<uint32_t>(at);
  record.aliasSize = static_cast<uint32_t>(edited_.size() - at) | Record::kEdited;
}

void HostTable::Clear(std::size_t expectedLines) {
  edited_.clear();
  records_.clear();
  freeIds_.clear();
  const std::size_t chunk = ChunkedSequence::ChunkSizeFor(expectedLines);
  lines_.Reset(chunk);
  aliasOrder_.Reset(chunk);
  // Room for some adds, so the first ones do not copy the arrays.
  const std::size_t room = expectedLines + expectedLines / 8 + 1024;
  addresses_.Reset(room);
  names_.Reset(room);
  records_.reserve(room);
  aliasCountAtLoad_ = 0;
}

void HostTable::AppendFileLine(std::size_t at, std::size_t size) {
  Record& record = records_.emplace_back();
  record.textAt = static_cast<uint32_t>(at);
  record.textSize = static_cast<uint32_t>(size);
  if (at + size < file_.size() && file_[at + size] == '\n') record.textSize |= Record::kLoneLf;
  // The separator rule, in the file's buffer itself.
  for (std::size_t i = at; i < at + size; ++i) {
    if (file_[i] == '\t') break;
    if (file_[i] == ' ') {
      file_[i] = '\t';
      break;
    }
  }
  const std::string_view text = RawText(record);
  if (!IsHostLine(text)) return;
  const HostLineParts parts = SplitHostLine(text);
  FillEntryFields(record, parts);
  if (record.aliasSize != 0) ++aliasCountAtLoad_;
}

namespace {

// The first four bytes of a text, letters folded, as one number: texts
// whose numbers differ are in the same order as the texts (case-blind).
uint32_t FoldedPrefix(std::string_view text) {
  uint32_t prefix = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto c = i < text.size() ? static_cast<unsigned char>(platform::ascii::ToLower(text[i])) : 0;
    prefix = (prefix << 8) | c;
  }
  return prefix;
}

// Sorts keys by their high halves, where the low halves (ids) ascend as the
// keys stand: the order std::sort gives the whole keys, in up to four
// stable counting passes of a byte each (a pass all keys agree on is left
// out). Far quicker than comparisons at a million keys.
void SortByHighHalf(std::vector<uint64_t>::iterator begin, std::vector<uint64_t>::iterator end,
                    std::vector<uint64_t>& scratch) {
  const auto size = static_cast<std::size_t>(end - begin);
  if (size < 512) {
    std::sort(begin, end);
    return;
  }
  if (scratch.size() < size) scratch.resize(size);
  uint64_t* from = &*begin;
  uint64_t* to = scratch.data();
  std::size_t counts[4][256] = {};
  for (std::size_t i = 0; i < size; ++i) {
    for (int pass = 0; pass < 4; ++pass) ++counts[pass][(from[i] >> (32 + 8 * pass)) & 255];
  }
  for (int pass = 0; pass < 4; ++pass) {
    std::size_t* count = counts[pass];
    if (std::find(count, count + 256, size) != count + 256) continue;
    std::size_t next = 0;
    for (int digit = 0; digit < 256; ++digit) next += std::exchange(count[digit], next);
    const int shift = 32 + 8 * pass;
    for (std::size_t i = 0; i < size; ++i) to[count[(from[i] >> shift) & 255]++] = from[i];
    std::swap(from, to);
  }
  if (from != &*begin) std::copy(from, from + size, begin);
}

}  // namespace

// Sorting a million alias strings by their text alone would fetch two lines
// from all over the file for each comparison; folded prefixes decide most of
// them from one small array. The array lives while the line and entry lists
// are not yet made, so loading needs no more memory at its peak.
// Keys are a four-byte prefix above the id, so sorting them as numbers
// orders by prefix, then by file order (the order of the ids of a table just
// loaded), as equal alias strings keep it. A run of equal prefixes is sorted
// again by the next four bytes, until the texts end.
void HostTable::SortAliasRun(std::vector<uint64_t>::iterator begin, std::vector<uint64_t>::iterator end,
                             std::size_t depth, std::vector<uint64_t>& scratch) {
  SortByHighHalf(begin, end, scratch);
  for (auto run = begin; run != end;) {
    const uint64_t prefix = *run >> 32;
    const auto runEnd = std::find_if(run, end, [prefix](uint64_t key) { return key >> 32 != prefix; });
    if (runEnd - run > 1) {
      const std::size_t from = 4 * (depth + 1);
      bool longer = false;
      for (auto key = run; key != runEnd; ++key) {
        const auto id = static_cast<uint32_t>(*key);
        const std::string_view text = AliasText(records_[id]);
        longer = longer || text.size() > from;
        *key = (uint64_t{FoldedPrefix(text.size() > from ? text.substr(from) : std::string_view())} << 32) | id;
      }
      // Texts that all ended are equal but for NUL bytes, which the prefixes
      // cannot tell from their end.
      if (longer) {
        SortAliasRun(run, runEnd, depth + 1, scratch);
      } else {
        std::sort(run, runEnd, [this](uint64_t a, uint64_t b) {
          const std::string_view left = AliasText(records_[static_cast<uint32_t>(a)]);
          const std::string_view right = AliasText(records_[static_cast<uint32_t>(b)]);
          if (LessNoCase(left, right)) return true;
          return !LessNoCase(right, left) && a < b;
        });
      }
    }
    run = runEnd;
  }
}

void HostTable::SortAliasList() {
  std::vector<uint64_t> keys;
  keys.reserve(aliasCountAtLoad_);
  for (std::size_t id = 0; id < records_.size(); ++id) {
    if ((records_[id].aliasSize & Record::kSize) == 0) continue;
    keys.push_back((uint64_t{FoldedPrefix(AliasText(records_[id]))} << 32) | id);
  }
  std::vector<uint64_t> scratch;
  SortAliasRun(keys.begin(), keys.end(), 0, scratch);
  for (const uint64_t key : keys) aliasOrder_.PushBack(static_cast<uint32_t>(key));
}

// At load the ids are the lines' positions.
void HostTable::ListLines() {
  for (std::size_t id = 0; id < records_.size(); ++id) {
    const bool entry = IsHostLine(RawText(records_[id]));
    lines_.PushBack(static_cast<uint32_t>(id) | (entry ? ChunkedSequence::kMark : 0));
  }
}

void HostTable::Load(const std::vector<std::string>& fileLines) {
  std::string bytes;
  for (const std::string& line : fileLines) {
    bytes += line;
    bytes += "\r\n";
  }
  LoadBytes(std::move(bytes));
}

void HostTable::LoadBytes(std::string bytes) {
  file_ = std::move(bytes);
  Clear(platform::CountByte(file_, '\n') + 1);
  ForEachFileLine(file_, [this](std::string_view line) {
    AppendFileLine(static_cast<std::size_t>(line.data() - file_.data()), line.size());
    return true;
  });
  SortAliasList();
  ListLines();
}

bool HostTable::LoadFile(std::string_view path, platform::FileSnapshot* snapshot) {
  platform::FileSnapshot read;
  auto bytes = platform::ReadFileBytes(path, read);
  if (!bytes || bytes->size() > kMaxFileBytes) return false;
  if (snapshot != nullptr) *snapshot = read;
  LoadBytes(std::move(*bytes));
  return true;
}

// Gives the file's bytes in order to write(std::string_view), which returns
// false to stop. Pieces that follow each other in memory (the lines of the
// file as read, with their own ends) go out as one.
template <typename Write>
bool HostTable::ForEachPiece(Write write) const {
  std::string_view pending;
  const auto emit = [&](std::string_view piece) {
    if (piece.empty()) return true;
    if (!pending.empty() && piece.data() == pending.data() + pending.size()) {
      pending = std::string_view(pending.data(), pending.size() + piece.size());
      return true;
    }
    const bool written = pending.empty() || write(pending);
    pending = piece;
    return written;
  };
  // Lines read from the file keep their own end (CR LF, LF or, for the last,
  // none); added and edited lines take the end of the file's first line, and
  // CR LF when it has none.
  const std::size_t firstNewline = file_.find('\n');
  const std::string_view newEnd =
      (firstNewline != std::string::npos && (firstNewline == 0 || file_[firstNewline - 1] != '\r'))
          ? std::string_view("\n")
          : std::string_view("\r\n");
  const std::string_view file = file_;
  std::size_t line = 0;
  bool written = true;
  lines_.ForEach([&](uint32_t value) {
    const Record& record = records_[IdOf(value)];
    const bool last = ++line == lines_.Size();
    const std::size_t size = record.textSize & Record::kSize;
    if ((record.textSize & Record::kEdited) == 0 && record.textAt + size < file.size()) {
      // A line of the file with its own end, which lies right after it, so
      // the next line can follow on.
      const std::size_t ended = size + ((record.textSize & Record::kLoneLf) != 0 ? 1 : 2);
      written = emit(file.substr(record.textAt, ended));
      return written;
    }
    const std::string_view text = RawText(record);
    written = emit(text);
    if (!written) return false;
    // The file's last line had no end: none while nothing follows it.
    if ((record.textSize & Record::kEdited) == 0 && last) return true;
    std::string_view end = newEnd;
    // A text ending in CR keeps it only before a CR LF: before a lone LF the
    // pair would read back as the end.
    if (end == "\n" && !text.empty() && text.back() == '\r') end = "\r\n";
    written = emit(end);
    return written;
  });
  return written && (pending.empty() || write(pending));
}

std::string HostTable::FileBytes() const {
  std::size_t size = 0;
  lines_.ForEach([&](uint32_t value) {
    size += (records_[IdOf(value)].textSize & Record::kSize) + 2;
    return true;
  });
  std::string bytes;
  bytes.reserve(size);
  ForEachPiece([&](std::string_view piece) {
    bytes += piece;
    return true;
  });
  return bytes;
}

bool HostTable::WriteBytes(const std::function<bool(std::string_view)>& write) const { return ForEachPiece(write); }

// An entry's line need not begin with a digit (an address typed with a
// leading dot passes the address check); it is the entry's line all the same.
ParsedHostLine HostTable::EntryFields(std::size_t entry) const {
  return FromParts(SplitHostLine(Line(EntryLine(entry))));
}

std::string HostTable::DisplayText(std::size_t entry) const {
  const HostLineParts parts = SplitEntry(entry);
  std::string text(parts.address);
  text += '\t';
  text += parts.name;
  return text;
}

std::optional<std::size_t> HostTable::EntryOfLine(std::size_t line) const {
  if (line >= lines_.Size() || (lines_.At(line) & ChunkedSequence::kMark) == 0) return std::nullopt;
  return lines_.MarkedBefore(line);
}

std::optional<std::size_t> HostTable::FirstEntryAfterLine(std::size_t line) const {
  const std::size_t entry = line < lines_.Size() ? lines_.MarkedBefore(line + 1) : EntryCount();
  if (entry == EntryCount()) return std::nullopt;
  return entry;
}

std::optional<std::size_t> HostTable::LastEntryBeforeLine(std::size_t line) const {
  const std::size_t before = lines_.MarkedBefore(line);
  if (before == 0) return std::nullopt;
  return before - 1;
}

std::optional<std::size_t> HostTable::FindEntryByAliases(std::string_view text) const {
  std::size_t entry = 0;
  std::optional<std::size_t> found;
  lines_.ForEach([&](uint32_t value) {
    if ((value & ChunkedSequence::kMark) == 0) return true;
    if (AliasText(records_[IdOf(value)]) == text) found = entry;
    ++entry;
    return !found;
  });
  return found;
}

// Every change of an entry keeps the indexes in step.
void HostTable::IndexEntry(uint32_t id) const {
  const HostLineParts parts = SplitHostLine(RawText(records_[id]));
  static const bool noIndex = std::getenv("ORV_NO_INDEX") != nullptr;
  if (noIndex) return;
  addresses_.Add(id, parts.address);
  names_.Add(id, parts.name);
}

void HostTable::UnindexEntry(uint32_t id) const {
  addresses_.Remove(id);
  names_.Remove(id);
}

// Both indexes take the hashes of the same ids, from the lines as they are
// now: a line changed before its slice is hashed as changed.
void HostTable::HashMore(std::size_t count) const {
  const std::size_t from = addresses_.Hashed();
  const std::size_t end = from + std::min(count, records_.size() - from);
  for (std::size_t id = from; id < end; ++id) {
    const std::string_view text = RawText(records_[id]);
    if (!IsHostLine(text)) {
      addresses_.AppendHash(0);
      names_.AppendHash(0);
      continue;
    }
    const HostLineParts parts = SplitHostLine(text);
    addresses_.AppendHash(CaseBlindHash(parts.address));
    names_.AppendHash(CaseBlindHash(parts.name));
  }
}

bool HostTable::IndexSome(std::size_t ids) {
  HashMore(ids);
  const auto live = [this](uint32_t id) { return IsHostLine(RawText(records_[id])); };
  addresses_.LinkMore(ids, EntryCount(), live);
  names_.LinkMore(ids, EntryCount(), live);
  return addresses_.Hashed() < records_.size() || !addresses_.AllLinked() || !names_.AllLinked();
}

// A search needs the hashes of every id. Each links another slice of its
// index, so no one search waits for all of a large table; the first, which
// also makes the table's buckets, a smaller one.
void HostTable::LinkKeys(CaseBlindIndex& index) const {
  HashMore(records_.size());
  const std::size_t slice = index.Started() ? std::size_t{1} << 17 : std::size_t{1} << 15;
  index.LinkMore(slice, EntryCount(), [this](uint32_t id) { return IsHostLine(RawText(records_[id])); });
}

std::optional<std::string_view> HostTable::IndexedField(uint32_t id, bool address) const {
  const std::string_view text = RawText(records_[id]);
  if (!IsHostLine(text)) return std::nullopt;
  const HostLineParts parts = SplitHostLine(text);
  return address ? parts.address : parts.name;
}

bool HostTable::HasAddress(std::string_view address) const {
  LinkKeys(addresses_);
  return addresses_.Contains(address, [this](uint32_t id) { return IndexedField(id, true); });
}

bool HostTable::HasName(std::string_view name) const {
  LinkKeys(names_);
  return names_.Contains(name, [this](uint32_t id) { return IndexedField(id, false); });
}

uint32_t HostTable::NewRecord(std::string_view text) {
  uint32_t id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  records_[id] = Record{};
  SetText(records_[id], text);
  return id;
}

std::size_t HostTable::InsertAliasItem(uint32_t id) {
  const std::string_view aliases = AliasText(records_[id]);
  // After the items equal to it without regard to case.
  const std::size_t position = aliasOrder_.PartitionPoint(
      [&](uint32_t other) { return !LessNoCase(aliases, AliasText(records_[other])); });
  aliasOrder_.Insert(position, id);
  return position;
}

std::optional<std::size_t> HostTable::RemoveAliasItem(uint32_t id) {
  const std::string_view aliases = AliasText(records_[id]);
  if (aliases.empty()) return std::nullopt;
  // Among the items equal without regard to case, the entry's own one.
  for (std::size_t position =
           aliasOrder_.PartitionPoint([&](uint32_t other) { return LessNoCase(AliasText(records_[other]), aliases); });
       position < aliasOrder_.Size(); ++position) {
    const uint32_t other = aliasOrder_.At(position);
    if (other == id) {
      aliasOrder_.Erase(position);
      return position;
    }
    if (LessNoCase(aliases, AliasText(records_[other]))) break;
  }
  return std::nullopt;
}

// The entry's position follows from its line's: the entries before it are
// those whose lines are before it.
HostTableChange HostTable::InsertEntryLine(std::size_t line, std::string_view text) {
  const uint32_t id = NewRecord(text);
  Record& record = records_[id];
  FillEntryFields(record, SplitHostLine(RawText(record)));
  lines_.Insert(line, id | ChunkedSequence::kMark);
  IndexEntry(id);

  HostTableChange change;
  change.kind = HostTableChange::Kind::kInserted;
  change.entry = lines_.MarkedBefore(line);
  change.line = line;
  if (records_[id].aliasSize != 0) change.aliasAdded = InsertAliasItem(id);
  return change;
}

std::optional<HostTableChange> HostTable::Add(std::optional<std::size_t> selected,
                                              const HostEntry& fields, HostTableUser& user) {
  std::size_t line = 0;
  if (selected && *selected < EntryCount()) line = EntryLine(*selected) + 1;
  if (!AllFieldsSingleLine(fields, user)) return std::nullopt;
  HostEntry checked = fields;
  TrimLeading(checked.address);
  if (!CheckIpAddress(checked.address)) return std::nullopt;
  if (HasAddress(checked.address)) {
    user.RefuseDuplicateAddress(checked.address);
    return std::nullopt;
  }
  TrimLeading(checked.name);
  if (const auto broken = BrokenHostNameRule(checked.name)) {
    user.RefuseHostName(*broken);
    return std::nullopt;
  }
  if (HasName(checked.name) && !user.ConfirmDuplicateName(checked.name)) return std::nullopt;
  return InsertEntryLine(line, FormatHostLine(checked));
}

std::optional<HostTableChange> HostTable::Edit(std::optional<std::size_t> selected,
                                               const HostEntry& fields, HostTableUser& user) {
  if (!AllFieldsSingleLine(fields, user)) return std::nullopt;
  HostEntry checked = fields;
  TrimLeading(checked.address);
  if (!CheckIpAddress(checked.address)) return std::nullopt;
  TrimLeading(checked.name);
  if (const auto broken = BrokenHostNameRule(checked.name)) {
    user.RefuseHostName(*broken);
    return std::nullopt;
  }
  std::string text = FormatHostLine(checked);
  if (!selected || *selected >= EntryCount()) return InsertEntryLine(LineCount(), text);

  const std::size_t entry = *selected;
  const std::size_t line = EntryLine(entry);
  const uint32_t id = IdOf(lines_.At(line));
  HostTableChange change;
  change.kind = HostTableChange::Kind::kReplaced;
  change.entry = entry;
  change.line = line;
  change.aliasRemovedText = AliasText(records_[id]);
  change.aliasRemoved = RemoveAliasItem(id);
  UnindexEntry(id);
  Record& record = records_[id];
  SetText(record, text);
  FillEntryFields(record, SplitHostLine(RawText(record)));
  IndexEntry(id);
  if (record.aliasSize != 0) change.aliasAdded = InsertAliasItem(id);
  return change;
}

std::optional<HostDeletion> HostTable::Delete(std::optional<std::size_t> selected, HostTableUser& user) {
  if (!selected || *selected >= EntryCount()) return std::nullopt;
  const std::size_t entry = *selected;
  if (IsProtectedLocalhost(Address(entry))) {
    user.RefuseLocalhostDelete();
    return std::nullopt;
  }
  const std::size_t countBefore = EntryCount();
  const std::size_t line = EntryLine(entry);
  const uint32_t id = IdOf(lines_.At(line));

  HostDeletion deletion;
  deletion.change.kind = HostTableChange::Kind::kRemoved;
  deletion.change.entry = entry;
  deletion.change.line = line;
  deletion.change.aliasRemovedText = AliasText(records_[id]);
  deletion.change.aliasRemoved = RemoveAliasItem(id);
  deletion.removed.entry = entry;
  deletion.removed.line = line;
  deletion.removed.lineText = LineText(records_[id]);

  lines_.Erase(line);
  UnindexEntry(id);
  records_[id] = Record{};
  freeIds_.push_back(id);

  // The following entry, or else the new last one.
  if (countBefore > 1) deletion.select = std::min(entry, countBefore - 2);
  return deletion;
}

HostTableChange HostTable::PutBack(const RemovedHostEntry& removed) {
  return InsertEntryLine(std::min(removed.line, LineCount()), removed.lineText);
}

}  // namespace stackconf
