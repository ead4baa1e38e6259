// The mail client's settings, its directory tree and users.sys, the user ids
// that may not name a directory, the Windows 95 program start and its error
// texts, and users.sys under every fault.
#include "orvsetup/writers/mail_configuration.h"

#include <gtest/gtest.h>

#include "platform/dos_paths.h"
#include "orvsetup/writers/writer_steps.h"
#include "platform/profile.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FakeSession;
using testing::FinishPrefix;
using testing::Tree;
namespace fs = std::filesystem;

// before and after are compared byte for byte, line ends included.
struct UserListCase {
  const char* name;
  const char* before;
  const char* id;
  const char* after;
};

class UserListTable : public ::testing::TestWithParam<UserListCase> {};

// Names are compared without regard to case, and text already there is never rewritten. With both
// names present the list comes back unchanged, bare \n included. Otherwise root is added before
// the id, each with \r\n. A last line that lacks its end gets one first: "jqpx\nroot" with id jqp
// becomes "jqpx\nroot\r\njqp\r\n", since root is there and jqpx is another name.
TEST_P(UserListTable, AddsOnlyWhatIsMissing) {
  EXPECT_EQ(UserListWith(GetParam().before, GetParam().id), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserListTable,
    ::testing::Values(UserListCase{"Empty", "", "jsmith", "root\r\njsmith\r\n"},
                      UserListCase{"BothThere", "ROOT\nJSmith\n", "jsmith", "ROOT\nJSmith\n"},
                      // A longer name is another user: "jqpx" is not "jqp", nor
                      // "rootbeer" root; both stay, and the names are added.
                      UserListCase{"LongerNamesAreOtherUsers", "rootbeer\r\njqpx\r\n", "jqp",
                                   "rootbeer\r\njqpx\r\nroot\r\njqp\r\n"},
                      UserListCase{"APrefixOfTheIdIsAnotherUser", "root\r\njq\r\n", "jqp",
                                   "root\r\njq\r\njqp\r\n"},
                      // The name ends at a blank or a TAB, or at the end of the line.
                      UserListCase{"ABlankOrTabEndsTheName", "Root Administrator\r\nJQP\tJohn\r\n",
                                   "jqp", "Root Administrator\r\nJQP\tJohn\r\n"},
                      UserListCase{"OtherCharactersDoNot", "root;x\r\njqp.old\r\n", "jqp",
                                   "root;x\r\njqp.old\r\nroot\r\njqp\r\n"},
                      UserListCase{"ALastLineWithoutItsEnd", "jqpx\nroot", "jqp",
                                   "jqpx\nroot\r\njqp\r\n"},
                      UserListCase{"LastLineEnded", "root", "jo", "root\r\njo\r\n"},
                      UserListCase{"EmptyIdAddsOnlyRoot", "jo\r\n", "", "jo\r\nroot\r\n"}),
    platform::testing::CaseName());

// The id becomes a directory below users, so an empty name, one made of dots alone, and any with a
// slash, backslash or colon are refused. Dots are fine beside other characters, as in ".profile".
TEST(MailboxName, RefusesWhatWouldLeaveTheMailDirectory) {
  for (const char* bad : {"", ".", "..", "...", "a\\b", "a/b", "c:x", "..\\..\\windows"})
    EXPECT_FALSE(IsMailboxName(bad)) << bad;
  for (const char* good : {"jsmith", "j.smith", ".profile", "Jo_1"}) EXPECT_TRUE(IsMailboxName(good)) << good;
}

// Codes without a text of their own fall back to the general one.
TEST(ExecError, TextsByCode) {
  EXPECT_EQ(ExecErrorText(0), "Program too large to fit in memory.");
  EXPECT_EQ(ExecErrorText(2), "Program not found.");
  EXPECT_EQ(ExecErrorText(13), "Its a Dos 4.0 program.");
  EXPECT_EQ(ExecErrorText(21), "Program needs Win32s.");
  for (const int code : {1, 4, 7, 9, 17, 18, 22, 31}) EXPECT_EQ(ExecErrorText(code), "Unknown error.");
}

// Runs the mail settings step on the answers in orvmain.ini and reads the result back from
// orvpost.ini. Boxes and start requests pile up in port_ and session_, so a test that loops over
// cases clears those it checks after each Renew.
class MailConfigurationTest : public FinishPrefix {
 protected:
  bool Write(std::string_view id = "jsmith", bool ownStack = true) {
    ValueReader values(port_);
    return WriteMailConfiguration(id, {kEtc, ownStack, values, port_, session_});
  }
  // The default "(none)" tells a key that is not there from one stored empty.
  static std::string Post(std::string_view section, std::string_view key) {
    return platform::GetProfileString(section, key, "(none)", "orvpost.ini");
  }
  FakeFinishPort port_;
  FakeSession session_;
};

TEST_F(MailConfigurationTest, WritesTheSettingsAndBuildsTheTreeInTheEtcDirectory) {
  // Begins with POP_CHECK at 0, so the 1 expected below shows that this setting is overwritten and
  // not merely filled in when absent.
  PutWindowsFile("orvpost.ini", "[jsmith]\r\nPOP_CHECK=0\r\n");
  // Adds to the fixture's orvmain.ini and keeps its other answers, which the table below relies
  // on. DefHost becomes the gate in [_smtp].
  PutWindowsFile("orvmain.ini", Get(Windows() / "orvmain.ini") + "DefHost=relay.example.net\r\n");
  EXPECT_TRUE(Write());
  const std::vector<std::array<const char*, 3>> expected = {
      {"_MAIL", "userid", "jsmith"},          {"_GLOBAL", "hostname", "pc20.example.net"},
      {"_GLOBAL", "TZ", "EST5EDT"},           {"_smtp", "gate", "relay.example.net"},
      {"jsmith", "fullname", "Jo Smith"},     {"jsmith", "pop_host", "mail.example.net"},
      {"jsmith", "pop_userid", "jsmith"},     {"jsmith", "pop_password", "secret1"},
      {"jsmith", "mailaddr", "jo@example.net"}, {"jsmith", "nntp_host", "news.example.net"},
      {"jsmith", "nntp_userid", "jo"},        {"jsmith", "nntp_password", "secret2"},
      {"_ALIASES", "postmaster", "root"},     {"root", "FULLNAME", "Workstation Administrator"},
      {"root", "mailaddr", "root"},           {"jsmith", "POP_CHECK", "1"},
      {"jsmith", "POP_DELETE", "1"},          {"_GLOBAL", "STARTSMTP", "1"},
      {"_GLOBAL", "KILLSMTP", "1"},           {"_NEWS", "CONNECT", "1"},
      {"_SMTP", "DIRECT", "0"},               {"_SMTP", "NAMESERVER", "192.168.7.53"},
  };
  for (const auto& [section, key, value] : expected) EXPECT_EQ(Post(section, key), value) << key;
  // The file holds the POP and news passwords as they were typed, so only its owner may read or
  // write it.
  EXPECT_EQ(Mode(Windows() / "orvpost.ini"), 0600u);
  for (const char* dir : {"users/jsmith", "spool", "cfg"}) EXPECT_TRUE(fs::is_directory(Etc() / dir)) << dir;
  EXPECT_EQ(Get(Etc() / "cfg" / "users.sys"), "root\r\njsmith\r\n");
  // Building the tree changes directory, and the caller must find itself back where it was.
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  EXPECT_TRUE(port_.boxes.empty());
  // Without Win95=1 in orvmain.ini no program is started.
  EXPECT_TRUE(session_.requests.empty());
}

TEST_F(MailConfigurationTest, ASecondRunChangesNothingAndEmptyAnswersEraseNothing) {
  EXPECT_TRUE(Write());
  const Tree first = Snapshot();
  EXPECT_TRUE(Write());
  EXPECT_EQ(Snapshot(), first);
  // Leaves HName as the only answer. The password and name server from the first run must survive,
  // while hostname follows the new answer and shrinks from pc20.example.net to pc20.
  PutWindowsFile("orvmain.ini", "[Config]\r\nHName=pc20\r\n");
  EXPECT_TRUE(Write("jsmith", false));
  EXPECT_EQ(Post("jsmith", "pop_password"), "secret1");
  EXPECT_EQ(Post("_SMTP", "NAMESERVER"), "192.168.7.53");
  EXPECT_EQ(Post("_GLOBAL", "hostname"), "pc20");
}

TEST_F(MailConfigurationTest, AUserIdThatWouldLeaveTheMailDirectoryMakesNothingOutside) {
  for (const char* id : {"..", "..\\..\\windows", "c:x", "a/b"}) {
    SCOPED_TRACE(id);
    Renew();
    port_.boxes.clear();
    // Taken after Renew, so it is the state of this case's own prefix. Only the three fixed
    // folders may be added to it; a folder for the id would show up anywhere on the drives.
    const auto dirs = Directories();
    EXPECT_TRUE(Write(id));
    std::vector<std::string> expected = dirs;
    for (const char* made : {"drive_c/orvalis/etc/cfg", "drive_c/orvalis/etc/spool", "drive_c/orvalis/etc/users"})
      expected.push_back(made);
    // The made folders were appended at the end, and the vectors are compared in order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Directories(), expected);
    // A refused id is left out of the list as well, just as UserListWith adds only root for an
    // empty id.
    EXPECT_EQ(Get(Etc() / "cfg" / "users.sys"), "root\r\n");
    ASSERT_EQ(port_.Texts("warning"), std::vector<std::string>{std::string(kMailUserIdRefusedMessage)});
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{id});
  }
}

