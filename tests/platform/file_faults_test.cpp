// Every writer of platform/ under every fault: each run makes one call of the
// operation fail (every call of every kind in turn, with each errno), and the
// tree must then hold the old files or the complete new ones, nothing else,
// and the operation must say it failed.
#include <fcntl.h>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#ifdef _WIN32
#include "platform/win32/windows_api.h"
#endif

#include "platform/file_copies.h"
#include "platform/private_files.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "platform/rollback_journal.h"
#include "platform/testing/fault_injection.h"
#include "platform/testing/fault_sweep.h"
#include "platform/text_file.h"
#include "scratch_prefix.h"

#include <set>

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

// Regular files below the prefix root (symbolic links left out), by path.
using Tree = std::map<std::string, std::string>;

const std::string kIni = "[Config]\r\nName=old\r\nDNS=10.0.0.1\r\n\r\n[Debug]\r\ninst95=0\r\n";
const std::string kReg = "WINE REGISTRY Version 2\n\n[K] 1\n\"v\"=\"1\"\n";

struct WriterCase {
  std::string name;
  Tree before;
  std::function<void(const ScratchPrefix& prefix)> prepare;  // links, marks: outside the faults
  std::function<bool()> run;
  Tree after;
  // Conditions of every run of the case (and of the run after a kill): an
  // owner or group the user may not give a new file, a folder the user may
  // not write (a DOS path).
  bool ownerNotGiven = false;
  const char* readOnlyFolder = nullptr;
  // What the file system lacks, so that the writer takes its fallback.
  std::vector<Feature> lacking = {};
  // Whether the file is rewritten in place.
  bool InPlace() const { return name.find("InPlace") != std::string::npos; }
};

// Puts the case's standing conditions under faults.
void Stand(FaultInjector& faults, const WriterCase& c) {
  for (const Feature feature : c.lacking) faults.Lack(feature);
  if (c.ownerNotGiven) faults.Deny(FileCall::kFchown, EPERM);
  if (c.readOnlyFolder != nullptr) {
    const auto folder = ToHostPath(c.readOnlyFolder);
    ASSERT_TRUE(folder && faults.MakeFolderReadOnly(*folder)) << c.readOnlyFolder;
  }
}

void NoPreparation(const ScratchPrefix&) {}

// The file a hard link shares with drive_c/windows/orvmain.ini.
void LinkIni(const ScratchPrefix& prefix) {
  fs::create_hard_link(prefix.At("drive_c/windows/orvmain.ini"), prefix.At("drive_d/orvmain.lnk"));
}

// orvmain.ini owned by a user and group the writer may not give a new
// file (with Stand's ownerNotGiven); group-writable, so it may be written.
void GiveIniAway(const ScratchPrefix& prefix) {
  const fs::path file = prefix.At("drive_c/windows/orvmain.ini");
  fs::permissions(file, static_cast<fs::perms>(0664));
#ifndef _WIN32
  EXPECT_EQ(::chown(file.c_str(), 12345, 23456), 0) << file;
#endif
}

bool SetRegistryValue() {
  const auto registry = OpenRegistryFile(ToHostPath("c:\\system.reg").value_or(""));
  std::unique_ptr<RegistryKey> key;
  return registry->OpenKey("K", RegistryAccess::kReadWrite, key) == RegistryStatus::kOk &&
         key->SetStringValue("v", "2") == RegistryStatus::kOk;
}

// A file of a little over two megabytes made in lines of 100 bytes, so the
// writer gathers them into several writes.
bool MakeTwoMegabytes(const ByteSink& write) {
  const std::string line = std::string(98, 'h') + "\r\n";
  for (int i = 0; i < 21000; ++i) {
    if (!write(line)) return false;
  }
  return true;
}

std::string TwoMegabytesInPieces() {
  std::string bytes;
  MakeTwoMegabytes([&bytes](std::string_view piece) {
    bytes += piece;
    return true;
  });
  return bytes;
}

