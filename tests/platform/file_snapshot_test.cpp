#include "platform/file_snapshot.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/testing/fault_injection.h"
#include "platform/text_file.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

TEST(FileChecksumTest, PiecesOfAnySizeGiveTheWholeSum) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i * 7 + i / 13);
  const std::uint64_t whole = ChecksumOf(bytes);
  for (std::size_t piece : {1, 3, 31, 32, 33, 64, 999}) {
    SCOPED_TRACE(piece);
    FileChecksum sum;
    for (std::size_t at = 0; at < bytes.size(); at += piece) sum.Add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(sum.Value(), whole);
  }
}

TEST(FileChecksumTest, OneByteOrOneMoreChangesTheSum) {
  const std::string base(100, 'a');
  for (std::size_t at : {0, 31, 32, 63, 99}) {
    std::string changed = base;
    changed[at] = 'b';
    EXPECT_NE(ChecksumOf(changed), ChecksumOf(base)) << at;
  }
  EXPECT_NE(ChecksumOf(base + std::string(1, '\0')), ChecksumOf(base));
  EXPECT_NE(ChecksumOf(""), ChecksumOf(std::string(1, '\0')));
  // Two blocks swapped.
  EXPECT_NE(ChecksumOf(std::string(32, 'x') + std::string(32, 'y')),
            ChecksumOf(std::string(32, 'y') + std::string(32, 'x')));
}

class FileSnapshotTest : public ScratchPrefix {
 protected:
  fs::path File() const { return DriveC() / "hosts"; }
  static constexpr const char* kPath = "c:\\hosts";

  // The file's modification time set an hour back, as a file not touched
  // lately has it.
  void MakeOld() const {
    fs::last_write_time(File(), fs::last_write_time(File()) - std::chrono::hours(1));
  }

  FileSnapshot Read() const {
    FileSnapshot snapshot;
    EXPECT_TRUE(ReadFileBytes(kPath, snapshot).has_value());
    return snapshot;
  }
};

TEST_F(FileSnapshotTest, ReadGivesTheBytesAndTheirSnapshot) {
  const std::string bytes = "127.0.0.1\tlocalhost\r\n" + std::string(3 << 20, 'x');  // several pieces
  Put(File(), bytes);
  FileSnapshot snapshot;
  EXPECT_EQ(ReadFileBytes(kPath, snapshot), bytes);
  EXPECT_TRUE(snapshot.exists);
  EXPECT_EQ(snapshot.size, bytes.size());
  EXPECT_EQ(snapshot.checksum, ChecksumOf(bytes));
  EXPECT_TRUE(snapshot.recent);  // written just now

  FileSnapshot lines;
  EXPECT_EQ(ReadTextLines(kPath, lines), ReadTextLines(kPath));
  EXPECT_EQ(lines.checksum, snapshot.checksum);
}

// What another program may do between the read and the check.
struct ChangeCase {
  const char* name;
  bool old;  // the file's stamp was an hour old when it was read
  std::function<void(const fs::path&)> change;
  bool unchanged;
};

TEST_F(FileSnapshotTest, ChangesAreSeen) {
  const std::string before = "10.0.0.5\talpha\r\n";
  const ChangeCase cases[] = {
      {"nothing", false, [](const fs::path&) {}, true},
      {"nothing, old", true, [](const fs::path&) {}, true},
      {"same size, the stamp put back",
       false,
       [](const fs::path& file) {
         const auto stamp = fs::last_write_time(file);
         orv_test::PutFile(file, "10.0.0.7\talpha\r\n");
         fs::last_write_time(file, stamp);
       },
       false},
      {"grown", true, [](const fs::path& file) { orv_test::PutFile(file, "10.0.0.5\talpha\r\n# more\r\n"); }, false},
      {"same size, old", true, [](const fs::path& file) { orv_test::PutFile(file, "10.0.0.7\talpha\r\n"); }, false},
      {"removed", true, [](const fs::path& file) { fs::remove(file); }, false},
      {"a directory in its place",
       true,
       [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
       },
       false},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(File());
    Put(File(), before);
    if (c.old) MakeOld();
    FileSnapshot snapshot = Read();
    EXPECT_EQ(snapshot.recent, !c.old);
    c.change(File());
    EXPECT_EQ(FileUnchangedSince(kPath, snapshot), c.unchanged);
  }
}

