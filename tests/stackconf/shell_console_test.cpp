// The console's start-up, page table, page switch and common buttons.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/dos_paths.h"
#include "resources/stackconf_ids.h"
#include "shell_fakes.h"
#include "stackconf/shell/console.h"
#include "stackconf/shell/interface_check.h"

namespace stackconf {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialog;
using testing::FakeHost;

// Logs each call as "<page> <what>".
class RecordingPage : public CategoryPageHandler {
 public:
  // Keeps a reference to the caller's log, not a copy, so several pages can write into one list
  // and a test can check the order of calls across pages. The log has to outlive the page.
  RecordingPage(std::string name, std::vector<std::string>& log)
      : name_(std::move(name)), log_(log) {}
  void Init(ui::Dialog& dialog) override {
    log_.push_back(name_ + " init");
    // The hook runs after the entry is logged, so when it switches to another page, that page's
    // init lands after this one in the log.
    if (onInit) onInit(dialog);
  }
  void Command(ui::Dialog&, int id, int code) override {
    log_.push_back(name_ + " command " + std::to_string(id) + " " + std::to_string(code));
  }
  void Load(ui::Dialog&) override { log_.push_back(name_ + " load"); }
  void Save(ui::Dialog&) override { log_.push_back(name_ + " save"); }
  // Counted apart from the log, so the expected logs hold no entry for leaving a page; tests check
  // it through the counter instead.
  void Leave(ui::Dialog&) override { ++leaves; }
  std::function<void(ui::Dialog&)> onInit;
  int leaves = 0;

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

// These two replace the real interface check, so whether the IP Address page is listed doesn't
// depend on the network of the machine running the tests.
bool InterfaceUp() { return true; }
bool InterfaceDown() { return false; }

// The scratch prefix with drives c: and d:, the working directory at the
// root of c:, and ETC as the test sets it.
class ConsoleTest : public testing::ScratchEtc {
 protected:
  void SetUp() override {
    ScratchEtc::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so the failure has to
    // be asked for here before the scratch drives are used.
    if (HasFatalFailure()) return;
    // A value set with setenv lasts for the whole process, so it is cleared before each test; a
    // test that needs ETC sets it afterwards.
    UnsetEnv("ETC");
    fs::create_directories(DriveC() / "orvalis" / "etc");
    fs::create_directories(DriveD() / "net" / "etc");

    // These start visible, as they belong to the frame and not to a page. The page controls added
    // below start hidden, so a visible one proves that the console showed it.
    for (int id : {ui::kIdOk, ui::kIdCancel, IDC_LOAD, IDC_SAVE, IDC_HELP_BUTTON})
      host_.console.AddControl(id, true);
    host_.console.AddControl(IDC_CONSOLE_ICON);
    host_.console.AddControl(IDC_CATEGORY_LIST, true);
    host_.console.AddControl(IDC_PAGE_AREA, true);
    host_.console.AddControl(IDC_PAGE_COVER);
    // The LAST ids are included in the ranges here and in the checks below.
    for (int id = IDC_HOSTS_FIRST; id <= IDC_HOSTS_LAST; ++id) host_.console.AddControl(id);
    for (int id = IDC_DNS_FIRST; id <= IDC_DNS_LAST; ++id) host_.console.AddControl(id);
    for (int id = IDC_IP_FIRST; id <= IDC_IP_LAST; ++id) host_.console.AddControl(id);
    for (int id = IDC_ENV_FIRST; id <= IDC_ENV_LAST; ++id) host_.console.AddControl(id);
    // The two line lists are added singly. The start-up test expects the host one to stay hidden
    // while the whole FIRST to LAST range is shown.
    host_.console.AddControl(IDC_HOSTS_LINE_LIST);
    host_.console.AddControl(IDC_DNS_LINE_LIST);
    // The order is that of the category list: Host Table, Environment, Domain Name Info, IP
    // Address. The console gets bare pointers, so the pages have to live as long as it may call
    // them.
    console_.SetPageHandlers({&hostTable_, &environment_, &domain_, &ip_});
    console_.SetInterfaceCheck(InterfaceDown);
  }

  // Runs the console; actions play the user's part inside the message loop.
  int RunWith(std::function<void(ui::DialogProc&, FakeDialog&)> actions = {}) {
    // Without actions the fake message loop returns at once and the dialog is still open, so a
    // test can look at the state that start-up left behind.
    host_.userActions = std::move(actions);
    return console_.Run();
  }

