// The IP Address page inside the real console under the script host: the
// page left when the interface line is missing, the words a load keeps, the
// state kept between loads, and the restart question.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "stackconf/pages/ip_address_page.h"
#include "stackconf/shell/console.h"
#include "ui/embedded_files.h"
#include "ui/host_factory.h"

namespace stackconf {
namespace {

namespace fs = std::filesystem;

// A page that only lets the test look at the dialog, or change files, each
// time it becomes current; then it puts its own heading up.
class ProbePage final : public CategoryPageHandler {
 public:
  std::function<void(ui::Dialog&)> onInit;
  int inits = 0;
  void Init(ui::Dialog& dialog) override {
    ++inits;
    if (onInit) onInit(dialog);
    dialog.SetText(1004, "Probe Heading");
  }
  void Load(ui::Dialog&) override {}
  void Save(ui::Dialog&) override {}
};

// What the IP page's controls held when the probe page was entered.
struct Fields {
  std::string address, netmask, router, heading;
};

class IpAddressPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orv-ippage-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    for (const char* dir : {"drive_c/windows", "drive_c/etc", "dosdevices", "home", "run"})
      fs::create_directories(root_ / dir);
    fs::create_directory_symlink(root_ / "drive_c", root_ / "dosdevices" / "c:");
    oldDirectory_ = fs::current_path();
    fs::current_path(root_ / "drive_c");
    setenv("WINEPREFIX", root_.c_str(), 1);
    setenv("HOME", (root_ / "home").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    setenv("windir", "c:\\windows", 1);
    setenv("ETC", "c:\\etc", 1);
    platform::ResetDriveState();
  }
  void TearDown() override {
    fs::current_path(oldDirectory_);
    unsetenv("ETC");
    platform::ResetDriveState();
    fs::remove_all(root_);
  }

