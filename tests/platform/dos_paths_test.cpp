/*
 * Tests how DOS paths map onto host files, and the state that relative paths depend on: a current
 * drive, and a current directory for each drive, held for the whole process. The fixture builds a
 * scratch tree of drive folders and dosdevices links; tests move the state with SetCurrentDrive,
 * SetCurrentDirectory and ChangeDirectory, then read it back through ToHostPath, CurrentDirectory
 * and ProfileFilePath. A test that alters what the start state is derived from must call
 * ResetDriveState before it asks. The Windows build runs only the file and directory checks at the
 * end.
 */
#include "platform/dos_paths.h"

#include "platform/testing/process_state.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

using DosPathsTest = ScratchPrefix;

#ifndef _WIN32
// Up to the files and directories: the Linux mapping of drives onto a
// prefix's folders (the Windows build's drives are Windows' own, tested in
// win32_services_test).
struct MappingCase {
  const char* name;
  std::string dosPath;
  std::optional<std::string> hostBelowRoot;  // nullopt: does not resolve
};

// The tree every mapping case sees: c:\Windows\System.ini, c:\Data\sub,
// d:\etc\hosts; current directories c:\Windows and d:\etc, current drive c:.
class MappingTest : public ScratchPrefix, public ::testing::WithParamInterface<MappingCase> {
 protected:
  void SetUp() override {
    ScratchPrefix::SetUp();
    // The folder gets a capital on disk so that a case asking for "windows" or "WINDOWS" passes
    // only if the result carries the spelling found on disk.
    fs::rename(DriveC() / "windows", DriveC() / "Windows");
    Put(DriveC() / "Windows" / "System.ini", "");
    fs::create_directories(DriveC() / "Data" / "sub");
    Put(DriveD() / "etc" / "hosts", "");
    // The order matters: a path without a letter applies to the current drive, so d: must be
    // current while \ETC is set, and c: is chosen last because the cases expect to start there.
    ASSERT_TRUE(SetCurrentDrive('d'));
    ASSERT_TRUE(SetCurrentDirectory("\\ETC"));
    ASSERT_TRUE(SetCurrentDrive('C'));
    ASSERT_TRUE(SetCurrentDirectory("windows"));
  }
};

TEST_P(MappingTest, MapsToHostPath) {
  const auto host = ToHostPath(GetParam().dosPath);
  if (!GetParam().hostBelowRoot) {
    // The message is built only when the check fails, which is when host holds a value, so the
    // dereference is valid.
    EXPECT_FALSE(host.has_value()) << *host;
    return;
  }
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(*host, (Root() / *GetParam().hostBelowRoot).string());
}

// Relative cases build on the state from SetUp. "d:hosts" uses d:'s own directory \etc although c:
// is current, which gives drive_d/etc/hosts; "..\data" climbs from c:\Windows to the root and
// there matches Data.
INSTANTIATE_TEST_SUITE_P(
    Cases, MappingTest,
    ::testing::Values(
        MappingCase{"DriveAbsolute", "c:\\Windows\\System.ini", "drive_c/Windows/System.ini"},
        MappingCase{"UpperDriveLetter", "C:\\Windows", "drive_c/Windows"},
        MappingCase{"ForwardSlashes", "c:/windows/system.ini", "drive_c/Windows/System.ini"},
        MappingCase{"CaseBlindNames", "C:\\WINDOWS\\SYSTEM.INI", "drive_c/Windows/System.ini"},
        MappingCase{"MissingNameKeptAsWritten", "c:\\WINDOWS\\New\\File.TXT",
                    "drive_c/Windows/New/File.TXT"},
        MappingCase{"DriveRoot", "c:\\", "drive_c"},
        MappingCase{"RelativeToCurrentDirectory", "system.ini", "drive_c/Windows/System.ini"},
        MappingCase{"DotRelative", ".\\SYSTEM.INI", "drive_c/Windows/System.ini"},
        MappingCase{"RootOfCurrentDrive", "\\data\\SUB", "drive_c/Data/sub"},
        MappingCase{"DotDot", "..\\data", "drive_c/Data"},
        MappingCase{"DotDotStopsAtRoot", "c:\\..\\..\\data", "drive_c/Data"},
        MappingCase{"OtherDriveRelative", "d:hosts", "drive_d/etc/hosts"},
        MappingCase{"OtherDriveCurrentDirOnly", "D:", "drive_d/etc"},
        MappingCase{"RepeatedSeparators", "c:\\\\windows//system.ini", "drive_c/Windows/System.ini"},
        MappingCase{"UnknownDrive", "q:\\file", std::nullopt},
        MappingCase{"NotALetter", "1:\\file", std::nullopt},
        MappingCase{"NetworkName", "\\\\server\\share", std::nullopt},
        MappingCase{"Empty", "", std::nullopt}),
    CaseName());