const WriterCase kWriters[] = {
    {"ReplaceFile", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return WriteFileAtomic("c:\\windows\\orvmain.ini", "new\r\n"); },
     {{"drive_c/windows/orvmain.ini", "new\r\n"}}},
    {"CreateFile", {}, NoPreparation, [] { return WriteFileAtomic("c:\\windows\\new.ini", "new\r\n"); },
     {{"drive_c/windows/new.ini", "new\r\n"}}},
    {"ReplaceFileFromPieces", {{"drive_c/hosts", "a\r\n"}}, NoPreparation,
     [] { return WriteFileAtomicFrom("c:\\hosts", MakeTwoMegabytes); },
     {{"drive_c/hosts", TwoMegabytesInPieces()}}},
    {"ReplaceHardLinkedFileFromPiecesInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, LinkIni,
     [] {
       return WriteFileAtomicFrom("c:\\windows\\orvmain.ini", [](const ByteSink& write) {
         return write(kIni) && write("Longer=") && write("yes\r\n");
       });
     },
     {{"drive_c/windows/orvmain.ini", kIni + "Longer=yes\r\n"}, {"drive_d/orvmain.lnk", kIni + "Longer=yes\r\n"}}},
    {"WriteLines", {{"drive_c/hosts", "a\r\n"}}, NoPreparation,
     [] { return WriteTextLines("c:\\hosts", {"b", "c"}); }, {{"drive_c/hosts", "b\r\nc\r\n"}}},
    {"ReplaceHardLinkedFileInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, LinkIni,
     [] { return WriteFileAtomic("c:\\windows\\orvmain.ini", kIni + "Longer=yes\r\n"); },
     {{"drive_c/windows/orvmain.ini", kIni + "Longer=yes\r\n"}, {"drive_d/orvmain.lnk", kIni + "Longer=yes\r\n"}}},
    {"ShortenHardLinkedFileInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, LinkIni,
     [] { return WriteFileAtomic("c:\\windows\\orvmain.ini", "x"); },
     {{"drive_c/windows/orvmain.ini", "x"}, {"drive_d/orvmain.lnk", "x"}}},
    {"RewriteForeignOwnedFileInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, GiveIniAway,
     [] { return WriteFileAtomic("c:\\windows\\orvmain.ini", kIni + "Longer=yes\r\n"); },
     {{"drive_c/windows/orvmain.ini", kIni + "Longer=yes\r\n"}}, true},
    {"RewriteInReadOnlyFolderInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return WriteTextLines("c:\\windows\\orvmain.ini", {"[Config]", "Name=new"}); },
     {{"drive_c/windows/orvmain.ini", "[Config]\r\nName=new\r\n"}}, false, "c:\\windows"},
    {"ProfileInHardLinkedFileInPlace", {{"drive_c/windows/orvmain.ini", kIni}}, LinkIni,
     [] { return WriteProfileString("Config", "Name", "a much longer name than before", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini",
       "[Config]\r\nName=a much longer name than before\r\nDNS=10.0.0.1\r\n\r\n[Debug]\r\ninst95=0\r\n"},
      {"drive_d/orvmain.lnk",
       "[Config]\r\nName=a much longer name than before\r\nDNS=10.0.0.1\r\n\r\n[Debug]\r\ninst95=0\r\n"}}},
    {"ReplacePrivateFile", {{"drive_c/windows/orvmain.ini", kIni}},
     [](const ScratchPrefix&) { EXPECT_TRUE(MarkFilePrivate("c:\\windows\\orvmain.ini")); },
     [] { return WriteProfileString("Config", "Password", "secret", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini",
       "[Config]\r\nName=old\r\nDNS=10.0.0.1\r\nPassword=secret\r\n\r\n[Debug]\r\ninst95=0\r\n"}}},
    {"ProfileReplaceKey", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return WriteProfileString("Config", "Name", "new", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini", "[Config]\r\nName=new\r\nDNS=10.0.0.1\r\n\r\n[Debug]\r\ninst95=0\r\n"}}},
    {"ProfileNewFile", {}, NoPreparation, [] { return WriteProfileString("Config", "Name", "new", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini", "[Config]\r\nName=new\r\n"}}},
    {"ProfileDeleteKey", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return DeleteProfileKey("Config", "DNS", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini", "[Config]\r\nName=old\r\n\r\n[Debug]\r\ninst95=0\r\n"}}},
    {"ProfileDeleteSection", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return DeleteProfileSection("Debug", "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini", "[Config]\r\nName=old\r\nDNS=10.0.0.1\r\n\r\n"}}},
    {"ProfileWriteSection", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return WriteProfileSection("Config", {{"Name", "new"}, {"Extra", "1"}}, "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini", "[Debug]\r\ninst95=0\r\n\r\n[Config]\r\nName=new\r\nExtra=1\r\n"}}},
    {"ProfileWriteKeys", {{"drive_c/windows/orvmain.ini", kIni}}, NoPreparation,
     [] { return WriteProfileStrings("Config", {{"Name", "new"}, {"Extra", "1"}}, "orvmain.ini"); },
     {{"drive_c/windows/orvmain.ini",
       "[Config]\r\nName=new\r\nDNS=10.0.0.1\r\nExtra=1\r\n\r\n[Debug]\r\ninst95=0\r\n"}}},
    {"AppendLine", {{"drive_c/hosts", "a\r\nb"}}, NoPreparation,
     [] { return AppendTextLine("c:\\hosts", "10.0.0.5\tpc"); },
     {{"drive_c/hosts", "a\r\nb\r\n10.0.0.5\tpc\r\n"}}},
    {"AppendLineToNewFile", {}, NoPreparation, [] { return AppendTextLine("c:\\hosts", "10.0.0.5\tpc"); },
     {{"drive_c/hosts", "10.0.0.5\tpc\r\n"}}},
    {"RegistryValue", {{"drive_c/system.reg", kReg}}, NoPreparation, SetRegistryValue,
     {{"drive_c/system.reg", "WINE REGISTRY Version 2\n\n[K] 1\n\"v\"=\"2\"\n"}}},
    {"NumberedBackup", {{"drive_c/autoexec.bat", "win\r\n"}, {"drive_c/autoexec.000", "older"}}, NoPreparation,
     [] { return CopyToNumberedBackup("c:\\autoexec.bat", "c:\\autoexec.###") == "c:\\autoexec.001"; },
     {{"drive_c/autoexec.bat", "win\r\n"}, {"drive_c/autoexec.000", "older"}, {"drive_c/autoexec.001", "win\r\n"}}},
    {"KeepOldAndReplace", {{"drive_c/etc/resolv.con", "domain old\n"}}, NoPreparation,
     [] { return ReplaceFileKeepingOld("c:\\etc\\resolv.con", "c:\\etc\\resolv.old", "domain new\n"); },
     {{"drive_c/etc/resolv.con", "domain new\n"}, {"drive_c/etc/resolv.old", "domain old\n"}}},
    {"ReplaceWhileKeptOneStays",
     {{"drive_c/etc/resolv.con", "domain old\n"}, {"drive_c/etc/resolv.old", "domain first\n"}}, NoPreparation,
     [] { return ReplaceFileKeepingOld("c:\\etc\\resolv.con", "c:\\etc\\resolv.old", "domain new\n"); },
     {{"drive_c/etc/resolv.con", "domain new\n"}, {"drive_c/etc/resolv.old", "domain first\n"}}},
};

// Writes of a rewrite in place killed one after the other are this small,
// so that kills fall between them too. Not under Wine, where each kill is a
// program start of its own: the shared code is killed between writes here.
#ifdef _WIN32
constexpr std::size_t kKilledChunk = 0;  // no limit
#else
constexpr std::size_t kKilledChunk = 32;
#endif

// Failures an operation may live through and still succeed: the owner or
// mode of a new file that cannot be given (the file is then rewritten in
// place), a listing that cannot be closed, and places the user may not look
// into or write (the name is taken as written, the file rewritten in place),
// and the listing that looks for temporaries a killed write left (they wait
// for the next write).
// A rewrite in place lives through the removal of its journal once the
// file is whole (a journal left so is settled by the next run, which keeps
// the new bytes).
// A write through a named temporary lives through that name's removal (the
// temporary goes at the next write of the file).
bool MaySurvive(FileCall call, int error, bool inPlace, bool named = false) {
  switch (call) {
    case FileCall::kClose:
      return inPlace;
    case FileCall::kUnlink:
      return inPlace || named;
    case FileCall::kFchmod:
    case FileCall::kFchown:
    case FileCall::kClosedir:
    case FileCall::kReaddir:
      return true;
    case FileCall::kOpendir:
      return true;
    case FileCall::kOpen:
    case FileCall::kLstat:
      return error == EACCES;
    default:
      return false;
  }
}

// Whether name is one of the temporaries a write puts beside a file.
bool IsTemporary(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  return name.size() > 12 && name[0] == '.' && name.ends_with(".tmp");
}

class WriterFaultTest : public ScratchPrefix, public ::testing::WithParamInterface<WriterCase> {
 protected:
  void Build() {
    CurrentDrive();  // the drive state of process start, made before any fault
    for (const auto& [path, bytes] : GetParam().before) Put(At(path), bytes);
    GetParam().prepare(*this);
  }

  Tree Files() const {
    Tree tree;
#ifdef _WIN32
    // c: is Wine's own: the folders of the case's files, without the files
    // Wine had there before (a temporary left behind is new, so it counts).
    std::set<std::string> folders;
    for (const Tree* files : {&GetParam().before, &GetParam().after}) {
      for (const auto& [path, bytes] : *files) folders.insert(fs::path(path).parent_path().generic_string());
    }
    for (const std::string& folder : folders) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(At(folder), ignored)) {
        if (!entry.is_regular_file(ignored) || WasThere(entry.path())) continue;
        tree[folder + "/" + entry.path().filename().string()] = Get(entry.path());
      }
    }
    // The suite's journal folder lies outside the prefix's drives here.
    if (const auto journals = internal::JournalFolder(false)) {
      std::error_code ignored;
      for (const auto& entry : fs::directory_iterator(*journals, ignored)) {
        if (entry.is_regular_file(ignored)) tree["journal/" + entry.path().filename().string()] = Get(entry.path());
      }
    }
    return tree;
#endif
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::recursive_directory_iterator(); ++it) {
      if (it->is_symlink()) {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_regular_file()) tree[fs::relative(it->path(), Root()).string()] = Get(it->path());
    }
    return tree;
  }

  // The next run of a program of the suite (its start), under the case's
  // conditions: it settles what a killed or failed rewrite left.
  void RecoverInStanding() const {
    FaultInjector faults;
    Stand(faults, GetParam());
    RecoverInterruptedWrites("");
  }

  // The tree the operation leaves when it succeeds, from the one it began on.
  Tree After(Tree tree) const {
    for (const auto& [path, bytes] : GetParam().after) tree[path] = bytes;
    return tree;
  }

  // Runs the operation once without faults: how often it makes each call.
  // chunk: every write writes at most that many bytes (0: no limit).
  std::array<int, kFileCallKinds> CountCalls(std::size_t chunk = 0) const {
    std::array<int, kFileCallKinds> counts{};
    FaultInjector counter;
    Stand(counter, GetParam());
    if (chunk != 0) counter.LimitEveryWrite(chunk);
    EXPECT_TRUE(GetParam().run());
    for (std::size_t kind = 0; kind < kFileCallKinds; ++kind) counts[kind] = counter.Count(FileCall(kind));
    return counts;
  }

  // The sweep of this case: a fresh tree before each run; each run must
  // leave the old files or the new ones and say whether it failed. check
  // gets the run and the files left (after the next program's start has
  // settled what a failed rewrite left).
  FaultSweep Sweep(std::function<void(const FaultRun&, const Tree&)> check) {
    FaultSweep sweep;
    sweep.prepare = [this] {
      Renew();
      Build();
    };
    sweep.stand = [this](FaultInjector& faults) { Stand(faults, GetParam()); };
    sweep.run = [this] { return GetParam().run(); };
    sweep.check = [this, check](const FaultRun& run) {
      // A journal that a failure left (its removal failed, or putting the
      // old bytes back did) is settled by the next run.
      RecoverInStanding();
      Tree files = Files();
      // A temporary whose removal failed goes at the next write of its file.
      const bool unlinkFailed = std::any_of(run.plan.begin(), run.plan.end(),
                                            [](const Fault& fault) { return fault.call == FileCall::kUnlink; });
      if (unlinkFailed) std::erase_if(files, [](const auto& file) { return IsTemporary(file.first); });
      check(run, files);
    };
    return sweep;
  }

  // The files old or new; new when the write said it succeeded. A failure
  // after the rename (the directory sync) leaves the new files.
  static void ExpectOldOrNew(const FaultRun& run, const Tree& files, const Tree& before, const Tree& after) {
    if (run.ok) {
      EXPECT_EQ(files, after);
    } else if (files != after) {
      EXPECT_EQ(files, before);
    }
  }
};

TEST_P(WriterFaultTest, OldOrNewAndFailureReported) {
  Build();
  const Tree before = Files();
  const Tree after = After(before);
  CountCalls();
  ASSERT_EQ(Files(), after);
  FaultSweep sweep = Sweep([&](const FaultRun& run, const Tree& files) {
    ExpectOldOrNew(run, files, before, after);
    const Fault& fault = run.plan.front();
    if (run.failed && !MaySurvive(fault.call, fault.error, GetParam().InPlace(), !GetParam().lacking.empty())) {
      EXPECT_FALSE(run.ok) << "reported success";
    }
  });
  sweep.errors = [](FileCall) { return std::vector<int>{EIO, ENOSPC, EACCES, EROFS}; };
  SweepEachCall(sweep);
}

// A fault that stands from its call on (the disk stays full, the file
// system went read-only): the write fails the same way, and what it does
// to put things right fails too where it makes that call.
TEST_P(WriterFaultTest, AFaultThatStaysLeavesOldOrNew) {
  Build();
  const Tree before = Files();
  const Tree after = After(before);
  FaultSweep sweep = Sweep([&](const FaultRun& run, const Tree& files) {
    ExpectOldOrNew(run, files, before, after);
    const Fault& fault = run.plan.front();
    if (run.failed && !MaySurvive(fault.call, fault.error, GetParam().InPlace(), !GetParam().lacking.empty())) {
      EXPECT_FALSE(run.ok) << "reported success";
    }
  });
  sweep.stand = [this](FaultInjector& faults) {
    Stand(faults, GetParam());
    faults.SkipSyncs();
  };
  sweep.errors = UsualErrors;
  SweepEachCallOnward(sweep);
}

// A write that fails, and then a step of putting things back fails too
// (the removal of what it made, the old bytes' rewrite): the write says it
// failed, and the files are old or new unless it says it could not undo
// what it had done (LastWriteMayHaveChangedOld); a rewrite in place whose
// old bytes could not be put back is put right by the next program's start.
TEST_P(WriterFaultTest, AFailedRollbackIsToldApart) {
  Build();
  const Tree before = Files();
  const Tree after = After(before);
  bool leftChanges = false;
  FaultSweep sweep = Sweep([&](const FaultRun& run, const Tree& left) {
    const Fault& first = run.plan.front();
    if (!MaySurvive(first.call, first.error, GetParam().InPlace(), !GetParam().lacking.empty())) {
      EXPECT_FALSE(run.ok) << "reported success";
    }
    if (!run.ok && leftChanges) return;  // told: anything may be left
    // A temporary that could not be removed goes at the next write.
    Tree files = left;
    std::erase_if(files, [](const auto& file) { return IsTemporary(file.first); });
    ExpectOldOrNew(run, files, before, after);
  });
  const std::function<bool()> write = sweep.run;
  sweep.run = [&leftChanges, write] {
    const bool ok = write();
    leftChanges = !ok && LastWriteMayHaveChangedOld();
    return ok;
  };
  sweep.stand = [this](FaultInjector& faults) {
    Stand(faults, GetParam());
    faults.SkipSyncs();
  };
  // Not told: the files are old or new as the write left them, before the
  // next program's start settles a journal (the journal itself and
  // temporaries aside, which that start and the next write clear away).
  const auto settled = sweep.check;
  sweep.check = [&, settled](const FaultRun& run) {
    if (!run.ok && !leftChanges) {
      Tree files = Files();
      std::erase_if(files, [](const auto& file) {
        return IsTemporary(file.first) || file.first.find("journal") != std::string::npos;
      });
      ExpectOldOrNew(run, files, before, after);
    }
    settled(run);
  };
  std::vector<Fault> firsts = EachCallOf(sweep, FileCall::kWrite, ENOSPC);
  for (const FileCall call : {FileCall::kFsync, FileCall::kFtruncate}) {
    for (const Fault& fault : EachCallOf(sweep, call, EIO)) firsts.push_back(fault);
  }
  SweepSecondFaults(sweep, firsts);
}

TEST_P(WriterFaultTest, ShortWritesAreContinued) {
  Build();
  const Tree after = After(Files());
  {
    FaultInjector faults;
    Stand(faults, GetParam());
    faults.LimitEveryWrite(3);
    EXPECT_TRUE(GetParam().run());
  }
  EXPECT_EQ(Files(), after);
}

TEST_P(WriterFaultTest, DiskFullAfterAShortWrite) {
  Build();
  const Tree before = Files();
  const Tree after = After(before);
  int writes = 0;
  {
    FaultInjector counter;
    Stand(counter, GetParam());
    ASSERT_TRUE(GetParam().run());
    writes = counter.Count(FileCall::kWrite);
  }
  for (int nth = 1; nth <= writes; ++nth) {
    Renew();
    Build();
    bool ok = false;
    {
      FaultInjector faults;
      Stand(faults, GetParam());
      faults.ShortenWrite(nth, 1);
      faults.Fail(FileCall::kWrite, nth + 1, ENOSPC);
      ok = GetParam().run();
    }
    RecoverInStanding();
    EXPECT_EQ(Files(), ok ? after : before) << "write #" << nth;
  }
}

using TemporaryNameTest = ScratchPrefix;

// A temporary's name that is taken (here by a folder, which no write clears
// away) is passed over for the next random one, with a file made without a
// name and with a named temporary alike.
TEST_F(TemporaryNameTest, ATakenNameIsPassedOver) {
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "unnamed" : "named");
    Put(DriveC() / "hosts", "old\r\n");
    fs::create_directories(DriveC() / ".hosts.aaaaaa.tmp");
    fs::create_directories(DriveC() / ".hosts.bbbbbb.tmp");
    {
      FaultInjector faults;
      if (!unnamedFiles) faults.Lack(Feature::kUnnamedFiles);
      faults.GiveNames({"aaaaaa", "bbbbbb"});
      EXPECT_TRUE(WriteFileAtomic("c:\\hosts", "new\r\n"));
      EXPECT_EQ(faults.NamesGiven(), 3);
    }
    EXPECT_EQ(Get(DriveC() / "hosts"), "new\r\n");
    EXPECT_TRUE(fs::is_directory(DriveC() / ".hosts.aaaaaa.tmp"));
  }
}

