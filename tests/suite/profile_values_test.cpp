// The writers' profile helpers and the remembered directory.
#include "suite/profile_values.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/dos_paths.h"
#include "platform/profile.h"
#include "suite/remembered_directory.h"
#include "tests/platform/scratch_prefix.h"

namespace suite {
namespace {

class ProfileValuesTest : public platform::testing::ScratchPrefix {};

TEST_F(ProfileValuesTest, CopyWritesOnlyAValueThatIsNotEmpty) {
  Put(DriveC() / "windows" / "orvmain.ini",
      "[Config]\r\nUser=joe\r\nEmpty=\r\nLong=" + std::string(100, 'L') + "\r\n");
  Put(DriveC() / "windows" / "orvpost.ini", "[Mail]\r\nUser=old\r\nHost=kept\r\n");
  const struct {
    const char* key;
    const char* def;
    const char* targetKey;
    std::string read;
    std::string target;  // the target key afterwards
  } cases[] = {
      {"User", "", "User", "joe", "joe"},
      {"Empty", "", "Host", "", "kept"},         // an empty value never erases
      {"Missing", "", "Host", "", "kept"},
      {"Missing", "dflt", "New", "dflt", "dflt"},  // the default is copied like a value
      {"Long", "", "Long", std::string(79, 'L'), std::string(79, 'L')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    bool written = false;
    EXPECT_EQ(CopyProfileValue("Config", c.key, c.def, "orvmain.ini", "Mail", c.targetKey, "orvpost.ini",
                               &written),
              c.read);
    EXPECT_TRUE(written);
    EXPECT_EQ(platform::GetProfileString("Mail", c.targetKey, "", "orvpost.ini", 200), c.target);
  }
}

TEST_F(ProfileValuesTest, CopyReportsAFailedWrite) {
  Put(DriveC() / "windows" / "orvmain.ini", "[Config]\r\nUser=joe\r\n");
  bool written = true;
  // A target on a drive that does not resolve cannot be written.
  EXPECT_EQ(CopyProfileValue("Config", "User", "", "orvmain.ini", "Mail", "User", "q:\\orvpost.ini",
                             &written),
            "joe");
  EXPECT_FALSE(written);
}

TEST_F(ProfileValuesTest, NumbersAreWrittenInDecimal) {
  for (const long number : {0L, 1L, -7L, 2147483647L}) {
    ASSERT_TRUE(WriteProfileNumber("Config", "Done", number, "orvmain.ini"));
    EXPECT_EQ(platform::GetProfileString("Config", "Done", "", "orvmain.ini"), std::to_string(number));
  }
}

TEST_F(ProfileValuesTest, RememberedDirectoryComesBackAcrossDrives) {
  std::filesystem::create_directories(DriveC() / "orvalis" / "etc");
  std::filesystem::create_directories(DriveD() / "mail");
  ASSERT_EQ(platform::ChangeDirectory("c:\\orvalis\\etc"), 0);
  RememberedDirectory remembered;
  EXPECT_EQ(remembered.Path(), "c:\\orvalis\\etc");
  ASSERT_EQ(platform::ChangeDirectory("d:\\mail"), 0);
  ASSERT_EQ(platform::CurrentDrive(), 'd');
  EXPECT_EQ(remembered.Restore(), 0);
  EXPECT_EQ(platform::CurrentDrive(), 'c');
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\orvalis\\etc");
  // A directory that has gone cannot be made current again.
  std::filesystem::remove_all(DriveC() / "orvalis");
  EXPECT_EQ(remembered.Restore(), -1);
}

// A writer that leaves early, by a return or an exception, has its starting
// drive and directory current again all the same.
TEST_F(ProfileValuesTest, RememberedDirectoryComesBackOnAnEarlyWayOut) {
  std::filesystem::create_directories(DriveC() / "orvalis" / "etc");
  std::filesystem::create_directories(DriveD() / "mail");
  ASSERT_EQ(platform::ChangeDirectory("c:\\orvalis\\etc"), 0);
  const auto leaveEarly = [](bool raise) {
    const RememberedDirectory remembered;
    if (platform::ChangeDirectory("d:\\mail") != 0) return;
    if (raise) throw std::runtime_error("early");
  };
  for (const bool raise : {false, true}) {
    SCOPED_TRACE(raise);
    try {
      leaveEarly(raise);
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(platform::CurrentDrive(), 'c');
    EXPECT_EQ(platform::CurrentDirectory(), "c:\\orvalis\\etc");
  }
}

}  // namespace
}  // namespace suite
