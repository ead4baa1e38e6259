// The console on large host tables, the real program under the script host:
// wall time and peak resident memory of opening it on the Host Table page
// and ending, of opening, saving and ending, and of the same with the page's
// index timer given its ticks before the Save, beside a naive reader that
// keeps every line in a string of its own, splits its fields and writes the
// lines back. Each run is a child process, measured by wait4.
//
//   host_table_program_bench PROGRAM [LINES...]   (default 10000 100000 1000000)
//
// PROGRAM is the built stackconf. The same executable, given --naive FILE OUT,
// is the naive reader; given --file FILE LINES it writes a test file.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/generated_hosts.h"
#include "tests/support/scratch_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// --- the naive reader ----------------------------------------------------------

int NaiveReader(const char* inPath, const char* outPath) {
  std::ifstream in(inPath, std::ios::binary);
  if (!in) return 2;
  std::vector<std::string> lines;
  std::size_t fields = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The fields: address, name, aliases up to "#", the comment.
    std::string_view rest = line;
    for (std::size_t at; !rest.empty(); rest.remove_prefix(at)) {
      const std::size_t start = rest.find_first_not_of(" \t");
      if (start == std::string_view::npos || rest[start] == '#') break;
      rest.remove_prefix(start);
      at = std::min(rest.find_first_of(" \t"), rest.size());
      ++fields;
    }
    lines.push_back(std::move(line));
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\r\n";
  out.close();
  return out && fields > 0 ? 0 : 3;
}

// --- the runs --------------------------------------------------------------------

struct Measured {
  double seconds = 0;
  long peakKb = 0;
  int status = -1;
};

Measured Run(const std::vector<std::string>& args, const std::vector<std::string>& env,
             const fs::path& workdir) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, workdir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  Measured m;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) return m;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakKb = usage.ru_maxrss;
  m.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  posix_spawn_file_actions_destroy(&actions);
  return m;
}

// The best of a few runs: the figure least disturbed by the machine.
template <typename F>
Measured Best(int rounds, F run) {
  Measured best;
  for (int i = 0; i < rounds; ++i) {
    const Measured m = run();
    if (i == 0 || m.seconds < best.seconds) best.seconds = m.seconds;
    if (i == 0 || m.peakKb < best.peakKb) best.peakKb = m.peakKb;
    best.status = m.status;
  }
  return best;
}

std::string Figure(const Measured& m, double fileMb, const Measured& naive) {
  char text[128];
  std::snprintf(text, sizeof text, "%.3f s (%.2fx) | %.0f MB (%.2fx file)", m.seconds,
                m.seconds / naive.seconds, m.peakKb / 1024.0, m.peakKb / 1024.0 / fileMb);
  if (m.status != 1 && m.status != 0) return std::string(text) + " [exit " + std::to_string(m.status) + "]";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--naive") return NaiveReader(argv[2], argv[3]);
  if (argc == 4 && std::string_view(argv[1]) == "--file") {
    orv_bench::WriteHostsFile(argv[2], std::stoul(argv[3]));
    return 0;
  }
  if (argc < 2) {
    std::cerr << "usage: host_table_program_bench PROGRAM [LINES...]\n";
    return 2;
  }
  const std::string self = fs::canonical("/proc/self/exe").string();
  const std::string program = fs::absolute(argv[1]).string();
  std::vector<std::size_t> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::stoul(argv[i]));
  if (sizes.empty()) sizes = {10000, 100000, 1000000};

  orv_test::ScratchDir scratch("orv-hostprog");
  const fs::path root = scratch.Path();
  const fs::path drive = root / "drive_c";
  const fs::path etc = drive / "orvalis" / "etc";
  fs::create_directories(etc);
  fs::create_directories(drive / "windows");
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  fs::create_directories(root / "dosdevices");
  fs::create_directory_symlink("../drive_c", root / "dosdevices" / "c:");
  const fs::path openScript = root / "open.script", saveScript = root / "save.script";
  std::ofstream(openScript) << "click 2\n";
  std::ofstream(saveScript) << "click 1001\nclick 2\n";
  const std::vector<std::string> base = {
      "PATH=/usr/bin:/bin", "HOME=" + (root / "home").string(), "XDG_RUNTIME_DIR=" + (root / "run").string(),
      "WINEPREFIX=" + root.string(), "windir=c:\\windows", "LANG=C.UTF-8", "ETC=c:\\orvalis\\etc",
      "ORVALIS_UI_TRANSCRIPT=" + (root / "transcript").string()};
  const auto withScript = [&](const fs::path& script) {
    std::vector<std::string> env = base;
    env.push_back("ORVALIS_UI_SCRIPT=" + script.string());
    return env;
  };

  std::cout << "| host lines | file | naive reader | stackconf open, end | stackconf open, Save, end |"
               " stackconf open, idle, Save, end |\n"
               "|---|---|---|---|---|---|\n";
  for (const std::size_t lines : sizes) {
    const fs::path hosts = etc / "hosts", naiveOut = root / "naive-out";
    orv_bench::WriteHostsFile(hosts, lines);
    const double fileMb = static_cast<double>(fs::file_size(hosts)) / (1024.0 * 1024.0);
    const int rounds = lines >= 1000000 ? 3 : 5;
    const Measured naive = Best(rounds, [&] { return Run({self, "--naive", hosts, naiveOut}, base, root); });
    const Measured open = Best(rounds, [&] { return Run({program}, withScript(openScript), drive); });
    const Measured save = Best(rounds, [&] { return Run({program}, withScript(saveScript), drive); });
    // The page's timer given its ticks before the Save, as the idle moments
    // after a load give them in a window: the duplicate indexes made whole.
    const fs::path idleScript = root / "idle-save.script";
    {
      std::ofstream idle(idleScript);
      for (std::size_t tick = 0; tick < lines / 16384 + 4; ++tick) idle << "timer\n";
      idle << "click 1001\nclick 2\n";
    }
    const Measured idleSave = Best(rounds, [&] { return Run({program}, withScript(idleScript), drive); });
    char head[96];
    std::snprintf(head, sizeof head, "| %zu | %.1f MB | %.3f s, %.0f MB (%.2fx file) | ", lines, fileMb,
                  naive.seconds, naive.peakKb / 1024.0, naive.peakKb / 1024.0 / fileMb);
    std::cout << head << Figure(open, fileMb, naive) << " | " << Figure(save, fileMb, naive) << " | "
              << Figure(idleSave, fileMb, naive) << " |\n"
              << std::flush;
  }
  return 0;
}
