#pragma once
// The current drive and directory, kept while a writer works elsewhere and
// made current again on every way out of it.
#include <string>

namespace suite {

class RememberedDirectory {
 public:
  // Remembers the current drive and directory.
  RememberedDirectory();
  // Makes them current again unless Restore has been called: the early ways
  // out of a writer (a failed step, an exception) leave no other directory
  // current behind them.
  ~RememberedDirectory();
  RememberedDirectory(const RememberedDirectory&) = delete;
  RememberedDirectory& operator=(const RememberedDirectory&) = delete;

  // Makes them current again (ChangeDirectory, drive first): 0 on success,
  // -1 on failure. Called where a failure is told to the user; once called,
  // the destructor leaves the directory alone.
  [[nodiscard]] int Restore();
  // The remembered directory in DOS form ("c:\windows"), for messages.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  bool restored_ = false;
};

}  // namespace suite
