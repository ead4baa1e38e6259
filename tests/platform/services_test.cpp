// The interface-flags request and the one-copy-per-prefix lock.
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/interface_flags.h"
#include "platform/single_instance.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

// Checks two services against the running system: reading a network interface's flags by name, and
// the lock that lets one copy of a program run per Wine prefix. The lock tests take a scratch
// prefix from ScratchPrefix and point WINEPREFIX at it themselves before each attempt. A non-null
// result of TryLockInstance holds the lock while the returned object lives, so keeping it in a
// variable or dropping it at once decides what later calls meet.
TEST(InterfaceFlagsTest, LoopbackAnswers) {
  // Every Linux network namespace has lo, up or not.
  EXPECT_TRUE(QueryInterfaceFlags("lo").has_value());
}

TEST(InterfaceFlagsTest, BadNamesFail) {
  EXPECT_FALSE(QueryInterfaceFlags("").has_value());
  EXPECT_FALSE(QueryInterfaceFlags("orvnosuch0").has_value());
  // Linux allows 16 bytes for an interface name with its closing NUL, so 15 characters is the
  // longest that fits.
  EXPECT_FALSE(QueryInterfaceFlags("0123456789abcdef").has_value());  // 16 characters
  // The explicit length keeps the embedded NUL. Read as a C string this would be "lo", which
  // exists, so a name cut at the NUL would wrongly succeed.
  EXPECT_FALSE(QueryInterfaceFlags(std::string("lo\0x", 4)).has_value());
}

using InstanceTest = ScratchPrefix;

// Files below the scratch root, to show that the lock leaves none.
std::vector<fs::path> FilesBelow(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // is_directory() follows links, so dosdevices/c: is not listed; the iterator does not descend
    // into it either, and a file in drive_c appears once.
    if (!entry.is_directory()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST_F(InstanceTest, OneCopyPerProgramAndPrefix) {
  const fs::path first = Root(), second = Root() / "other-prefix";
  fs::create_directories(second);
  const auto filesBefore = FilesBelow(Root());
  ::setenv("WINEPREFIX", first.c_str(), 1);
  auto stackconf = TryLockInstance("stackconf");
  ASSERT_NE(stackconf, nullptr);
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  ::setenv("WINEPREFIX", (first / "drive_c" / "..").c_str(), 1);  // the same prefix spelt otherwise
  EXPECT_EQ(TryLockInstance("stackconf"), nullptr);
  // The lock returned here is a temporary, released at the end of the statement.
  EXPECT_NE(TryLockInstance("orvsetup"), nullptr);  // each program has its own
  ::setenv("WINEPREFIX", second.c_str(), 1);
  auto other = TryLockInstance("stackconf");  // another prefix, side by side
  EXPECT_NE(other, nullptr);
  ::setenv("WINEPREFIX", first.c_str(), 1);
  EXPECT_NE(InstanceSocketName("stackconf"), InstanceSocketName("orvsetup"));
  stackconf.reset();
  EXPECT_NE(TryLockInstance("stackconf"), nullptr);
  EXPECT_EQ(FilesBelow(Root()), filesBefore);
}

// Abstract names carry no permissions: another user who takes the name does
// not keep this user's copy from starting.
TEST_F(InstanceTest, NameTakenByAnotherUserDoesNotCount) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ::setenv("WINEPREFIX", Root().c_str(), 1);
  std::string name = InstanceSocketName("stackconf");
  // The lock's name differs from the focus socket's only in this ending. It must be the exact name
  // TryLockInstance binds, or the test would pass without any clash.
  name.replace(name.rfind(".focus"), 6, ".lock");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t squatter = ::fork();
  if (squatter == 0) {
    ::close(ready[0]);
    // Root is given up before the socket is made, so that it belongs to the other user. The child
    // leaves by _exit, which skips the test program's exit handlers.
    if (::setuid(65534) != 0) ::_exit(1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    // In an abstract address the first byte of sun_path is NUL and each byte counted belongs to
    // the name. The length therefore stops right after the name; the whole struct's size would
    // bind a different one.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 1) != 0) ::_exit(1);
    (void)!::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  // Waits until the child listens. If the child fails first, the pipe's last write end closes and
  // read returns 0 instead of blocking, which is why the parent closed its own copy.
  const bool squatting = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  if (squatting) {
    EXPECT_NE(TryLockInstance("stackconf"), nullptr);
  }
  ::kill(squatter, SIGKILL);
  ::waitpid(squatter, nullptr, 0);
  // Checked only after the child is killed and reaped, as a failed assertion returns at once.
  ASSERT_TRUE(squatting);
}

TEST_F(InstanceTest, RefusalNamesThePrefix) {
  ::setenv("WINEPREFIX", Root().c_str(), 1);
  EXPECT_EQ(AnotherCopyText("stackconf"),
            "stackconf: another copy is already running for the Wine prefix " + Root().string() + "; this one ends\n");
}

}  // namespace
}  // namespace platform::testing
