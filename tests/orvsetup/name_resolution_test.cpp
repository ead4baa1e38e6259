// The PC's host line and the new resolv.con: the names derived from the
// answers, what a rerun adds, unreachable ETC directories, and files that
// are old or new under every fault.
#include "orvsetup/writers/name_resolution.h"

#include <gtest/gtest.h>

#include "orvsetup/writers/writer_steps.h"
#include "platform/dos_paths.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FinishPrefix;
using testing::Tree;

// One row of the derivation table: hostName and domain go in, full and shortName are what must
// come out, and name labels the case.
struct NamesCase {
  const char* name;
  const char* hostName;
  const char* domain;
  const char* full;
  const char* shortName;
};

class HostNamesTable : public ::testing::TestWithParam<NamesCase> {};

// Only the derivation runs here, with no prefix and no port, so a failure points at the name rules
// and not at the writing of hosts.
TEST_P(HostNamesTable, Derives) {
  const HostNames names = DeriveHostNames(GetParam().hostName, GetParam().domain);
  EXPECT_EQ(names.full, GetParam().full);
  EXPECT_EQ(names.shortName, GetParam().shortName);
}

// A host name that already ends in the domain does not get it twice; otherwise a dot and the
// domain are appended, so pc20 with example.net gives pc20.example.net. An empty domain adds
// nothing, not even the dot, and an empty host name leaves a full name that begins with a dot. In
// each row the short name is the part of the full name before its first dot.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostNamesTable,
    ::testing::Values(NamesCase{"EndsWithDomain", "pc20.example.net", "example.net",
                                "pc20.example.net", "pc20"},
                      NamesCase{"WithoutDomain", "pc20", "example.net", "pc20.example.net", "pc20"},
                      NamesCase{"EmptyDomain", "pc20.lan", "", "pc20.lan", "pc20"},
                      NamesCase{"EmptyHostName", "", "example.net", ".example.net", ""},
                      NamesCase{"DomainInOtherCase", "pc20", "PC", "pc20.PC", "pc20"}),
    platform::testing::CaseName());

class NameResolutionTest : public FinishPrefix {
 protected:
  // Takes finished names, so the hosts tests depend neither on the answers file nor on
  // DeriveHostNames.
  void Append(std::string_view etc = kEtc) {
    AppendHostsLine(etc, "127.0.0.1", "pc20.example.net", "pc20", port_);
  }
  // Makes a new reader for each call, because one test rewrites orvmain.ini between two runs and
  // expects the second to see it.
  bool Resolver(std::string_view etc = kEtc) {
    ValueReader values(port_);
    return WriteResolverFile(etc, values, port_);
  }
  FakeFinishPort port_;
};

// The writer does not look for a line that is already there: two runs with the same names leave
// two equal lines.
TEST_F(NameResolutionTest, EachRunAddsOneHostLine) {
  Append();
  Append();
  EXPECT_EQ(Get(Etc() / "hosts"),
            "127.0.0.1 localhost loopback\r\n127.0.0.1\tpc20.example.net\tpc20\r\n"
            "127.0.0.1\tpc20.example.net\tpc20\r\n");
  // The current directory belongs to the whole process, so a writer that moves to the etc
  // directory has to come back.
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  EXPECT_TRUE(port_.boxes.empty());
}

TEST_F(NameResolutionTest, ResolverFileIsReplacedAndTheFirstVersionKept) {
  // Read before the first run, which replaces this text; resolv.old is compared with it after both
  // runs.
  const std::string first = Get(Etc() / "resolv.con");
  EXPECT_TRUE(Resolver());
  EXPECT_EQ(Get(Etc() / "resolv.con"), "domain example.net\r\nnameserver 192.168.7.53\r\n");
  EXPECT_EQ(Get(Etc() / "resolv.old"), first);
  // Without the keys both values read as empty, yet both lines are still written. The second run
  // must not copy the first run's output over resolv.old, or the text from before setup would be
  // lost.
  PutWindowsFile("orvmain.ini", "[Config]\r\n");
  EXPECT_TRUE(Resolver());
  EXPECT_EQ(Get(Etc() / "resolv.con"), "domain \r\nnameserver \r\n");
  EXPECT_EQ(Get(Etc() / "resolv.old"), first);
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  EXPECT_TRUE(port_.boxes.empty());
}

TEST_F(NameResolutionTest, AnUnreachableEtcDirectoryIsToldAndNothingChanges) {
  struct Case {
    const char* etc;
    const char* hostsMessage;
    const char* resolverText;
  };
  // The first two paths fail at the drive step, one with a drive that cannot be reached and one
  // with no drive letter; the third reaches the drive and fails at the directory.
  for (const Case& c : {Case{"q:\\etc", "Unable to change to etc drive (%s)", "Unable to change current drive"},
                        Case{"orvalis\\etc", "Unable to change to etc drive (%s)",
                             "Unable to change current drive"},
                        Case{"c:\\nowhere", "Unable to change to etc directory (%s)",
                             "Unable to change current directory"}}) {
    SCOPED_TRACE(c.etc);
    port_.boxes.clear();
    const Tree before = Snapshot();
    Append(c.etc);
    EXPECT_FALSE(Resolver(c.etc));
    EXPECT_EQ(Snapshot(), before);
    // One box from each writer, in call order. The hosts writer passes the path as the argument of
    // its %s, while the resolver writer shows it as the caption.
    ASSERT_EQ(port_.boxes.size(), 2u);
    EXPECT_EQ(port_.boxes[0].text, c.hostsMessage);
    EXPECT_EQ(port_.boxes[0].args, std::vector<std::string>{c.etc});
    EXPECT_EQ(port_.boxes[1].kind, "message");
    EXPECT_EQ(port_.boxes[1].caption, c.etc);
    EXPECT_EQ(port_.boxes[1].text, c.resolverText);
    EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  }
}

