// The startup file as DOS runs it: DOSBox (headless) runs the file the
// startup-block writer left and reports the environment it ended with.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "orvsetup/writers/startup_block.h"
#include "platform/session.h"
#include "tests/orvsetup/finish_fixture.h"

namespace orvsetup {
namespace {

using testing::FakeFinishPort;
using testing::FinishPrefix;
namespace fs = std::filesystem;

class StartupDosboxTest : public FinishPrefix {
 protected:
  void SetUp() override {
    FinishPrefix::SetUp();
    if (!platform::FindOnPath("dosbox")) GTEST_SKIP() << "DOSBox is not installed";
  }

  // Runs c:\autoexec.bat in DOSBox; the environment it leaves, as "set" lists it.
  std::string RunStartupFile() const {
    return RunInDosbox("call autoexec.bat\nset > env.txt\n", "env.txt");
  }

  // Runs c:\autoexec.bat in DOSBox with ECHO ON; each command as the
  // interpreter runs it once it has read the line from the file (with
  // %NAME% and "%%" replaced), after the prompt "C:\>". The file should not
  // turn ECHO OFF.
  std::string RunStartupFileEchoed() const {
    return RunInDosbox("echo on\ncommand /c autoexec.bat > cmds.txt\n", "cmds.txt");
  }

 private:
  // Runs commands in DOSBox with drive c: mounted; the file output they leave there.
  std::string RunInDosbox(const std::string& commands, const std::string& output) const {
    const fs::path conf = Root() / "dosbox.conf";
    Put(conf, "[sdl]\noutput=surface\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
              "[autoexec]\nmount c \"" + DriveC().string() + "\"\nc:\n" + commands + "exit\n");
    const int result = platform::SpawnProgram({"dosbox", "-conf", conf.string(), "-noconsole"},
                                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                                              true);
    EXPECT_EQ(result, 0);
    std::string upper = output;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& name : {output, upper}) {
      if (fs::exists(DriveC() / name)) {
        std::string text = Get(DriveC() / name);
        fs::remove(DriveC() / name);
        return text;
      }
    }
    ADD_FAILURE() << "DOSBox left no " << output;
    return {};
  }
};

TEST_F(StartupDosboxTest, TheBlockSetsTheVariablesAndKeepsALongPath) {
  const std::string path = "C:\\WINDOWS;C:\\DOS;C:\\ORVALIS;C:\\" + std::string(60, 'T') + ";C:\\UTIL";
  Put(DriveC() / "autoexec.bat", "@ECHO OFF\r\nPATH " + path + "\r\nSET TZ=GMT0\r\nWIN\r\n");
  FakeFinishPort port;
  ValueReader values(port);
  ASSERT_TRUE(WriteStartupBlock(values, port));
  const std::string env = RunStartupFile();
  for (const std::string& line :
       {"PATH=" + path + "\r\n", std::string("USER=jsmith\r\n"), std::string("HOSTNAME=pc20\r\n"),
        std::string("TZ=EST5EDT\r\n")})
    EXPECT_NE(env.find(line), std::string::npos) << line << "\n" << env;
}

TEST_F(StartupDosboxTest, AValueWithARedirectionRunsNothing) {
  // As DOS would take such a line if it were written: it makes a file.
  Put(DriveC() / "autoexec.bat", "@ECHO OFF\r\nset USER=x>made.txt\r\n");
  RunStartupFile();
  ASSERT_TRUE(fs::exists(DriveC() / "MADE.TXT") || fs::exists(DriveC() / "made.txt"));
  fs::remove(DriveC() / "MADE.TXT");
  fs::remove(DriveC() / "made.txt");

  PutWindowsFile("orvmain.ini", "[Config]\r\nUName=x>made.txt\r\nHName=pc20\r\n");
  Put(DriveC() / "autoexec.bat", "@ECHO OFF\r\nWIN\r\n");
  FakeFinishPort port;
  ValueReader values(port);
  ASSERT_TRUE(WriteStartupBlock(values, port));
  const std::string env = RunStartupFile();
  EXPECT_FALSE(fs::exists(DriveC() / "MADE.TXT") || fs::exists(DriveC() / "made.txt"));
  EXPECT_EQ(env.find("USER="), std::string::npos);
  EXPECT_NE(env.find("HOSTNAME=pc20\r\n"), std::string::npos);
  EXPECT_EQ(port.Texts("warning"), std::vector<std::string>{std::string(kUnsafeSetValueMessage)});
}

// DOS replaces %NAME% in a batch file's line by the variable's value, and
// "%%" by "%", before the command sees the line; SET then keeps its text as
// it stands. (DOSBox's own SET goes on to expand once more, which MS-DOS's
// does not, so its variables cannot show this: the commands as run do.)
TEST_F(StartupDosboxTest, APercentSignReachesTheSetCommandAsTyped) {
  // A value written as typed would be expanded: TZ would get the PATH.
  Put(DriveC() / "autoexec.bat", "PATH C:\\DOS\r\nset TZ=%PATH%\r\n");
  EXPECT_NE(RunStartupFileEchoed().find("C:\\>set TZ=C:\\DOS\n"), std::string::npos);

  PutWindowsFile("orvmain.ini", "[Config]\r\nUName=100%\r\nHName=%%pc\r\nTZ=%PATH%\r\n");
  Put(DriveC() / "autoexec.bat", "PATH C:\\DOS\r\nWIN\r\n");
  FakeFinishPort port;
  ValueReader values(port);
  ASSERT_TRUE(WriteStartupBlock(values, port));
  EXPECT_TRUE(port.boxes.empty());
  const std::string commands = RunStartupFileEchoed();
  for (const char* command :
       {"C:\\>set USER=100%\n", "C:\\>set HOSTNAME=%%pc\n", "C:\\>set TZ=%PATH%\n"})
    EXPECT_NE(commands.find(command), std::string::npos) << command << "\n" << commands;
}

}  // namespace
}  // namespace orvsetup
