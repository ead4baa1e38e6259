#pragma once
// Rollback journals for the files that are rewritten in place (a file with
// other hard links, an owner or group the user cannot give a new file, a
// folder the user may not write): a rewrite in place cannot be made in one
// step, so before its first byte changes the file's old bytes are written
// whole to a journal and synced. A program killed in the middle leaves the
// journal, and the next program of the suite to read or write that file (or
// any of them at start) puts the old bytes back, or keeps the new ones when
// the rewrite had finished; either way the file is old or new, never a mix.
//
// A journal lies beside its file (".NAME.orvjournal") when the folder may be
// written, otherwise in the suite's own journal folder (in the Wine prefix;
// Windows build: the user's local application data). It holds a header (a
// magic line, the file's path and identity, the lengths and checksums of the
// old and the new bytes, the header's own checksum) and then the old bytes;
// one that does not check out was never complete, so its file was not yet
// touched, and it is removed.
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace platform {

// At a program's start: settles every rewrite that a killed program left in
// the suite's journal folder and beside the files of the usual folders (the
// Windows directory, the ETC folder, the VxD configuration file's folder,
// the root of drive c:, the prefix). programName starts the line said on
// standard error for each file settled, and for those settled later.
void RecoverInterruptedWrites(std::string_view programName);

namespace internal {

// The journal of one rewrite in place, held (and locked, so that no other
// process takes it for a killed one) while the rewrite runs.
class RewriteJournal {
 public:
  // Writes the journal of target (whose stat is st) holding oldBytes and the
  // new bytes' checksum, synced with its folder; nullopt (errno set) when it
  // cannot be made, and then nothing is left.
  static std::optional<RewriteJournal> Begin(const std::string& target, const struct stat& st,
                                             std::string_view oldBytes, std::string_view newBytes);
  RewriteJournal(RewriteJournal&& other) noexcept;
  RewriteJournal& operator=(RewriteJournal&& other) noexcept;
  RewriteJournal(const RewriteJournal&) = delete;
  ~RewriteJournal();

  // The rewrite (or the putting back of the old bytes) is on disk: the
  // journal goes.
  void Finish();
  // The file could not be put right: the journal stays for the next run.
  void Keep();

 private:
  RewriteJournal(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::string path_;
  int fd_ = -1;
};

// Before target (a host path, links followed) is read or written: settles a
// rewrite of it that a killed program left. False, errno set, when a journal
// is there that cannot be settled (the file must then not be touched).
bool SettleInterruptedRewrite(const std::string& target);

// The suite's own journal folder (made when missing), or nullopt.
std::optional<std::string> JournalFolder(bool make);

// Where target's journal lies beside it.
std::string JournalBeside(const std::string& target);

}  // namespace internal
}  // namespace platform
