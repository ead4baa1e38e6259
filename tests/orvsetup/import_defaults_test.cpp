// The import of the answers: which source wins for each key, the ETC
// directory, the resolver file, and values too long to take.
#include "orvsetup/writers/import_defaults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/dos_paths.h"
#include "platform/testing/fault_injection.h"
#include "tests/orvsetup/fake_wizard_port.h"
#include "tests/orvsetup/wizard_prefix.h"

namespace orvsetup {
namespace {

using testing::FakeWizardPort;
// Parameterised cases print as their names.
using platform::testing::PrintTo;
namespace fs = std::filesystem;

// Bit flags, so a case can name a set of sources: kAll & ~kDialer is everything but the dialer
// entry. PutSources turns each bit into the files or variables that stand for that source.
enum Source : unsigned {
  kStack = 1 << 0,        // [Config] Stack=halvern
  kEnvironment = 1 << 1,  // USER, HOSTNAME, TZ
  kVxdFile = 1 << 2,
  kSiteDefaults = 1 << 3,
  kMailUser = 1 << 4,     // orvpost.ini, the mail user's section
  kMailConfig = 1 << 5,   // orvpost.ini [_config]
  kDialer = 1 << 6,       // orvlink.ini [Entries] EntryName0 and its section
  kResolver = 1 << 7,
  // Covers exactly the eight bits above, 1 << 0 to 1 << 7. A ninth source would need a wider mask,
  // or the cases built from kAll would silently run without it.
  kAll = 0xFF,
};

// One set of sources and the answers expected from it. In changes, "<absent>" means the key was
// never stored, while "" means it was stored empty.
struct ImportCase {
  const char* name;
  unsigned sources;
  std::map<std::string, std::string> changes;  // from what every source together gives
};

// What the import stores with every source present.
const std::map<std::string, std::string> kWithEverySource = {
    {"Name", "Post Name"},   {"UName", "envuser"},        {"HName", "envhost"},
    {"TZ", "PST8PDT"},       {"MailHost", "pop.post"},    {"Reply-To", "cfg@post.example"},
    {"Provider", "LinkNet"}, {"PPhone", "555"},           {"PUserID", "linkuser"},
    {"PPassword", "linkpw"}, {"Domain", "res.example"},   {"DNS", "10.1.1.1"},
    {"ip", "10.0.0.9"},      {"NewsHost", "news.site"},
};

// Lays out the sources in a fresh prefix and runs the import on them. Warnings gather in port_
// over a whole test, so a test that imports twice sees those of both runs together.
class ImportDefaultsTest : public testing::WizardPrefix {
 protected:
  void PutSources(unsigned sources) {
    // Written whatever the bits say. The old Name, UName and HName are the weakest source and show
    // through when nothing else gives the key. userid=jdoe picks the [jdoe] sections of
    // orvpost.ini and orvlink.ini, and ETC and NIVEX name the paths used further down.
    std::string main = "[Config]\r\nETC=c:\\orvalis\\etc\r\nNIVEX=c:\\orvalis\\nivex.cfg\r\n"
                       "userid=jdoe\r\nName=Old Name\r\nUName=old\r\nHName=oldhost\r\n";
    if (sources & kStack) main += "Stack=halvern\r\n";
    PutWindowsFile("orvmain.ini", main);
    // A clear bit leaves the variables as they are and does not unset them, so a second call in
    // the same test cannot take the environment away again.
    if (sources & kEnvironment) {
      SetEnv("USER", "envuser");
      SetEnv("HOSTNAME", "envhost");
      SetEnv("TZ", "PST8PDT");
    }
    if (sources & kVxdFile)
      Put(DriveC() / "orvalis" / "nivex.cfg",
          "[ENVIRONMENT]\r\nUSER=vxduser\r\nHOSTNAME=vxdhost\r\nTZ=MST7MDT\r\n");
    // Gives no HName, PUserID or PPassword. That is why HName falls back to oldhost and the two
    // dialer answers become "<absent>" in the cases below. ip and NewsHost come from here alone.
    if (sources & kSiteDefaults)
      PutWindowsFile("default.ini",
                     "[orvcfg]\r\nName=Site Name\r\nUName=siteuser\r\nTZ=CST6CDT\r\n"
                     "MailHost=mail.site\r\nReply-To=site@site.example\r\nNewsHost=news.site\r\n"
                     "Provider=SiteNet\r\nPPhone=111\r\nDomain=site.example\r\nDNS=10.0.0.1\r\n"
                     "ip=10.0.0.9\r\n");
    std::string post;
    if (sources & kMailUser)
      post += "[jdoe]\r\nfullname=Post Name\r\npop_host=pop.post\r\nmailaddr=jdoe@post.example\r\n";
    if (sources & kMailConfig) post += "[_config]\r\nmailaddr=cfg@post.example\r\n";
    // Written even when post is empty, so the file is there without either mail source.
    PutWindowsFile("orvpost.ini", post);
    // The mail user's own dialer entry, used when EntryName0 names none.
    std::string link = "[jdoe]\r\nPhoneNumber=777\r\n";
    if (sources & kDialer)
      link += "[Entries]\r\nEntryName0=LinkNet\r\n[LinkNet]\r\nPhoneNumber=555\r\n"
              "UserID=linkuser\r\nPassword=linkpw\r\n";
    PutWindowsFile("orvlink.ini", link);
    // Makes sure the ETC directory exists even without kResolver. NoResolverFile then tests a
    // directory without resolv.con, and not a directory that cannot be entered, which would give a
    // warning the cases do not expect.
    Put(DriveC() / "orvalis" / "etc" / "hosts", "127.0.0.1 localhost\r\n");
    if (sources & kResolver)
      Put(DriveC() / "orvalis" / "etc" / "resolv.con",
          "domain res.example\r\nnameserver 10.1.1.1\r\n");
  }

