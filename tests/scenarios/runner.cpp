// Runs one scenario folder: copies before/ to a scratch root, sets up the
// drives (c: always, with its Windows directory) and the environment, runs
// the program under the script host and compares its transcript and the
// files it leaves with the expected ones.
//
//   scenario_runner [--wine <template prefix>] <scenario folder> <program binary>
//
// With --wine the program is a Windows build (.exe) and runs under Wine: the
// scratch root becomes a small Wine prefix that borrows the registry files
// and the system folder of the template prefix (made there with wineboot on
// first use), with z: for the host file system so that the script and the
// transcript can be named. What Wine itself writes into the prefix is not
// compared. File modes are (after.modes): Wine makes them from the access
// lists the Windows build gives.
// Where Windows' own functions give other bytes (its profile functions
// write no blank line before a new section, say), the folder wine/ holds
// what Windows gives: wine/transcript, wine/stdout, wine/stderr and files
// of wine/after/ stand in for the scenario's own, and "@USER@" in an
// expected text stands for the user's name.
//
// A file `status` in the folder gives the expected exit status of a program
// that writes no transcript.
//
// After the run every file of after/ must be there with its bytes, every
// other file of before/ unchanged, and no other file may have appeared
// (home/, run/ and dosdevices/ aside). Two optional files say more:
//
//   after.gone    one path a line (relative to the root, as in before/): the
//                 file must not exist after the run, not even as a link.
//   after.modes   "<octal mode> <path>" a line: the file must exist and have
//                 these permission bits, e.g. "0600 drive_c/windows/orvmain.ini".
//
// In both, blank lines and lines starting with '#' are skipped.
//
// Further optional files of the folder:
//
//   args      the program's arguments, one a line.
//   workdir   the folder (relative to the root) the program starts in;
//             drive_c when there is none.
//   stdout, stderr
//             what the program must print there, exactly ("@ROOT@" stands
//             for the scratch root, under Wine by its z: name; there a
//             CR LF that the program prints counts as LF).
//
// With ORV_SCENARIO_UPDATE=1 a transcript that differs is written back to the
// scenario folder (review the change before keeping it). A failed scenario
// keeps its scratch folder for a look, unless ORV_SCENARIO_KEEP_FAILED=0.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutSeconds = 60;

// Set by --wine: the prefix whose registry and system folder a scenario's
// prefix borrows.
std::optional<fs::path> wineTemplate;

// The scenario's file name, or what stands in for it under Wine.
fs::path ExpectedFile(const fs::path& scenario, const fs::path& name) {
  if (wineTemplate && fs::exists(scenario / "wine" / name)) return scenario / "wine" / name;
  return scenario / name;
}

std::optional<std::string> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  return static_cast<bool>(out);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Under Wine "@USER@" in what is expected stands for the user's name, which
// Wine puts in the profile folders (TEMP is C:\\users\\<name>\\Temp).
std::string WithUserName(std::string text) {
  if (!wineTemplate) return text;
  const passwd* user = getpwuid(getuid());
  return Replace(std::move(text), "@USER@", user ? user->pw_name : "");
}

// Every regular file and symlink below root, as paths relative to it.
std::set<fs::path> ListFiles(const fs::path& root) {
  std::set<fs::path> files;
  if (!fs::exists(root)) return files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_symlink()) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.insert(fs::relative(it->path(), root));
  }
  return files;
}

// Gives each drive_x folder of the root its dosdevices entry "x:".
void MakeDrives(const fs::path& root) {
  fs::create_directories(root / "dosdevices");
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.size() == 7 && name.rfind("drive_", 0) == 0) {
      const fs::path link = root / "dosdevices" / (name.substr(6) + ":");
      if (!fs::exists(fs::symlink_status(link))) fs::create_directory_symlink("../" + name, link);
    }
  }
}

// The name a Windows program under Wine gives a host path: drive z: maps the
// host's root.
std::string WindowsPathOf(const fs::path& host) {
  std::string path = "Z:" + host.string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// An executable named in an absolute directory of PATH, or empty.
fs::path FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (dir.empty() || dir[0] != '/') continue;
    const fs::path candidate = fs::path(dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// Runs a Wine tool for prefix and waits for it; its exit status, or -1.
int RunWineTool(std::vector<std::string> argv, const fs::path& prefix) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    const int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 1);
      dup2(devnull, 2);
    }
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// The files of a prefix that Wine writes for itself.
const std::set<std::string> kWineOwnFiles = {"system.reg", "user.reg", "userdef.reg", ".update-timestamp",
                                             "wineserver"};