TEST_F(DosPathsTest, PosixAbsolutePathNeedsNoDrive) {
  Put(DriveD() / "Notes.txt", "");
  EXPECT_EQ(ToHostPath((DriveD() / "Notes.txt").string()), (DriveD() / "Notes.txt").string());
  // Taken as it is where it exists, case-blind only where it does not.
  EXPECT_EQ(ToHostPath((DriveD() / "NOTES.TXT").string()), (DriveD() / "Notes.txt").string());
  // A POSIX path without any match comes back as written, not as nullopt, so a result does not
  // prove that the file exists.
  EXPECT_EQ(ToHostPath("/no-such-dir-here/x"), "/no-such-dir-here/x");
}

TEST_F(DosPathsTest, DriveThatDoesNotResolve) {
  // The link target is relative to dosdevices, so e: points at a "missing" folder in the root that
  // was not made; f: exists but is no directory, and q: has no entry.
  fs::create_directory_symlink("../missing", Root() / "dosdevices" / "e:");
  Put(Root() / "dosdevices" / "f:", "a file, not a directory");
  for (char letter : {'e', 'f', 'q'}) {
    EXPECT_FALSE(SetCurrentDrive(letter)) << letter;
    EXPECT_FALSE(ToHostPath(std::string{letter, ':', '\\', 'x'}).has_value()) << letter;
  }
  EXPECT_FALSE(SetCurrentDrive('!'));
  // Refused letters must leave the earlier current drive in place.
  EXPECT_EQ(CurrentDrive(), 'c');
}

TEST_F(DosPathsTest, NoPrefixMeansNoDrives) {
  ::unsetenv("WINEPREFIX");  // the default, ~/.wine, does not exist in the scratch home
  // The state outlives single calls, so it has to be dropped for the changed environment to count.
  platform::testing::ResetDriveState();
  // Zero, not a letter, stands for having no current drive.
  EXPECT_EQ(CurrentDrive(), 0);
  EXPECT_FALSE(ToHostPath("c:\\windows").has_value());
}

struct StartCase {
  const char* name;
  std::string workingDirBelowRoot;
  char drive;
  std::string directory;  // "" : the host working directory
};

