// The portswap program run as a process over a prefix: its command line, its
// exit status, what it says on standard error, and the file it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_prefix.h"

namespace {

using orv_test::ChildResult;
using portswap_test::kPreamble;
using portswap_test::TempPrefix;

// "@FILE@" stands for the scratch prefix's registry file, "@DIR@" for its directory.
std::string Expand(std::string text, const TempPrefix& prefix) {
  // Replaces @FILE@ throughout, then @DIR@. The search goes on behind the inserted path, so a path
  // holding the token itself cannot make the loop endless. With the scratch folder
  // /tmp/portswap-a1, "@DIR@/missing" becomes "/tmp/portswap-a1/missing".
  for (const std::string& name : {std::string("@FILE@"), std::string("@DIR@")}) {
    const std::string value = name == "@FILE@" ? prefix.RegPath() : prefix.Dir();
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size())) {
      text.replace(at, name.size(), value);
    }
  }
  return text;
}

// Runs the program with WINEPREFIX set from winePrefix, which may hold the tokens Expand knows.
// HOME is the scratch folder too, so a fallback to ~/.wine would end up inside it and not in the
// home of whoever runs the tests.
ChildResult RunPortswap(const TempPrefix& prefix, std::vector<std::string> arguments,
                        const std::string& winePrefix = "@DIR@") {
  arguments.insert(arguments.begin(), PORTSWAP_PROGRAM);
  return orv_test::RunChild(arguments, {"WINEPREFIX=" + Expand(winePrefix, prefix), "HOME=" + prefix.Dir()});
}

// Four backslashes in the source are two in the file, the registry format's way of writing one.
// The blank line at the end closes the section, so that Port() sections can be appended directly.
const std::string kClassKey = "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports] 1700000000\n\"Class\"=\"Ports\"\n\n";

// One subkey of the class key with a Contention value. The handler goes in unescaped, so it must
// hold no quote or backslash.
std::string Port(const std::string& name, const std::string& handler) {
  return "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\" + name + "] 1700000000\n\"Contention\"=\"" +
         handler + "\"\n\n";
}

// The two spellings of *vcd show that letter case is ignored, and the *vpd port shows that other
// handlers stay. This must stand below kClassKey: namespace-scope strings in one file are
// initialised in the order they are written.
const std::string kTwoVcdPorts = kPreamble + kClassKey + Port("0000", "*vcd") + Port("0001", "*VCD") +
                                 Port("0002", "*vpd");

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitStatus;
  std::vector<std::string> outHas;  // texts standard output holds ({} : it is empty)
  std::string err;                  // standard error, exactly
  friend void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }
};

class PortswapCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(PortswapCommandLineTest, OptionsPrintAndOtherArgumentsAreRefusedChangingNothing) {
  const CommandLineCase& c = GetParam();
  TempPrefix prefix;
  // The file holds ports that a normal run would switch, so a run that went on in spite of its
  // arguments would show in the final comparison.
  prefix.WriteReg(kTwoVcdPorts);
  const ChildResult result = RunPortswap(prefix, c.arguments);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  // With no texts listed the loop below checks nothing, so emptiness needs its own check.
  if (c.outHas.empty()) {
    EXPECT_EQ(result.out, "");
  }
  for (const std::string& text : c.outHas) EXPECT_NE(result.out.find(text), std::string::npos) << text;
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(prefix.ReadReg(), kTwoVcdPorts);
}

std::string Refusal(const std::string& argument) {
  return "portswap: unknown argument '" + argument +
         "'; it takes no arguments besides --help and --version (nothing was changed)\n";
}