// A maildir in [_GLOBAL] takes the place of the ETC directory as the root of the tree. A drive
// that cannot be reached is told by its letter alone, Q:\MAIL giving "q"; otherwise the whole path
// is told. In each case no directory is made, yet the settings are in orvpost.ini and the call
// still returns true.
TEST_F(MailConfigurationTest, AnUnreachableMailDirectoryIsToldAndTheSettingsStayWritten) {
  struct Case {
    const char* maildir;
    const char* message;
    const char* arg;
  };
  for (const Case& c : {Case{"Q:\\MAIL", "Unable to change to your %s drive, this might cause problems with your mail configuration.", "q"},
                        Case{"c:\\nowhere", "Unable to change to your mail directory (%s), this might cause problems with your mail configuration.", "c:\\nowhere"},
                        Case{"mail", "Unable to change to your mail directory (%s), this might cause problems with your mail configuration.", "mail"}}) {
    SCOPED_TRACE(c.maildir);
    Renew();
    port_.boxes.clear();
    PutWindowsFile("orvpost.ini", std::string("[_GLOBAL]\r\nmaildir=") + c.maildir + "\r\n");
    const auto dirs = Directories();
    EXPECT_TRUE(Write());
    EXPECT_EQ(Directories(), dirs);
    EXPECT_EQ(Post("jsmith", "fullname"), "Jo Smith");
    ASSERT_EQ(port_.boxes.size(), 1u);
    EXPECT_EQ(port_.boxes[0].text, c.message);
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{c.arg});
  }
}

