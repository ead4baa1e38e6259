// The probe for a Wine server of a prefix, on a stand-in of Debian's
// layout: the prefix's "wineserver" file names a folder under TMPDIR whose
// server-<dev>-<inode>/socket a test listens on (or leaves without a
// listener, as a killed server does). The real server is the Wine test's.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/wine_server.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ProbeWineServer;
using platform::WineServerState;

class WineServerProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.Path().empty());
    fs::create_directories(prefix_);
    fs::create_directories(tmp_);
    environment_.Set("TMPDIR", tmp_.string());
  }
  void TearDown() override {
    if (listener_ >= 0) ::close(listener_);
  }

  // The socket where Debian's Wine would put this prefix's, its folders made.
  fs::path SocketPath() {
    struct stat info {};
    EXPECT_EQ(::stat(prefix_.c_str(), &info), 0);
    char folder[64];
    std::snprintf(folder, sizeof folder, "server-%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    orv_test::PutFile(prefix_ / "wineserver", "wine-AbC123");
    const fs::path dir = tmp_ / "wine-AbC123" / folder;
    fs::create_directories(dir);
    return dir / "socket";
  }

  void Listen(const fs::path& path) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ASSERT_EQ(::listen(listener_, 4), 0);
  }

  orv_test::ScratchDir scratch_{"wine-server"};
  fs::path prefix_ = scratch_.Path() / "prefix";
  fs::path tmp_ = scratch_.Path() / "tmp";
  orv_test::EnvironmentGuard environment_;
  int listener_ = -1;
};

TEST_F(WineServerProbeTest, AListeningSocketIsARunningServer) {
  Listen(SocketPath());
  EXPECT_EQ(ProbeWineServer(prefix_.string()).state, WineServerState::kRunning);
  // The same server seen through a relative TMPDIR, which Wine takes from the prefix.
  environment_.Set("TMPDIR", "../tmp");
  EXPECT_EQ(ProbeWineServer(prefix_.string()).state, WineServerState::kRunning);
}

TEST_F(WineServerProbeTest, ASocketLeftByAKilledServerIsNone) {
  const fs::path socket = SocketPath();
  Listen(socket);
  ::close(listener_);
  listener_ = -1;
  ASSERT_TRUE(fs::exists(fs::symlink_status(socket)));
  EXPECT_EQ(ProbeWineServer(prefix_.string()).state, WineServerState::kNotRunning);
}

TEST_F(WineServerProbeTest, NoServerFolderOrNoPrefixIsNone) {
  orv_test::PutFile(prefix_ / "wineserver", "wine-AbC123");
  EXPECT_EQ(ProbeWineServer(prefix_.string()).state, WineServerState::kNotRunning);
  EXPECT_EQ(ProbeWineServer((scratch_.Path() / "missing").string()).state, WineServerState::kNotRunning);
}

// What cannot be read counts as unknown, which callers treat as running.
TEST_F(WineServerProbeTest, AnUnreadableServerNameIsUnknown) {
  fs::create_directories(prefix_ / "wineserver");
  const auto probe = ProbeWineServer(prefix_.string());
  EXPECT_EQ(probe.state, WineServerState::kUnknown);
  EXPECT_NE(probe.detail.find((prefix_ / "wineserver").string()), std::string::npos) << probe.detail;

  fs::remove(prefix_ / "wineserver");
  orv_test::PutFile(prefix_ / "wineserver", "../elsewhere");
  EXPECT_EQ(ProbeWineServer(prefix_.string()).state, WineServerState::kUnknown);
}

}  // namespace
