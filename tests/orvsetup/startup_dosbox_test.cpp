// The startup file as DOS runs it: DOSBox (headless) runs the file the
// startup-block writer left and reports the environment it ended with.
#include <gtest/gtest.h>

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
    const fs::path conf = Root() / "dosbox.conf";
    Put(conf, "[sdl]\noutput=surface\n[mixer]\nnosound=true\n[speaker]\npcspeaker=false\n"
              "[autoexec]\nmount c \"" + DriveC().string() + "\"\nc:\ncall autoexec.bat\n"
              "set > env.txt\nexit\n");
    const int result = platform::SpawnProgram({"dosbox", "-conf", conf.string(), "-noconsole"},
                                              {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"},
                                              true);
    EXPECT_EQ(result, 0);
    for (const char* name : {"env.txt", "ENV.TXT"})
      if (fs::exists(DriveC() / name)) return Get(DriveC() / name);
    ADD_FAILURE() << "DOSBox left no environment listing";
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

}  // namespace
}  // namespace orvsetup
