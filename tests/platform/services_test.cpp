// The interface-flags request and the one-copy-per-prefix lock.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/interface_flags.h"
#include "platform/single_instance.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

TEST(InterfaceFlagsTest, LoopbackAnswers) {
  // Every Linux network namespace has lo, up or not.
  EXPECT_TRUE(QueryInterfaceFlags("lo").has_value());
}

TEST(InterfaceFlagsTest, BadNamesFail) {
  EXPECT_FALSE(QueryInterfaceFlags("").has_value());
  EXPECT_FALSE(QueryInterfaceFlags("orvnosuch0").has_value());
  EXPECT_FALSE(QueryInterfaceFlags("0123456789abcdef").has_value());  // 16 characters
  EXPECT_FALSE(QueryInterfaceFlags(std::string("lo\0x", 4)).has_value());
}

using InstanceTest = ScratchPrefix;

// Files below the scratch root, to show that the lock leaves none.
std::vector<fs::path> FilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(InstanceTest, OneCopyPerProgramAndPrefix) {
  const fs::path first = Root(), second = Root() / "other-prefix";
  fs::create_directories(second);
  const auto filesBefore = FilesBelow(Root());
  ::setenv("WINEPREFIX", first.c_str(), 1);
  auto stackconf = TryLockInstance("stackconf");
  ASSERT_NE(stackconf, nullptr);
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  ::setenv("WINEPREFIX", (first / "drive_c" / "..").c_str(), 1);  // the same prefix spelt otherwise
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  EXPECT_NE(TryLockInstance("orvsetup"), nullptr);  // each program has its own
  ::setenv("WINEPREFIX", second.c_str(), 1);
  auto other = TryLockInstance("stackconf");  // another prefix, side by side
  EXPECT_NE(other, nullptr);
  ::setenv("WINEPREFIX", first.c_str(), 1);
  EXPECT_NE(InstanceSocketName("stackconf"), InstanceSocketName("orvsetup"));
  stackconf.reset();
  EXPECT_NE(TryLockInstance("stackconf"), nullptr);
  EXPECT_EQ(FilesBelow(Root()), filesBefore);
}

TEST_F(InstanceTest, RefusalNamesThePrefix) {
  ::setenv("WINEPREFIX", Root().c_str(), 1);
  EXPECT_EQ(AnotherCopyText("stackconf"),
            "stackconf: another copy is already running for the Wine prefix " + Root().string() + "; this one ends\n");
}

}  // namespace
}  // namespace platform::testing
