// The console's address and name checks.
#include <gtest/gtest.h>

#include <string>

#include "resources/stackconf_ids.h"
#include "shell_fakes.h"
#include "stackconf/shell/checks.h"

namespace stackconf {
namespace {

struct AddressCase {
  const char* text;
  bool valid;
};

// Holds no state; it only carries the parameter, so each row below runs as a test of its own.
class CheckIpAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CheckIpAddressTest, AcceptsTheClassicDottedForms) {
  EXPECT_EQ(CheckIpAddress(GetParam().text), GetParam().valid) << '"' << GetParam().text << '"';
}

// The last part fills all the bytes the earlier parts leave: after one part it may reach 16777215
// (24 bits), after two 65535 (16 bits), after three 255. Earlier parts stop at 255, and a lone
// part is refused. A dot at the very start or end is tolerated, but an empty part in the middle is
// not. 4294967297 is 2^32 + 1 and would pass as 1 if it wrapped.
INSTANTIATE_TEST_SUITE_P(
    Forms, CheckIpAddressTest,
    ::testing::Values(
        AddressCase{"10.1.2.3", true}, AddressCase{"256.1.1.1", false},
        AddressCase{"1.2.3.256", false}, AddressCase{"1..2.3", false}, AddressCase{"", false},
        AddressCase{"1", false}, AddressCase{"1.2", true}, AddressCase{"1.70000", true},
        AddressCase{"1.16777215", true}, AddressCase{"1.16777216", false},
        AddressCase{"1.2.65535", true}, AddressCase{"1.2.65536", false},
        AddressCase{"1.256.3", false},
        // An address has at most four parts.
        AddressCase{"1.2.3.4.5", false}, AddressCase{"1.2.3.4.x", false},
        AddressCase{"1.2.3.4.5.6.7.8.9.10", false}, AddressCase{".1.2.3", true}, AddressCase{"1.2.3.", true},
        AddressCase{".", false}, AddressCase{"...", false}, AddressCase{"0x0A.1.1.1", true},
        AddressCase{"010.1.1.1", true}, AddressCase{"09.1.1.1", true},
        AddressCase{"0400.1.1.1", false},  // octal 256
        AddressCase{"0xFF.0xff.0XfF.255", true}, AddressCase{"0x100.1.1.1", false},
        AddressCase{"0x.0.0.0", true}, AddressCase{"1.2.x.4", false}, AddressCase{"1.2.x.y", false},
        AddressCase{"1.2.3.x", false}, AddressCase{"1.2.3.4 ", false},
        AddressCase{" 1.2.3.4", false}, AddressCase{"1.-2.3.4", false},
        AddressCase{"192.168.100.200", true},
        // Longer than 15 characters: the whole text is checked.
        AddressCase{"0x0A.0x01.0x01.0x01", true}, AddressCase{"010.0010.00010.0001", true},
        AddressCase{"0x0A.0x01.0x01.0x100", false}, AddressCase{"192.168.100.200.1", false},
        AddressCase{"0x0A.0x01.0x01..1", false},
        // A part past 32 bits does not wrap around to a small number.
        AddressCase{"4294967297.1.1.1", false}, AddressCase{"1.4294967297", false},
        AddressCase{"1.0x100000001", false}, AddressCase{"1.2.3.4.", true}));

struct NameCase {
  const char* text;
  int shownString;  // 0: passes without a box
};

class NameCheckTest : public ::testing::Test {
 protected:
  testing::FakeHost host;
  testing::FakeDialog page{"ORVALIS"};

  // Expects the caller to have emptied the box list first, since a refusal must leave exactly one
  // box and a pass none.
  void ExpectOutcome(bool passed, const NameCase& c) {
    EXPECT_EQ(passed, c.shownString == 0) << c.text;
    if (c.shownString == 0) {
      EXPECT_TRUE(host.boxes.empty()) << c.text;
      return;
    }
    // Leaves this helper before the first box is touched when there is none; the caller's loop
    // still goes on to its next case.
    ASSERT_EQ(host.boxes.size(), 1u) << c.text;
    const auto& box = host.boxes[0];
    // Compared through the string id, so a change of wording in the resources does not break the
    // test.
    EXPECT_EQ(box.text, host.resources.strings.at(c.shownString)) << c.text;
    EXPECT_EQ(box.caption, "Orvalis");
    EXPECT_EQ(box.owner, "ORVALIS");
    EXPECT_EQ(box.style, ui::mb::kOk);  // one OK button, no icon
  }
};

// A leading dot is reported ahead of a space, as ". pc" shows. A tab does not count as a space,
// and an empty name passes.
TEST_F(NameCheckTest, HostNames) {
  const NameCase cases[] = {
      {"pc1", 0},
      {"pc\t1", 0},
      {"", 0},
      {".pc", IDS_HOST_NAME_DOT},
      {". pc", IDS_HOST_NAME_DOT},
      {"my pc", IDS_HOST_NAME_SPACES},
      {"pc.example.com", 0},
      {"pc. ", IDS_HOST_NAME_SPACES},
      {"\xe9t\xe9", 0}};
  for (const auto& c : cases) {
    host.boxes.clear();
    // The rule check only returns what is broken and the box comes from a second call, so the test
    // joins the two steps itself.
    const auto broken = BrokenHostNameRule(c.text);
    if (broken) ShowHostNameRefusal(host, page, *broken);
    ExpectOutcome(!broken, c);
  }
}

// Here a space is reported ahead of a leading dot, the reverse of host names: ". example" gets the
// message about spaces. An empty name is refused for having no dot.
TEST_F(NameCheckTest, DomainNames) {
  const NameCase cases[] = {{"a.b", 0},
                            {"example.com", 0},
                            {". example", IDS_DOMAIN_SPACES},
                            {"exa mple.com", IDS_DOMAIN_SPACES},
                            {"localdomain", IDS_DOMAIN_NO_DOT},
                            {"", IDS_DOMAIN_NO_DOT},
                            {".example", IDS_DOMAIN_DOT},
                            {"example.", 0},
                            {"a\t.b", 0}};
  for (const auto& c : cases) {
    host.boxes.clear();
    // The check shows its own box and runs before the helper's body, so the box is already
    // recorded when the helper looks.
    ExpectOutcome(CheckDomainName(host, page, c.text), c);
  }
}

}  // namespace
}  // namespace stackconf