  // The fake dialog sends no notification when its selection changes, so the notification is sent
  // by hand, after the new row is in place for the console to read. The row is a list position
  // counted from 0, not a page number.
  static void Choose(ui::DialogProc& proc, FakeDialog& dialog, int row) {
    dialog.SetSelection(IDC_CATEGORY_LIST, row);
    proc.OnCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnSelChange);
  }

  // The at() call throws if the list was not added, which ends the test instead of passing for an
  // empty list.
  std::vector<std::string> Items() const {
    return host_.console.controls.at(IDC_CATEGORY_LIST).items;
  }
  bool AllShown(int first, int last) const {
    for (int id = first; id <= last; ++id) {
      if (!host_.console.IsVisible(id)) return false;
    }
    return true;
  }
  // Not the opposite of AllShown: if only some of a page's controls are visible, AllShown is false
  // and this is true. To prove a page wholly hidden, expect this to be false.
  bool AnyShown(int first, int last) const {
    for (int id = first; id <= last; ++id) {
      if (host_.console.IsVisible(id)) return true;
    }
    return false;
  }

  // The order of these members matters. The pages refer to log_ and console_ refers to host_, so
  // each has to be built after what it refers to, and it is then destroyed before it.
  std::vector<std::string> log_;
  RecordingPage hostTable_{"hosts", log_};
  RecordingPage environment_{"environment", log_};
  RecordingPage domain_{"domain", log_};
  RecordingPage ip_{"ip", log_};
  FakeHost host_;
  Console console_{host_};
};

TEST_F(ConsoleTest, StartsOnHostTableWithoutIpPageWhenInterfaceIsDown) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  RunWith();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Host Table", "Environment", "Domain Name Info"}));
  EXPECT_EQ(host_.console.controls.at(IDC_CATEGORY_LIST).selection, 0);
  EXPECT_EQ(console_.CurrentPage(), kHostTablePage);
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init"}));
  EXPECT_TRUE(AllShown(IDC_HOSTS_FIRST, IDC_HOSTS_LAST));
  EXPECT_FALSE(host_.console.IsVisible(IDC_HOSTS_LINE_LIST));
  EXPECT_FALSE(host_.console.IsVisible(IDC_PAGE_COVER));
  // The cover goes up before the page's controls change and down after.
  const auto& events = host_.console.events;
  // Has to be an ASSERT, since front() and back() on an empty vector are undefined.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "show " + std::to_string(IDC_PAGE_COVER));
  EXPECT_EQ(events.back(), "hide " + std::to_string(IDC_PAGE_COVER));
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\orvalis\\etc");
}

TEST_F(ConsoleTest, ListsIpPageWhenInterfaceIsUp) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  // Replaces the InterfaceDown that SetUp installed, and does so before Run, which fills the list.
  console_.SetInterfaceCheck(InterfaceUp);
  RunWith();
  EXPECT_EQ(Items(), (std::vector<std::string>{"Host Table", "Environment", "Domain Name Info",
                                               "IP Address"}));
}

// Row 2 means the domain page whether the interface is up or not, while row 3 exists only when it
// is up. ETC stays unset here, so start-up also raises a message box, which the fake host records
// and this test ignores.
TEST_F(ConsoleTest, ListPositionsMapToPagesPastDisabledOnes) {
  struct Case {
    bool interfaceUp;
    int row;
    int page;
    int firstShown, lastShown;
  };
  const Case cases[] = {{false, 1, kEnvironmentPage, IDC_ENV_FIRST, IDC_ENV_LAST},
                        {false, 2, kDomainNamePage, IDC_DNS_FIRST, IDC_DNS_LAST},
                        {true, 2, kDomainNamePage, IDC_DNS_FIRST, IDC_DNS_LAST},
                        {true, 3, kIpAddressPage, IDC_IP_FIRST, IDC_IP_LAST}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    log_.clear();
    FakeHost host;
    // Copies the controls as SetUp left them. host_ itself is not run in this test, so each case
    // starts from the same untouched dialog.
    host.console = host_.console;
    Console console(host);
    console.SetPageHandlers({&hostTable_, &environment_, &domain_, &ip_});
    console.SetInterfaceCheck(c.interfaceUp ? InterfaceUp : InterfaceDown);
    host.userActions = [&](ui::DialogProc& proc, FakeDialog& dialog) {
      Choose(proc, dialog, c.row);
    };
    console.Run();
    EXPECT_EQ(console.CurrentPage(), c.page);
    for (int id = c.firstShown; id <= c.lastShown; ++id)
      EXPECT_TRUE(host.console.IsVisible(id)) << id;
    for (int id = IDC_HOSTS_FIRST; id <= IDC_HOSTS_LAST; ++id)
      EXPECT_FALSE(host.console.IsVisible(id)) << id;
    // Start-up has already logged "hosts init", so the last entry is the init of the page just
    // chosen: for row 1 the log reads "hosts init", "environment init".
    EXPECT_EQ(log_.back(), std::string(c.page == kEnvironmentPage  ? "environment"
                                       : c.page == kDomainNamePage ? "domain"
                                                                   : "ip") +
                               " init");
  }
}