TEST_F(MailConfigurationTest, Windows95StartsTheInstallProgram) {
  struct Case {
    const char* name;
    const char* debug;
    const char* temp;  // nullptr: unset
    int result;
    bool ok;
    std::vector<std::string> requests;
    std::vector<std::string> boxes;
  };
  const std::string tempMissing = std::string(kTempMissingFormat);
  // A start result of 33 counts as started and 2 as failed. With tempinst95=1 the program is taken
  // from TEMP: the path is quoted when it has a blank, and a closing slash is not doubled. If TEMP
  // is unset or names no directory, nothing is started and the call returns false.
  for (const Case& c : std::vector<Case>{
           {"Bare", "", nullptr, 33, true, {"start inst95.exe minimized"}, {}},
           {"FromTemp", "tempinst95=1\r\n", "c:\\my temp", 33, true,
            {"start \"c:\\my temp\\inst95.exe\" minimized"}, {}},
           {"TempWithSlash", "tempinst95=1\r\n", "c:/temp/", 33, true, {"start c:/temp/inst95.exe minimized"}, {}},
           {"TempMissing", "tempinst95=1\r\n", "c:\\nowhere", 33, false, {}, {tempMissing}},
           {"TempUnset", "tempinst95=1\r\n", nullptr, 33, false, {}, {tempMissing}},
           {"StartFails", "inst95=1\r\n", nullptr, 2, false, {"start inst95.exe minimized"},
            {"currently in =>%s<=", "Program not found."}},
       }) {
    SCOPED_TRACE(c.name);
    Renew();
    fs::create_directories(DriveC() / "my temp");
    fs::create_directories(DriveC() / "temp");
    port_.boxes.clear();
    session_.requests.clear();
    session_.startResult = c.result;
    // The variable belongs to the whole test process, so a case without TEMP has to unset what the
    // case before it left.
    if (c.temp) {
      ::setenv("TEMP", c.temp, 1);
    } else {
      ::unsetenv("TEMP");
    }
    // The order matters: Win95=1 must come before the [Debug] heading and the case's own lines
    // after it, or they would land in the wrong section.
    PutWindowsFile("orvmain.ini", Get(Windows() / "orvmain.ini") + "Win95=1\r\n[Debug]\r\n" + c.debug);
    EXPECT_EQ(Write(), c.ok);
    EXPECT_EQ(session_.requests, c.requests);
    std::vector<std::string> texts;
    for (const auto& box : port_.boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, c.boxes);
    // The failed start shows two boxes, first the current directory and last the error text, which
    // carries the program's name as its caption.
    if (c.result == 2) {
      EXPECT_EQ(port_.boxes.back().kind, "owned");
      EXPECT_EQ(port_.boxes.back().caption, "inst95.exe");
      EXPECT_EQ(port_.boxes.front().args, std::vector<std::string>{"c:\\"});
    }
  }
}

