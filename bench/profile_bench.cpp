// Profile writes at the wizard's scale: 50 writes (and 50 reads) of different
// keys in a profile file of 100, 1,000 and 10,000 lines, beside a bare read
// and a bare atomic rewrite (new file, write, fsync, rename, directory fsync)
// of the same file in the same run. One iteration is 50 operations of its kind.
//
// Goals: a profile write within 1.5 times a bare atomic rewrite, a profile
// read within 1.5 times a bare read, both linear in the file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/profile.h"
#include "platform/testing/process_state.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeysPerRun = 50;
constexpr int kLinesPerSection = 10;  // a header and nine keys

// A scratch prefix with c:\windows\bench.ini of the given number of lines.
class ProfileFile {
 public:
  explicit ProfileFile(int lines) {
    std::string pattern = (fs::temp_directory_path() / "orv-profile-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directories(root_ / "drive_c" / "windows");
    fs::create_directories(root_ / "dosdevices");
    fs::create_directory_symlink("../drive_c", root_ / "dosdevices" / "c:");
    ::setenv("WINEPREFIX", root_.c_str(), 1);
    ::setenv("windir", "c:\\windows", 1);
    platform::testing::ResetDriveState();

    const int sections = lines / kLinesPerSection;
    for (int s = 0; s < sections; ++s) {
      bytes_ += "[Section" + std::to_string(s) + "]\r\n";
      for (int k = 1; k < kLinesPerSection; ++k) {
        bytes_ += "Key" + std::to_string(k) + "=value of key " + std::to_string(k) + " in " + std::to_string(s) + "\r\n";
      }
    }
    std::ofstream(Host(), std::ios::binary) << bytes_;
    // Fifty keys spread evenly over the file, each in a section of its own
    // where the file has enough of them.
    for (int i = 0; i < kKeysPerRun; ++i) {
      const int line = static_cast<int>(static_cast<long long>(i) * lines / kKeysPerRun);
      keys_.push_back({"Section" + std::to_string(line / kLinesPerSection),
                       "Key" + std::to_string(1 + i % (kLinesPerSection - 1))});
    }
  }
  ~ProfileFile() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
    platform::testing::ResetDriveState();
  }

  struct Key {
    std::string section;
    std::string name;
  };
  const std::vector<Key>& Keys() const { return keys_; }
  const std::string& Bytes() const { return bytes_; }
  std::string Host() const { return (root_ / "drive_c" / "windows" / "bench.ini").string(); }
  std::string Dir() const { return (root_ / "drive_c" / "windows").string(); }

 private:
  fs::path root_;
  std::string bytes_;
  std::vector<Key> keys_;
};

// Time per operation besides the time per 50.
void Report(benchmark::State& state) {
  state.counters["per_op"] = benchmark::Counter(
      kKeysPerRun, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ProfileWrite(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  long long round = 0;
  for (auto _ : state) {
    ++round;
    for (const auto& key : file.Keys()) {
      // A new value each round, so every write changes the file.
      const std::string value = "value " + std::to_string(round);
      if (!platform::WriteProfileString(key.section, key.name, value, "bench.ini")) {
        state.SkipWithError("write failed");
        return;
      }
    }
  }
  Report(state);
}

void BM_ProfileRead(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const auto& key : file.Keys()) {
      benchmark::DoNotOptimize(platform::GetProfileString(key.section, key.name, "", "bench.ini"));
    }
  }
  Report(state);
}

void BM_BareRead(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  const std::string host = file.Host();
  for (auto _ : state) {
    for (int i = 0; i < kKeysPerRun; ++i) {
      const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
      std::string bytes(file.Bytes().size() + 1, '\0');
      std::size_t have = 0;
      for (ssize_t got; (got = ::read(fd, bytes.data() + have, bytes.size() - have)) > 0;) {
        have += static_cast<std::size_t>(got);
      }
      ::close(fd);
      bytes.resize(have);
      benchmark::DoNotOptimize(bytes);
    }
  }
  Report(state);
}

// The same read through the platform, whose DOS path resolution (the drive's
// link, each name found without regard to case) every profile call pays too.
void BM_PlatformRead(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (int i = 0; i < kKeysPerRun; ++i) benchmark::DoNotOptimize(platform::ReadFileBytes("c:\\windows\\bench.ini"));
  }
  Report(state);
}

void BM_BareAtomicRewrite(benchmark::State& state) {
  ProfileFile file(static_cast<int>(state.range(0)));
  const std::string host = file.Host();
  const std::string temp = file.Dir() + "/.bench.ini.tmp";
  for (auto _ : state) {
    for (int i = 0; i < kKeysPerRun; ++i) {
      const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      const std::string& bytes = file.Bytes();
      for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put <= 0) std::abort();
        done += static_cast<std::size_t>(put);
      }
      ::fsync(fd);
      ::close(fd);
      std::rename(temp.c_str(), host.c_str());
      const int dir = ::open(file.Dir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::fsync(dir);
      ::close(dir);
    }
  }
  Report(state);
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_BareRead)->Apply(Sizes);
BENCHMARK(BM_PlatformRead)->Apply(Sizes);
BENCHMARK(BM_ProfileRead)->Apply(Sizes);
BENCHMARK(BM_BareAtomicRewrite)->Apply(Sizes);
BENCHMARK(BM_ProfileWrite)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