TEST_F(ConsoleTest, ChoosingTheCurrentPageOrNoPageChangesNothing) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  std::size_t eventsBefore = 0;
  RunWith([&](ui::DialogProc& proc, FakeDialog& dialog) {
    // Taken inside the message loop, after start-up, so the show and hide events of the first page
    // are already counted and a later one would make the sizes differ.
    eventsBefore = dialog.events.size();
    Choose(proc, dialog, 0);
    proc.OnCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnSetFocus);
    proc.OnCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnKillFocus);
    // With no row selected there is no page to go to, and the current page has to stay as it is.
    dialog.SetSelection(IDC_CATEGORY_LIST, -1);
    proc.OnCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnSelChange);
  });
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init"}));
  EXPECT_EQ(hostTable_.leaves, 0);
  EXPECT_EQ(host_.console.events.size(), eventsBefore);
  EXPECT_EQ(console_.CurrentPage(), kHostTablePage);
}

// Goes from the host table to the domain page and on to the environment page. The two pages left
// behind count one leave each; the last one counts none, because the run ends with it still open.
TEST_F(ConsoleTest, SwitchHidesThePreviousPage) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  RunWith([&](ui::DialogProc& proc, FakeDialog& dialog) {
    Choose(proc, dialog, 2);
    Choose(proc, dialog, 1);
  });
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init", "domain init", "environment init"}));
  EXPECT_EQ(hostTable_.leaves, 1);
  EXPECT_EQ(domain_.leaves, 1);
  EXPECT_EQ(environment_.leaves, 0);
  EXPECT_TRUE(AllShown(IDC_ENV_FIRST, IDC_ENV_LAST));
  EXPECT_FALSE(AnyShown(IDC_HOSTS_FIRST, IDC_HOSTS_LAST));
  EXPECT_FALSE(AnyShown(IDC_DNS_FIRST, IDC_DNS_LAST));
  EXPECT_TRUE(host_.console.IsVisible(IDC_CATEGORY_LIST));  // outside every range
}

TEST_F(ConsoleTest, PageInitMaySwitchToAnotherPage) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  console_.SetInterfaceCheck(InterfaceUp);
  // As the IP Address page does when its section is missing.
  ip_.onInit = [&](ui::Dialog& dialog) {
    dialog.SetSelection(IDC_CATEGORY_LIST, 0);
    // The switch is asked for from inside the page's own Init, so it runs nested in the switch
    // that is opening the IP Address page. The code is 0 here, not kLbnSelChange.
    console_.GeneralCommand(dialog, IDC_CATEGORY_LIST, 0);
  };
  RunWith([&](ui::DialogProc& proc, FakeDialog& dialog) { Choose(proc, dialog, 3); });
  // The host table is initialised twice: once at start-up and once by the nested switch.
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init", "ip init", "hosts init"}));
  EXPECT_EQ(console_.CurrentPage(), kHostTablePage);
  EXPECT_TRUE(AllShown(IDC_HOSTS_FIRST, IDC_HOSTS_LAST));
  // When Init returns, the outer switch finds another page current and must not leave the IP
  // controls on the screen.
  EXPECT_FALSE(AnyShown(IDC_IP_FIRST, IDC_IP_LAST));
}

