/*
 * Checks, on the process's real environment, that GetEnv tells a variable set to an empty value
 * from one that is not set.
 */
#include "platform/env.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/windows_posix.h"

namespace platform {
namespace {

TEST(EnvTest, UnsetAndEmptyAreToldApart) {
  ::setenv("ORV_TEST_EMPTY", "", 1);
  ::setenv("ORV_TEST_VALUE", "c:\\orvalis\\etc", 1);
  ::unsetenv("ORV_TEST_UNSET");
  EXPECT_EQ(GetEnv("ORV_TEST_EMPTY"), std::optional<std::string>(""));
  EXPECT_EQ(GetEnv("ORV_TEST_VALUE"), std::optional<std::string>("c:\\orvalis\\etc"));
  EXPECT_EQ(GetEnv("ORV_TEST_UNSET"), std::nullopt);
#ifdef _WIN32
  // Windows compares names without regard to case.
  EXPECT_EQ(GetEnv("orv_test_value"), std::optional<std::string>("c:\\orvalis\\etc"));
#else
  EXPECT_EQ(GetEnv("orv_test_value"), std::nullopt);  // names are case-sensitive
#endif
  // The environment stores entries as NAME=value, so a name containing '=' must be refused rather
  // than matched against an entry's text.
  EXPECT_EQ(GetEnv("ORV_TEST_VALUE=x"), std::nullopt);
  EXPECT_EQ(GetEnv(""), std::nullopt);
  ::unsetenv("ORV_TEST_EMPTY");
  ::unsetenv("ORV_TEST_VALUE");
}

}  // namespace
}  // namespace platform