  // Takes a new ValueReader each time, so nothing it holds passes from one import to the next;
  // flags_ and port_ do carry over.
  ImportResult Import() {
    ValueReader values(port_);
    return ImportDefaults(flags_, values, port_);
  }

  FakeWizardPort port_;
  PageCompleteFlags flags_;
};

// Each entry lists only what differs from kWithEverySource, so a key left out is still checked
// against the full set. In OnlyOrvmainIni, TZ is "" because it is written even without a source,
// whereas MailHost is not stored at all; Provider and PPhone become jdoe and 777 from the mail
// user's own entry in orvlink.ini.
const ImportCase kImportCases[] = {
    {"EverySource", kAll, {}},
    {"NoEnvironment", kAll & ~kEnvironment,
     {{"UName", "vxduser"}, {"HName", "vxdhost"}, {"TZ", "MST7MDT"}}},
    {"NeitherEnvironmentNorVxdFile", kAll & ~(kEnvironment | kVxdFile),
     {{"UName", "siteuser"}, {"HName", "oldhost"}, {"TZ", "CST6CDT"}}},
    {"OnlyOrvmainIni", kStack,
     {{"Name", "Old Name"}, {"UName", "old"}, {"HName", "oldhost"}, {"TZ", ""},
      {"MailHost", "<absent>"}, {"Reply-To", "<absent>"}, {"Provider", "jdoe"},
      {"PPhone", "777"}, {"PUserID", "<absent>"}, {"PPassword", "<absent>"},
      {"Domain", "<absent>"}, {"DNS", "<absent>"}, {"ip", "<absent>"},
      {"NewsHost", "<absent>"}}},
    {"NoResolverFile", kAll & ~kResolver, {{"Domain", "site.example"}, {"DNS", "10.0.0.1"}}},
    {"NoConfigMailAddress", kAll & ~kMailConfig, {{"Reply-To", "jdoe@post.example"}}},
    {"NoMailUserSection", kAll & ~kMailUser,
     {{"Name", "Site Name"}, {"MailHost", "mail.site"}}},
    {"NoDialerEntryName", kAll & ~kDialer,
     {{"Provider", "jdoe"}, {"PPhone", "777"}, {"PUserID", "<absent>"},
      {"PPassword", "<absent>"}}},
    // Without the suite's stack neither the VxD file, the dialer nor the
    // resolver file is read.
    {"NotTheOwnStack", kAll & ~kStack,
     {{"Provider", "SiteNet"}, {"PPhone", "111"}, {"PUserID", "<absent>"},
      {"PPassword", "<absent>"}, {"Domain", "site.example"}, {"DNS", "10.0.0.1"}}},
    {"NotTheOwnStackNoEnvironment", kAll & ~(kStack | kEnvironment),
     {{"UName", "siteuser"}, {"HName", "oldhost"}, {"TZ", "CST6CDT"}, {"Provider", "SiteNet"},
      {"PPhone", "111"}, {"PUserID", "<absent>"}, {"PPassword", "<absent>"},
      {"Domain", "site.example"}, {"DNS", "10.0.0.1"}}},
};

class ImportSourcesTest : public ImportDefaultsTest,
                          public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportSourcesTest, LaterSourcesWin) {
  const ImportCase& c = GetParam();
  PutSources(c.sources);
  const ImportResult result = Import();
  EXPECT_EQ(result.ownStack, (c.sources & kStack) != 0);
  EXPECT_FALSE(result.endRequested);
  EXPECT_TRUE(port_.warnings.empty());
  std::map<std::string, std::string> expected = kWithEverySource;
  for (const auto& [key, value] : c.changes) expected[key] = value;
  for (const auto& [key, value] : expected)
    EXPECT_EQ(Answer(key).value_or("<absent>"), value) << key;
}

INSTANTIATE_TEST_SUITE_P(Sources, ImportSourcesTest, ::testing::ValuesIn(kImportCases),
                         platform::testing::CaseName());

// One page is marked incomplete first, so AllComplete() can only be true afterwards if the import
// itself set that flag.
TEST_F(ImportDefaultsTest, SetsEveryPageCompleteAndReadsTheStackNameCaseBlind) {
  PutWindowsFile("orvmain.ini", "[Config]\r\nStack=HALVERN\r\nETC=c:\\orvalis\\etc\r\n");
  fs::create_directories(DriveC() / "orvalis" / "etc");
  flags_.Set(3, false);
  EXPECT_TRUE(Import().ownStack);
  EXPECT_TRUE(flags_.AllComplete());
  // UName, HName and TZ are written even when every source is empty.
  EXPECT_EQ(Answer("UName"), "");
  EXPECT_EQ(Answer("TZ"), "");
}

TEST_F(ImportDefaultsTest, OwnStackWithoutEtcWarnsAndEndsButStillImports) {
  PutSources(kAll & ~kResolver);
  // Replaces the whole orvmain.ini from PutSources, which drops the ETC line but keeps the stack.
  // The answers checked at the end show that a request to end does not cut the import short.
  PutWindowsFile("orvmain.ini", "[Config]\r\nStack=halvern\r\nuserid=jdoe\r\n");
  const ImportResult result = Import();
  EXPECT_TRUE(result.endRequested);
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].caption, "Orvalis");
  // Told once: the resolver file is not looked for without a directory.
  EXPECT_EQ(port_.warnings[0].format,
            "Your ETC environment variable is not set.\nPlease make sure that it is being set "
            "in your autoexec.bat file and then restart your system.");
  EXPECT_EQ(Answer("Provider"), "LinkNet");
  EXPECT_EQ(Answer("Name"), "Post Name");
}

