#pragma once
// The current drive and directory, kept while a writer works elsewhere.
#include <string>

namespace suite {

class RememberedDirectory {
 public:
  // Remembers the current drive and directory.
  RememberedDirectory();

  // Makes them current again (ChangeDirectory, drive first): 0 on success,
  // -1 on failure.
  int Restore() const;
  // The remembered directory in DOS form ("c:\windows"), for messages.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace suite
