#include "platform/dos_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/env.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/testing/process_state.h"

namespace platform {
namespace {

using internal::IsHostDirectory;
using internal::RealHostPath;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

// Non-empty components of a path, split at '\' and '/'.
std::vector<std::string> SplitComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::optional<std::string> HostWorkingDirectory() {
  std::vector<char> buffer(PATH_MAX);
  while (Fs().getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::nullopt;
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

// The resolved host directory of a drive (the dosdevices entry is usually a
// symlink), or nullopt when it does not lead to a directory.
bool IsAbsentOrHidden(int error) { return error == ENOENT || error == ENOTDIR || error == EACCES; }

// The text of a symbolic link; "" when the entry is no link; nullopt when it
// cannot be read.
std::optional<std::string> LinkText(const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = Fs().readlink(path.c_str(), buffer, sizeof buffer);
  if (length >= 0) return std::string(buffer, static_cast<std::size_t>(length));
  if (errno == EINVAL) return std::string();
  return std::nullopt;
}

// Resolved drive roots, so that a path on a drive does not cost a walk of
// every directory above the prefix. An entry is trusted only while its
// dosdevices link still reads the same and its root is still a directory.
struct RootCacheEntry {
  std::string linkText;
  std::string root;
};
std::mutex g_rootMutex;
std::array<std::optional<std::pair<std::string, RootCacheEntry>>, 26> g_roots;  // keyed by entry

std::optional<std::string> DriveRoot(char letter) {
  const std::string prefix = WinePrefixDirectory();
  if (prefix.empty()) return std::nullopt;
  const char drive = ascii::ToLower(letter);
  const std::string entry = prefix + "/dosdevices/" + drive + ":";
  const auto link = LinkText(entry);
  if (!link) return std::nullopt;
  std::lock_guard<std::mutex> lock(g_rootMutex);
  auto& cached = g_roots[static_cast<std::size_t>(drive - 'a')];
  if (cached && cached->first == entry && cached->second.linkText == *link) {
    struct stat st {};
    if (Fs().stat(cached->second.root.c_str(), &st) == 0) {
      if (S_ISDIR(st.st_mode)) return cached->second.root;
    } else if (errno != ENOENT && errno != ENOTDIR) {
      return std::nullopt;  // as the look without the cache would fail
    }
    // Gone or no longer a directory: resolved afresh.
  }
  cached.reset();
  auto root = RealHostPath(entry);
  if (!root || !IsHostDirectory(*root)) return std::nullopt;
  cached.emplace(entry, RootCacheEntry{*link, *root});
  return root;
}

// Errors that say a name cannot be there (or cannot be looked at), as opposed
// to a failing disk.

// The entry of directory dir whose name equals name without regard to case;
// of several, the first in byte order, so the choice does not depend on the
// order the file system lists them in. False when the listing fails part way
// (a name missed there could make a write create a second file).
bool FindNameNoCase(const std::string& dir, std::string_view name, std::optional<std::string>& match) {
  match.reset();
  DIR* stream = Fs().opendir(dir.c_str());
  if (stream == nullptr) return IsAbsentOrHidden(errno);
  for (;;) {
    errno = 0;
    const dirent* entry = Fs().readdir(stream);
    if (entry == nullptr) break;
    std::string_view candidate(entry->d_name);
    if (ascii::EqualNoCase(candidate, name) && (!match || candidate < *match)) match = std::string(candidate);
  }
  const bool listed = errno == 0;
  Fs().closedir(stream);  // the listing is read already
  return listed;
}

// Walks components below base: an existing exact name is taken, else an
// existing name that differs only in case, else the name as written (and all
// after it, since nothing below a missing name can exist). nullopt when the
// disk fails to say which name is there.
std::optional<std::string> WalkNoCase(std::string base, const std::vector<std::string>& parts,
                                      std::vector<std::string>* actual) {
  // The usual case first: every name exists as written, which one look at
  // the whole path shows.
  if (!parts.empty()) {
    std::string exact = base;
    for (const std::string& part : parts) exact = internal::JoinHostPath(exact, part);
    struct stat st {};
    if (Fs().lstat(exact.c_str(), &st) == 0) {
      if (actual != nullptr) actual->insert(actual->end(), parts.begin(), parts.end());
      return exact;
    }
    if (!IsAbsentOrHidden(errno)) return std::nullopt;  // as a failed look below would
  }
  bool present = true;
  for (const std::string& part : parts) {
    std::string name = part;
    if (present) {
      struct stat st {};
      if (Fs().lstat(internal::JoinHostPath(base, part).c_str(), &st) != 0) {
        if (!IsAbsentOrHidden(errno)) return std::nullopt;
        std::optional<std::string> match;
        if (!FindNameNoCase(base, part, match)) return std::nullopt;
        if (match) {
          name = *match;
        } else {
          present = false;
        }
      }
    }
    base = internal::JoinHostPath(base, name);
    if (actual != nullptr) actual->push_back(name);
  }
  return base;
}

struct DriveState {
  bool ready = false;
  char current = 0;  // 'a'..'z', 0 when no drive is current
  std::array<std::vector<std::string>, 26> directories;  // below each drive's root
};

std::mutex g_mutex;
DriveState g_state;

// The drive whose directory holds host directory dir (the most specific one
// when drives nest, as z: -> / does), and the components below its root.
std::optional<std::pair<char, std::vector<std::string>>> DriveHolding(const std::string& dir) {
  auto real = RealHostPath(dir);
  if (!real) return std::nullopt;
  std::optional<std::pair<char, std::vector<std::string>>> found;
  std::size_t foundLength = 0;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    auto root = DriveRoot(letter);
    if (!root) continue;
    bool inside = *real == *root || *root == "/" ||
                  (real->size() > root->size() && real->compare(0, root->size(), *root) == 0 &&
                   (*real)[root->size()] == '/');
    if (!inside || (found && root->size() <= foundLength)) continue;
    foundLength = root->size();
    found.emplace(letter, SplitComponents(std::string_view(*real).substr(root->size())));
  }
  return found;
}

DriveState& State() {
  if (!g_state.ready) {
    g_state = DriveState{};
    g_state.ready = true;
    if (auto cwd = HostWorkingDirectory()) {
      if (auto holder = DriveHolding(*cwd)) {
        g_state.current = holder->first;
        g_state.directories[holder->first - 'a'] = std::move(holder->second);
      }
    }
  }
  return g_state;
}

struct Resolved {
  char drive = 0;                  // 0: a host path outside the drive model
  std::vector<std::string> parts;  // below the drive root (drive paths only)
  std::string host;
};

std::optional<Resolved> Resolve(std::string_view path, DriveState& state) {
  if (path.empty() || path.find('\0') != std::string_view::npos) return std::nullopt;
  Resolved out;
  if (path[0] == '/') {  // POSIX absolute: no drive, no lexical "..", '\' still separates
    auto host = WalkNoCase("/", SplitComponents(path), nullptr);
    if (!host) return std::nullopt;
    out.host = std::move(*host);
    return out;
  }
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    return std::nullopt;  // network names have no drive to map to
  }
  if (path.size() >= 2 && path[1] == ':' && !IsDriveLetter(path[0])) return std::nullopt;

  char drive = state.current;
  std::string_view rest = path;
  if (HasDriveLetter(path)) {
    drive = ascii::ToLower(path[0]);
    rest = path.substr(2);
  }
  const bool fromRoot = !rest.empty() && IsSeparator(rest[0]);

  if (drive == 0) {  // no current drive: the host working directory stands in
    std::string base = "/";
    if (!fromRoot) {
      auto cwd = HostWorkingDirectory();
      if (!cwd) return std::nullopt;
      base = *cwd;
    }
    auto host = WalkNoCase(base, SplitComponents(rest), nullptr);
    if (!host) return std::nullopt;
    out.host = std::move(*host);
    return out;
  }

  auto root = DriveRoot(drive);
  if (!root) return std::nullopt;
  std::vector<std::string> parts;
  if (!fromRoot) parts = state.directories[drive - 'a'];
  for (std::string& part : SplitComponents(rest)) {
    if (part == ".") continue;
    if (part == "..") {  // DOS stops at the root of the drive
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  out.drive = drive;
  auto host = WalkNoCase(*root, parts, &out.parts);
  if (!host) return std::nullopt;
  out.host = std::move(*host);
  return out;
}

std::optional<Resolved> ResolveLocked(std::string_view path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return Resolve(path, State());
}

bool SetCurrentDirectoryLocked(std::string_view path, DriveState& state) {
  auto resolved = Resolve(path, state);
  if (!resolved || !IsHostDirectory(resolved->host)) return false;
  if (resolved->drive != 0) {
    state.directories[resolved->drive - 'a'] = std::move(resolved->parts);
    return true;
  }
  // A host directory: the drive that holds it becomes current with it, so
  // that names relative to it resolve there; outside every drive, no drive is
  // current and the host working directory is used.
  if (auto holder = DriveHolding(resolved->host)) {
    state.current = holder->first;
    state.directories[holder->first - 'a'] = std::move(holder->second);
    return true;
  }
  if (Fs().chdir(resolved->host.c_str()) != 0) return false;
  state.current = 0;
  return true;
}

}  // namespace

std::optional<std::string> ToHostPath(std::string_view path) {
  auto resolved = ResolveLocked(path);
  if (!resolved) return std::nullopt;
  return std::move(resolved->host);
}

char CurrentDrive() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return State().current;
}

bool SetCurrentDrive(char letter) {
  if (!IsDriveLetter(letter)) return false;
  const char drive = ascii::ToLower(letter);
  if (!DriveRoot(drive)) return false;
  std::lock_guard<std::mutex> lock(g_mutex);
  State().current = drive;
  return true;
}

std::string CurrentDirectory() {
  std::lock_guard<std::mutex> lock(g_mutex);
  DriveState& state = State();
  if (state.current == 0) return HostWorkingDirectory().value_or(std::string());
  std::string out{state.current, ':', '\\'};
  const auto& parts = state.directories[state.current - 'a'];
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += '\\';
    out += parts[i];
  }
  return out;
}

bool SetCurrentDirectory(std::string_view path) {
  std::lock_guard<std::mutex> lock(g_mutex);
  return SetCurrentDirectoryLocked(path, State());
}

std::string WindowsDirectory() {
  auto windir = GetEnv("windir");
  if (!windir || windir->empty()) return "c:\\windows";
  return *windir;
}

std::optional<std::string> HostFolderOf(std::string_view path) {
  const auto host = ToHostPath(path);
  if (!host) return std::nullopt;
  const auto slash = host->find_last_of('/');
  if (slash == std::string::npos) return HostWorkingDirectory();
  return RealHostPath(slash == 0 ? std::string("/") : host->substr(0, slash));
}

bool IsOnPrefixDrive(std::string_view path) {
  const auto folder = HostFolderOf(path);
  if (!folder) return false;
  const auto drive = DriveHolding(*folder);
  if (!drive) return false;
  const auto root = DriveRoot(drive->first);
  return root && *root != "/";
}

void testing::ResetDriveState() {
  {
    std::lock_guard<std::mutex> roots(g_rootMutex);
    g_roots = {};
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  g_state = DriveState{};
}

std::string WinePrefixDirectory() {
  if (auto prefix = GetEnv("WINEPREFIX"); prefix && !prefix->empty()) return *prefix;
  if (auto home = GetEnv("HOME"); home && !home->empty()) return *home + "/.wine";
  return {};
}

}  // namespace platform
