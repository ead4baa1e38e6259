// Profile files in the Windows build: Windows' own profile functions
// (GetPrivateProfileString and the rest, ANSI). Windows places a bare file
// name in the Windows directory itself. The writes refuse what
// CanWriteProfile* refuse, as in the Linux build, so a check and a write
// agree on both.
#include "platform/win32/windows_api.h"

#include <cerrno>
#include <string>

#include "platform/ascii_chars.h"
#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/private_files.h"
#include "platform/profile.h"
#include "platform/win32/owner_only_access.h"

namespace platform {
namespace {

bool CanWriteEntries(std::string_view section, const std::vector<ProfileEntry>& entries) {
  if (!CanWriteProfileSection(section)) return false;
  for (const ProfileEntry& entry : entries) {
    if (!CanWriteProfileKey(entry.key) || !CanWriteProfileValue(entry.value)) return false;
  }
  return true;
}

bool HasNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// After a write: a file marked private is left open to the current user
// alone (Windows' profile functions give a new file its folder's access).
bool KeptPrivate(std::string_view file, bool written) {
  if (!written) return false;
  const auto path = ProfileFilePath(file);
  if (!path || !internal::IsPrivateHostPath(*path) || !FileExists(*path)) return true;
  return win32::IsRestrictedToCurrentUser(*path) || win32::RestrictToCurrentUser(*path);
}

// An empty name (blanks only) is refused, as by the Linux build.
bool IsBlank(std::string_view name) { return ascii::Trim(name, kProfileBlanks).empty(); }

}  // namespace

std::string GetProfileString(std::string_view section, std::string_view key, std::string_view def,
                             std::string_view file, std::size_t size) {
  if (size == 0) return {};
  const std::string sectionText(section), keyText(key), defText(def), fileText(file);
  std::string buffer(size, '\0');
  const DWORD length = GetPrivateProfileStringA(sectionText.c_str(), keyText.c_str(), defText.c_str(),
                                                buffer.data(), static_cast<DWORD>(size), fileText.c_str());
  buffer.resize(length);
  return buffer;
}

uint32_t GetProfileInt(std::string_view section, std::string_view key, int def, std::string_view file) {
  const std::string sectionText(section), keyText(key), fileText(file);
  return GetPrivateProfileIntA(sectionText.c_str(), keyText.c_str(), def, fileText.c_str());
}

bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view file) {
  internal::ForgetLastWrite();  // Windows' own write sets none of ours
  if (!CanWriteProfileSection(section) || !CanWriteProfileKey(key) || !CanWriteProfileValue(value) ||
      HasNul(file)) {
    return false;
  }
  const std::string sectionText(section), keyText(key), valueText(value), fileText(file);
  return KeptPrivate(file, WritePrivateProfileStringA(sectionText.c_str(), keyText.c_str(), valueText.c_str(),
                                                      fileText.c_str()) != 0);
}

// Windows has no call that writes several keys at once: each is written by
// its own WritePrivateProfileString, in order, after all have been checked.
bool WriteProfileStrings(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file) {
  internal::ForgetLastWrite();  // Windows' own write sets none of ours
  if (!CanWriteEntries(section, entries) || HasNul(file)) return false;
  for (const ProfileEntry& entry : entries) {
    if (!WriteProfileString(section, entry.key, entry.value, file)) return false;
  }
  return true;
}

bool WriteProfileSection(std::string_view section, const std::vector<ProfileEntry>& entries,
                         std::string_view file) {
  internal::ForgetLastWrite();  // Windows' own write sets none of ours
  if (!CanWriteEntries(section, entries) || HasNul(file)) return false;
  std::string block;  // "key=value\0" each, then a second NUL
  for (const ProfileEntry& entry : entries) {
    block += entry.key;
    block += '=';
    block += entry.value;
    block += '\0';
  }
  block += '\0';
  const std::string sectionText(section), fileText(file);
  return KeptPrivate(file, WritePrivateProfileSectionA(sectionText.c_str(), block.data(), fileText.c_str()) != 0);
}

bool DeleteProfileKey(std::string_view section, std::string_view key, std::string_view file) {
  internal::ForgetLastWrite();  // Windows' own write sets none of ours
  if (IsBlank(section) || IsBlank(key) || HasNul(section) || HasNul(key) || HasNul(file)) return false;
  const std::string sectionText(section), keyText(key), fileText(file);
  return KeptPrivate(file, WritePrivateProfileStringA(sectionText.c_str(), keyText.c_str(), nullptr,
                                                      fileText.c_str()) != 0);
}

bool DeleteProfileSection(std::string_view section, std::string_view file) {
  internal::ForgetLastWrite();  // Windows' own write sets none of ours
  if (IsBlank(section) || HasNul(section) || HasNul(file)) return false;
  const std::string sectionText(section), fileText(file);
  return KeptPrivate(file, WritePrivateProfileStringA(sectionText.c_str(), nullptr, nullptr, fileText.c_str()) != 0);
}

std::optional<ProfileSnapshot> ProfileSnapshot::Read(std::string_view file) {
  const auto host = ProfileFilePath(file);
  if (!host || HasNul(file)) return std::nullopt;
  // Read through the file calls only to learn whether it can be read:
  // Windows' own functions give no sign of a failed read.
  int error = 0;
  if (!internal::ReadHostFile(*host, error) && error != ENOENT) return std::nullopt;
  ProfileSnapshot snapshot;
  snapshot.file_ = std::string(file);
  return snapshot;
}

std::string ProfileSnapshot::GetString(std::string_view section, std::string_view key,
                                       std::string_view def, std::size_t size) const {
  return GetProfileString(section, key, def, file_, size);
}

uint32_t ProfileSnapshot::GetInt(std::string_view section, std::string_view key, int def) const {
  return GetProfileInt(section, key, def, file_);
}

}  // namespace platform