// Makes the template prefix once; scenarios running side by side wait for
// the first to finish it.
bool EnsureWineTemplate(const fs::path& prefix, const fs::path& wine, const fs::path& wineserver) {
  std::error_code ignored;
  fs::create_directories(prefix, ignored);
  const int lock = open((prefix.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
  if (lock < 0 || flock(lock, LOCK_EX) != 0) return false;
  if (!fs::exists(prefix / "system.reg")) {
    RunWineTool({wine.string(), "wineboot", "-i"}, prefix);
    RunWineTool({wineserver.string(), "-w"}, prefix);
  }
  const bool made = fs::exists(prefix / "system.reg") && fs::exists(prefix / "drive_c/windows/system32");
  close(lock);
  if (!made) std::cerr << "Wine could not make the template prefix " << prefix << "\n";
  return made;
}

// Turns the scratch root into a prefix Wine can start in: the template's
// registry files (unless the scenario brings its own), its system folder,
// and z: for the host file system.
void MakeWinePrefix(const fs::path& root, const fs::path& prefix) {
  for (const std::string& name : kWineOwnFiles) {
    if (name == "wineserver" || fs::exists(root / name)) continue;
    fs::copy_file(prefix / name, root / name);
  }
  fs::create_directories(root / "drive_c/windows");
  if (!fs::exists(fs::symlink_status(root / "drive_c/windows/system32")))
    fs::create_directory_symlink(prefix / "drive_c/windows/system32", root / "drive_c/windows/system32");
  if (!fs::exists(fs::symlink_status(root / "dosdevices/z:"))) fs::create_directory_symlink("/", root / "dosdevices/z:");
}

std::map<std::string, std::string> BuildEnvironment(const fs::path& scenario, const fs::path& root,
                                                    const fs::path& transcript) {
  std::map<std::string, std::string> env;
  const char* path = std::getenv("PATH");
  env["PATH"] = path ? path : "/usr/bin:/bin";
  env["HOME"] = (root / "home").string();
  env["XDG_RUNTIME_DIR"] = (root / "run").string();
  env["WINEPREFIX"] = root.string();
  env["windir"] = "c:\\windows";
  env["LANG"] = "C.UTF-8";
  if (auto text = ReadFile(scenario / "env")) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line[0] == '-') {
        env.erase(line.substr(1));
        continue;
      }
      const auto eq = line.find('=');
      if (eq == std::string::npos) continue;
      env[line.substr(0, eq)] =
          Replace(line.substr(eq + 1), "@ROOT@", wineTemplate ? WindowsPathOf(root) : root.string());
    }
  }
  if (wineTemplate) {
    env["WINEDEBUG"] = "-all";
    env["ORVALIS_UI_SCRIPT"] = WindowsPathOf(scenario / "script");
    env["ORVALIS_UI_TRANSCRIPT"] = WindowsPathOf(transcript);
  } else {
    env["ORVALIS_UI_SCRIPT"] = (scenario / "script").string();
    env["ORVALIS_UI_TRANSCRIPT"] = transcript.string();
  }
  return env;
}

// Runs the program; its exit status, or nullopt when it was killed.
// Standard output and error go to the files out and err.
std::optional<int> RunProgram(const fs::path& program, std::vector<std::string> args, const fs::path& workdir,
                              const std::map<std::string, std::string>& env, const fs::path& out,
                              const fs::path& err) {
  std::vector<std::string> envStrings;
  for (const auto& [k, v] : env) envStrings.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& s : envStrings) envp.push_back(s.data());
  envp.push_back(nullptr);
  args.insert(args.begin(), program.string());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    if (chdir(workdir.c_str()) != 0) _exit(126);
    const int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, 0);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (outFd < 0 || errFd < 0) _exit(126);
    dup2(outFd, 1);
    dup2(errFd, 2);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      std::cerr << "program did not end within " << kTimeoutSeconds << " s\n";
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::cerr << "program ended by signal " << WTERMSIG(status) << "\n";
  return std::nullopt;
}

void ReportTextDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  for (int line = 1;; ++line) {
    const bool he = static_cast<bool>(std::getline(e, el));
    const bool ha = static_cast<bool>(std::getline(a, al));
    if (!he && !ha) break;
    if (!he || !ha || el != al) {
      std::cerr << "first difference at line " << line << ":\n  expected: " << (he ? el : "(end)")
                << "\n  actual:   " << (ha ? al : "(end)") << "\n";
      break;
    }
  }
  std::cerr << "--- actual transcript ---\n" << actual << "--- end ---\n";
}

