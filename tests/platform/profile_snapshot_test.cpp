// A profile file read once: the same values as the single reads, a missing
// file that reads as one without keys, and a file that cannot be read that
// is told apart from both.
#include <cerrno>

#include "platform/profile.h"
#include "platform/testing/fault_injection.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using ProfileSnapshotTest = ScratchPrefix;

using namespace std::string_literals;

// The s suffix makes the joined literal a std::string of its full length; as a plain C string it
// would end at the NUL inside the Nul line. The 200 characters of Long are more than a 128-byte
// read can return, and Later stands only under a repeated [config] header.
const std::string kFile =
    "lead=before any section\r\n"
    "[Config]\r\n"
    "  Name =  Jo Smith  \r\n"
    "Quoted=\"  padded  \"\r\n"
    "Empty=\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "Nul=a\0b\r\n"
    "Long="s + std::string(200, 'v') + "\r\n"
    "Num=42\r\n"
    "Neg=-5\r\n"
    "[Other]\n"
    "Name=other\n"
    "[config]\r\n"
    "Later=from a second header\r\n";

TEST_F(ProfileSnapshotTest, GivesWhatTheSingleReadsGive) {
  Put(DriveC() / "windows" / "snap.ini", kFile);
  const auto snapshot = ProfileSnapshot::Read("snap.ini");
  ASSERT_TRUE(snapshot.has_value());
  struct Lookup {
    const char* section;
    const char* key;
    std::size_t size;
  };
  // Long is asked for twice: at 128 the result is cut to 127 characters, at 4096 all 200 fit. Name
  // at 4 and at 0 covers a buffer too small for the value and one with no room at all.
  for (const Lookup& l : {Lookup{"Config", "Name", 128}, Lookup{"CONFIG", " name ", 128},
                          Lookup{"Config", "Quoted", 128}, Lookup{"Config", "Empty", 128},
                          Lookup{"Config", "Dup", 128}, Lookup{"Config", "Nul", 128},
                          Lookup{"Config", "Long", 128}, Lookup{"Config", "Long", 4096},
                          Lookup{"Config", "Name", 4}, Lookup{"Config", "Name", 0},
                          Lookup{"Config", "Later", 128}, Lookup{"Config", "lead", 128},
                          Lookup{"Other", "Name", 128}, Lookup{"Config", "Missing", 128},
                          Lookup{"Nowhere", "Name", 128}}) {
    SCOPED_TRACE(std::string(l.section) + " " + l.key + " " + std::to_string(l.size));
    // The single read supplies the expected value, so this shows only that both ways agree. The
    // default ends in blanks so that its trimming is compared too.
    EXPECT_EQ(snapshot->GetString(l.section, l.key, "dflt  ", l.size),
              GetProfileString(l.section, l.key, "dflt  ", "snap.ini", l.size));
  }
  // A number, a negative that wraps modulo 2^32 (-5 gives 4294967291), text, an empty value and a
  // missing key.
  for (const char* key : {"Num", "Neg", "Name", "Empty", "Missing"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(snapshot->GetInt("Config", key, 7), GetProfileInt("Config", key, 7, "snap.ini"));
  }
  // Fixed values, since the comparisons above would also pass if both ways were wrong alike.
  EXPECT_EQ(snapshot->GetString("Config", "Name", ""), "Jo Smith");
  EXPECT_EQ(snapshot->GetInt("Config", "Num", 0), 42u);
}

#ifndef _WIN32
// The Windows build takes each value from Windows' own functions, by name.
TEST_F(ProfileSnapshotTest, KeepsTheValuesOfItsOneReading) {
  Put(DriveC() / "windows" / "snap.ini", kFile);
  const auto snapshot = ProfileSnapshot::Read("snap.ini");
  ASSERT_TRUE(snapshot.has_value());
  // With the file gone, a getter that went back to the disk would give the default.
  fs::remove(DriveC() / "windows" / "snap.ini");
  EXPECT_EQ(snapshot->GetString("Config", "Name", "dflt"), "Jo Smith");
  EXPECT_EQ(snapshot->GetInt("Config", "Num", 0), 42u);
}
#endif

TEST_F(ProfileSnapshotTest, AMissingFileHasNoKeysAndAnUnknownDriveCannotBeRead) {
  const auto missing = ProfileSnapshot::Read("none.ini");
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->GetString("Config", "Name", "dflt"), "dflt");
  EXPECT_EQ(missing->GetInt("Config", "Num", 7), 7u);
  // No value at all here, unlike the missing file above, which gives a snapshot without keys.
  EXPECT_FALSE(ProfileSnapshot::Read("q:\\none.ini").has_value());
}

// Where a single read gives the default, as for a missing key, the snapshot
// says that the file could not be read.
TEST_F(ProfileSnapshotTest, AFileThatCannotBeReadIsTold) {
  Put(DriveC() / "windows" / "snap.ini", kFile);
  struct Case {
    const char* name;
    FileCall call;
    int error;
  };
  // A failed close counts as a failed read, even though the bytes have already arrived by then.
  for (const Case& c : {Case{"OpenEio", FileCall::kOpen, EIO}, Case{"OpenEacces", FileCall::kOpen, EACCES},
                        Case{"ReadEio", FileCall::kRead, EIO}, Case{"CloseEio", FileCall::kClose, EIO}}) {
    SCOPED_TRACE(c.name);
    FaultInjector faults;
    faults.Fail(c.call, 1, c.error);
    EXPECT_FALSE(ProfileSnapshot::Read("snap.ini").has_value());
    // Shows that the injected fault was really met.
    EXPECT_TRUE(faults.Failed());
#ifndef _WIN32
    // Armed afresh, so that the single read meets the same error the snapshot did.
    faults.Reset();
    faults.Fail(c.call, 1, c.error);
    EXPECT_EQ(GetProfileString("Config", "Name", "dflt", "snap.ini"), "dflt");
#endif
  }
}

}  // namespace
}  // namespace platform::testing