#ifndef _WIN32
// A writer that puts the old stamp back (cp -p, rsync -t) cannot put back
// the status-change time. (The Windows build's stat has only the creation
// time there, which an in-place write keeps.)
TEST_F(FileSnapshotTest, StampPutBackOnAnOldFileIsSeen) {
  Put(File(), "10.0.0.5\talpha\r\n");
  MakeOld();
  FileSnapshot snapshot = Read();
  ASSERT_FALSE(snapshot.recent);
  const auto stamp = fs::last_write_time(File());
  Put(File(), "10.0.0.7\talpha\r\n");
  fs::last_write_time(File(), stamp);
  EXPECT_FALSE(FileUnchangedSince(kPath, snapshot));
}
#endif

TEST_F(FileSnapshotTest, MissingFileStaysUnchangedUntilOneIsMade) {
  FileSnapshot snapshot;
  EXPECT_FALSE(ReadFileBytes(kPath, snapshot).has_value());
  const auto taken = TakeFileSnapshot(kPath);
  ASSERT_TRUE(taken.has_value());
  FileSnapshot missing = *taken;
  EXPECT_FALSE(missing.exists);
  EXPECT_TRUE(FileUnchangedSince(kPath, missing));
  Put(File(), "");
  EXPECT_FALSE(FileUnchangedSince(kPath, missing));
}

// An old stamp is trusted: the check is one stat. A recent one is
// confirmed by the bytes, and once the stamp is old that is not needed again.
TEST_F(FileSnapshotTest, OnlyARecentSnapshotIsReadAgain) {
  Put(File(), "10.0.0.5\talpha\r\n");
  FileSnapshot fresh = Read();
  ASSERT_TRUE(fresh.recent);
  MakeOld();
  FileSnapshot old = Read();
  ASSERT_FALSE(old.recent);
  {
    FaultInjector faults;
    EXPECT_TRUE(FileUnchangedSince(kPath, old));
    EXPECT_EQ(faults.Count(FileCall::kOpen), 0);
    EXPECT_EQ(faults.Count(FileCall::kRead), 0);
  }
  // Confirmed by its bytes now that its stamp is old.
  FileSnapshot recent = Read();
  recent.recent = true;
  {
    FaultInjector faults;
    EXPECT_TRUE(FileUnchangedSince(kPath, recent));
    EXPECT_EQ(faults.Count(FileCall::kOpen), 1);
  }
  EXPECT_FALSE(recent.recent);
}

// A check that cannot read the file again cannot vouch for it.
TEST_F(FileSnapshotTest, FailedCheckCountsAsAChange) {
  Put(File(), "10.0.0.5\talpha\r\n");
  for (FileCall call : {FileCall::kStat, FileCall::kOpen, FileCall::kRead, FileCall::kClose}) {
    SCOPED_TRACE(NameOf(call));
    FileSnapshot snapshot = Read();
    ASSERT_TRUE(snapshot.recent);
    FaultInjector faults;
    faults.Fail(call, 1, EIO);
    EXPECT_FALSE(FileUnchangedSince(kPath, snapshot));
    EXPECT_TRUE(faults.Failed());
  }
}

// After a write the snapshot is of the bytes written: a program that
// writes as many bytes right after, within the same stamp, is still seen.
TEST_F(FileSnapshotTest, SnapshotOfWrittenHoldsOurBytes) {
  const std::string ours = "10.0.0.5\talpha\r\n";
  ASSERT_TRUE(WriteFileAtomic(kPath, ours));
  FileSnapshot written = SnapshotOfWritten(kPath, ours);
  EXPECT_EQ(written.checksum, ChecksumOf(ours));
  EXPECT_TRUE(FileUnchangedSince(kPath, written));
  const auto stamp = fs::last_write_time(File());
  Put(File(), "10.0.0.7\talpha\r\n");
  fs::last_write_time(File(), stamp);
  EXPECT_FALSE(FileUnchangedSince(kPath, written));

  FileSnapshot lines;
  ASSERT_TRUE(WriteTextLines(kPath, {"10.0.0.9\tgamma"}, &lines));
  EXPECT_EQ(lines.checksum, ChecksumOf("10.0.0.9\tgamma\r\n"));
  EXPECT_TRUE(FileUnchangedSince(kPath, lines));
}

}  // namespace
}  // namespace platform::testing
