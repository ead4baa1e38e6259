#include "platform/file_copies.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/private_files.h"

namespace platform {
namespace {

// Numbers past this are taken as a fault rather than tried one by one.
constexpr unsigned kMaxBackupNumber = 99999;

struct Source {
  std::string bytes;
  mode_t mode = 0666;  // what a copy of a missing file gets (umask applies)
  bool existed = false;
};

std::optional<Source> ReadSource(const std::string& host) {
  Source source;
  int error = 0;
  auto bytes = internal::ReadHostFile(host, error);
  if (!bytes) {
    if (error != ENOENT) return std::nullopt;
    return source;
  }
  struct stat st {};
  if (Fs().stat(host.c_str(), &st) != 0) return std::nullopt;
  source.bytes = std::move(*bytes);
  source.mode = st.st_mode & 0777;
  source.existed = true;
  return source;
}

mode_t CopyMode(const Source& source, const std::string& from, const std::string& to) {
  // A copy of a private file may hold the same secrets.
  if (internal::IsPrivateHostPath(from) || internal::IsPrivateHostPath(to)) return 0600;
  return source.mode;
}

}  // namespace

std::optional<std::string> CopyToNumberedBackup(std::string_view path, std::string_view pattern) {
  internal::ForgetLastWrite();
  const auto slotEnd = pattern.find_last_of('#');
  if (slotEnd == std::string_view::npos) return std::nullopt;
  const auto slotBegin = pattern.find_last_not_of('#', slotEnd);
  const std::size_t begin = slotBegin == std::string_view::npos ? 0 : slotBegin + 1;
  const std::size_t digits = slotEnd + 1 - begin;

  const auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  const auto source = ReadSource(*host);
  if (!source) return std::nullopt;

  for (unsigned number = 0; number <= kMaxBackupNumber; ++number) {
    std::string text = std::to_string(number);
    if (text.size() < digits) text.insert(0, digits - text.size(), '0');
    std::string name(pattern);
    name.replace(begin, digits, text);
    const auto backup = ToHostPath(name);
    if (!backup) return std::nullopt;
    switch (internal::WriteNewHostFile(*backup, source->bytes, CopyMode(*source, *host, *backup))) {
      case internal::NewFile::kMade:
        return name;
      case internal::NewFile::kFailed:
        return std::nullopt;
      case internal::NewFile::kExists:
        break;  // taken: the next number
    }
  }
  return std::nullopt;
}

bool ReplaceFileKeepingOld(std::string_view path, std::string_view keepPath, std::string_view bytes) {
  internal::ForgetLastWrite();
  const auto host = ToHostPath(path);
  const auto keep = ToHostPath(keepPath);
  if (!host || !keep) return false;
  const auto source = ReadSource(*host);
  if (!source) return false;
  bool madeKeep = false;
  if (source->existed) {
    switch (internal::WriteNewHostFile(*keep, source->bytes, CopyMode(*source, *host, *keep))) {
      case internal::NewFile::kMade:
        madeKeep = true;
        break;
      case internal::NewFile::kExists:
        break;  // the first earlier version stays
      case internal::NewFile::kFailed:
        return false;
    }
  }
  bool changed = false;
  if (internal::ReplaceHostFile(*host, bytes, &changed)) return true;
  // As before, when path is; a kept copy that cannot be removed again is a
  // change the caller must tell.
  if (madeKeep && !changed && Fs().unlink(keep->c_str()) != 0) internal::SetLastWriteLeftChanges();
  return false;
}

}  // namespace platform