  void WriteSystemIni(const std::string& bytes) {
    std::ofstream(root_ / "drive_c/windows/system.ini", std::ios::binary) << bytes;
  }
  std::string ReadSystemIni() {
    std::ifstream in(root_ / "drive_c/windows/system.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Runs the console with the IP page listed (the interface check passes)
  // and the probe on pages 1 and 2; returns the exit status.
  int Run(const std::string& script) {
    std::optional<std::string_view> rc = ui::EmbeddedFile("stackconf.rc");
    EXPECT_TRUE(rc.has_value());
    ui::ParseError error;
    std::optional<ui::ResourceScript> resources =
        ui::ParseResourceScript(rc.value_or(""), "stackconf.rc", &error);
    EXPECT_TRUE(resources.has_value()) << error.ToString();
    transcript_.str("");
    std::unique_ptr<ui::Host> host = ui::MakeScriptHost(*resources, script, transcript_);
    Console console(*host);
    IpAddressPage page(console);
    console.SetPageHandlers({&probe_, &probe_, nullptr, &page});
    console.SetInterfaceCheck([] { return true; });
    try {
      return console.Run();
    } catch (const ui::ProgramExit& exit) {
      return exit.status;
    }
  }

  // Records the IP page's controls each time the probe is entered.
  void RecordFields() {
    probe_.onInit = [this](ui::Dialog& dialog) {
      seen_.push_back({dialog.GetText(1301), dialog.GetText(1303), dialog.GetText(1305),
                       dialog.GetText(1004)});
    };
  }

  fs::path root_, oldDirectory_;
  std::ostringstream transcript_;
  ProbePage probe_;
  std::vector<Fields> seen_;
};

constexpr const char* kBootpText =
    "Your IP address is assigned by a bootp server and cannot be modified here.";
constexpr const char* kElsewhereText =
    "Your IP address is assigned elsewhere.\\n This page relies on the VIPCFGX section of your "
    "SYSTEM.INI";

struct MissingCase {
  const char* name;
  const char* systemIni;
  const char* message;  // as the transcript quotes it
};

class MissingInterfaceLineTest : public IpAddressPageTest,
                                 public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingInterfaceLineTest, ShowsWhyAndGoesToTheFirstPage) {
  const MissingCase& c = GetParam();
  WriteSystemIni(c.systemIni);
  const std::string before = ReadSystemIni();
  // The probe is page 1; the selection goes back there at once.
  EXPECT_EQ(Run("select 1003 3\nanswer ok\nclick 2\n"), 1);
  std::string expectedBox = std::string("box owner=ORVALIS caption=\"Orvalis\" icon=none buttons=ok "
                                        "default=1 text=\"") + c.message + "\" -> ok";
  EXPECT_NE(transcript_.str().find(expectedBox), std::string::npos) << transcript_.str();
  EXPECT_EQ(probe_.inits, 2);  // start-up, then the switch back
  EXPECT_EQ(ReadSystemIni(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingInterfaceLineTest,
    ::testing::Values(
        MissingCase{"NoKeyWithBootp", "[VIPCFGX]\r\nBOOTPC=1\r\n", kBootpText},
        MissingCase{"NoKeyNoBootp", "[VIPCFGX]\r\nroute=add default 10.0.0.1 3\r\n", kElsewhereText},
        MissingCase{"NoSection", "[boot]\r\nshell=progman.exe\r\n", kElsewhereText},
        MissingCase{"ShortValue", "[VIPCFGX]\r\nifconfig1=lo0\r\nBOOTPC=yes\r\n", kBootpText}),
    [](const ::testing::TestParamInfo<MissingCase>& p) { return std::string(p.param.name); });

TEST_F(IpAddressPageTest, LineRemovedWhileRunningLeavesThePageWithTheOtherHeading) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2 netmask 255.0.0.0\r\n");
  RecordFields();
  probe_.onInit = [this](ui::Dialog& dialog) {
    seen_.push_back({dialog.GetText(1301), dialog.GetText(1303), dialog.GetText(1305),
                     dialog.GetText(1004)});
    // Entering the probe the second time (page 2) removes the line.
    if (probe_.inits == 2) WriteSystemIni("[VIPCFGX]\r\nBOOTPC=1\r\n");
  };
  EXPECT_EQ(
      Run("select 1003 3\nselect 1003 1\nselect 1003 3\nanswer ok\nselect 1003 1\nclick 2\n"), 1);
  ASSERT_EQ(seen_.size(), 4u);
  EXPECT_EQ(seen_[1].address, "10.0.0.2");
  EXPECT_EQ(seen_[1].heading, "IP Address Configuration");
  // Back on the first page after the message, the IP page did not put its
  // heading over that page's.
  EXPECT_EQ(seen_[3].heading, "Probe Heading");
  EXPECT_NE(transcript_.str().find(kBootpText), std::string::npos);
}

TEST_F(IpAddressPageTest, MissingWordsKeepFieldsAndMetricIsKeptBetweenLoads) {
  WriteSystemIni(
      "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2 netmask 255.0.0.0\r\nroute=add default 10.0.0.1 5\r\n");
  RecordFields();
  probe_.onInit = [this](ui::Dialog& dialog) {
    seen_.push_back({dialog.GetText(1301), dialog.GetText(1303), dialog.GetText(1305),
                     dialog.GetText(1004)});
    // Then: only the interface name, and a route line without a metric.
    if (probe_.inits == 2)
      WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo0x\r\nroute=add default 10.0.0.9\r\n");
  };
  EXPECT_EQ(Run("select 1003 3\nselect 1003 1\nselect 1003 3\nclick 1001\nanswer no\n"
                "select 1003 1\nclick 2\n"),
            1);
  ASSERT_EQ(seen_.size(), 3u);
  // The second load found no address and no netmask: the fields kept theirs.
  EXPECT_EQ(seen_[2].address, "10.0.0.2");
  EXPECT_EQ(seen_[2].netmask, "255.0.0.0");
  EXPECT_EQ(seen_[2].router, "10.0.0.9");
  // The interface name of the last load and the metric of the one before.
  EXPECT_EQ(ReadSystemIni(),
            "[VIPCFGX]\r\nifconfig1=lo0x 10.0.0.2 netmask 255.0.0.0\r\n"
            "route=add default 10.0.0.9 5\r\n");
}

TEST_F(IpAddressPageTest, EmptyRouterLeavesTheRouteLine) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n");
  RecordFields();
  EXPECT_EQ(Run("select 1003 3\nset 1305 \"\"\nclick 1001\nanswer no\nselect 1003 1\nclick 2\n"), 1);
  EXPECT_EQ(ReadSystemIni(),
            "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n");
  EXPECT_EQ(seen_.back().heading, "IP Address Configuration");
}

TEST_F(IpAddressPageTest, LoadWithoutRouteEmptiesTheRouter) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\n");
  RecordFields();
  // No route key: the router field is emptied even when it held text.
  EXPECT_EQ(Run("select 1003 3\nset 1305 9.9.9.9\nclick 1000\nselect 1003 1\nclick 2\n"), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].router, "");
  EXPECT_EQ(seen_[1].address, "10.0.0.2");
}

TEST_F(IpAddressPageTest, OkRunsTheSaveAndTheRestartQuestion) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\n");
  EXPECT_EQ(Run("select 1003 3\nset 1301 10.0.0.3\nclick 1\nanswer no\n"), 1);
  EXPECT_EQ(ReadSystemIni(), "[VIPCFGX]\r\nifconfig1=lo 10.0.0.3\r\n");
  EXPECT_NE(transcript_.str().find("buttons=yesno"), std::string::npos);
}

}  // namespace
}  // namespace stackconf
