#include "platform/win32/owner_only_access.h"

#include "platform/win32/windows_api.h"

#include <aclapi.h>
#include <io.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace platform::win32 {
namespace {

// The SID of the user the process runs as, in a buffer of its own.
std::vector<unsigned char> CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<unsigned char> info(size);
  const bool ok = size > 0 && GetTokenInformation(token, TokenUser, info.data(), size, &size);
  CloseHandle(token);
  if (!ok) return {};
  const PSID sid = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
  std::vector<unsigned char> copy(GetLengthSid(sid));
  if (!CopySid(static_cast<DWORD>(copy.size()), copy.data(), sid)) return {};
  return copy;
}

struct LocalFreer {
  void operator()(void* p) const { LocalFree(p); }
};

// Reading and writing, deleting, and changing the list or the owner again;
// never executing (Wine would give the file execute bits).
constexpr DWORD kOwnerRights = FILE_GENERIC_READ | FILE_GENERIC_WRITE | DELETE | WRITE_DAC | WRITE_OWNER;

std::vector<unsigned char> LocalSystemSid() {
  std::vector<unsigned char> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  if (!CreateWellKnownSid(WinLocalSystemSid, nullptr, sid.data(), &size)) return {};
  sid.resize(size);
  return sid;
}

// The list: those rights for the current user and for the system.
std::unique_ptr<ACL, LocalFreer> OwnerOnlyAcl(std::vector<unsigned char>& user, std::vector<unsigned char>& system) {
  EXPLICIT_ACCESSA access[2]{};
  unsigned char* sids[2] = {user.data(), system.data()};
  for (int i = 0; i < 2; ++i) {
    access[i].grfAccessPermissions = kOwnerRights;
    access[i].grfAccessMode = SET_ACCESS;
    access[i].grfInheritance = NO_INHERITANCE;
    access[i].Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access[i].Trustee.TrusteeType = i == 0 ? TRUSTEE_IS_USER : TRUSTEE_IS_WELL_KNOWN_GROUP;
    access[i].Trustee.ptstrName = reinterpret_cast<LPSTR>(sids[i]);
  }
  PACL acl = nullptr;
  if (SetEntriesInAclA(2, access, nullptr, &acl) != ERROR_SUCCESS) return nullptr;
  return std::unique_ptr<ACL, LocalFreer>(acl);
}

bool Failed(DWORD error) {
  errno = error == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}

}  // namespace

// How Wine (8) turns the list into the file's mode decides the form:
// - SetNamedSecurityInfo and SetSecurityInfo add the folder's inheritable
//   entries even to a protected list (a 0755 folder gives everyone read and
//   execute), so the descriptor is set with SetFileSecurity, which takes it
//   as it is;
// - an entry for a SID of the caller's token gives the user and the group
//   bits alike while the owner is one of the token's SIDs (the user is);
//   only an entry for an owner outside the token gives the user bits alone.
// So the owner named is the system, with its own entry beside the user's:
// Wine then gives 0600 (it keeps no owner, the file stays the user's).
// Windows lets no ordinary user give a file away (ERROR_INVALID_OWNER): there
// the list alone is set and the owner stays the user.
bool RestrictToCurrentUser(const std::string& path) {
  auto user = CurrentUserSid();
  if (user.empty()) return Failed(GetLastError());
  auto system = LocalSystemSid();
  if (system.empty()) return Failed(GetLastError());
  const auto acl = OwnerOnlyAcl(user, system);
  if (!acl) return Failed(ERROR_OUTOFMEMORY);
  SECURITY_DESCRIPTOR descriptor;
  if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl.get(), FALSE) ||
      !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED) ||
      !SetSecurityDescriptorOwner(&descriptor, system.data(), FALSE)) {
    return Failed(GetLastError());
  }
  if (SetFileSecurityA(path.c_str(), OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &descriptor)) return true;
  const DWORD error = GetLastError();
  if (error != ERROR_INVALID_OWNER) return Failed(error);
  if (SetFileSecurityA(path.c_str(), DACL_SECURITY_INFORMATION, &descriptor)) return true;
  return Failed(GetLastError());
}

bool RestrictToCurrentUser(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  char path[MAX_PATH * 2];
  const DWORD length = GetFinalPathNameByHandleA(handle, path, sizeof path, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= sizeof path) return Failed(GetLastError());
  return RestrictToCurrentUser(std::string(path, length));
}

// Under Wine the list read back is made from the mode (user and others
// bits): a file open to others shows an entry for everyone.
bool IsRestrictedToCurrentUser(const std::string& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  std::unique_ptr<void, LocalFreer> owned(descriptor);
  if (dacl == nullptr) return false;
  auto user = CurrentUserSid();
  auto system = LocalSystemSid();
  if (user.empty() || system.empty()) return false;
  bool userEntry = false;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(dacl, i, &ace)) return false;
    const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE || (allowed->Header.AceFlags & INHERITED_ACE) != 0)
      return false;
    auto* sid = const_cast<DWORD*>(&allowed->SidStart);
    if (EqualSid(sid, user.data())) {
      userEntry = true;
    } else if (!EqualSid(sid, system.data())) {
      return false;
    }
  }
  return userEntry;
}

}  // namespace platform::win32