TEST_F(ImportDefaultsTest, AfterAFinishedSetupTheEnvironmentNamesEtcAndTheVxdFile) {
  // The environment source stays out because USER would win over the VxD file. UName being vxduser
  // then proves that the file named by the NIVEX variable was read. The paths in orvmain.ini lead
  // nowhere, so using them would fail the checks.
  PutSources(kAll & ~kEnvironment);
  PutWindowsFile("orvmain.ini",
                 "[Config]\r\nStack=halvern\r\nDone=1\r\nETC=c:\\nowhere\r\nNIVEX=c:\\none.cfg\r\n"
                 "userid=jdoe\r\n");
  SetEnv("ETC", "c:\\orvalis\\etc");
  SetEnv("NIVEX", "c:\\orvalis\\nivex.cfg");
  const ImportResult result = Import();
  EXPECT_EQ(result.etcDirectory, "c:\\orvalis\\etc");
  EXPECT_EQ(result.vxdFile, "c:\\orvalis\\nivex.cfg");
  EXPECT_EQ(Answer("Domain"), "res.example");
  EXPECT_EQ(Answer("UName"), "vxduser");
}

TEST_F(ImportDefaultsTest, WhileSetupIsNotDoneOrvmainNamesEtcWithTheEnvironmentAsDefault) {
  PutSources(kAll);
  SetEnv("ETC", "c:\\nowhere");
  EXPECT_EQ(Import().etcDirectory, "c:\\orvalis\\etc");
  // The second import has no ETC line to prefer, so the same variable that lost to orvmain.ini
  // before must now supply the directory.
  PutWindowsFile("orvmain.ini", "[Config]\r\nStack=halvern\r\n");
  SetEnv("ETC", "c:\\orvalis\\etc");
  EXPECT_EQ(Import().etcDirectory, "c:\\orvalis\\etc");
}

