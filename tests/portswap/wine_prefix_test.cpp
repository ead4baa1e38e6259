// portswap on a prefix that the installed Wine makes, read back by Wine.
//
// One prefix serves the whole binary (making one takes tens of seconds). A
// server is kept alive for it (wineserver -p) from the start: portswap must
// refuse both before wineboot has written any registry and once the ports
// are in system.reg, changing no byte. Then the server is ended, portswap
// runs twice, and only then is Wine asked to read the result. The scratch
// folder in the build folder holds the prefix and HOME, a second one Wine's
// TMPDIR (its server socket); both go when the binary ends, after the server
// of that prefix is killed.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using orv_test::ChildResult;
using orv_test::OnPath;
using orv_test::RunChild;

constexpr int kWineTimeoutSeconds = 180;
const std::string kPortsKey = "HKLM\\System\\CurrentControlSet\\Services\\Class\\Ports";

// The ports added, and what each Contention value must be after the run.
struct PortSetup {
  std::string name;
  std::string contention;
  std::string expected;
};
const std::vector<PortSetup> kPorts = {
    {"0000", "*vcd", "*vcdx"},
    {"0001", "*VCD", "*vcdx"},
    {"0002", "*vpd", "*vpd"},
};

std::optional<std::string> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Describe(const ChildResult& result) {
  return "exit " + std::to_string(result.exitStatus) + "\nstdout:\n" + result.out + "\nstderr:\n" + result.err;
}

// The registry file with the Contention data of the named ports replaced,
// found by plain text search (not by the parser under test).
std::optional<std::string> WithHandlersSwitched(std::string bytes) {
  for (const PortSetup& port : kPorts) {
    if (port.contention == port.expected) continue;
    const std::size_t header = bytes.find("\\\\Class\\\\Ports\\\\" + port.name + "]");
    if (header == std::string::npos) return std::nullopt;
    const std::string line = "\"Contention\"=\"" + port.contention + "\"";
    const std::size_t value = bytes.find(line, header);
    if (value == std::string::npos || bytes.find('[', header + 1) < value) return std::nullopt;
    bytes.replace(value, line.size(), "\"Contention\"=\"" + port.expected + "\"");
  }
  return bytes;
}

// Where two long texts first differ, with a little of each around it.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  const std::size_t from = at < 80 ? 0 : at - 80;
  return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size()) +
         ", first difference at byte " + std::to_string(at) + "\nexpected: ..." + expected.substr(from, 160) +
         "\nactual:   ..." + actual.substr(from, 160);
}

// Contention per port key name, from `reg query /s` output.
std::map<std::string, std::string> ParseContention(const std::string& output) {
  std::map<std::string, std::string> values;
  std::istringstream lines(output);
  std::string port;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("HKEY_", 0) == 0) {
      port = line.substr(line.rfind('\\') + 1);
      continue;
    }
    std::istringstream words(line);
    std::string name, type, data;
    if (words >> name >> type >> data && name == "Contention") values[port] = data;
  }
  return values;
}

class WinePrefixTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!OnPath("wine") || !OnPath("wineserver")) {
      skipReason_ = "Wine is not installed (wine and wineserver not on PATH); install wine64 and wine to run this test";
      return;
    }
    // The prefix in the build folder; Wine's TMPDIR in the system's, where
    // the server socket's path stays short enough for a socket name.
    fs::create_directories(PORTSWAP_WINE_SCRATCH);
    std::string pattern = (fs::path(PORTSWAP_WINE_SCRATCH) / "wine-prefix-XXXXXX").string();
    std::string tmpPattern = (fs::temp_directory_path() / "portswap-wine-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || mkdtemp(tmpPattern.data()) == nullptr) {
      setupError_ = "cannot make a scratch folder";
      return;
    }
    root_ = pattern;
    tmp_ = tmpPattern;
    fs::create_directories(root_ / "home");

    fs::create_directories(root_ / "prefix");

    // A server for the prefix before it holds any file of Wine's.
    if (!Wine({"wineserver", "-p"})) return;
    emptyPrefixRun_ = Portswap();
    emptyPrefixLeftRegistry_ = fs::exists(RegistryFile());

    if (!Wine({"wine", "wineboot", "-i"})) {
      // Wine's first start in a new prefix now and then fails on a loaded
      // machine ("could not load kernel32.dll"): once more from an empty one.
      EndServer();
      fs::remove_all(root_ / "prefix");
      fs::create_directories(root_ / "prefix");
      setupError_.clear();
      if (!Wine({"wineserver", "-p"}) || !Wine({"wine", "wineboot", "-i"})) return;
    }
    if (!Wine({"wine", "reg", "add", kPortsKey, "/v", "Class", "/d", "Ports", "/f"})) return;
    for (const PortSetup& port : kPorts) {
      const std::string key = kPortsKey + "\\" + port.name;
      if (!Wine({"wine", "reg", "add", key, "/v", "Contention", "/d", port.contention, "/f"})) return;
      if (!Wine({"wine", "reg", "add", key, "/v", "PortName", "/d", "COM" + port.name, "/f"})) return;
    }
    // Ended, the server writes the registry out; then one is kept alive again.
    if (!EndServer() || !Wine({"wineserver", "-p"})) return;
    const auto before = ReadBytes(RegistryFile());
    if (!before) {
      setupError_ = "Wine left no system.reg";
      return;
    }
    beforeRunning_ = *before;
    runningRun_ = Portswap();
    // Without Wine's TMPDIR the socket is elsewhere; the server is found all the same.
    runningWithoutTmpdirRun_ = Portswap(false);
    afterRunning_ = ReadBytes(RegistryFile()).value_or("");

    if (!EndServer()) return;
    const auto ended = ReadBytes(RegistryFile());
    if (!ended) {
      setupError_ = "system.reg went when the server ended";
      return;
    }
    before_ = *ended;
    firstRun_ = Portswap();
    afterFirst_ = ReadBytes(RegistryFile()).value_or("");
    secondRun_ = Portswap();
    afterSecond_ = ReadBytes(RegistryFile()).value_or("");
  }

  static void TearDownTestSuite() {
    if (root_.empty()) return;
    // Killed, then waited for, so it writes nothing into the folder once it is gone.
    RunChild({"wineserver", "-k"}, WineEnvironment(), kWineTimeoutSeconds);
    RunChild({"wineserver", "-w"}, WineEnvironment(), kWineTimeoutSeconds);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    fs::remove_all(tmp_, ignored);
    root_.clear();
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_EQ(setupError_, "");
  }

  static fs::path RegistryFile() { return root_ / "prefix" / "system.reg"; }

  // Quiet and without a display; nothing outside the scratch folder.
  static std::vector<std::string> WineEnvironment() {
    const char* path = std::getenv("PATH");
    return {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
            "HOME=" + (root_ / "home").string(),
            "TMPDIR=" + tmp_.string(),
            "WINEPREFIX=" + (root_ / "prefix").string(),
            "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d",
            "LANG=C.UTF-8"};
  }

  // Runs a Wine command; false, with the reason kept, when it fails. Its
  // output goes to a file: the programs a persistent server keeps (and the
  // server itself) would hold a pipe open.
  static bool Wine(const std::vector<std::string>& command) {
    std::vector<std::string> shell = {"sh", "-c", "\"$@\" >\"$ORV_WINE_LOG\" 2>&1", "sh"};
    shell.insert(shell.end(), command.begin(), command.end());
    std::vector<std::string> environment = WineEnvironment();
    const fs::path log = root_ / "wine.log";
    environment.push_back("ORV_WINE_LOG=" + log.string());
    ChildResult result = RunChild(shell, environment, kWineTimeoutSeconds);
    if (result.exitStatus == 0) return true;
    result.out = ReadBytes(log).value_or("");
    setupError_ = command[0] + " " + command[1] + " failed: " + Describe(result);
    return false;
  }

  static bool EndServer() { return Wine({"wineserver", "-k"}) && Wine({"wineserver", "-w"}); }

  static ChildResult Portswap(bool withWineTmpdir = true) {
    std::vector<std::string> environment = {"WINEPREFIX=" + (root_ / "prefix").string(),
                                            "HOME=" + (root_ / "home").string()};
    if (withWineTmpdir) environment.push_back("TMPDIR=" + tmp_.string());
    return RunChild({PORTSWAP_PROGRAM}, environment);
  }

  static std::string RefusalWhileRunning() {
    const std::string prefix = (root_ / "prefix").string();
    return "portswap: nothing switched: a Wine server is running for the prefix " + prefix +
           ", and a running one writes its own copy of the registry over system.reg when it ends; "
           "end the prefix's programs (or run WINEPREFIX=" + prefix +
           " wineserver -k) and run portswap again, or run the Windows build's portswap.exe inside that "
           "Wine session, which changes the live registry\n";
  }

  static inline std::string skipReason_;
  static inline std::string setupError_;
  static inline fs::path root_;
  static inline fs::path tmp_;
  static inline ChildResult emptyPrefixRun_;
  static inline bool emptyPrefixLeftRegistry_ = false;
  static inline ChildResult runningRun_;
  static inline ChildResult runningWithoutTmpdirRun_;
  static inline std::string beforeRunning_;
  static inline std::string afterRunning_;
  static inline std::string before_;
  static inline ChildResult firstRun_;
  static inline std::string afterFirst_;
  static inline ChildResult secondRun_;
  static inline std::string afterSecond_;
};

