#include "suite/remembered_directory.h"

#include "platform/dos_paths.h"

namespace suite {

RememberedDirectory::RememberedDirectory() : path_(platform::CurrentDirectory()) {}

RememberedDirectory::~RememberedDirectory() {
  // Only an early way out gets here unrestored, after the step that failed
  // has told the user; a destructor cannot tell them more, and every later
  // writer makes its own drive and directory current before it works.
  if (!restored_) static_cast<void>(platform::ChangeDirectory(path_));
}

int RememberedDirectory::Restore() {
  restored_ = true;
  return platform::ChangeDirectory(path_);
}

}  // namespace suite
