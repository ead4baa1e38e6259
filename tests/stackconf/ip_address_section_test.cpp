// Reading and building the interface and route lines of the VIPCFGX section.
#include "stackconf/pages/ip_address_section.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace stackconf {
namespace {

// One value of the interface key and the words expected from it. An empty string stands for a word
// the value does not have.
struct InterfaceCase {
  const char* value;
  const char* name;
  const char* address;
  const char* netmask;
};

class InterfaceLineTest : public ::testing::TestWithParam<InterfaceCase> {};

// The netmask is read only after a keyword that stands one separator behind the address: netmask,
// NETMASK and nm all pass, while mask does not, and the address stays valid without it.
TEST_P(InterfaceLineTest, Words) {
  const InterfaceCase& c = GetParam();
  InterfaceLine line = ParseInterfaceLine(c.value);
  EXPECT_EQ(line.name, c.name);
  EXPECT_EQ(line.address, c.address);
  EXPECT_EQ(line.netmask, c.netmask);
}

// Extra blanks do no harm after the name or after the keyword. Words behind the netmask are
// ignored, and a keyword with nothing after it gives an empty netmask.
INSTANTIATE_TEST_SUITE_P(
    Values, InterfaceLineTest,
    ::testing::Values(
        InterfaceCase{"pktdrv0 192.168.1.5 netmask 255.255.255.0", "pktdrv0", "192.168.1.5",
                      "255.255.255.0"},
        // Two blanks before the keyword: the letter after the one separator is a blank.
        InterfaceCase{"pktdrv0 192.168.1.5  netmask 255.255.255.0", "pktdrv0", "192.168.1.5", ""},
        InterfaceCase{"pktdrv0 192.168.1.5 NETMASK 255.255.255.0", "pktdrv0", "192.168.1.5",
                      "255.255.255.0"},
        InterfaceCase{"lo 10.0.0.1 nm 255.0.0.0", "lo", "10.0.0.1", "255.0.0.0"},
        InterfaceCase{"lo 10.0.0.1 mask 255.0.0.0", "lo", "10.0.0.1", ""},
        InterfaceCase{"lo\t10.0.0.1\tnetmask\t255.0.0.0", "lo", "10.0.0.1", "255.0.0.0"},
        InterfaceCase{"lo 10.0.0.1 netmask   255.0.0.0 extra", "lo", "10.0.0.1", "255.0.0.0"},
        InterfaceCase{"lo 10.0.0.1 netmask", "lo", "10.0.0.1", ""},
        InterfaceCase{"lo   10.0.0.1", "lo", "10.0.0.1", ""},
        InterfaceCase{"pktdrv0", "pktdrv0", "", ""}));

// The metric has two empty forms: nullopt when the value ends with the gateway, and an empty
// string when a separator follows with nothing behind it.
struct RouteCase {
  const char* value;
  const char* gateway;
  std::optional<std::string> metric;
};

class RouteLineTest : public ::testing::TestWithParam<RouteCase> {};

// Just one separator is taken off between gateway and metric, so two blanks before the 2 leave a
// tail that starts with a blank.
TEST_P(RouteLineTest, GatewayAndMetricTail) {
  const RouteCase& c = GetParam();
  RouteLine line = ParseRouteLine(c.value);
  EXPECT_EQ(line.gateway, c.gateway);
  EXPECT_EQ(line.metric, c.metric);
}

INSTANTIATE_TEST_SUITE_P(
    Values, RouteLineTest,
    ::testing::Values(RouteCase{"add default 192.168.1.1 3", "192.168.1.1", "3"},
                      RouteCase{"add default 10.0.0.1", "10.0.0.1", std::nullopt},
                      RouteCase{"add default 10.0.0.1 ", "10.0.0.1", ""},
                      // The tail is kept verbatim, blanks and all.
                      RouteCase{"add default 10.0.0.1  2  # via modem", "10.0.0.1", " 2  # via modem"},
                      RouteCase{"add default 10.0.0.1\t7", "10.0.0.1", "7"},
                      // The first two words are skipped whatever they say.
                      RouteCase{"route to 10.0.0.1 1", "10.0.0.1", "1"},
                      RouteCase{"add  default\t 10.0.0.1 4", "10.0.0.1", "4"},
                      RouteCase{"add default", "", std::nullopt}));

// Presence goes by length: three characters, as in lo0, are still too few, and the four of eth0
// are enough.
TEST(InterfaceSectionTest, ShortValuesCountAsMissing) {
  EXPECT_FALSE(IsSectionValuePresent(""));
  EXPECT_FALSE(IsSectionValuePresent("lo"));
  EXPECT_FALSE(IsSectionValuePresent("lo0"));
  EXPECT_TRUE(IsSectionValuePresent("eth0"));
}

TEST(InterfaceSectionTest, BuildsLinesThatReadBackTheSame) {
  std::string line = BuildInterfaceLine("pktdrv0", "192.168.1.5", "255.255.255.0");
  EXPECT_EQ(line, "pktdrv0 192.168.1.5 netmask 255.255.255.0");
  InterfaceLine read = ParseInterfaceLine(line);
  EXPECT_EQ(read.address, "192.168.1.5");
  EXPECT_EQ(read.netmask, "255.255.255.0");

  // An empty netmask takes its keyword with it, so the line ends at the address.
  EXPECT_EQ(BuildInterfaceLine("pktdrv0", "192.168.1.5", ""), "pktdrv0 192.168.1.5");

  std::string route = BuildRouteLine("192.168.1.1", "3");
  EXPECT_EQ(route, "add default 192.168.1.1 3");
  EXPECT_EQ(ParseRouteLine(route).metric, "3");
  // No metric known: the line ends with the separator.
  EXPECT_EQ(BuildRouteLine("10.0.0.1", ""), "add default 10.0.0.1 ");
}

}  // namespace
}  // namespace stackconf
