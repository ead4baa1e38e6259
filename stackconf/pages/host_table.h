#pragma once
// The host table file "hosts" and its in-memory form: every line of the file,
// the host entries, and the sorted list of alias strings. Pure logic: what has
// to be asked of or told to the user goes through HostTableUser.
//
// Large files (block lists of a million lines) are common, so the file's
// bytes stay in one buffer and a line is a place in it; only lines added or
// edited own text, kept in a second buffer. A line keeps its id while it is
// in the table; the line order and the alias order are chunked sequences of
// ids, and the ids of entries' lines are marked in the line order, so an
// entry's position is the count of marked ids before its line. A change
// moves ids inside one chunk: nothing is renumbered, and one add, edit or
// delete costs a few microseconds at a million lines.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_scan.h"
#include "platform/file_snapshot.h"
#include "stackconf/pages/case_blind_index.h"
#include "stackconf/pages/chunked_sequence.h"
#include "stackconf/shell/field_rules.h"

namespace stackconf {

inline constexpr std::string_view kHostsFileName = "hosts";

// One host line's four fields.
struct HostEntry {
  std::string address;
  std::string name;
  std::string aliases;  // normalised; empty when there are none
  std::string comment;  // everything after the first "#", unchanged
  bool operator==(const HostEntry&) const = default;
};

// The parts of a host line, as views into it: the first word, the second,
// and the rest after the white space that follows, split at its first "#".
struct HostLineParts {
  std::string_view address;
  std::string_view name;
  std::string_view aliasText;  // the rest up to the first "#"
  std::string_view comment;    // after the first "#" of the rest
  bool endsAfterName = false;  // nothing at all follows the name
};
HostLineParts SplitHostLine(std::string_view line);

struct ParsedHostLine {
  HostEntry entry;
  bool endsAfterName = false;  // nothing at all follows the name
};

// Calls visit(line) for every line of a file's bytes, without its line end
// (CR LF or LF; a last line without one is kept), until visit gives false.
template <typename Visit>
void ForEachFileLine(std::string_view bytes, Visit visit) {
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = platform::FindByte(bytes, start, '\n');
    const bool last = end == std::string_view::npos;
    if (last) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!last && line.ends_with('\r')) line.remove_suffix(1);
    if (!visit(line)) return;
    start = last ? end : end + 1;
  }
}

// A host line is a line whose first character is a digit.
bool IsHostLine(std::string_view line);

// The first space or TAB of the line ends the scan; a space becomes a TAB.
void ApplySeparatorRule(std::string& line);

// The fields of a host line; a line that is not a host line has none.
ParsedHostLine ParseHostLine(std::string_view line);

// TABs and commas become spaces, whitespace runs shrink to their first
// character, and the ends are trimmed: "a,b\t c ," gives "a b c".
std::string NormaliseAliases(std::string_view text);

// address TAB name [TAB aliases] [TAB "#" comment]; address and name without
// leading whitespace, aliases normalised, the comment as typed.
std::string FormatHostLine(const HostEntry& entry);

// The localhost entry and everything that begins like it ("127.0.0.10").
bool IsProtectedLocalhost(std::string_view address);

// What an edit of the table needs to ask or tell the user.
class HostTableUser {
 public:
  virtual ~HostTableUser() = default;
  // The name breaks a host-name rule.
  virtual void RefuseHostName(NameRule broken) = 0;
  virtual void RefuseDuplicateAddress(const std::string& address) = 0;
  // true: add the entry although its name is taken.
  virtual bool ConfirmDuplicateName(const std::string& name) = 0;
  virtual void RefuseLocalhostDelete() = 0;
  // A field holds a CR, LF or NUL.
  virtual void RefuseLineBreak() = 0;
};

// How one edit changed the lists, so that a view of them can follow.
struct HostTableChange {
  enum class Kind { kInserted, kReplaced, kRemoved };
  Kind kind = Kind::kInserted;
  std::size_t entry = 0;  // position of the entry in the entry list
  std::size_t line = 0;   // position of its line in the line list
  // An alias-list item removed (its position before the removal, its text),
  // then one added (its position after the removal).
  std::optional<std::size_t> aliasRemoved;
  std::string aliasRemovedText;
  std::optional<std::size_t> aliasAdded;
};