// Where every name is taken the write gives up after a fixed number of
// tries and says so, leaving the old file and no temporary.
TEST_F(TemporaryNameTest, EveryNameTakenGivesUp) {
  for (const bool unnamedFiles : {true, false}) {
    SCOPED_TRACE(unnamedFiles ? "unnamed" : "named");
    Put(DriveC() / "hosts", "old\r\n");
    fs::create_directories(DriveC() / ".hosts.aaaaaa.tmp");
    {
      FaultInjector faults;
      if (!unnamedFiles) faults.Lack(Feature::kUnnamedFiles);
      faults.GiveNames({"aaaaaa"}, true);
      EXPECT_FALSE(WriteFileAtomic("c:\\hosts", "new\r\n"));
      EXPECT_EQ(faults.NamesGiven(), 100);
    }
    EXPECT_EQ(Get(DriveC() / "hosts"), "old\r\n");
    for (const auto& entry : fs::directory_iterator(DriveC())) {
      EXPECT_FALSE(entry.is_regular_file() && IsTemporary(entry.path().string())) << entry.path();
    }
  }
}

using DirectorySyncTest = ScratchPrefix;

// The last sync of a replace is the directory's, which makes the rename
// last: its failure is a failed write (the new bytes are in place, but may
// not outlive a crash), except where the file system cannot sync a directory.
TEST_F(DirectorySyncTest, AFailedDirectorySyncIsAFailedWrite) {
  const fs::path file = DriveC() / "hosts";
  for (const auto& [error, reported] : {std::pair{EIO, false}, std::pair{ENOSPC, false}, std::pair{EINVAL, true}}) {
    Put(file, "old\r\n");
    int syncs = 0;
    {
      FaultInjector counter;
      ASSERT_TRUE(WriteFileAtomic("c:\\hosts", "count\r\n"));
      syncs = counter.Count(FileCall::kFsync);
    }
    Put(file, "old\r\n");
    bool ok = false;
    {
      FaultInjector faults;
      faults.Fail(FileCall::kFsync, syncs, error);
      ok = WriteFileAtomic("c:\\hosts", "new\r\n");
      EXPECT_TRUE(faults.Failed());
    }
    EXPECT_EQ(ok, reported) << strerror(error);
    EXPECT_EQ(Get(file), "new\r\n") << strerror(error);
  }
}

