// What the start-up check finds in a prefix, in both builds: on Windows only
// whether the Windows directory is there; on Linux the prefix as Wine takes
// it and whether both folders may be written.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/prefix_check.h"
#include "tests/platform/scratch_prefix.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

class PrefixCheckTest : public testing::ScratchPrefix {};

TEST_F(PrefixCheckTest, AWholePrefixHasNoProblem) {
  const PrefixState state = CheckWinePrefix();
  EXPECT_EQ(state.problem, PrefixProblem::kNone);
  EXPECT_EQ(state.windowsDirectory, WindowsDirectory());
}

TEST_F(PrefixCheckTest, AWindowsDirectoryThatIsNotThereIsNamed) {
  SetEnv("windir", "c:\\nowhere");
  const PrefixState state = CheckWinePrefix();
  EXPECT_EQ(state.problem, PrefixProblem::kNoWindowsDirectory);
  EXPECT_EQ(state.windowsDirectory, "c:\\nowhere");
#ifndef _WIN32
  EXPECT_EQ(state.windowsHostPath, (DriveC() / "nowhere").string());
#endif
}

#ifndef _WIN32
TEST_F(PrefixCheckTest, TheFolderThatCannotBeWrittenIsNamed) {
  struct Case {
    const char* name;
    fs::path folder;
  };
  for (const Case& c : {Case{"prefix", Root()}, Case{"Windows directory", DriveC() / "windows"}}) {
    SCOPED_TRACE(c.name);
    fs::permissions(c.folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const PrefixState state = CheckWinePrefix();
    fs::permissions(c.folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(state.problem, PrefixProblem::kReadOnly);
    EXPECT_EQ(state.readOnlyFolder, c.folder.string());
  }
}

TEST_F(PrefixCheckTest, UnsetPrefixIsHomesWine) {
  UnsetEnv("WINEPREFIX");
  PrefixState state = CheckWinePrefix();
  EXPECT_EQ(state.problem, PrefixProblem::kMissing);
  EXPECT_FALSE(state.fromEnvironment);
  EXPECT_EQ(state.prefix, (Root() / "home" / ".wine").string());
  UnsetEnv("HOME");
  state = CheckWinePrefix();
  EXPECT_EQ(state.problem, PrefixProblem::kNoPrefix);
}
#endif

}  // namespace
}  // namespace platform