TEST_F(MailConfigurationTest, SettingsThatCannotBeWrittenAreToldOnceAndTheFileStaysOld) {
  PutWindowsFile("orvpost.ini", "[jsmith]\r\nfullname=Old\r\n");
  const std::string before = Get(Windows() / "orvpost.ini");
  {
    platform::testing::FaultInjector faults;
    faults.Fail(platform::testing::FileCall::kRename, platform::testing::FaultInjector::kEveryCall, EIO);
    Write();
  }
  EXPECT_EQ(Get(Windows() / "orvpost.ini"), before);
  // Only the first warning is checked closely, because the tree is built in the same call under
  // the same fault and may add warnings of its own.
  const auto warnings = port_.Texts("warning");
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings[0], kSettingsNotWrittenMessage);
  EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{"orvpost.ini"});
}

// A directory of the tree that cannot be made is told by its whole path, and
// the rest of the tree and users.sys are still made.
TEST_F(MailConfigurationTest, ADirectoryThatCannotBeMadeIsToldAndTheRestIsMade) {
  // mkdir counts the calls made while the tree is built, so these numbers hold only as long as the
  // folders are made in the order users, spool, cfg, users\jsmith. failed is the DOS path shown to
  // the user; missing is the same folder below Etc().
  struct Case {
    int mkdir;  // which directory fails: users, spool, cfg, users\jsmith
    const char* failed;
    const char* missing;
    std::vector<std::string> made;
    std::vector<std::string> warnings;
    const char* users;  // users.sys, nullptr: not made
  };
  const std::string notMade(kMailFolderNotMadeMessage);
  const std::string directory(kMailDirectoryMessage);
  // When users fails, users\jsmith cannot be made either, but only the parent is told. When cfg
  // fails, users.sys has nowhere to go, which adds a second warning. A failed users\jsmith does
  // not keep the id out of users.sys.
  for (const Case& c : std::vector<Case>{
           {1, "c:\\orvalis\\etc\\users", "users", {"spool", "cfg"}, {notMade}, "root\r\njsmith\r\n"},
           {2, "c:\\orvalis\\etc\\spool", "spool", {"users/jsmith", "cfg"}, {notMade}, "root\r\njsmith\r\n"},
           {3, "c:\\orvalis\\etc\\cfg", "cfg", {"users/jsmith", "spool"}, {notMade, directory}, nullptr},
           {4, "c:\\orvalis\\etc\\users\\jsmith", "users/jsmith", {"users", "spool", "cfg"}, {notMade},
            "root\r\njsmith\r\n"},
       }) {
    SCOPED_TRACE(c.failed);
    Renew();
    port_.boxes.clear();
    {
      platform::testing::FaultInjector faults;
      faults.Fail(platform::testing::FileCall::kMkdir, c.mkdir, EACCES);
      // Called directly and not through Write, so the first mkdir counted is the first of the
      // tree.
      UpdateMailTree(kEtc, "jsmith", port_);
      // Proves that the planned call was reached; with fewer calls the case would test nothing.
      EXPECT_TRUE(faults.Failed());
    }
    // UpdateMailTree does not promise to come back by itself, so the test returns to the root
    // before the next Renew.
    ASSERT_EQ(platform::ChangeDirectory("c:\\"), 0);
    EXPECT_FALSE(fs::exists(Etc() / c.missing));
    for (const std::string& made : c.made) EXPECT_TRUE(fs::is_directory(Etc() / made)) << made;
    EXPECT_EQ(port_.Texts("warning"), c.warnings);
    ASSERT_FALSE(port_.boxes.empty());
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{c.failed});
    if (c.users) {
      EXPECT_EQ(Get(Etc() / "cfg" / "users.sys"), c.users);
    } else {
      EXPECT_FALSE(fs::exists(Etc() / "cfg" / "users.sys"));
    }
  }
}

