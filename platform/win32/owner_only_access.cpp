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

// The access list of one entry: everything, for the current user.
std::unique_ptr<ACL, LocalFreer> OwnerOnlyAcl(std::vector<unsigned char>& sid) {
  EXPLICIT_ACCESSA access{};
  access.grfAccessPermissions = GENERIC_ALL;
  access.grfAccessMode = SET_ACCESS;
  access.grfInheritance = NO_INHERITANCE;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.TrusteeType = TRUSTEE_IS_USER;
  access.Trustee.ptstrName = reinterpret_cast<LPSTR>(sid.data());
  PACL acl = nullptr;
  if (SetEntriesInAclA(1, &access, nullptr, &acl) != ERROR_SUCCESS) return nullptr;
  return std::unique_ptr<ACL, LocalFreer>(acl);
}

constexpr SECURITY_INFORMATION kProtectedDacl =
    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;

bool Failed(DWORD error) {
  errno = error == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}

}  // namespace

bool RestrictToCurrentUser(const std::string& path) {
  auto sid = CurrentUserSid();
  if (sid.empty()) return Failed(GetLastError());
  const auto acl = OwnerOnlyAcl(sid);
  if (!acl) return Failed(ERROR_OUTOFMEMORY);
  std::string name = path;
  const DWORD error =
      SetNamedSecurityInfoA(name.data(), SE_FILE_OBJECT, kProtectedDacl, nullptr, nullptr, acl.get(), nullptr);
  return error == ERROR_SUCCESS || Failed(error);
}

bool RestrictToCurrentUser(int fd) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  char path[MAX_PATH * 2];
  const DWORD length = GetFinalPathNameByHandleA(handle, path, sizeof path, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= sizeof path) return Failed(GetLastError());
  return RestrictToCurrentUser(std::string(path, length));
}

bool IsRestrictedToCurrentUser(const std::string& path) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  std::unique_ptr<void, LocalFreer> owned(descriptor);
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor, &control, &revision) || (control & SE_DACL_PROTECTED) == 0)
    return false;
  if (dacl == nullptr || dacl->AceCount != 1) return false;
  void* ace = nullptr;
  if (!GetAce(dacl, 0, &ace)) return false;
  const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
  if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE) return false;
  auto sid = CurrentUserSid();
  return !sid.empty() && EqualSid(const_cast<DWORD*>(&allowed->SidStart), sid.data());
}

}  // namespace platform::win32
