// The Win32 side of the services whose Linux tests describe only the Linux
// mapping (services_test, session_test, dos_paths_test): drives and current
// directories as Windows keeps them, programs started by CreateProcess, the
// single-instance mutex and window search, interface flags. Built and run
// in the Windows build only, under Wine.
#include <cerrno>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/interface_flags.h"
#include "platform/private_files.h"
#include "platform/profile.h"
#include "platform/session.h"
#include "platform/single_instance.h"
#include "platform/text_file.h"
#include "platform/win32/owner_only_access.h"
#include "platform/win32/windows_api.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using Win32ServicesTest = ScratchPrefix;

std::string Lower(std::string text) { return ascii::ToLower(text); }

// Wine keeps no access lists of files (it shows one made from the Unix
// mode and takes none), so there only the writes themselves can be seen.
bool KeepsAccessLists() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr;
}

// A file marked private (one that holds passwords) is open to the current
// user alone after every kind of write, new or old; others keep the access
// their folder gives.
TEST_F(Win32ServicesTest, PrivateFilesAreOpenToTheirUserAlone) {
  const std::string answers = "C:\\windows\\orvtest.ini";   // profile write, new file
  const std::string notes = "C:\\windows\\orvnotes.ini";    // not marked
  const std::string made = "C:\\windows\\orvmade.txt";      // replace, new file
  const std::string replaced = "C:\\windows\\orvlist.txt";  // replace, old file
  for (const std::string& path : {answers, made, replaced}) ASSERT_TRUE(MarkFilePrivate(path));
  ASSERT_TRUE(WriteProfileString("Config", "Password", "secret", "orvtest.ini"));
  ASSERT_TRUE(WriteProfileString("Config", "Other", "x", "orvnotes.ini"));
  ASSERT_TRUE(WriteFileAtomic(notes, "[Config]\r\n"));
  ASSERT_TRUE(WriteFileAtomic(made, "one\r\n"));
  ASSERT_TRUE(WriteFileAtomic(replaced, "one\r\n"));
  ASSERT_TRUE(WriteFileAtomic(replaced, "two\r\n"));
  EXPECT_EQ(GetProfileString("Config", "Password", "", "orvtest.ini"), "secret");
  EXPECT_EQ(ReadFileBytes(replaced).value_or(""), "two\r\n");
  if (!KeepsAccessLists()) GTEST_SKIP() << "Wine keeps no access lists: only the writes are seen";
  for (const std::string& path : {answers, made, replaced}) EXPECT_TRUE(win32::IsRestrictedToCurrentUser(path)) << path;
  EXPECT_FALSE(win32::IsRestrictedToCurrentUser(notes));
}

TEST_F(Win32ServicesTest, PathsAreWindowsOwn) {
  EXPECT_EQ(ToHostPath("c:\\windows\\win.ini"), "c:\\windows\\win.ini");
  EXPECT_EQ(ToHostPath("q:\\x.ini"), std::nullopt);  // no such drive
  EXPECT_EQ(Lower(ResolvedHostPath("c:\\WINDOWS").value_or("")), "c:\\windows");
  // One folder, however it is spelled, resolves to one name: the stored one.
  EXPECT_EQ(ResolvedHostPath("c:\\WINDOWS\\."), ResolvedHostPath("C:\\windows"));
  EXPECT_EQ(HostFolderOf("C:\\Windows\\win.ini"), ResolvedHostPath("c:\\windows"));
  EXPECT_EQ(Lower(HostFolderOf("c:\\windows\\nothing.ini").value_or("")), "c:\\windows");
  EXPECT_EQ(Lower(HostFolderOf("c:\\nothing.ini").value_or("")), "c:\\");
  EXPECT_TRUE(IsOnPrefixDrive("c:\\windows\\system.ini"));
  // Wine's z: shows the whole host file system: no file is "on" it.
  EXPECT_FALSE(IsOnPrefixDrive("z:\\tmp\\hosts"));
  EXPECT_FALSE(IsOnPrefixDrive("q:\\x"));
}

