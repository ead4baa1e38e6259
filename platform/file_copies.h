#pragma once
// Keeping earlier versions of a file before it is rewritten.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Copies the file at path to the first free name of pattern, a DOS path in
// which the last run of '#' is the number: "c:\autoexec.###" gives
// "c:\autoexec.000", "c:\autoexec.001", ..., "c:\autoexec.999",
// "c:\autoexec.1000". The name is claimed exclusively, and the copy is synced
// and read back whole before its name is returned; on failure no copy is
// left. A file that does not exist gives an empty copy. The copy has the
// file's permission bits.
[[nodiscard]] std::optional<std::string> CopyToNumberedBackup(std::string_view path, std::string_view pattern);

// Puts bytes in place of the file at path and keeps the current file as
// keepPath, so path is never missing: the copy is made (and checked) first,
// then path is replaced as WriteFileAtomic does. A keepPath that exists
// already is left as it is (it keeps the first earlier version); a path that
// does not exist is simply created. On failure both files are as before,
// unless platform::LastWriteMayHaveChangedOld() (text_file.h) says not.
[[nodiscard]] bool ReplaceFileKeepingOld(std::string_view path, std::string_view keepPath, std::string_view bytes);

}  // namespace platform