TEST_F(ImportDefaultsTest, AnEtcDirectoryThatCannotBeEnteredIsReported) {
  PutSources(kAll);
  PutWindowsFile("orvmain.ini", "[Config]\r\nStack=halvern\r\nETC=c:\\nowhere\r\n");
  const std::string before = platform::CurrentDirectory();
  Import();
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].format, "Unable to change to etc directory (%s)");
  EXPECT_EQ(port_.warnings[0].args, std::vector<std::string>{"c:\\nowhere"});
  EXPECT_EQ(platform::CurrentDirectory(), before);
  // The resolv.con under c:\orvalis\etc is not consulted, so the value from default.ini stands.
  EXPECT_EQ(Answer("Domain"), "site.example");
}

struct ResolverCase {
  const char* name;
  std::string text;
  const char* domain;  // "<absent>" when none was taken
  const char* server;
};

// The last domain line wins but the first nameserver line does. Keywords are matched by their
// opening letters and without regard to case, so "dominion" and "NAMES" count. A keyword with
// nothing after it stores "", which differs from "<absent>". The long line is 6 + 70 + 9 = 85
// characters, yet its value has only 9.
const ResolverCase kResolverCases[] = {
    {"LastDomainFirstServer",
     "domain one.example\r\nnameserver 10.0.0.1\r\nDOMAIN two.example\r\nnameserver 10.0.0.2\r\n",
     "two.example", "10.0.0.1"},
    {"AnyWordBeginningWithTheLetters", "dominion a.example\nNAMES 10.0.0.3\n", "a.example",
     "10.0.0.3"},
    {"TabsAndBlanksBeforeTheValue", "domain \t  b.example\r\n", "b.example", "<absent>"},
    {"AKeywordWithoutAValue", "domain\r\nnameserver\r\n", "", ""},
    {"OnlyAtTheStartOfALine", " domain c.example\r\n#nameserver 1.1.1.1\r\n", "<absent>",
     "<absent>"},
    // A long line whose value fits is taken whole.
    {"LongLineShortValue", "domain" + std::string(70, ' ') + "d.example\r\n",
     "d.example", "<absent>"},
};

class ResolverFileTest : public ImportDefaultsTest,
                         public ::testing::WithParamInterface<ResolverCase> {};

