// The wizard's name and address checks, the address normalisation and the
// user-name proposal, each over a table of cases.
#include "orvsetup/wizard/answer_checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orvsetup {
namespace {

struct TextCase {
  const char* text;
  bool noDotOrSpace;
  bool mailAddress;
  bool domainName;
};

TEST(AnswerChecks, NameRules) {
  const TextCase cases[] = {
      {"", true, false, true},
      {"jpublic", true, false, true},
      {"john.smith", false, false, true},
      {"john smith", false, false, false},
      // Every blank is one, not only the space.
      {"john\tsmith", false, false, false},
      {"john\vsmith", false, false, false},
      {"john\fsmith", false, false, false},
      {"john\rsmith", false, false, false},
      {"john\nsmith", false, false, false},
      {"john@example.com\t", false, false, false},
      {"john", true, false, true},
      {"john@example.com", false, true, true},
      {"john@example", true, false, true},
      {"example.com", false, false, true},
      {".example.com", false, false, false},
      {"@.", false, true, true},
      {"john @example.com", false, false, false},
      {"mail.example.com.", false, false, true},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HasNoDotOrSpace(c.text), c.noDotOrSpace);
    EXPECT_EQ(IsMailAddress(c.text), c.mailAddress);
    EXPECT_EQ(IsDomainName(c.text), c.domainName);
  }
}

struct AddressCase {
  const char* text;
  bool isAddress;
  std::optional<std::string> normalised;  // nullopt: the text is refused
};

TEST(AnswerChecks, AddressTextAndItsNormalForm) {
  const AddressCase cases[] = {
      {"192.168.1.2", true, "192.168.1.2"},
      {"10.1", true, "10.0.0.1"},
      {"0x9c.21.1.0226", true, "156.21.1.150"},
      {"0X9C.0x15.0.1", true, "156.21.0.1"},
      {"1.2.65535", true, "1.2.255.255"},
      {"1.2.70000", false, std::nullopt},
      {"1.16777215", true, "1.255.255.255"},
      {"1.16777216", false, std::nullopt},
      {"255.255.255.255", true, "255.255.255.255"},
      {"256.1.1.1", false, std::nullopt},
      {"1.256.1", false, std::nullopt},
      {"1.2.3.x", false, std::nullopt},
      {"1..2.3", false, std::nullopt},
      {"1.2.3.300", false, std::nullopt},
      {"1.2.3.4.5", false, std::nullopt},
      {"10", false, "0.0.0.10"},  // one part is no address text
      {"", false, std::nullopt},
      {"0x.1", false, std::nullopt},
      {"1.0xg", false, std::nullopt},
      // A dot at either end is refused by the check.
      {".1.2.3", false, std::nullopt},
      {"1.2.3.4.", false, std::nullopt},
      {"1.2.3.4 ", false, std::nullopt},
      {"1.2.3.4 junk", false, std::nullopt},
      // Octal 8 and 9 pass the check; the C library's parser refuses them.
      {"1.2.3.08", true, std::nullopt},
      // A part beyond 32 bits wraps in the check, and is refused by the parser.
      {"4294967297.1", true, std::nullopt},
      // Longer than 31 characters: the whole text is judged.
      {"0x000000c0.0x000000a8.0x01.0x0002", true, "192.168.1.2"},
      {"0x000000c0.0x000000a8.0x01.0x02zz", false, std::nullopt},
  };
  for (const AddressCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsAddressText(c.text), c.isAddress);
    EXPECT_EQ(NormaliseAddress(c.text), c.normalised);
  }
}

TEST(AnswerChecks, UserNameProposal) {
  const std::pair<const char*, const char*> cases[] = {
      {"John Q Public", "JPublic"},
      {"Madonna", "M"},
      {"Ann Marie Smith", "ASmith"},
      {"john public", "jpublic"},  // the case stays as typed
      {"", ""},
      {"John ", "J"},
      {"\xc3\x89lodie Dupont", "\xc3\x89" "Dupont"},  // a whole first character
  };
  for (const auto& [fullName, proposal] : cases) {
    SCOPED_TRACE(fullName);
    EXPECT_EQ(ProposeUserName(fullName), proposal);
  }
}

}  // namespace
}  // namespace orvsetup
