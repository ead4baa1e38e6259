// The IP Address page inside the real console under the script host: the
// page left when the interface line is missing, the words a load keeps, the
// state kept between loads, and the restart question.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "shell_fakes.h"
#include "platform/testing/fault_injection.h"
#include "stackconf/pages/ip_address_page.h"

namespace stackconf {
namespace {

using testing::Category;
using testing::Click;
using testing::Set;

// What the IP page's controls held when the probe page was entered.
struct Fields {
  std::string address, netmask, router, heading;
};

class IpAddressPageTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    // The probe puts its own heading up, to show whose heading stays.
    probe_.heading = "Probe Heading";
  }

  void WriteSystemIni(const std::string& bytes) { Put(DriveC() / "windows/system.ini", bytes); }
  std::string ReadSystemIni() { return Get(DriveC() / "windows/system.ini"); }

  // Runs the console with the IP page listed (the interface check passes)
  // and the probe on pages 1 and 2; returns the exit status.
  int Run(const std::string& script) {
    return RunConsole<IpAddressPage>(
        script, [this](IpAddressPage& page) { return PageHandlers{&probe_, &probe_, nullptr, &page}; },
        /*interfaceUp=*/true);
  }

  // Records the IP page's controls each time the probe is entered.
  void RecordFields() {
    probe_.onInit = [this](ui::Dialog& dialog) {
      seen_.push_back({dialog.GetText(IDC_IP_ADDRESS), dialog.GetText(IDC_IP_NETMASK),
                       dialog.GetText(IDC_IP_ROUTER), dialog.GetText(IDC_PAGE_AREA)});
    };
  }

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
  EXPECT_EQ(Run(Category(3) + "answer ok\n" + Click(ui::kIdCancel)), 1);
  std::string expectedBox = std::string("box owner=ORVALIS caption=\"Orvalis\" icon=none buttons=ok "
                                        "default=1 text=\"") + c.message + "\" -> ok";
  EXPECT_NE(Transcript().find(expectedBox), std::string::npos) << Transcript();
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
    seen_.push_back({dialog.GetText(IDC_IP_ADDRESS), dialog.GetText(IDC_IP_NETMASK),
                     dialog.GetText(IDC_IP_ROUTER), dialog.GetText(IDC_PAGE_AREA)});
    // Entering the probe the second time (page 2) removes the line.
    if (probe_.inits == 2) WriteSystemIni("[VIPCFGX]\r\nBOOTPC=1\r\n");
  };
  EXPECT_EQ(
      Run(Category(3) + Category(1) + Category(3) + "answer ok\n" + Category(1) + Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 4u);
  EXPECT_EQ(seen_[1].address, "10.0.0.2");
  EXPECT_EQ(seen_[1].heading, "IP Address Configuration");
  // Back on the first page after the message, the IP page did not put its
  // heading over that page's.
  EXPECT_EQ(seen_[3].heading, "Probe Heading");
  EXPECT_NE(Transcript().find(kBootpText), std::string::npos);
}

TEST_F(IpAddressPageTest, MissingWordsKeepFieldsAndMetricIsKeptBetweenLoads) {
  WriteSystemIni(
      "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2 netmask 255.0.0.0\r\nroute=add default 10.0.0.1 5\r\n");
  RecordFields();
  probe_.onInit = [this](ui::Dialog& dialog) {
    seen_.push_back({dialog.GetText(IDC_IP_ADDRESS), dialog.GetText(IDC_IP_NETMASK),
                     dialog.GetText(IDC_IP_ROUTER), dialog.GetText(IDC_PAGE_AREA)});
    // Then: only the interface name, and a route line without a metric.
    if (probe_.inits == 2)
      WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo0x\r\nroute=add default 10.0.0.9\r\n");
  };
  EXPECT_EQ(Run(Category(3) + Category(1) + Category(3) + Click(IDC_SAVE) + "answer no\n" + Category(1) +
                Click(ui::kIdCancel)),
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
  EXPECT_EQ(Run(Category(3) + Set(IDC_IP_ROUTER, "") + Click(IDC_SAVE) + "answer no\n" + Category(1) +
                Click(ui::kIdCancel)), 1);
  EXPECT_EQ(ReadSystemIni(),
            "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n");
  EXPECT_EQ(seen_.back().heading, "IP Address Configuration");
}

TEST_F(IpAddressPageTest, LoadWithoutRouteEmptiesTheRouter) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\n");
  RecordFields();
  // No route key: the router field is emptied even when it held text.
  EXPECT_EQ(Run(Category(3) + Set(IDC_IP_ROUTER, "9.9.9.9") + Click(IDC_LOAD) + Category(1) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].router, "");
  EXPECT_EQ(seen_[1].address, "10.0.0.2");
}