TEST_F(WinePrefixTest, RefusesWhileAServerRunsForThePrefix) {
  for (const ChildResult* run : {&emptyPrefixRun_, &runningRun_, &runningWithoutTmpdirRun_}) {
    EXPECT_EQ(run->exitStatus, 3) << Describe(*run);
    EXPECT_EQ(run->out, "");
    EXPECT_EQ(run->err, RefusalWhileRunning());
  }
  EXPECT_FALSE(emptyPrefixLeftRegistry_);
}

TEST_F(WinePrefixTest, ARefusedRunChangesNoByte) {
  EXPECT_TRUE(afterRunning_ == beforeRunning_) << FirstDifference(beforeRunning_, afterRunning_);
}

TEST_F(WinePrefixTest, SwitchesTheVcdPortsAndSaysSo) {
  EXPECT_EQ(firstRun_.exitStatus, 0) << Describe(firstRun_);
  EXPECT_EQ(firstRun_.out, "");
  EXPECT_EQ(firstRun_.err, "portswap: switched port 0000: Contention \"*vcd\" -> \"*vcdx\"\n"
                           "portswap: switched port 0001: Contention \"*VCD\" -> \"*vcdx\"\n"
                           "portswap: wrote " + RegistryFile().string() + "\n");
}

TEST_F(WinePrefixTest, EveryOtherByteOfTheRegistryStays) {
  const std::optional<std::string> expected = WithHandlersSwitched(before_);
  ASSERT_TRUE(expected) << "the ports Wine wrote were not found in system.reg";
  EXPECT_TRUE(afterFirst_ == *expected) << FirstDifference(*expected, afterFirst_);
}

TEST_F(WinePrefixTest, ASecondRunSwitchesNothing) {
  EXPECT_EQ(secondRun_.exitStatus, 255) << Describe(secondRun_);
  EXPECT_EQ(secondRun_.err, "portswap: nothing switched: no port's Contention is \"*vcd\" in " +
                                RegistryFile().string() + "\n");
  EXPECT_TRUE(afterSecond_ == afterFirst_) << FirstDifference(afterFirst_, afterSecond_);
}

TEST_F(WinePrefixTest, WineReadsTheSwitchedValuesBack) {
  const ChildResult query = RunChild({"wine", "reg", "query", kPortsKey, "/s"}, WineEnvironment(), kWineTimeoutSeconds);
  ASSERT_EQ(query.exitStatus, 0) << Describe(query);
  std::map<std::string, std::string> expected;
  for (const PortSetup& port : kPorts) expected[port.name] = port.expected;
  EXPECT_EQ(ParseContention(query.out), expected) << query.out;
}

}  // namespace
