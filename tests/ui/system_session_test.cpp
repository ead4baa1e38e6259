// The real session services as a host offers them: their messages become
// ownerless information boxes, and an ended session ends the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "ui/system_session.h"

namespace {

// A host that only records the message boxes it is asked for.
class BoxHost final : public ui::Host {
 public:
  struct Box {
    bool owned;
    std::string text, caption;
    unsigned style;
  };
  std::vector<Box> boxes;

  const ui::ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view, ui::DialogProc&, ui::Dialog*) override { return -1; }
  ui::Dialog* CreateModeless(std::string_view, ui::DialogProc&) override { return nullptr; }
  int MessageBox(ui::Dialog* owner, std::string_view text, std::string_view caption,
                 unsigned style) override {
    boxes.push_back({owner != nullptr, std::string(text), std::string(caption), style});
    return ui::kIdOk;
  }
  int RunMessageLoop(const std::vector<ui::Accelerator>*, std::function<void(int)>) override { return 0; }
  void PostQuit(int) override {}
  platform::Session& GetSession() override { return *session; }
  bool ClaimSingleInstance(std::string_view) override { return true; }

  std::unique_ptr<platform::Session> session;

 private:
  ui::ResourceScript resources_;
};

// No wine and no wineboot can be found while a test runs.
class SystemSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    setenv("PATH", "/nonexistent-orvalis-test-path", 1);
    host_.session = ui::MakeSystemSession(host_);
  }
  void TearDown() override {
    if (savedPath_) {
      setenv("PATH", savedPath_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

  // Runs a request that ends the session; the status it ends the program with.
  template <class Request>
  std::optional<int> EndsWith(Request request) {
    try {
      request(*host_.session);
    } catch (const ui::ProgramExit& exit) {
      return exit.status;
    }
    return std::nullopt;
  }

  BoxHost host_;
  std::optional<std::string> savedPath_;
};

TEST_F(SystemSessionTest, EveryEndOfTheSessionEndsTheProgramAndTellsTheUserInAnOwnerlessBox) {
  EXPECT_EQ(EndsWith([](platform::Session& s) { s.ExitWindows(platform::kEwRestartWindows); }), 0);
  EXPECT_EQ(EndsWith([](platform::Session& s) { s.ExitWindows(platform::kEwRebootSystem); }), 0);
  EXPECT_EQ(EndsWith([](platform::Session& s) { s.ExitWindowsExec("c:\\temp\\boot.com"); }), 0);
  // Restart, reboot, then the DOS program and the failed restart after it.
  ASSERT_EQ(host_.boxes.size(), 4u);
  for (const BoxHost::Box& box : host_.boxes) {
    EXPECT_FALSE(box.owned);
    EXPECT_EQ(box.caption, "Orvalis");
    EXPECT_EQ(box.style, ui::mb::kOk | ui::mb::kIconInformation);
  }
  EXPECT_NE(host_.boxes[1].text.find("restart it yourself"), std::string::npos);
  EXPECT_NE(host_.boxes[2].text.find("c:\\temp\\boot.com"), std::string::npos);
}

TEST_F(SystemSessionTest, HelpThatCannotBeShownSaysSoInABox) {
  host_.session->ShowHelp("no-such-file.hlp", "Contents");
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_NE(host_.boxes[0].text.find("\"Contents\" is not available"), std::string::npos);
}

TEST_F(SystemSessionTest, AProgramThatIsNotThereGivesFileNotFound) {
  EXPECT_EQ(host_.session->StartProgram("no-such-orvalis-program", platform::ShowCommand::kNormal), 2);
  EXPECT_TRUE(host_.boxes.empty());
}

}  // namespace
