#pragma once
// What a file was when a program read it, so that before it writes the file
// back it can tell whether another program has changed it since.
//
// A snapshot holds the file's size, its modification and status-change
// times and a checksum of the bytes read, made while they were read. A
// check compares size and times first, which costs one stat; only when
// they match and the snapshot is "recent" (the file had been modified so
// shortly before it was read that a later change could carry the same
// time stamp: file systems stamp in ticks of a few milliseconds, FAT in two
// seconds, and the Windows build sees whole seconds) is the file read again
// and its checksum compared.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct FileSnapshot {
  bool exists = false;          // false: there was no file
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // nanoseconds since 1970
  std::int64_t changedNs = 0;   // status change (Windows build: creation)
  std::uint64_t checksum = 0;   // of the bytes, FileChecksum
  bool recent = false;          // the times alone cannot show a later change
};

// A 64-bit checksum of bytes, fed in pieces of any size.
class FileChecksum {
 public:
  void Add(std::string_view bytes);
  std::uint64_t Value() const;

 private:
  void Mix(const unsigned char* block);
  std::uint64_t lanes_[4] = {0x243f6a8885a308d3ULL, 0x13198a2e03707344ULL, 0xa4093822299f31d0ULL,
                             0x082efa98ec4e6c89ULL};
  unsigned char pending_[32] = {};
  std::size_t pendingSize_ = 0;
  std::uint64_t total_ = 0;
};

std::uint64_t ChecksumOf(std::string_view bytes);

// ReadFileBytes and ReadTextLines (platform/text_file.h) that also give the
// file's snapshot; the checksum is made in the same pass as the read.
std::optional<std::string> ReadFileBytes(std::string_view path, FileSnapshot& snapshot);
std::optional<std::vector<std::string>> ReadTextLines(std::string_view path, FileSnapshot& snapshot);

// The snapshot of path as it is now (exists false when there is no file),
// for a file read through other calls (a profile file); nullopt when it is
// there but cannot be read.
std::optional<FileSnapshot> TakeFileSnapshot(std::string_view path);

// The snapshot of a file just written with bytes: its times as they are
// now, the checksum of bytes (not of a read back, so that a change another
// program makes right after the write is still seen as a change).
FileSnapshot SnapshotOfWritten(std::string_view path, std::string_view bytes);
// The same for bytes written piece by piece: their size and checksum, made
// while they were written.
FileSnapshot SnapshotOfWritten(std::string_view path, std::uint64_t size, std::uint64_t checksum);

// Whether path still is the file snapshot describes (still missing when it
// was missing). A file that cannot be looked at or read again counts as
// changed. When a recent snapshot is confirmed by its checksum and the time
// stamp has since become old enough, the snapshot is no longer recent, so
// the next check costs a stat only.
bool FileUnchangedSince(std::string_view path, FileSnapshot& snapshot);

}  // namespace platform