// A write that fails before it reaches a file (its drive is not there)
// answers for itself: not with the state an earlier write left.
TEST_F(DirectorySyncTest, AWriteThatFailsEarlyForgetsTheLastWritesState) {
  const fs::path file = DriveC() / "hosts";
  const std::vector<std::pair<const char*, std::function<bool()>>> writers{
      {"WriteFileAtomic", [] { return WriteFileAtomic("q:\\hosts", "new\r\n"); }},
      {"WriteTextLines", [] { return WriteTextLines("q:\\hosts", {"new"}); }},
      {"AppendTextLine", [] { return AppendTextLine("q:\\hosts", "new"); }},
      {"WriteProfileString", [] { return WriteProfileString("s", "k", "v", "q:\\x.ini"); }},
      {"ReplaceFileKeepingOld", [] { return ReplaceFileKeepingOld("q:\\hosts", "q:\\hosts.old", "new\r\n"); }},
  };
  for (const auto& [name, write] : writers) {
    SCOPED_TRACE(name);
    Put(file, "old\r\n");
    int syncs = 0;
    {
      FaultInjector counter;
      ASSERT_TRUE(WriteFileAtomic("c:\\hosts", "count\r\n"));
      syncs = counter.Count(FileCall::kFsync);
    }
    {
      FaultInjector faults;
      faults.Fail(FileCall::kFsync, syncs, EIO);
      ASSERT_FALSE(WriteFileAtomic("c:\\hosts", "new\r\n"));
    }
    ASSERT_TRUE(LastWriteMayNotBeOnDisk());
    EXPECT_FALSE(write());
    EXPECT_FALSE(LastWriteMayNotBeOnDisk());
    EXPECT_FALSE(LastWriteMayHaveChangedOld());
  }
}