// An entry taken out of the table, with everything needed to put it back.
struct RemovedHostEntry {
  std::size_t entry = 0;
  std::size_t line = 0;
  std::string lineText;  // the line exactly as it was
};

struct HostDeletion {
  HostTableChange change;
  RemovedHostEntry removed;
  std::optional<std::size_t> select;  // the entry to select afterwards
};

class HostTable {
 public:
  // Replaces the whole table by these lines of a file.
  void Load(const std::vector<std::string>& fileLines);
  // Replaces the whole table by the lines of these file bytes, at most
  // kMaxFileBytes (CR LF and LF both end a line; a last line without one is
  // kept).
  void LoadBytes(std::string bytes);
  // Places and sizes are kept in 30 bits: a file of 16 million lines.
  static constexpr std::size_t kMaxFileBytes = (std::size_t{1} << 30) - 1;
  // Reads path; false (table unchanged) when it cannot be read or is larger
  // than kMaxFileBytes. snapshot: what the file was when read.
  bool LoadFile(std::string_view path, platform::FileSnapshot* snapshot = nullptr);
  // The file as it is to be written: every line followed by CR LF.
  std::string FileBytes() const;
  // The same bytes given piece by piece as they are held (so a Save needs no
  // second copy of the file); false as soon as write returns false.
  bool WriteBytes(const std::function<bool(std::string_view)>& write) const;

  std::size_t LineCount() const { return lines_.Size(); }
  std::string Line(std::size_t line) const { return LineText(records_[IdOf(lines_.At(line))]); }

  std::size_t EntryCount() const { return lines_.MarkedCount(); }
  std::string_view Address(std::size_t entry) const { return SplitEntry(entry).address; }
  std::string_view Name(std::size_t entry) const { return SplitEntry(entry).name; }
  std::string_view Aliases(std::size_t entry) const { return AliasText(records_[EntryId(entry)]); }
  std::string DisplayText(std::size_t entry) const;  // address TAB name
  std::size_t EntryLine(std::size_t entry) const { return lines_.PositionOfMarked(entry); }
  // The four fields of an entry, from its own line.
  ParsedHostLine EntryFields(std::size_t entry) const;
  // The entry tied to a line, or nullopt for a line that is no entry's.
  std::optional<std::size_t> EntryOfLine(std::size_t line) const;
  // The first entry whose line lies after line, the last one before it.
  std::optional<std::size_t> FirstEntryAfterLine(std::size_t line) const;
  std::optional<std::size_t> LastEntryBeforeLine(std::size_t line) const;
  // The first entry (file order) whose aliases equal text exactly.
  std::optional<std::size_t> FindEntryByAliases(std::string_view text) const;

  // The alias list: the non-empty aliases of every entry, sorted without
  // regard to case, duplicates kept.
  std::size_t AliasCount() const { return aliasOrder_.Size(); }
  std::string_view AliasItem(std::size_t item) const { return AliasText(records_[aliasOrder_.At(item)]); }

  // Entries with this address / name, compared without regard to case.
  // The first search after a load makes what is left of the indexes.
  bool HasAddress(std::string_view address) const;
  bool HasName(std::string_view name) const;
  // Makes a slice more of the indexes (hashes and links up to ids lines),
  // for a moment of no other work, so that the searches after it find them
  // made; false once they are whole.
  static constexpr std::size_t kIndexSlice = std::size_t{1} << 15;
  bool IndexSome(std::size_t ids = kIndexSlice);

  // Add: after the selected entry and its line, or at the top with none.
  // nullopt when refused (nothing changed). Add and Edit refuse a field
  // holding a CR, LF or NUL before any other check.
  std::optional<HostTableChange> Add(std::optional<std::size_t> selected, const HostEntry& fields,
                                     HostTableUser& user);
  // Edit: replaces the selected entry and its line, or appends with none.
  std::optional<HostTableChange> Edit(std::optional<std::size_t> selected, const HostEntry& fields,
                                      HostTableUser& user);
  // Delete of the selected entry; nullopt when nothing is selected or the
  // entry is protected.
  std::optional<HostDeletion> Delete(std::optional<std::size_t> selected, HostTableUser& user);
  // Puts a removed entry back at its place (or as near as the table now
  // allows), its line exactly as it was.
  HostTableChange PutBack(const RemovedHostEntry& removed);