class StartStateTest : public ScratchPrefix, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartStateTest, DriveAndDirectoryFromWorkingDirectory) {
  fs::create_directories(DriveD() / "Orvalis" / "etc");
  fs::create_directories(Root() / "elsewhere");
  // The folders must exist before this call, which throws otherwise, and the reset must follow it,
  // since the start state is derived from the working directory.
  fs::current_path(Root() / GetParam().workingDirBelowRoot);
  platform::testing::ResetDriveState();
  EXPECT_EQ(CurrentDrive(), GetParam().drive);
  // The expected path is read back from the system rather than joined from Root(), because the
  // system reports it with symbolic links resolved.
  const std::string expected =
      GetParam().directory.empty() ? fs::current_path().string() : GetParam().directory;
  EXPECT_EQ(CurrentDirectory(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartStateTest,
    ::testing::Values(StartCase{"DriveRoot", "drive_c", 'c', "c:\\"},
                      StartCase{"BelowDrive", "drive_d/Orvalis/etc", 'd', "d:\\Orvalis\\etc"},
                      StartCase{"OutsideEveryDrive", "elsewhere", 0, ""},
                      // Through the symlink itself: real paths are compared.
                      StartCase{"ThroughDosdevicesLink", "dosdevices/c:/windows", 'c',
                                "c:\\windows"}),
    CaseName());

TEST_F(DosPathsTest, NestedDrivesPickTheMostSpecific) {
  // With z: on the host's root, the working directory lies inside both z: and c:. The deeper drive
  // folder has to win, or the program would start on z: with a long host path as its directory.
  fs::create_directory_symlink("/", Root() / "dosdevices" / "z:");
  fs::current_path(DriveC() / "windows");
  platform::testing::ResetDriveState();
  EXPECT_EQ(CurrentDrive(), 'c');
  EXPECT_EQ(CurrentDirectory(), "c:\\windows");
}

TEST_F(DosPathsTest, EachDriveKeepsItsOwnDirectory) {
  fs::create_directories(DriveD() / "data");
  Put(DriveD() / "data" / "x.txt", "");
  ASSERT_TRUE(SetCurrentDirectory("c:\\windows"));  // not the current drive's change
  EXPECT_EQ(CurrentDirectory(), "c:\\windows");
  ASSERT_TRUE(SetCurrentDrive('d'));
  EXPECT_EQ(CurrentDirectory(), "d:\\");
  ASSERT_TRUE(SetCurrentDirectory("DATA"));
  // The directory was given as DATA but is reported as it is spelled on disk.
  EXPECT_EQ(CurrentDirectory(), "d:\\data");
  EXPECT_EQ(ToHostPath("x.txt"), (DriveD() / "data" / "x.txt").string());
  // While d: is current, "c:system.ini" still resolves against the directory remembered for c:,
  // not against c:'s root.
  EXPECT_EQ(ToHostPath("c:system.ini"), (DriveC() / "windows" / "system.ini").string());
  ASSERT_TRUE(SetCurrentDrive('c'));
  EXPECT_EQ(CurrentDirectory(), "c:\\windows");
  // Setting another drive's directory leaves the current drive alone.
  ASSERT_TRUE(SetCurrentDirectory("d:\\"));
  EXPECT_EQ(CurrentDrive(), 'c');
  EXPECT_FALSE(SetCurrentDirectory("c:\\no-such-dir"));
  Put(DriveC() / "file", "");
  EXPECT_FALSE(SetCurrentDirectory("c:\\file"));
  // Neither the missing directory nor the plain file may disturb the directory set before.
  EXPECT_EQ(CurrentDirectory(), "c:\\windows");
}

// A POSIX path given to SetCurrentDirectory also switches the current drive, unlike a DOS path
// with another drive's letter, which changes only that drive's directory.
TEST_F(DosPathsTest, PosixDirectoryBecomesCurrent) {
  fs::create_directories(DriveD() / "etc");
  fs::create_directories(Root() / "outside");
  Put(Root() / "outside" / "hosts", "");
  // Inside a drive: that drive and directory become current.
  ASSERT_TRUE(SetCurrentDirectory((DriveD() / "etc").string()));
  EXPECT_EQ(CurrentDrive(), 'd');
  EXPECT_EQ(CurrentDirectory(), "d:\\etc");
  // Outside every drive: no drive, and bare names are found there.
  ASSERT_EQ(ChangeDirectory((Root() / "outside").string()), 0);
  EXPECT_EQ(CurrentDrive(), 0);
  EXPECT_EQ(CurrentDirectory(), (Root() / "outside").string());
  // Without a drive, bare names are still matched case-blind, now against the host directory.
  EXPECT_EQ(ToHostPath("HOSTS"), (Root() / "outside" / "hosts").string());
  // A DOS path of a drive brings a drive back.
  ASSERT_EQ(ChangeDirectory("c:\\windows"), 0);
  EXPECT_EQ(CurrentDirectory(), "c:\\windows");
}

struct ChangeCase {
  const char* name;
  std::string path;
  int result;
  // This is checked after failures too, so it also shows how far a failed change got.
  std::string directoryAfter;
};

class ChangeDirectoryTest : public ScratchPrefix, public ::testing::WithParamInterface<ChangeCase> {
};

// ChangeDirectory works in two steps, drive and then directory, and the first is not undone when
// the second fails. "d:\nothing" returns -1 yet leaves d: current, at its untouched root.
TEST_P(ChangeDirectoryTest, ChangesDriveThenDirectory) {
  fs::create_directories(DriveD() / "Orvalis" / "ETC");
  ASSERT_TRUE(SetCurrentDirectory("c:\\windows"));
  EXPECT_EQ(ChangeDirectory(GetParam().path), GetParam().result);
  EXPECT_EQ(CurrentDirectory(), GetParam().directoryAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeDirectoryTest,
    ::testing::Values(
        ChangeCase{"OtherDrive", "d:\\orvalis\\etc", 0, "d:\\Orvalis\\ETC"},
        ChangeCase{"UpperCaseLetter", "D:\\ORVALIS", 0, "d:\\Orvalis"},
        ChangeCase{"SameDriveRelative", "..", 0, "c:\\"},
        ChangeCase{"DriveOnly", "d:", 0, "d:\\"},
        ChangeCase{"UnknownDrive", "q:\\etc", -1, "c:\\windows"},
        // The drive change stands even though the directory does not exist.
        ChangeCase{"MissingDirectory", "d:\\nothing", -1, "d:\\"},
        ChangeCase{"Empty", "", -1, "c:\\windows"}),
    CaseName());

TEST_F(DosPathsTest, WindowsDirectoryAndProfilePaths) {
  fs::create_directories(DriveD() / "etc");
  EXPECT_EQ(WindowsDirectory(), "c:\\windows");
  // A bare name goes to the Windows directory, not the current one, and keeps its capitals because
  // no such file is there to match.
  EXPECT_EQ(ProfileFilePath("SYSTEM.INI"), (DriveC() / "windows" / "SYSTEM.INI").string());
  ASSERT_EQ(ChangeDirectory("d:\\etc"), 0);
  // The leading ".\" is what ties the name to the current directory, here d:\etc.
  EXPECT_EQ(ProfileFilePath(".\\tessel.cfg"), (DriveD() / "etc" / "tessel.cfg").string());
  EXPECT_EQ(ProfileFilePath("c:\\orvmain.ini"), (DriveC() / "orvmain.ini").string());
  ::setenv("windir", (DriveD() / "etc").c_str(), 1);
  // The variable is read at each lookup, with no reset needed, and may hold a POSIX path.
  EXPECT_EQ(ProfileFilePath("win.ini"), (DriveD() / "etc" / "win.ini").string());
  ::unsetenv("windir");
  EXPECT_EQ(WindowsDirectory(), "c:\\windows");
  EXPECT_FALSE(ProfileFilePath("").has_value());
}
#endif

// This one is compiled for Windows as well, so it relies only on drive c: of the fixture.
TEST_F(DosPathsTest, FilesAndDirectories) {
  Put(DriveC() / "windows" / "a.txt", "a");
  EXPECT_TRUE(FileExists("c:\\WINDOWS\\A.TXT"));
  EXPECT_FALSE(FileExists("c:\\windows"));
  EXPECT_TRUE(DirectoryExists("C:\\Windows"));
  EXPECT_FALSE(DirectoryExists("c:\\windows\\a.txt"));
  EXPECT_FALSE(FileExists("q:\\a.txt"));

  EXPECT_TRUE(MakeDirectory("c:\\orvalis"));
  EXPECT_TRUE(fs::is_directory(DriveC() / "orvalis"));
  EXPECT_FALSE(MakeDirectory("c:\\ORVALIS"));  // exists already
  // Only the last folder of a path is made; a missing parent is a failure.
  EXPECT_FALSE(MakeDirectory("c:\\none\\deeper"));
}

}  // namespace
}  // namespace platform::testing