// The N of a last line "exit N", if there is one.
std::optional<int> ExpectedStatus(const std::string& transcript) {
  std::istringstream lines(transcript);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  if (last.rfind("exit ", 0) != 0) return std::nullopt;
  return std::atoi(last.c_str() + 5) & 0xFF;
}

// The lines of an after.* list that say something.
std::vector<std::string> ListLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream text(ReadFile(file).value_or(""));
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return lines;
}

bool CheckGone(const std::set<fs::path>& gone, const std::set<fs::path>& afterFiles, const fs::path& root) {
  bool ok = true;
  for (const auto& rel : gone) {
    if (afterFiles.count(rel)) {
      std::cerr << "after.gone names a file that after/ holds: " << rel.string() << "\n";
      ok = false;
    } else if (fs::exists(fs::symlink_status(root / rel))) {
      std::cerr << "file still there after the run: " << rel.string() << "\n";
      ok = false;
    }
  }
  return ok;
}

bool CheckModes(const fs::path& scenario, const fs::path& root) {
  bool ok = true;
  for (const std::string& line : ListLines(scenario / "after.modes")) {
    std::istringstream fields(line);
    std::string mode, rel;
    fields >> mode >> rel;
    std::size_t used = 0;
    unsigned long want = 0;
    try {
      want = std::stoul(mode, &used, 8);
    } catch (const std::exception&) {
      used = 0;
    }
    if (rel.empty() || used != mode.size() || want > 07777) {
      std::cerr << "after.modes: not \"<octal mode> <path>\": " << line << "\n";
      ok = false;
      continue;
    }
    struct stat info {};
    if (::stat((root / rel).c_str(), &info) != 0) {
      std::cerr << "after.modes: no file " << rel << "\n";
      ok = false;
    } else if ((info.st_mode & 07777) != want) {
      std::cerr << "mode of " << rel << " is 0" << std::oct << (info.st_mode & 07777) << ", expected 0" << want
                << std::dec << "\n";
      ok = false;
    }
  }
  return ok;
}