#ifdef _WIN32
// Windows has no fork: the kill tests' child is this program again, which
// runs only WriterKillChild, told in ORV_KILL_AT which case to run and at
// which call to end ("<case> <call> <nth>"). It inherits the working
// directory and the environment, and so the case's files.
constexpr const char* kKillAt = "ORV_KILL_AT";

TEST(WriterKillChild, RunsTheCaseItIsToldToEndIn) {
  char killPoint[256] = {};
  if (GetEnvironmentVariableA(kKillAt, killPoint, sizeof killPoint) == 0) return;  // not a child: nothing to do
  std::istringstream words(killPoint);
  std::string name;
  int call = 0;
  int nth = 0;
  ASSERT_TRUE(words >> name >> call >> nth) << killPoint;
  for (const WriterCase& c : kWriters) {
    if (name != c.name) continue;
    FaultInjector faults;
    Stand(faults, c);
    if (c.InPlace()) faults.LimitEveryWrite(kKilledChunk);
    faults.CrashAt(FileCall(call), nth);
    c.run();
  }
}

// Runs the write in a child until the nth call of that kind; its exit status.
int RunKilledWrite(const std::string& name, FileCall call, int nth) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string commandLine = "\"" + std::string(self) + "\" --gtest_filter=WriterKillChild.* --gtest_brief=1";
  const std::string killPoint = name + " " + std::to_string(static_cast<int>(call)) + " " + std::to_string(nth);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableA(kKillAt, killPoint.c_str());
  const bool started = CreateProcessA(self, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                                      &process) != 0;
  SetEnvironmentVariableA(kKillAt, nullptr);
  CloseHandle(nul);
  if (!started) return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