TEST_F(NameResolutionTest, UnderEveryFaultHostsIsOldOrHasTheLineAndAFailureIsTold) {
  const std::string line = "127.0.0.1\tpc20.example.net\tpc20\r\n";
  // The boxes are cleared inside the run because the sweep repeats it on one port; a box from an
  // earlier run would otherwise satisfy the check for a message.
  SweepFaults([this] { port_.boxes.clear(); Append(); },
              [&](const Tree& before, const Tree& after, bool failed) {
                EXPECT_EQ(after.size(), before.size());  // no temporary file left
                const std::string& old = before.at("drive_c/orvalis/etc/hosts");
                const std::string& now = after.at("drive_c/orvalis/etc/hosts");
                EXPECT_TRUE(now == old || now == old + line);
                // A fault may also strike once the line is in place, so a message is demanded only
                // when hosts stayed as it was.
                if (failed && now == old) {
                  EXPECT_FALSE(port_.boxes.empty());
                }
              });
}

// A write of resolv.con that fails, and then a step of putting things back
// fails too (the removal of the resolv.old just made): what is left is
// either as it was, or the message says resolv.con or resolv.old may not be.
TEST_F(NameResolutionTest, AFailedRollbackOfResolvConIsTold) {
  using platform::testing::FaultRun;
  using platform::testing::FileCall;
  Tree before;
  platform::testing::FaultSweep sweep;
  // Each run gets a renewed prefix, no boxes and its own snapshot, so the check compares with the
  // state just before that run.
  sweep.prepare = [&] {
    Renew();
    port_.boxes.clear();
    before = Snapshot();
  };
  sweep.run = [&] { return Resolver(); };
  int told = 0;
  sweep.check = [&](const FaultRun& run) {
    ASSERT_FALSE(run.ok);
    // The second fault may also keep the starting directory from being made
    // current again, which its own warning tells after the file's message.
    ASSERT_GE(port_.boxes.size(), 1u);
    ASSERT_LE(port_.boxes.size(), 2u);
    if (port_.boxes.size() == 2) {
      EXPECT_EQ(port_.boxes[1].text, kChangeBackMessage);
    }
    // The whole tree is compared, so a leftover resolv.old counts as a change just as a different
    // resolv.con does.
    if (Snapshot() != before) {
      EXPECT_EQ(port_.boxes[0].text, kResolverMayBeChangedText);
      ++told;
    } else {
      EXPECT_EQ(port_.boxes[0].text, kResolverOpenText);
    }
  };
  std::vector<platform::testing::Fault> firsts;
  // Each write of a run fails once with a full disk; each of those first faults is then combined
  // with a second one.
  for (const auto& fault : platform::testing::EachCallOf(sweep, FileCall::kWrite, ENOSPC)) firsts.push_back(fault);
  platform::testing::SweepSecondFaults(sweep, firsts);
  // Without this the test would also pass if no pair of faults ever left a change behind.
  EXPECT_GT(told, 0);
}

TEST_F(NameResolutionTest, UnderEveryFaultResolvConIsNeverMissingOrHalf) {
  const std::string written = "domain example.net\r\nnameserver 192.168.7.53\r\n";
  SweepFaults([this] { port_.boxes.clear(); Resolver(); },
              [&](const Tree& before, const Tree& after, bool failed) {
                const std::string& old = before.at("drive_c/orvalis/etc/resolv.con");
                // Must come before the lookup below, since at() throws on a missing key.
                ASSERT_EQ(after.count("drive_c/orvalis/etc/resolv.con"), 1u);
                const std::string& now = after.at("drive_c/orvalis/etc/resolv.con");
                // A failed answer read gives an empty value, the file still whole.
                EXPECT_TRUE(now == old || now == written || now == "domain \r\nnameserver 192.168.7.53\r\n" ||
                            now == "domain example.net\r\nnameserver \r\n" ||
                            now == "domain \r\nnameserver \r\n")
                    << now;
                if (now != old) {
                  EXPECT_EQ(after.at("drive_c/orvalis/etc/resolv.old"), old);
                } else {
                  EXPECT_EQ(after.count("drive_c/orvalis/etc/resolv.old"), 0u);
                  if (failed) {
                    EXPECT_FALSE(port_.boxes.empty());
                  }
                }
                // The one file that may be added is resolv.old, so a temporary file left beside it
                // would show here.
                EXPECT_LE(after.size(), before.size() + 1);
              });
}

}  // namespace
}  // namespace orvsetup
