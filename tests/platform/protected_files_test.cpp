// What a whole-file replace keeps and what it refuses. The tests run as root
// here, for whom the kernel allows every write, so the cases a user meets
// (a directory they may not write, an owner they cannot give a file) are
// made through the fault-injecting file system.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "platform/private_files.h"
#include "platform/profile.h"
#include "platform/testing/fault_injection.h"
#include "platform/text_file.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

using ProtectedFileTest = ScratchPrefix;

const std::string kOld = "[Config]\r\nName=old\r\n";

struct stat Info(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st;
}

struct ModeCase {
  const char* name;
  mode_t mode;
  bool written;
};

class WriteBitTest : public ScratchPrefix, public ::testing::WithParamInterface<ModeCase> {};

// Every writer of a file: each is refused on a file without a write bit.
TEST_P(WriteBitTest, OnlyAFileWithAWriteBitIsReplaced) {
  const fs::path file = DriveC() / "windows" / "orvmain.ini";
  const std::function<bool()> writers[] = {
      [] { return WriteFileAtomic("c:\\windows\\orvmain.ini", "new"); },
      [] { return WriteProfileString("Config", "Name", "new", "orvmain.ini"); },
      [] { return DeleteProfileSection("Config", "orvmain.ini"); },
      [] { return AppendTextLine("c:\\windows\\orvmain.ini", "x=1"); },
  };
  for (std::size_t i = 0; i < std::size(writers); ++i) {
    Put(file, kOld);
    fs::permissions(file, static_cast<fs::perms>(GetParam().mode));
    EXPECT_EQ(writers[i](), GetParam().written) << "writer " << i;
    if (!GetParam().written) {
      EXPECT_EQ(Get(file), kOld) << "writer " << i;
    }
    EXPECT_EQ(Mode(file), GetParam().mode) << "writer " << i;
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"orvmain.ini"});
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, WriteBitTest,
                         ::testing::Values(ModeCase{"ReadOnlyForAll", 0444, false},
                                           ModeCase{"OwnerReadOnly", 0400, false},
                                           ModeCase{"ReadAndExecute", 0555, false},
                                           ModeCase{"OwnerWrite", 0644, true},
                                           ModeCase{"WriteOnly", 0200, true},
                                           ModeCase{"GroupWriteOnly", 0464, true}),
                         CaseName());

TEST_F(ProtectedFileTest, HardLinkedFileKeepsItsLinks) {
  const fs::path file = DriveC() / "windows" / "orvmain.ini";
  const fs::path link = DriveD() / "orvmain.lnk";
  Put(file, kOld);
  fs::create_hard_link(file, link);
  const ino_t inode = Info(file).st_ino;
  ASSERT_TRUE(WriteProfileString("Config", "Name", "new", "orvmain.ini"));
  EXPECT_EQ(Info(file).st_ino, inode);
  EXPECT_EQ(Info(file).st_nlink, 2u);
  EXPECT_EQ(Get(link), "[Config]\r\nName=new\r\n");
}

TEST_F(ProtectedFileTest, FileInADirectoryTheUserMayNotWriteIsRewrittenInPlace) {
  const fs::path file = DriveC() / "windows" / "orvmain.ini";
  Put(file, kOld);
  const ino_t inode = Info(file).st_ino;
  {
    FaultInjector faults;
    faults.Fail(FileCall::kOpen, 1, EACCES);  // the new file beside the old one
    ASSERT_TRUE(WriteFileAtomic("c:\\windows\\orvmain.ini", "new"));
    EXPECT_TRUE(faults.Failed());
  }
  EXPECT_EQ(Info(file).st_ino, inode);
  EXPECT_EQ(Get(file), "new");
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"orvmain.ini"});
  // A file that is not there yet cannot be made there at all.
  FaultInjector faults;
  faults.Fail(FileCall::kOpen, 1, EACCES);
  EXPECT_FALSE(WriteFileAtomic("c:\\windows\\new.ini", "new"));
  EXPECT_FALSE(fs::exists(file.parent_path() / "new.ini"));
}