#endif

// A write killed at any file call (in a child process, which ends there as
// a kill would end it) leaves each file old or new. Where the file system
// makes files without a name, it leaves no temporary while the bytes are
// being written; any it leaves after naming it goes at the next write.
TEST_P(WriterFaultTest, AKilledWriteLeavesOldOrNewAndTheNextWriteClearsUp) {
  Build();
  const Tree before = Files();
  const Tree after = After(before);
  // A rewrite in place runs in small writes here, so that kills fall
  // between them too.
  const bool inPlace = GetParam().InPlace();
  const std::size_t chunk = inPlace ? kKilledChunk : 0;
  const std::array<int, kFileCallKinds> counts = CountCalls(chunk);
#ifdef _WIN32
  const bool unnamed = false;  // Windows makes no file without a name
#else
  const int probe = ::open(Root().c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  const bool unnamed = probe >= 0 && GetParam().lacking.empty();
  if (unnamed) ::close(probe);
#endif

  int settledByRead = 0;
  for (std::size_t kind = 0; kind < kFileCallKinds; ++kind) {
    const FileCall call = FileCall(kind);
    for (int nth = 1; nth <= counts[kind]; ++nth) {
      Renew();
      Build();
      const std::string where = std::string(NameOf(call)) + " #" + std::to_string(nth);
#ifdef _WIN32
      int status = RunKilledWrite(GetParam().name, call, nth);
      if (status != 0 && status != FaultInjector::kCrashStatus) {
        // Wine now and then fails to start a process on a loaded machine
        // (exit -1); a fault of the write would end the second run alike.
        Renew();
        Build();
        status = RunKilledWrite(GetParam().name, call, nth);
      }
      ASSERT_TRUE(status == 0 || status == FaultInjector::kCrashStatus) << where << ": exit " << status;
#else
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        FaultInjector faults;
        Stand(faults, GetParam());
        if (chunk != 0) faults.LimitEveryWrite(chunk);
        faults.CrashAt(call, nth);
        GetParam().run();
        ::_exit(0);
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFEXITED(status)) << where;
#endif

      // The next run: every other kill, a program's start; otherwise the
      // first read of each file.
      if ((nth + static_cast<int>(kind)) % 2 == 0) {
        RecoverInStanding();
      } else {
        FaultInjector faults;
        Stand(faults, GetParam());
        for (const auto& [path, bytes] : GetParam().after) {
          if (ReadFileBytes(At(path).string())) ++settledByRead;
        }
      }
      Tree files = Files();
      int temporaries = 0;
      for (auto it = files.begin(); it != files.end();) {
        if (!IsTemporary(it->first)) {
          ++it;
          continue;
        }
        ++temporaries;
        it = files.erase(it);
      }
      // Each file is old or new (files written one after the other, such as
      // a kept copy and then the file, each on its own), and no journal is
      // left: it is no file of before or after.
      for (const auto& [path, bytes] : files) {
        const bool old = before.count(path) != 0 && before.at(path) == bytes;
        const bool made = after.count(path) != 0 && after.at(path) == bytes;
        EXPECT_TRUE(old || made) << where << ": " << path;
      }
      if (unnamed && call == FileCall::kWrite && !inPlace) {
        EXPECT_EQ(temporaries, 0) << where;
      }
      // The next write of each file removes what the killed one left.
      {
        FaultInjector faults;
        Stand(faults, GetParam());
        for (const auto& [path, bytes] : GetParam().after) {
          ASSERT_TRUE(WriteFileAtomic(At(path).string(), bytes)) << where;
        }
      }
      for (const auto& [path, bytes] : Files()) EXPECT_FALSE(IsTemporary(path)) << where << ": " << path;
    }
  }
  EXPECT_GT(settledByRead, 0);
}

