#pragma once
// Profile (INI) files with the Windows semantics the programs rely on.
// A file named without a directory is in the Windows directory, ".\name" in
// the current directory. Section and key names compare without regard to
// case. A write changes only the bytes it must.
//
// Windows build: Windows' own functions (GetPrivateProfileString,
// GetPrivateProfileInt, WritePrivateProfileString,
// WritePrivateProfileSection), behind the same checks (CanWriteProfile*).
// They differ from ours in places, each marked in tests/platform/
// profile_test.cpp: Windows writes the whole file back in its own layout
// (CR LF, no blank lines, "key=value"), in place rather than by rename, a
// delete takes only the first copy of a key or section, a whole-section
// write keeps the section where it stands with its entries as given, ';'
// starts no comment, CR ends a line, an empty value reads as the integer
// default.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>


namespace platform {

// The blanks around section names, keys and values, as Windows' own profile
// functions trim them (seen under Wine): space, TAB, VT, FF, CR and Ctrl-Z,
// the DOS end-of-file mark. LF ends a line; every other byte is text.
inline constexpr std::string_view kProfileBlanks = " \t\v\f\r\x1a";

// A UTF-8 byte-order mark at the start of a file is no part of its first
// line: a read skips it, as Windows does, and a write keeps it.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xef\xbb\xbf";

// GetPrivateProfileString: the value without surrounding blanks and with a
// matching pair of quotes removed, at most size-1 characters and none from a
// NUL on (the caller has a C string); def without its
// trailing spaces when the file, section or key is missing. Only the first
// section of a name is read. An empty section or key name finds a "[]"
// header or a "=value" line, which the writes below never make.
std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view def, std::string_view file, std::size_t size = 128);

// GetPrivateProfileInt: the leading decimal digits (wrapping modulo 2^32),
// negated when a '-' leads, 0 when there are none (an empty value and a
// leading '+' too), def when the key is missing.
uint32_t GetProfileInt(std::string_view section, std::string_view key, int def,
                       std::string_view file);

// What a write accepts: a section, key or value that would not read back
// as written (a line break, a key holding '=' or starting with '[' or ';', a
// section holding ']', an empty name) is refused. Callers that check before
// writing use these, so check and write agree on every character.
bool CanWriteProfileSection(std::string_view section);
bool CanWriteProfileKey(std::string_view key);
bool CanWriteProfileValue(std::string_view value);

// WritePrivateProfileString with a key and a value: file, section and key are
// created as needed; an existing key is replaced where it stands. Like a read,
// a write sees only the first section of a name. The file is replaced as
// WriteFileAtomic replaces it (a file marked private stays owner-only).
[[nodiscard]] bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file);
struct ProfileEntry {
  std::string key;
  std::string value;
};

// Several keys of one section written in one replace of the file, each as
// WriteProfileString writes it, in order; nothing is written when one of
// them would be refused. Windows: one WritePrivateProfileString per key
// after all are checked (Windows has no several-key write), so a failure
// part way leaves the keys before it written.
[[nodiscard]] bool WriteProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file);

// WritePrivateProfileSection: the section's keys become entries, in one
// replace of the file. Every copy of the section goes, then each entry is
// written as WriteProfileString writes it (so the section is added at the
// end, and a repeated key keeps the later value where the first stood). No
// entries leave no section. Nothing is written when an entry would be
// refused: the same checks as CanWriteProfileKey and CanWriteProfileValue.
// Windows: WritePrivateProfileSection, which puts the entries as given in
// place of the first copy's keys where that copy stands (a new section at
// the end), and leaves an empty section for no entries.
[[nodiscard]] bool WriteProfileSection(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file);

// ... with no value: removes the key, every copy of it in every section of
// that name. Empty names are refused, as for a write.
[[nodiscard]] bool DeleteProfileKey(std::string_view section, std::string_view key, std::string_view file);
// ... with no key: removes the whole section, every copy of it.
[[nodiscard]] bool DeleteProfileSection(std::string_view section, std::string_view file);

// A profile file read once, for a reader that takes several values from one
// reading and must tell a file that cannot be read from a key that is not
// there (GetProfileString gives the default for both).
// Windows build: Read reads the file through the file calls to learn whether
// it can be read; each value then comes from Windows' own functions, by the
// file's name, so a change to the file after Read is seen there.
class ProfileSnapshot {
 public:
  // nullopt when the file is there but cannot be read, or its name does not
  // resolve to a path; a file that does not exist reads as one without keys.
  static std::optional<ProfileSnapshot> Read(std::string_view file);

  // As GetProfileString and GetProfileInt read the file as it was read.
  std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                        std::size_t size = 128) const;
  uint32_t GetInt(std::string_view section, std::string_view key, int def) const;

 private:
  ProfileSnapshot() = default;
  std::string file_;   // the name it was read by
  std::string bytes_;  // its bytes (the Linux build reads values from them)
};

}  // namespace platform
