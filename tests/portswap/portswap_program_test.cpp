// The portswap program run as a process over a prefix: its exit status and
// its silence.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_prefix.h"

namespace {

using portswap_test::TempPrefix;

struct ProgramResult {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string output;   // standard output and standard error together
};

ProgramResult RunProgram(const std::string& winePrefix, const std::vector<std::string>& arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  std::vector<std::string> args{PORTSWAP_PROGRAM};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::string prefixVariable = "WINEPREFIX=" + winePrefix;
  std::string homeVariable = "HOME=" + winePrefix;
  char* envp[] = {prefixVariable.data(), homeVariable.data(), nullptr};

  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  close(pipeEnds[1]);
  ProgramResult result;
  char buffer[256];
  ssize_t got = 0;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  return result;
}

constexpr char kPorts[] =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to \\\\Machine\n"
    "\n"
    "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0000] 1700000000\n"
    "\"Contention\"=\"*vcd\"\n";

TEST(PortswapProgramTest, NothingToSwitchExitsWith255AndSaysNothing) {
  TempPrefix prefix;
  std::string noPorts = kPorts;
  noPorts.replace(noPorts.find("*vcd"), 4, "*vcdx");
  prefix.WriteReg(noPorts);
  const ProgramResult result = RunProgram(prefix.Dir(), {});
  EXPECT_EQ(result.exitStatus, 255);  // -1 as a process status
  EXPECT_EQ(result.output, "");
  EXPECT_EQ(prefix.ReadReg(), noPorts);
}

TEST(PortswapProgramTest, SwitchExitsWith0AndIgnoresArguments) {
  TempPrefix prefix;
  prefix.WriteReg(kPorts);
  const ProgramResult result = RunProgram(prefix.Dir(), {"--help", "x"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.output, "");
  std::string switched = kPorts;
  switched.replace(switched.find("*vcd"), 4, "*vcdx");
  EXPECT_EQ(prefix.ReadReg(), switched);
}

}  // namespace