TEST_F(ConsoleTest, ButtonsActOnTheCurrentPage) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  RunWith([&](ui::DialogProc& proc, FakeDialog& dialog) {
    // Row 2 is the domain page, so the entries that follow in the log have to name it and not the
    // host table on which the console started.
    Choose(proc, dialog, 2);
    proc.OnCommand(dialog, IDC_LOAD, 0);
    proc.OnCommand(dialog, IDC_SAVE, 0);
    proc.OnCommand(dialog, IDC_HELP_BUTTON, 0);
    host_.accelerator(IDC_HELP_BUTTON);  // F1
    // This id is none of the common buttons, so it goes on to the current page with its id and
    // code unchanged.
    proc.OnCommand(dialog, IDC_DNS_PRIMARY, ui::notify::kEnChange);
  });
  const std::string command = "domain command " + std::to_string(IDC_DNS_PRIMARY) + " " +
                              std::to_string(ui::notify::kEnChange);
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init", "domain init", "domain load",
                                            "domain save", command}));
  // One request comes from the button and one from the accelerator. Both carry the title of the
  // current page as the keyword.
  EXPECT_EQ(host_.session.helpRequests,
            (std::vector<std::string>{"stackconf.hlp|Domain Name Info",
                                      "stackconf.hlp|Domain Name Info"}));
}

// One way of ending the console, with whether the current page has to be saved on the way out.
struct EndCase {
  const char* name;
  std::function<void(ui::DialogProc&, FakeDialog&)> act;
  bool saves;
};

TEST_F(ConsoleTest, OkCancelAndCloseEndWithStatusOne) {
  const EndCase cases[] = {
      {"OK", [](ui::DialogProc& p, FakeDialog& d) { p.OnCommand(d, ui::kIdOk, 0); }, true},
      {"Cancel", [](ui::DialogProc& p, FakeDialog& d) { p.OnCommand(d, ui::kIdCancel, 0); }, false},
      {"Close",
       [](ui::DialogProc& p, FakeDialog& d) {
         // Not handled, so the dialog turns it into Cancel.
         if (!p.OnClose(d)) p.OnCommand(d, ui::kIdCancel, 0);
       },
       false},
  };
  // Runs each ending twice: once with the procedure told of the destruction inside Destroy, and
  // once when the message loop gets round to it. The exit status has to be the same.
  for (const bool lateDestroy : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lateDestroy ? ", dialog destroyed late" : ""));
      log_.clear();
      FakeHost host;
      host.console = host_.console;
      // Set after the copy above, which would otherwise overwrite it.
      host.console.deferDestroy = lateDestroy;
      Console console(host);
      console.SetPageHandlers({&hostTable_, &environment_, &domain_, &ip_});
      console.SetInterfaceCheck(InterfaceDown);
      host.userActions = c.act;
      EXPECT_EQ(console.Run(), 1);
      EXPECT_TRUE(host.console.destroyed);
      EXPECT_EQ(host.quits.back(), 1);
      const bool saved = std::find(log_.begin(), log_.end(), "hosts save") != log_.end();
      EXPECT_EQ(saved, c.saves);
    }
  }
}

// No quit code is posted on this path, and the fake loop would return 0 without one, so the 1
// comes from Run itself.
TEST_F(ConsoleTest, SecondConsoleReturnsOneWithoutADialog) {
  host_.onlyInstance = false;
  EXPECT_EQ(RunWith(), 1);
  EXPECT_EQ(host_.modelessProc, nullptr);
  EXPECT_TRUE(log_.empty());
}

TEST_F(ConsoleTest, AboutBoxOpensOnlyForALeftClickOnTheIcon) {
  ::setenv("ETC", "c:\\orvalis\\etc", 1);
  RunWith([&](ui::DialogProc& proc, FakeDialog& dialog) {
    // The fake dialog has no layout: the control under the pointer is whatever is set here,
    // whichever point is passed.
    dialog.controlAtResult = IDC_CATEGORY_LIST;
    proc.OnMouseDown(dialog, ui::MouseButton::kLeft, {10, 10});
    dialog.controlAtResult = IDC_CONSOLE_ICON;
    proc.OnMouseDown(dialog, ui::MouseButton::kRight, {300, 70});
    // Neither a left click on another control nor a right click on the icon has opened anything so
    // far.
    EXPECT_TRUE(host_.modals.empty());
    proc.OnMouseDown(dialog, ui::MouseButton::kLeft, {300, 70});
  });
  EXPECT_EQ(host_.modals, (std::vector<std::string>{"ABOUT"}));
  EXPECT_EQ(host_.console.lastControlAtPoint.x, 300);
}