TEST_P(ResolverFileTest, ResolverFileLines) {
  const ResolverCase& c = GetParam();
  // Starts without any answers, so whatever Domain and DNS hold afterwards came from the resolver
  // file.
  PutWindowsFile("orvmain.ini", "[Config]\r\n");
  Put(DriveC() / "etc" / "resolv.con", c.text);
  ValueReader values(port_);
  const std::string before = platform::CurrentDirectory();
  EXPECT_TRUE(ImportResolverFile("c:\\etc", values, port_));
  EXPECT_EQ(platform::CurrentDirectory(), before);
  EXPECT_EQ(Answer("Domain").value_or("<absent>"), c.domain);
  EXPECT_EQ(Answer("DNS").value_or("<absent>"), c.server);
  EXPECT_TRUE(port_.warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, ResolverFileTest, ::testing::ValuesIn(kResolverCases),
                         platform::testing::CaseName());

TEST_F(ImportDefaultsTest, AMissingResolverFileSaysNothingAndLeavesTheDirectory) {
  // Uses another drive than the current one, so the call has to restore both the drive and the
  // directory.
  fs::create_directories(DriveD() / "etc");
  const std::string before = platform::CurrentDirectory();
  ValueReader values(port_);
  EXPECT_TRUE(ImportResolverFile("d:\\etc", values, port_));
  EXPECT_EQ(platform::CurrentDirectory(), before);
  EXPECT_EQ(platform::CurrentDrive(), 'c');
  EXPECT_TRUE(port_.warnings.empty());
  EXPECT_EQ(Answer("Domain"), std::nullopt);
}

TEST_F(ImportDefaultsTest, ValuesTooLongToHoldAreNotUsedAndAreReportedOnce) {
  PutSources(kAll);
  // One character more than the 79 that a value may have, so this is the shortest text to be
  // refused.
  const std::string longText(80, 'x');
  SetEnv("USER", longText);
  PutWindowsFile("orvpost.ini", "[jdoe]\r\nfullname=" + longText + "\r\n");
  Put(DriveC() / "orvalis" / "etc" / "resolv.con", "domain " + longText + "\r\nnameserver 10.1.1.1\r\n");
  Import();
  EXPECT_EQ(Answer("UName"), "vxduser");   // the next source in line
  EXPECT_EQ(Answer("Name"), "Site Name");  // the earlier source stays
  EXPECT_EQ(Answer("Domain"), "site.example");
  EXPECT_EQ(Answer("DNS"), "10.1.1.1");
  std::vector<std::string> where;
  for (const auto& warning : port_.warnings) {
    EXPECT_EQ(warning.format, "%s is longer than 79 characters and was not used.");
    where.push_back(warning.args.at(0));
  }
  // The order is the order of reading: the mail user's section, then the environment, then the
  // resolver file. Each refused value appears once, and the nameserver line after the long domain
  // line is still taken.
  EXPECT_EQ(where, (std::vector<std::string>{"fullname in [jdoe] of orvpost.ini",
                                             "The environment variable USER",
                                             "The domain line of resolv.con"}));
}

// With no other source for UName, an import would normally write "" there. A value too long to
// read must not be mistaken for an empty one, or that write would erase it. Without a Stack line
// there is no warning about ETC to add to the count.
TEST_F(ImportDefaultsTest, AStoredAnswerTooLongToUseIsLeftAsItIs) {
  const std::string longName(100, 'n');
  PutWindowsFile("orvmain.ini", "[Config]\r\nUName=" + longName + "\r\n");
  Import();
  EXPECT_EQ(Answer("UName"), longName);
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].args.at(0), "UName in [Config] of orvmain.ini");
}

TEST_F(ImportDefaultsTest, AnswersThatCannotBeWrittenAreReportedOnce) {
  PutSources(kAll);
  const std::string before = Get(Windows() / "orvmain.ini");
  {
    // The injector lives only in this block, so the file is read back without faults. Every rename
    // fails, which leaves the old orvmain.ini in place, and the many answers that could not be
    // stored give a single warning.
    platform::testing::FaultInjector faults;
    faults.Fail(platform::testing::FileCall::kRename, platform::testing::FaultInjector::kEveryCall, EIO);
    Import();
  }
  ASSERT_EQ(port_.warnings.size(), 1u);
  EXPECT_EQ(port_.warnings[0].format, "Unable to save your setup answers in %s.");
  EXPECT_EQ(port_.warnings[0].args, std::vector<std::string>{"orvmain.ini"});
  EXPECT_EQ(Get(Windows() / "orvmain.ini"), before);
}

}  // namespace
}  // namespace orvsetup