bool CompareTrees(const fs::path& scenario, const fs::path& root) {
  bool ok = true;
  const fs::path before = scenario / "before";
  const fs::path after = scenario / "after";
  const auto beforeFiles = ListFiles(before);
  auto afterFiles = ListFiles(after);
  const fs::path wineAfter = scenario / "wine" / "after";
  if (wineTemplate)
    for (const auto& rel : ListFiles(wineAfter)) afterFiles.insert(rel);
  std::set<fs::path> gone;
  for (const std::string& line : ListLines(scenario / "after.gone")) gone.insert(fs::path(line).lexically_normal());
  if (!CheckGone(gone, afterFiles, root)) ok = false;
  if (!CheckModes(scenario, root)) ok = false;
  std::set<fs::path> expected(beforeFiles);
  expected.insert(afterFiles.begin(), afterFiles.end());
  for (const auto& rel : gone) expected.erase(rel);
  for (const auto& rel : expected) {
    fs::path want = afterFiles.count(rel) ? after / rel : before / rel;
    if (wineTemplate && fs::exists(wineAfter / rel)) want = wineAfter / rel;
    const auto wantBytes = ReadFile(want);
    const auto gotBytes = ReadFile(root / rel);
    if (!gotBytes) {
      std::cerr << "missing file after the run: " << rel.string() << "\n";
      ok = false;
    } else if (*gotBytes != *wantBytes) {
      std::cerr << "file differs: " << rel.string() << " (expected " << want.string() << ")\n";
      ReportTextDifference(*wantBytes, *gotBytes);
      ok = false;
    }
  }
  for (const auto& rel : ListFiles(root)) {
    const std::string top = rel.begin()->string();
    if (top == "home" || top == "run" || top == "dosdevices") continue;
    if (wineTemplate && (kWineOwnFiles.count(rel.string()) || rel.string().rfind("drive_c/users/", 0) == 0))
      continue;
    if (!expected.count(rel)) {
      std::cerr << "unexpected file after the run: " << rel.string() << "\n";
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--wine") {
    wineTemplate = fs::absolute(argv[2]);
    argv += 2;
    argc -= 2;
  }
  if (argc != 3) {
    std::cerr << "usage: scenario_runner [--wine <template prefix>] <scenario folder> <program>\n";
    return 2;
  }
  const fs::path scenario = fs::absolute(argv[1]);
  const fs::path program = fs::absolute(argv[2]);
  if (!fs::exists(program)) {
    std::cerr << "program not built: " << program << "\n";
    return 1;
  }
  fs::path wine, wineserver;
  if (wineTemplate) {
    wine = FindOnPath("wine");
    wineserver = FindOnPath("wineserver");
    if (wine.empty() || wineserver.empty()) {
      std::cerr << "wine and wineserver must be on PATH\n";
      return 1;
    }
    if (!EnsureWineTemplate(*wineTemplate, wine, wineserver)) return 1;
  }

  std::string tmpl = (fs::temp_directory_path() / "orv-scenario-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    std::cerr << "cannot make a scratch folder\n";
    return 1;
  }
  const fs::path scratch = tmpl;
  const fs::path root = scratch / "root";
  const fs::path transcript = scratch / "transcript";
  fs::create_directories(root);
  if (fs::exists(scenario / "before"))
    fs::copy(scenario / "before", root, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  // Every Wine prefix has its Windows directory, which the programs look for
  // at start; a scenario that needs none of its files leaves it empty.
  fs::create_directories(root / "drive_c" / "windows");
  fs::create_directories(root / "home");
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all);
  MakeDrives(root);
  if (wineTemplate) MakeWinePrefix(root, *wineTemplate);

  std::vector<std::string> args;
  if (auto text = ReadFile(scenario / "args")) {
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) args.push_back(line);
  }
  fs::path workdir = root / "drive_c";
  if (auto text = ReadFile(scenario / "workdir")) {
    std::string rel = *text;
    while (!rel.empty() && (rel.back() == '\n' || rel.back() == '\r')) rel.pop_back();
    workdir = root / rel;
  }
  const fs::path out = scratch / "stdout";
  const fs::path err = scratch / "stderr";
  if (wineTemplate) args.insert(args.begin(), program.string());
  const auto status = RunProgram(wineTemplate ? wine : program, args, workdir,
                                 BuildEnvironment(scenario, root, transcript), out, err);
  // The prefix's server goes before the files are looked at or removed.
  if (wineTemplate) RunWineTool({wineserver.string(), "-k"}, root);
  bool ok = status.has_value();
  for (const fs::path& stream : {out, err}) {
    std::string printed = ReadFile(stream).value_or("");
    // A Windows program ends its console lines with CR LF.
    if (wineTemplate) printed = Replace(printed, "\r\n", "\n");
    auto wanted = ReadFile(ExpectedFile(scenario, stream.filename()));
    if (wanted) wanted = WithUserName(*wanted);
    const std::string rootName = wineTemplate ? WindowsPathOf(root) : root.string();
    if (wanted && Replace(*wanted, "@ROOT@", rootName) != printed) {
      std::cerr << stream.filename().string() << " differs\n";
      ReportTextDifference(Replace(*wanted, "@ROOT@", rootName), printed);
      ok = false;
    } else if (!wanted && !printed.empty()) {
      // Not checked, but shown for a look.
      std::cerr << "--- " << stream.filename().string() << " ---\n" << printed;
    }
  }

  const std::string actual = ReadFile(transcript).value_or("");
  const fs::path expectedTranscript = ExpectedFile(scenario, "transcript");
  const std::string expected = WithUserName(ReadFile(expectedTranscript).value_or(""));
  if (actual != expected) {
    std::cerr << "transcript differs\n";
    ReportTextDifference(expected, actual);
    const char* update = std::getenv("ORV_SCENARIO_UPDATE");
    if (update && std::string(update) == "1") {
      const fs::path target = wineTemplate ? scenario / "wine" / "transcript" : scenario / "transcript";
      fs::create_directories(target.parent_path());
      WriteFile(target, actual);
      std::cerr << "transcript written back to " << target << "\n";
    }
    ok = false;
  }
  if (status) {
    // Programs without a script host (portswap) give their status in a file.
    auto want = ExpectedStatus(expected);
    if (auto text = ReadFile(scenario / "status")) want = std::atoi(text->c_str()) & 0xFF;
    if (want && *want != *status) {
      std::cerr << "exit status " << *status << ", transcript expects " << *want << "\n";
      ok = false;
    }
  }
  if (!CompareTrees(scenario, root)) ok = false;

  if (ok) {
    fs::remove_all(scratch);
    return 0;
  }
  const char* keep = std::getenv("ORV_SCENARIO_KEEP_FAILED");
  if (keep != nullptr && std::string(keep) == "0") {
    fs::remove_all(scratch);
  } else {
    std::cerr << "scratch folder kept: " << scratch << "\n";
  }
  return 1;
}