TEST_F(ConsoleTest, EtcUnsetIsReportedAndTheDirectoryStays) {
  RunWith();
  // An ASSERT, because the lines below index the first box.
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "ETC environment variable not found.");
  EXPECT_EQ(host_.boxes[0].owner, "ORVALIS");
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kOk);
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
  // The missing variable doesn't stop the console: the host table page still opens.
  EXPECT_EQ(log_, (std::vector<std::string>{"hosts init"}));
}

// The fake host writes "none" for a null owner, so this box is raised without the dialog, unlike
// the one for an unset ETC.
TEST_F(ConsoleTest, EtcMissingDirectoryIsAnOwnerlessWarning) {
  ::setenv("ETC", "c:\\nowhere", 1);
  RunWith();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "Couldn't access ETC directory. (c:\\nowhere)");
  EXPECT_EQ(host_.boxes[0].owner, "none");
  EXPECT_EQ(host_.boxes[0].caption, "Orvalis");
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kIconExclamation);
  EXPECT_EQ(platform::CurrentDirectory(), "c:\\");
}

// The value is in capitals while the directories were created in lower case, so this also needs
// DOS paths to be matched without regard to case.
TEST_F(ConsoleTest, EtcOnAnotherDriveMakesThatDriveCurrent) {
  ::setenv("ETC", "D:\\NET\\ETC", 1);
  RunWith();
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(platform::CurrentDrive(), 'd');
  // Bare names, as the pages open their files, now resolve in that directory.
  EXPECT_EQ(platform::ToHostPath("hosts"), (DriveD() / "net" / "etc" / "hosts").string());
}

// The length rule applies to the whole value, not to the name: "lo 1" has 4 characters and gives
// "lo", while "lo" alone has 2 and gives nothing. A tab ends the name just as a space does.
TEST(InterfaceNameOfTest, FirstWordOfALongEnoughValue) {
  EXPECT_EQ(InterfaceNameOf("pktdrv0 192.168.1.5 netmask 255.255.255.0"), "pktdrv0");
  EXPECT_EQ(InterfaceNameOf("eth0\t10.0.0.1"), "eth0");
  EXPECT_EQ(InterfaceNameOf("eth0"), "eth0");
  EXPECT_EQ(InterfaceNameOf("lo 1"), "lo");
  EXPECT_EQ(InterfaceNameOf("lo"), "");  // 3 characters or fewer: missing
  EXPECT_EQ(InterfaceNameOf("abc"), "");
  EXPECT_EQ(InterfaceNameOf(""), "");
}

// Uses the real check, not the stubs above. The cases that expect true need the machine running
// the test to have an interface called lo that is up.
TEST_F(ConsoleTest, InterfaceCheckReadsSystemIniAndAsksTheKernel) {
  struct Case {
    const char* name;
    const char* systemIni;  // nullptr: no file
    bool up;
  };
  const Case cases[] = {
      {"loopback is up", "[VIPCFGX]\r\nifconfig1=lo 127.0.0.1 netmask 255.0.0.0\r\n", true},
      {"section name case-blind", "[vipcfgx]\r\nIFCONFIG1=lo 127.0.0.1\r\n", true},
      {"made-up interface", "[VIPCFGX]\r\nifconfig1=orvnet9 10.0.0.5\r\n", false},
      {"value too short", "[VIPCFGX]\r\nifconfig1=lo\r\n", false},
      {"name longer than 15 characters", "[VIPCFGX]\r\nifconfig1=lo3456789012345678 10.0.0.5\r\n",
       false},
      {"no key", "[VIPCFGX]\r\nroute=add default 10.0.0.1 3\r\n", false},
      {"no file", nullptr, false},
  };
  for (const auto& c : cases) {
    const fs::path ini = DriveC() / "windows" / "system.ini";
    // Removes the file of the case before, so that "no file" really runs without one. Removing a
    // file that isn't there is not an error.
    fs::remove(ini);
    // The stream is a temporary, so it is closed and its text written out by the end of this
    // statement, before the check reads the file. Binary mode keeps the line ends as given.
    if (c.systemIni) std::ofstream(ini, std::ios::binary) << c.systemIni;
    EXPECT_EQ(IsInterfaceUp(), c.up) << c.name;
  }
}

}  // namespace
}  // namespace stackconf
