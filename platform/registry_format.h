#pragma once
// Wine's text registry format, as the registry service reads and edits it:
/*
   WINE REGISTRY Version 2
   ;; All keys relative to \\Machine          (newer Wine: REGISTRY\\Machine)
   #arch=win32

   [System\\CurrentControlSet\\Services\\Class\\Ports\\0000] 1700000000
   #time=1d9f0e2a6b4c000
   "Contention"="*vcd"
   "Flags"=dword:00000001
   "Data"=hex:01,02,03,\
     04,05
   @=str(2):"%SystemRoot%\\system32"
*/
// A key header holds the key's path (components joined by an escaped '\') and
// an optional modification time. Lines starting with '#' carry key metadata
// ("#time=", "#class=", "#link"), lines starting with ';' are comments. Names
// and strings use backslash escapes: \\ \" \] \a \b \e \f \n \r \t \v, \x with
// up to four hex digits (a UTF-16 unit) and \ with up to three octal digits.
// hex data may go on over lines ending in '\'.
//
// Parsing keeps byte offsets, so an edit splices only the bytes it changes.
// Lines that fit none of the forms are kept and ignored; the values under a
// header that cannot be read belong to no key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::regfile {

using KeyPath = std::vector<std::string>;

struct ValueLine {
  std::string name;       // "" for the default value (@)
  std::uint32_t type = 0;
  std::string data;       // as an ANSI query returns it (string types end in NUL)
  std::size_t dataBegin = 0;  // first byte of the data (after '=')
  std::size_t dataEnd = 0;    // past its last byte, line end excluded
};

struct KeySection {
  bool readable = false;  // false: a '[' line that is not a valid header
  KeyPath path;
  bool link = false;      // "#link": the key is a symbolic link
  std::size_t headerBegin = 0;
  // Where a new value line goes: just past the section's last non-blank line
  // and its line end. leadIn goes before the new line, so that it starts a
  // line of its own: a line end when that line ends the file without one
  // (the new line then gets none, as atEndWithoutLineEnd says), the LF of a
  // bare CR that ends the file, and a blank line after a hex line continued
  // by a trailing '\' that nothing follows.
  std::size_t insertAt = 0;
  bool atEndWithoutLineEnd = false;
  std::string leadIn;
  std::string lineEnd;  // the header's line end (the file's when it has none), for lines added
  std::vector<ValueLine> values;
};

struct Document {
  std::string bytes;
  std::string lineEnd = "\n";  // the first line's
  std::vector<KeySection> keys;
};

// nullopt when the bytes do not start with the format's header line or the
// file's root line names another root than the machine hive ("\\Machine" or,
// as newer Wine writes it, "REGISTRY\\Machine").
std::optional<Document> ParseDocument(std::string bytes);

// text as a quoted string in the format, escaped so the file stays plain ASCII.
std::string EncodeQuotedString(std::string_view text);
// A key header's path part (between '[' and ']').
std::string EncodeKeyPath(const KeyPath& path);

// Whether text is well-formed UTF-8 (no surrogates, no overlong forms): the
// only text that the format's escapes give back byte for byte.
bool IsUtf8(std::string_view text);

// UTF-16LE bytes as UTF-8 (the ANSI view of a string stored as hex data);
// an odd last byte is dropped, an unpaired surrogate becomes '?'.
std::string Utf16LeToUtf8(std::string_view bytes);

}  // namespace platform::regfile