// The writers over the file-system table. In the Windows build the profile
// writes are Windows' own functions, which the table does not see.
std::vector<WriterCase> SeamWriters() {
  std::vector<WriterCase> cases(std::begin(kWriters), std::end(kWriters));
#ifdef _WIN32
  std::erase_if(cases, [](const WriterCase& c) {
    const std::string_view name(c.name);
    return name.starts_with("Profile") || name == "ReplacePrivateFile" || name == "RewriteForeignOwnedFileInPlace";
  });
#endif
  return cases;
}

// The writers where the file system makes no file without a name (as on
// Windows and some Linux file systems): temporaries under a name, and new
// copies named by a rename that never replaces; and where that rename is
// missing too: a new copy made under its own name. Not in the Windows
// build, which has neither feature and so runs these paths above.
#ifndef _WIN32
std::vector<WriterCase> FallbackWriters() {
  std::vector<WriterCase> cases;
  for (const WriterCase& c : kWriters) {
    // A rewrite in place makes no temporary; the profile writes share one path.
    if (c.InPlace() || (c.name.starts_with("Profile") && c.name != "ProfileNewFile")) continue;
    WriterCase named = c;
    named.name = "NoUnnamedFiles" + c.name;
    named.lacking = {Feature::kUnnamedFiles};
    cases.push_back(named);
    if (c.name == "NumberedBackup" || c.name.starts_with("KeepOld") || c.name.starts_with("ReplaceWhileKept")) {
      WriterCase plain = c;
      plain.name = "NoUnnamedFilesNorNoReplaceRename" + c.name;
      plain.lacking = {Feature::kUnnamedFiles, Feature::kNoReplaceRename};
      cases.push_back(plain);
    }
  }
  return cases;
}
#endif

INSTANTIATE_TEST_SUITE_P(Writers, WriterFaultTest, ::testing::ValuesIn(SeamWriters()), CaseName());
#ifndef _WIN32
INSTANTIATE_TEST_SUITE_P(Fallbacks, WriterFaultTest, ::testing::ValuesIn(FallbackWriters()), CaseName());
#endif

}  // namespace
}  // namespace platform::testing