TEST_F(MailConfigurationTest, UnderEveryFaultUsersSysIsOldOrCompleteAndFailuresAreTold) {
  // The profile writes before the tree are whole-file writes of platform/.
  SweepFaults(
      [this] {
        // The guest line makes damage visible: an emptied or cut file would lose it or end in the
        // middle of a name.
        Put(Etc() / "cfg" / "users.sys", "guest\r\n");
        port_.boxes.clear();
        UpdateMailTree(kEtc, "jsmith", port_);
        // The planned fault may fall on this call too; the next run starts
        // from a fresh prefix either way.
        static_cast<void>(platform::ChangeDirectory("c:\\"));
      },
      [&](const Tree&, const Tree& after, bool failed) {
        const auto it = after.find("drive_c/orvalis/etc/cfg/users.sys");
        ASSERT_NE(it, after.end());
        // Three contents are allowed: the old list, the full one, and one with root but without
        // the id. In all of them guest is kept and every line is whole.
        EXPECT_TRUE(it->second == "guest\r\n" || it->second == "guest\r\nroot\r\njsmith\r\n" ||
                    it->second == "guest\r\nroot\r\n")
            << it->second;
        // A failed write must not leave its temporary file behind.
        for (const auto& [name, bytes] : after) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
        // A box is demanded only when a fault struck and the list is still the old one; a fault
        // that did not stop the update may pass without a message.
        if (failed && it->second == "guest\r\n") {
          EXPECT_FALSE(port_.boxes.empty());
        }
      });
}

}  // namespace
}  // namespace orvsetup