// "--help now" is refused over "now", so an option first on the line does not excuse what follows
// it, while "--version --help" passes and prints just the version. Refusals exit with 2, apart
// from the 255 of a run that finds nothing to switch.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PortswapCommandLineTest,
    ::testing::Values(
        CommandLineCase{"Help",
                        {"--help"},
                        0,
                        {"Usage: portswap [--help | --version]\n", "\"*vcd\" to \"*vcdx\"", "WINEPREFIX", "HOME",
                         "Exit status:\n  0 ", "\n  255 ", "\n  2 ", "\n  3 ", "wineserver -k"},
                        ""},
        CommandLineCase{"Version", {"--version"}, 0, {"portswap " ORV_VERSION "\n"}, ""},
        CommandLineCase{"FirstOptionDecides", {"--version", "--help"}, 0, {"portswap " ORV_VERSION "\n"}, ""},
        CommandLineCase{"UnknownOption", {"-x"}, 2, {}, Refusal("-x")},
        CommandLineCase{"ShortHelpIsNotAnOption", {"-h"}, 2, {}, Refusal("-h")},
        CommandLineCase{"HelpWithAnOperand", {"--help", "now"}, 2, {}, Refusal("now")},
        CommandLineCase{"EndOfOptions", {"--"}, 2, {}, Refusal("--")},
        CommandLineCase{"EmptyArgument", {""}, 2, {}, Refusal("")}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The cases fill this by position. The last two members have defaults and can be left out, but a
// case that sets readOnly must spell out winePrefix first.
struct RunCase {
  const char* name;
  std::optional<std::string> file;  // system.reg before the run; nullopt: none
  std::string expected;             // the file after the run (when there is one)
  int exitStatus;
  std::string err;                  // standard error, exactly (@FILE@ and @DIR@ expanded)
  std::string winePrefix = "@DIR@";
  bool readOnly = false;
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class PortswapRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PortswapRunTest, SaysOnStandardErrorWhatItDid) {
  const RunCase& c = GetParam();
  TempPrefix prefix;
  // The order matters: once the file is read-only, WriteReg could no longer open it for an
  // ordinary user.
  if (c.file) prefix.WriteReg(*c.file);
  if (c.readOnly) prefix.MakeReadOnly();
  const ChildResult result = RunPortswap(prefix, {}, c.winePrefix);
  EXPECT_EQ(result.exitStatus, c.exitStatus);
  EXPECT_EQ(result.out, "");
  // The scratch path is new for each test, so the expected text can be expanded only here and not
  // in the case table.
  EXPECT_EQ(result.err, Expand(c.err, prefix));
  // Without a file before the run there must be none after it: nullopt on both sides also shows
  // that the program created nothing.
  EXPECT_EQ(prefix.ReadReg(), c.file ? std::optional<std::string>(c.expected) : std::nullopt);
}

// Builds the expected file by plain text replacement, apart from the program's own parsing. The 6
// is the length of "*vcd" with its two quotes. Searching again from the same place still ends,
// because in "*vcdx" an x stands before the closing quote and the pattern no longer matches.
std::string Switched(std::string text) {
  for (std::size_t at = text.find("\"*vcd\""); at != std::string::npos; at = text.find("\"*vcd\"", at)) {
    text.replace(at, 6, "\"*vcdx\"");
  }
  for (std::size_t at = text.find("\"*VCD\""); at != std::string::npos; at = text.find("\"*VCD\"", at)) {
    text.replace(at, 6, "\"*vcdx\"");
  }
  return text;
}

// The "*vcdx" port is one already switched: it begins with *vcd but must not count as a match.
const std::string kNoVcd = kPreamble + kClassKey + Port("0000", "*vcdx") + Port("0001", "*serial");
const std::string kNoPorts = kPreamble + kClassKey;
// The explicit std::string is needed because two character arrays cannot be joined with +.
const std::string kNoClassKey = std::string(kPreamble) + "[System\\\\CurrentControlSet\\\\Services] 1700000000\n";
const std::string kNotRegistry = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\System]\n";
// Messages name the key with its root and single backslashes, while the file leaves the root out
// and doubles them.
const std::string kClassName = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Ports";

// Only the first case switches anything and exits with 0. In the others the status is 255 and the
// message alone tells the reasons apart, which is why standard error is compared exactly.
INSTANTIATE_TEST_SUITE_P(
    Runs, PortswapRunTest,
    ::testing::Values(
        RunCase{"TwoPortsSwitched", kTwoVcdPorts, Switched(kTwoVcdPorts), 0,
                "portswap: switched port 0000: Contention \"*vcd\" -> \"*vcdx\"\n"
                "portswap: switched port 0001: Contention \"*VCD\" -> \"*vcdx\"\n"
                "portswap: wrote @FILE@\n"},
        RunCase{"NoVcdPort", kNoVcd, kNoVcd, 255,
                "portswap: nothing switched: no port's Contention is \"*vcd\" in @FILE@\n"},
        RunCase{"NoPorts", kNoPorts, kNoPorts, 255, "portswap: nothing switched: no port under " + kClassName + " in @FILE@\n"},
        RunCase{"NoClassKey", kNoClassKey, kNoClassKey, 255,
                "portswap: nothing switched: no key " + kClassName + " in @FILE@\n"},
        RunCase{"NotWritable", kTwoVcdPorts, kTwoVcdPorts, 255, "portswap: nothing switched: @FILE@ is not writable\n",
                "@DIR@", true},
        RunCase{"NotARegistryFile", kNotRegistry, kNotRegistry, 255,
                "portswap: nothing switched: @FILE@ is not a Wine registry file\n"},
        RunCase{"NoRegistryFile", std::nullopt, "", 255, "portswap: nothing switched: no registry file @FILE@\n"},
        RunCase{"NoPrefixDirectory", std::nullopt, "", 255,
                "portswap: nothing switched: no Wine prefix at @DIR@/missing\n", "@DIR@/missing"},
        RunCase{"RelativePrefix", kTwoVcdPorts, kTwoVcdPorts, 255,
                "portswap: nothing switched: no Wine prefix (WINEPREFIX must be an absolute path; when it is unset, "
                "HOME must be set for ~/.wine)\n",
                "relative/prefix"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Whether a Wine server runs for the prefix cannot be told (the file naming
// its server folder cannot be read): counted as running, nothing is touched.
// A running server itself is the Wine test's.
TEST(PortswapServerTest, AnUnreadableServerStateStopsTheRunChangingNothing) {
  TempPrefix prefix;
  prefix.WriteReg(kTwoVcdPorts);
  // A directory where the program expects a file fails on reading with "Is a directory". This
  // holds for root as well, which taking away read permission would not.
  std::filesystem::create_directory(prefix.Dir() + "/wineserver");
  const ChildResult result = RunPortswap(prefix, {});
  // Status 3 sets a possibly running server apart from 255, where there was nothing to switch or
  // no usable file.
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, Expand("portswap: nothing switched: cannot tell whether a Wine server is running for the "
                               "prefix @DIR@ (@DIR@/wineserver: Is a directory), and a running one writes its own "
                               "copy of the registry over system.reg when it ends; end the prefix's programs (or run "
                               "WINEPREFIX=@DIR@ wineserver -k) and run portswap again, or run the Windows build's "
                               "portswap.exe inside that Wine session, which changes the live registry\n",
                               prefix));
  EXPECT_EQ(prefix.ReadReg(), kTwoVcdPorts);
}

}  // namespace