// Each drive keeps its own current directory ("=X:"), and making one
// drive's directory current leaves the current drive as it is.
TEST_F(Win32ServicesTest, EachDriveKeepsItsCurrentDirectory) {
  char saved[MAX_PATH] = {};
  const bool hadZ = GetEnvironmentVariableA("=Z:", saved, sizeof saved) > 0;
  ASSERT_EQ(CurrentDrive(), 'c');
  ASSERT_TRUE(SetCurrentDirectory("c:\\windows"));
  ASSERT_TRUE(SetCurrentDirectory("z:\\tmp"));
  EXPECT_EQ(CurrentDrive(), 'c');
  EXPECT_EQ(Lower(CurrentDirectory()), "c:\\windows");
  ASSERT_TRUE(SetCurrentDrive('Z'));
  EXPECT_EQ(Lower(CurrentDirectory()), "z:\\tmp");
  ASSERT_EQ(ChangeDirectory("c:system32"), 0);  // relative to c:'s own directory
  EXPECT_EQ(Lower(CurrentDirectory()), "c:\\windows\\system32");
  EXPECT_FALSE(SetCurrentDrive('q'));
  EXPECT_FALSE(SetCurrentDirectory("c:\\no such folder"));
  EXPECT_EQ(ChangeDirectory("q:\\"), -1);
  EXPECT_EQ(Lower(CurrentDirectory()), "c:\\windows\\system32");
  SetEnvironmentVariableA("=Z:", hadZ ? saved : nullptr);
}

TEST_F(Win32ServicesTest, ProgramsStartAsWindowsStartsThem) {
  EXPECT_GT(StartProgram("cmd.exe /c exit"), 31);
  EXPECT_EQ(StartProgram("no-such-program"), 2);
  EXPECT_EQ(StartProgram("c:\\nosuchfolder\\x.exe"), 3);
  EXPECT_EQ(StartProgram(""), 2);

  const auto cmd = FindOnPath("cmd");
  ASSERT_TRUE(cmd.has_value());
  EXPECT_TRUE(Lower(*cmd).ends_with("\\cmd.exe")) << *cmd;
  EXPECT_EQ(FindOnPath("no-such-program"), std::nullopt);

  EXPECT_EQ(SpawnProgram({"cmd", "/c", "exit %ORV_CODE%"}, {"ORV_CODE=0"}, true), 0);
  EXPECT_EQ(SpawnProgram({"cmd", "/c", "exit %ORV_CODE%"}, {"orv_code=4"}, true), -1);
  EXPECT_EQ(SpawnProgram({"no-such-program"}, {}, true), ENOENT);
}

TEST_F(Win32ServicesTest, MissingHelpFileIsToldAboutAndNothingStarts) {
  std::vector<std::string> told;
  OpenHelp("nosuch.hlp", "Host Table", [&](const std::string& text) { told.push_back(text); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0],
            "Help on \"Host Table\" is not available on this system: the help file nosuch.hlp was not found.");
}

TEST_F(Win32ServicesTest, OneCopyPerProgramAndSession) {
  auto stackconf = TryLockInstance("stackconf");
  ASSERT_NE(stackconf, nullptr);
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  EXPECT_NE(TryLockInstance("orvsetup"), nullptr);  // each program has its own
  stackconf.reset();
  EXPECT_NE(TryLockInstance("stackconf"), nullptr);  // free again once released
  EXPECT_EQ(AnotherCopyText("stackconf"),
            "stackconf: another copy is already running in this Windows session; this one ends\n");
}

// Needs a screen: run under a virtual one (see the CMake file).
TEST_F(Win32ServicesTest, RunningCopyWindowIsBroughtBack) {
  EXPECT_FALSE(ActivateRunningCopy("OrvalisNoSuchClass", "No such window"));
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "OrvalisInstanceTest";
  ASSERT_NE(RegisterClassA(&windowClass), 0);
  HWND window = CreateWindowA("OrvalisInstanceTest", "Orvalis test window", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                              nullptr, nullptr, windowClass.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_MINIMIZE);
  EXPECT_TRUE(ActivateRunningCopy("OrvalisInstanceTest", "Orvalis test window"));
  EXPECT_FALSE(IsIconic(window));  // restored
  EXPECT_FALSE(ActivateRunningCopy("OrvalisInstanceTest", "Another caption"));
  DestroyWindow(window);
  UnregisterClassA("OrvalisInstanceTest", windowClass.hInstance);
}

// Under Wine the adapters are the Linux interfaces, by their names.
TEST_F(Win32ServicesTest, InterfaceFlagsOfTheNamedAdapter) {
  const auto loopback = QueryInterfaceFlags("lo");
  ASSERT_TRUE(loopback.has_value());
  EXPECT_NE(*loopback & kInterfaceUp, 0);
  EXPECT_EQ(QueryInterfaceFlags("LO"), loopback);  // names are case-blind
  EXPECT_EQ(QueryInterfaceFlags("orv-no-such0"), std::nullopt);
  EXPECT_EQ(QueryInterfaceFlags(""), std::nullopt);
}

}  // namespace
}  // namespace platform::testing