TEST_F(ProtectedFileTest, OwnerAndGroupStay) {
  const fs::path file = DriveC() / "windows" / "orvmain.ini";
  Put(file, kOld);
  fs::permissions(file, static_cast<fs::perms>(0664));
  ASSERT_EQ(::chown(file.c_str(), 12345, 23456), 0);

  // Root may give the new file the owner: the rename is used.
  const ino_t inode = Info(file).st_ino;
  ASSERT_TRUE(WriteFileAtomic("c:\\windows\\orvmain.ini", "one"));
  EXPECT_NE(Info(file).st_ino, inode);
  EXPECT_EQ(Info(file).st_uid, 12345u);
  EXPECT_EQ(Info(file).st_gid, 23456u);
  EXPECT_EQ(Mode(file), 0664u);

  // A user may not: the file is rewritten where it is, owner and group kept.
  const ino_t renamed = Info(file).st_ino;
  {
    FaultInjector faults;
    faults.Fail(FileCall::kFchown, 1, EPERM);
    ASSERT_TRUE(WriteFileAtomic("c:\\windows\\orvmain.ini", "two"));
    EXPECT_TRUE(faults.Failed());
  }
  EXPECT_EQ(Info(file).st_ino, renamed);
  EXPECT_EQ(Get(file), "two");
  EXPECT_EQ(Info(file).st_uid, 12345u);
  EXPECT_EQ(Info(file).st_gid, 23456u);
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"orvmain.ini"});
}

TEST_F(ProtectedFileTest, SymbolicLinkStaysALink) {
  const fs::path real = DriveD() / "orvmain.ini";
  const fs::path link = DriveC() / "windows" / "orvmain.ini";
  Put(real, kOld);
  fs::create_symlink(real, link);
  ASSERT_TRUE(WriteProfileString("Config", "Name", "new", "orvmain.ini"));
  ASSERT_TRUE(AppendTextLine("c:\\windows\\orvmain.ini", "x=1"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Get(real), "[Config]\r\nName=new\r\nx=1\r\n");
  // A read-only target is refused through the link too.
  fs::permissions(real, static_cast<fs::perms>(0444));
  EXPECT_FALSE(WriteFileAtomic("c:\\windows\\orvmain.ini", "gone"));
  EXPECT_EQ(Get(real), "[Config]\r\nName=new\r\nx=1\r\n");
}

TEST_F(ProtectedFileTest, PrivateFileIsOwnerOnlyOnEitherPath) {
  const fs::path file = DriveC() / "windows" / "orvmain.ini";
  Put(file, kOld);
  fs::permissions(file, static_cast<fs::perms>(0644));
  fs::create_hard_link(file, DriveD() / "orvmain.lnk");  // rewritten in place
  ASSERT_TRUE(MarkFilePrivate("c:\\windows\\orvmain.ini"));
  ASSERT_TRUE(WriteProfileString("Config", "Password", "secret", "orvmain.ini"));
  EXPECT_EQ(Mode(file), 0600u);
  fs::remove(DriveD() / "orvmain.lnk");  // one link: renamed over
  fs::permissions(file, static_cast<fs::perms>(0644));
  ASSERT_TRUE(WriteProfileString("Config", "Password", "other", "orvmain.ini"));
  EXPECT_EQ(Mode(file), 0600u);
  // A write that changes no byte still makes it owner-only again.
  fs::permissions(file, static_cast<fs::perms>(0644));
  const std::string before = Get(file);
  ASSERT_TRUE(WriteProfileString("Config", "Password", "other", "orvmain.ini"));
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(Get(file), before);
  // Marked through a link, the file it leads to is private as well.
  Put(DriveD() / "orvpost.ini", "");
  fs::create_symlink(DriveD() / "orvpost.ini", DriveC() / "windows" / "orvpost.ini");
  ASSERT_TRUE(MarkFilePrivate("c:\\windows\\orvpost.ini"));
  ASSERT_TRUE(WriteFileAtomic("d:\\orvpost.ini", "pass=1\r\n"));
  EXPECT_EQ(Mode(DriveD() / "orvpost.ini"), 0600u);
}

}  // namespace
}  // namespace platform::testing
