// The dotted-address parser takes the forms inet_aton takes, in both builds
// (glibc's on Linux, ntdll's on Windows).
#include "platform/inet_address.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct AddressCase {
  const char* text;
  std::optional<uint32_t> address;
};

TEST(InetAddressTest, TakesTheFormsInetAtonTakes) {
  const AddressCase cases[] = {
      {"192.168.7.53", 0xC0A80735},
      {"10", 10},                     // one part: the whole address
      {"127.1", 0x7F000001},          // the last part fills the rest
      {"10.1.2", 0x0A010002},
      {"0x7f.0.0.1", 0x7F000001},     // hex part
      {"010.0.0.1", 0x08000001},      // octal part
      {"1.2.3.4 anything", 0x01020304},  // a blank ends the address
      {"1.2.3.4\tx", 0x01020304},
      {"255.255.255.255", 0xFFFFFFFF},
      {"256.1.1.1", std::nullopt},
      {"1.2.3.4x", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1..2", std::nullopt},
      {"", std::nullopt},
      {"a.b.c.d", std::nullopt},
      {"08.1.1.1", std::nullopt},     // 8 is no octal digit
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInetAddress(c.text), c.address);
  }
}

}  // namespace
}  // namespace platform