 private:
  template <typename Write>
  bool ForEachPiece(Write write) const;
  // Where a line and its aliases lie: in the file's buffer, or (kEdited) in
  // the buffer of edited text. The load gives a file line whose first blank
  // is a space its TAB there, in the file's buffer, so that the lines as held
  // are the bytes to write and a Save of lines read gives them out in one
  // piece. Sixteen bytes a line: a million lines cost less than the file's bytes.
  struct Record {
    static constexpr uint32_t kEdited = uint32_t{1} << 31;  // in either size
    // In textSize: a line of the file ended by LF alone (else by CR LF, or,
    // for the file's last line, by nothing), so a Save need not look.
    static constexpr uint32_t kLoneLf = uint32_t{1} << 30;
    static constexpr uint32_t kSize = kLoneLf - 1;
    uint32_t textAt = 0;
    uint32_t textSize = 0;  // with the flags
    uint32_t aliasAt = 0;   // an entry's aliases, normalised
    uint32_t aliasSize = 0;
  };
  // A place in one of the buffers: where, and the kEdited flag.
  struct Place {
    uint32_t at = 0;
    uint32_t flag = 0;
  };

  std::string_view Bytes(uint32_t at, uint32_t sizeAndFlags) const {
    const std::string& buffer = (sizeAndFlags & Record::kEdited) != 0 ? edited_ : file_;
    return std::string_view(buffer.data() + at, sizeAndFlags & Record::kSize);
  }
  std::string_view RawText(const Record& record) const { return Bytes(record.textAt, record.textSize); }
  std::string LineText(const Record& record) const;
  std::string_view AliasText(const Record& record) const { return Bytes(record.aliasAt, record.aliasSize); }
  static uint32_t IdOf(uint32_t lineValue) { return lineValue & ~ChunkedSequence::kMark; }
  uint32_t EntryId(std::size_t entry) const { return IdOf(lines_.At(EntryLine(entry))); }
  HostLineParts SplitEntry(std::size_t entry) const { return SplitHostLine(RawText(records_[EntryId(entry)])); }
  Place Keep(std::string_view text);
  void SetText(Record& record, std::string_view text);

  void Clear(std::size_t expectedLines);
  void AppendFileLine(std::size_t at, std::size_t size);
  void SortAliasList();
  // scratch: room for the keys, kept between runs.
  void SortAliasRun(std::vector<uint64_t>::iterator begin, std::vector<uint64_t>::iterator end,
                    std::size_t depth, std::vector<uint64_t>& scratch);
  void ListLines();
  void HashMore(std::size_t count) const;
  void LinkKeys(CaseBlindIndex& index) const;
  // An entry's address (or name) for the indexes; nullopt for a line that
  // is no entry's.
  std::optional<std::string_view> IndexedField(uint32_t id, bool address) const;
  void IndexEntry(uint32_t id) const;
  void UnindexEntry(uint32_t id) const;
  uint32_t NewRecord(std::string_view text);
  void FillEntryFields(Record& record, const HostLineParts& parts);
  HostTableChange InsertEntryLine(std::size_t line, std::string_view text);
  std::optional<std::size_t> RemoveAliasItem(uint32_t id);
  std::size_t InsertAliasItem(uint32_t id);

  std::string file_;                   // the bytes of the file loaded
  std::string edited_;                 // text of the lines added or edited since
  std::vector<Record> records_;        // by id; ids of removed lines are reused
  std::vector<uint32_t> freeIds_;
  // The line list: ids in file order, those of entries' lines marked.
  ChunkedSequence lines_;
  // Entries by address and by name, made after the load a slice at a time
  // (IndexSome), or by the first search whatever is left.
  mutable CaseBlindIndex addresses_;
  mutable CaseBlindIndex names_;
  std::size_t aliasCountAtLoad_ = 0;
  ChunkedSequence aliasOrder_;  // ids of entries with aliases, sorted by them
};

}  // namespace stackconf