TEST_F(IpAddressPageTest, OkRunsTheSaveAndTheRestartQuestion) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\n");
  EXPECT_EQ(Run(Category(3) + Set(IDC_IP_ADDRESS, "10.0.0.3") + Click(ui::kIdOk) + "answer no\n"), 1);
  EXPECT_EQ(ReadSystemIni(), "[VIPCFGX]\r\nifconfig1=lo 10.0.0.3\r\n");
  EXPECT_NE(Transcript().find("buttons=yesno"), std::string::npos);
}

// A pasted text of several lines reaches a field as its first line only, so
// nothing after a line break can become a line of system.ini.
TEST_F(IpAddressPageTest, AMultiLineTextSavesItsFirstLineOnly) {
  WriteSystemIni("[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n");
  EXPECT_EQ(Run(Category(3) + "set " + std::to_string(IDC_IP_ADDRESS) + " \"10.0.0.3\\r\\nBOOTPC=1\"\n" +
                "set " + std::to_string(IDC_IP_ROUTER) + " \"10.0.0.9\\nroute=add default 6.6.6.6 1\"\n" +
                Click(IDC_SAVE) + "answer no\n" + Click(ui::kIdCancel)),
            1);
  EXPECT_EQ(ReadSystemIni(), "[VIPCFGX]\r\nifconfig1=lo 10.0.0.3\r\nroute=add default 10.0.0.9 4\r\n");
}

// The writer refuses a line break however it got into a field (here a
// dialog that keeps it, as no real host does), and writes nothing.
TEST_F(IpAddressPageTest, LineBreakInAFieldIsRefusedAndNothingWritten) {
  const std::string ini = "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n";
  const struct {
    int field;
    const char* text;
  } cases[] = {
      {IDC_IP_ADDRESS, "10.0.0.3\r\nBOOTPC=1"},
      {IDC_IP_NETMASK, "255.0.0.0\nroute=add default 6.6.6.6 1"},
      {IDC_IP_ROUTER, "10.0.0.1\0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteSystemIni(ini);
    testing::AnsweringHost host;
    testing::FakeConsole console{host};
    testing::FakeDialog dialog;
    for (int id : {IDC_PAGE_AREA, IDC_CATEGORY_LIST, IDC_IP_ADDRESS, IDC_IP_NETMASK, IDC_IP_ROUTER})
      dialog.AddControl(id, true);
    IpAddressPage page{console};
    page.Init(dialog);
    const std::string text = c.field == IDC_IP_ROUTER ? std::string("10.0.0.1\0", 9) : std::string(c.text);
    dialog.SetText(c.field, text);
    page.Save(dialog);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text,
              "The IP Address, netmask and default router may not contain line breaks.\nNothing was saved.");
    EXPECT_EQ(ReadSystemIni(), ini);
  }
}

// The interface and route lines are written in one replace of system.ini:
// whichever file call fails during a run, the file holds both old lines or
// both new ones.
TEST_F(IpAddressPageTest, AFailedSaveNeverWritesOneLineWithoutTheOther) {
  const std::string old = "[VIPCFGX]\r\nifconfig1=lo 10.0.0.2\r\nroute=add default 10.0.0.1 4\r\n";
  const std::string script = Category(3) + Set(IDC_IP_ADDRESS, "10.0.0.3") + Set(IDC_IP_ROUTER, "10.0.0.9") +
                             Click(IDC_SAVE) + "answer no\n" + Category(1) + Click(ui::kIdCancel);
  WriteSystemIni(old);
  std::array<int, platform::testing::kFileCallKinds> counts{};
  {
    platform::testing::FaultInjector counter;
    ASSERT_EQ(Run(script), 1);
    for (std::size_t kind = 0; kind < counts.size(); ++kind) counts[kind] = counter.Count(platform::testing::FileCall(kind));
  }
  const std::string saved = ReadSystemIni();
  ASSERT_EQ(saved, "[VIPCFGX]\r\nifconfig1=lo 10.0.0.3\r\nroute=add default 10.0.0.9 4\r\n");
  for (std::size_t kind = 0; kind < counts.size(); ++kind) {
    for (int nth = 1; nth <= counts[kind]; ++nth) {
      const auto call = platform::testing::FileCall(kind);
      WriteSystemIni(old);
      {
        platform::testing::FaultInjector faults;
        faults.Fail(call, nth, EIO);
        Run(script);
      }
      // (A read that fails at load may take the default metric: the lines still go together.)
      const std::string now = ReadSystemIni();
      const bool bothNew = now.find("ifconfig1=lo 10.0.0.3\r\n") != std::string::npos &&
                           now.find("route=add default 10.0.0.9 ") != std::string::npos;
      EXPECT_TRUE(now == old || bothNew) << platform::testing::NameOf(call) << " #" << nth << ": " << now;
    }
  }
}

}  // namespace
}  // namespace stackconf
