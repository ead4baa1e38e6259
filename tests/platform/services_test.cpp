// The interface-flags request and the one-copy-per-user lock.
#include <stdlib.h>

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

TEST_F(InstanceTest, SecondLockFailsUntilTheFirstIsReleased) {
  const fs::path runtime = Root() / "run";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  auto first = TryLockInstance("stackconf");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(fs::exists(runtime / "orvalis-stackconf.lock"));
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  EXPECT_NE(TryLockInstance("orvsetup"), nullptr);  // each program has its own
  first.reset();
  EXPECT_NE(TryLockInstance("stackconf"), nullptr);
  EXPECT_EQ(InstanceSocketPath("stackconf"), (runtime / "orvalis-stackconf.sock").string());
}

TEST_F(InstanceTest, HomeStandsInForRuntimeDirectory) {
  ::unsetenv("XDG_RUNTIME_DIR");
  auto lock = TryLockInstance("portswap");
  ASSERT_NE(lock, nullptr);
  EXPECT_TRUE(fs::exists(Root() / "home" / "orvalis-portswap.lock"));
  EXPECT_EQ(InstanceSocketPath("portswap"), (Root() / "home" / "orvalis-portswap.sock").string());
  ::setenv("XDG_RUNTIME_DIR", "", 1);  // set but empty counts as not set
  EXPECT_EQ(TryLockInstance("portswap"), nullptr);
}

}  // namespace
}  // namespace platform::testing
