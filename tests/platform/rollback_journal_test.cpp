// What the next run makes of the journal a killed rewrite in place left:
// the old bytes back over a torn file, the new ones kept when the rewrite
// had finished, and a journal that is torn, stale or still in use by a live
// rewrite never taken to change a file. The program that settles it says so
// once.
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rollback_journal.h"
#include "platform/testing/fault_injection.h"
#include "platform/text_file.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

const std::string kOld = "[Config]\r\nName=the old name, which is long\r\nDNS=10.0.0.1\r\n";
const std::string kNew = "[Config]\r\nName=new\r\n";

class RollbackJournalTest : public ScratchPrefix {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    file_ = DriveC() / "windows" / "orvmain.ini";
    Put(file_, kOld);
    fs::create_hard_link(file_, DriveD() / "orvmain.lnk");  // rewritten in place
  }

  // Rewrites the file with kNew in a child that ends at the nth call of a
  // kind, as a kill would end it.
  void KillRewriteAt(FileCall call, int nth) const {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FaultInjector faults;
      faults.CrashAt(call, nth);
      // The crash ends the child inside the write.
      static_cast<void>(WriteFileAtomic("c:\\windows\\orvmain.ini", kNew));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), FaultInjector::kCrashStatus);
  }

  fs::path Journal() const { return file_.parent_path() / ".orvmain.ini.orvjournal"; }

  // What a start of a program says while it settles the prefix.
  static std::string Start() {
    ::testing::internal::CaptureStderr();
    RecoverInterruptedWrites("orvsetup");
    return ::testing::internal::GetCapturedStderr();
  }

  fs::path file_;
};

TEST_F(RollbackJournalTest, ATornFileGetsItsOldBytesBackAndTheStartSaysSoOnce) {
  KillRewriteAt(FileCall::kFtruncate, 1);  // the new bytes over the old ones' start
  ASSERT_EQ(Get(file_), kNew + kOld.substr(kNew.size()));
  ASSERT_TRUE(fs::exists(Journal()));
  const std::string said = Start();
  EXPECT_EQ(Get(file_), kOld);
  EXPECT_EQ(Get(DriveD() / "orvmain.lnk"), kOld);
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(said, "orvsetup: " + ToHostPath("c:\\windows\\orvmain.ini").value() +
                      " was being rewritten when a program of the suite was stopped; its old contents have "
                      "been put back.\n");
  EXPECT_EQ(Start(), "");
}

TEST_F(RollbackJournalTest, ARewriteThatHadFinishedIsKeptByTheNextRead) {
  KillRewriteAt(FileCall::kUnlink, 1);  // the journal's removal
  ASSERT_EQ(Get(file_), kNew);
  ASSERT_TRUE(fs::exists(Journal()));
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(ReadFileBytes("c:\\windows\\orvmain.ini"), kNew);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("its new contents were kept"), std::string::npos);
  EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(RollbackJournalTest, AJournalKilledWhileItWasWrittenIsRemovedAndTheFileLeftAlone) {
  KillRewriteAt(FileCall::kFsync, 1);  // the journal written, not yet synced
  const std::string whole = Get(Journal());
  for (const std::size_t length : {std::size_t{0}, std::size_t{10}, whole.size() / 2, whole.size() - 1}) {
    Put(Journal(), whole.substr(0, length));
    EXPECT_EQ(Start(), "") << length;
    EXPECT_FALSE(fs::exists(Journal())) << length;
    EXPECT_EQ(Get(file_), kOld) << length;
  }
  // A file of that name that is no journal of ours stays.
  Put(Journal(), "notes\r\n");
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(Get(Journal()), "notes\r\n");
}

TEST_F(RollbackJournalTest, AFileReplacedSinceIsNotChanged) {
  KillRewriteAt(FileCall::kFtruncate, 1);
  // Another program puts a file of its own in its place.
  Put(file_.parent_path() / "other", "other\r\n");
  fs::rename(file_.parent_path() / "other", file_);
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(Get(file_), "other\r\n");
  EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(RollbackJournalTest, AJournalInUseByALiveRewriteIsNotTaken) {
  KillRewriteAt(FileCall::kFtruncate, 1);
  const std::string torn = Get(file_);
  // Held as the rewriting process holds it.
  const int held = ::open(Journal().c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(Start(), "");
  EXPECT_EQ(Get(file_), torn);
  ::close(held);
  Start();
  EXPECT_EQ(Get(file_), kOld);
}

// A folder the user may not write: the journal is kept in the suite's own
// folder, and settled from there.
TEST_F(RollbackJournalTest, AFolderThatMayNotBeWrittenKeepsItsJournalInTheSuitesFolder) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FaultInjector faults;
    faults.MakeFolderReadOnly(file_.parent_path().string());
    faults.CrashAt(FileCall::kFtruncate, 1);
    // The crash ends the child inside the write.
    static_cast<void>(WriteFileAtomic("c:\\windows\\orvmain.ini", kNew));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_FALSE(fs::exists(Journal()));
  const auto folder = internal::JournalFolder(false);
  ASSERT_TRUE(folder);
  EXPECT_EQ(Names(*folder).size(), 1u);
  EXPECT_NE(Start(), "");
  EXPECT_EQ(Get(file_), kOld);
  EXPECT_TRUE(Names(*folder).empty());
}

}  // namespace
}  // namespace platform::testing
