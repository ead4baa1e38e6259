#include "suite/remembered_directory.h"

#include "platform/dos_paths.h"

namespace suite {

RememberedDirectory::RememberedDirectory() : path_(platform::CurrentDirectory()) {}

int RememberedDirectory::Restore() const { return platform::ChangeDirectory(path_); }

}  // namespace suite
