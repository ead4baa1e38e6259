#pragma once
// The registry's HKEY_LOCAL_MACHINE, kept in the Wine prefix's text registry
// file $WINEPREFIX/system.reg (prefix default ~/.wine). In the Windows build
// OpenMachineRegistry gives the live registry instead (see below); the
// file registry is there too, for files. Calls mirror the
// Windows ones the programs use (open, enumerate subkeys, query, set a string,
// close) and report Windows error codes; key and value names compare without
// regard to case.
//
// The file is read when the first key is opened, and again before each value
// set, which edits what the file holds then (a change made meanwhile by
// another program is kept). Each value set rewrites the file at once and
// atomically, and only when a fresh read gives the value byte for byte and
// every other value as it was; only the bytes of the value
// written change (the key's timestamp is left as it was), so other keys,
// comments, unknown or malformed lines and the file's line ends stay byte for
// byte. A file that does not begin with the registry header is never used.
//
// A key marked as a symbolic link ("#link" with a REG_LINK "SymbolicLinkValue"
// naming \Registry\Machine\...) is followed, as Windows follows it: in a prefix
// made by Wine, System\CurrentControlSet leads to System\ControlSet001. When
// the path through a link leads nowhere but the path as written is in the
// file, the keys as written are used.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Windows error codes, so results read as the Windows calls' do.
enum class RegistryStatus : std::uint32_t {
  kOk = 0,
  kNotFound = 2,        // ERROR_FILE_NOT_FOUND: no such key or value, or no file
  kAccessDenied = 5,    // ERROR_ACCESS_DENIED: write access to a file that cannot be written
  kInvalidHandle = 6,   // ERROR_INVALID_HANDLE: the key was closed
  kWriteFault = 29,     // ERROR_WRITE_FAULT: replacing the file failed; nothing changed
  kInvalidParameter = 87,  // ERROR_INVALID_PARAMETER: a name or text that is not UTF-8
  kMoreData = 234,      // ERROR_MORE_DATA: the data or name does not fit the buffer
  kNoMoreItems = 259,   // ERROR_NO_MORE_ITEMS: enumeration index past the last subkey
  kBadFile = 1009,      // ERROR_BADDB: the file is not in the registry format, or a
                        // value set there would not read back as written (nothing changed)
};

enum class RegistryAccess {
  kRead,       // KEY_READ
  kReadWrite,  // KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY
};

// Value types, numbered as Windows numbers them.
inline constexpr std::uint32_t kRegNone = 0;
inline constexpr std::uint32_t kRegString = 1;        // REG_SZ
inline constexpr std::uint32_t kRegExpandString = 2;  // REG_EXPAND_SZ
inline constexpr std::uint32_t kRegBinary = 3;        // REG_BINARY
inline constexpr std::uint32_t kRegDword = 4;         // REG_DWORD
inline constexpr std::uint32_t kRegLink = 6;          // REG_LINK
inline constexpr std::uint32_t kRegMultiString = 7;   // REG_MULTI_SZ

// A value as the ANSI query returns it: string types as 8-bit text with their
// terminating NUL counted in data, every other type as its raw bytes.
struct RegistryValue {
  std::uint32_t type = kRegNone;
  std::string data;
};

// An open key. Close() (or destruction) releases it; calls on a closed key
// return kInvalidHandle.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;

  // RegEnumKey: the name of the direct subkey at index (in the order the
  // registry keeps them). kMoreData when the name and its NUL need more than
  // bufferSize bytes; kNoMoreItems past the last one.
  virtual RegistryStatus EnumSubkey(std::size_t index, std::size_t bufferSize,
                                    std::string& name) = 0;

  // RegQueryValueEx: type and data of the named value ("" is the default
  // value). kMoreData, with neededSize set, when the data needs more than
  // bufferSize bytes; value is then left alone.
  virtual RegistryStatus QueryValue(std::string_view valueName, std::size_t bufferSize,
                                    RegistryValue& value, std::size_t* neededSize = nullptr) = 0;

  // RegSetValueEx with REG_SZ: writes text (without its NUL) as the named
  // value, creating the value when it is missing. Needs kReadWrite access.
  // Name and text must be UTF-8 (kInvalidParameter otherwise).
  [[nodiscard]] virtual RegistryStatus SetStringValue(std::string_view valueName, std::string_view text) = 0;

  // RegCloseKey.
  virtual void Close() = 0;
};

// HKEY_LOCAL_MACHINE.
class Registry {
 public:
  virtual ~Registry() = default;

  // RegOpenKeyEx: path is relative to HKEY_LOCAL_MACHINE, components separated
  // by '\' ("" is the root itself). On kOk key holds the open key.
  virtual RegistryStatus OpenKey(std::string_view path, RegistryAccess access,
                                 std::unique_ptr<RegistryKey>& key) = 0;
};

#ifndef _WIN32
// The prefix's registry file: $WINEPREFIX/system.reg, the prefix defaulting
// to ~/.wine when WINEPREFIX is unset or empty. Empty when WINEPREFIX is not
// an absolute path (Wine refuses such a prefix too) or no home is known.
std::string MachineRegistryFilePath();
#endif

// HKEY_LOCAL_MACHINE over the registry file at filePath (an absolute host
// path). Nothing is read before the first OpenKey.
//
// Write access: OpenKey with kReadWrite fails with kAccessDenied unless the
// file is a regular file, some write permission bit is set on it
// (mode & 0222), and access(W_OK) allows writing it. The permission-bit rule
// makes a file marked read-only (chmod a-w) refuse writes even to root, for
// whom access() always says yes. The file is replaced as WriteFileAtomic
// replaces it: in place when its directory may not be written.
std::unique_ptr<Registry> OpenRegistryFile(std::string filePath);

// The machine's HKEY_LOCAL_MACHINE. Linux build:
// OpenRegistryFile(MachineRegistryFilePath()). Windows build: the live
// registry (RegOpenKeyEx, RegEnumKeyEx, RegQueryValueEx, RegSetValueEx,
// RegCloseKey), whose results are Windows' own: Windows checks access and
// writes each value itself, names and text are in the ANSI code page, and
// the file rules above do not apply.
std::unique_ptr<Registry> OpenMachineRegistry();
// What messages call it: the registry file's path (empty when no prefix is
// known) on Linux, "the registry" on Windows.
std::string MachineRegistryName();

}  // namespace platform
