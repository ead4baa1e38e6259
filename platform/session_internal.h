#pragma once
// Inside the session services: the launch results both builds give, and
// what the services ask of the operating system (the one flow of each
// service is in session.cpp, these hooks in posix/ and win32/session.cpp).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The results of StartProgram (WinExec) with their Windows meanings.
inline constexpr int kStarted = 33;
inline constexpr int kOutOfMemory = 0;
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kAccessDenied = 5;
inline constexpr int kBadFormat = 11;  // cannot be run here (Linux: no Wine for a .exe)

}  // namespace platform

namespace platform::session_os {

// The session a restart of Windows ends, as the messages name it.
extern const std::string_view kRestartedSession;
// Restarts that session; false when it cannot be done from here.
bool RestartSession();

// What became of showing a help file in the help viewer.
struct HelpViewing {
  enum class Outcome {
    kShown,
    kNoHelpFile,   // the file is not there: the help page is tried
    kNoViewer,     // no viewer here: the help page is tried, else why
    kNotStarted,   // the viewer did not start: why, and no page
  };
  Outcome outcome;
  std::string why;  // for kNoViewer and kNotStarted: what the user is told
};
// WinHelp(HELP_KEY): helpFile (found in the current, then in the Windows
// directory) in the system's help viewer, at the keyword where it can be.
HelpViewing ShowInHelpViewer(std::string_view helpFile, std::string_view keyword);

// Whether the browser opener keeps a file URL's fragment: then a help page
// opens at the keyword's section, else at the keyword's small section page.
extern const bool kOpenerKeepsFragment;
// The folder of the running program, with its separator at the end.
std::optional<std::string> ProgramDirectory();
// path as the system names it in full when it is a file, else nullopt.
std::optional<std::string> ExistingFile(const std::string& path);
// Opens page (at section, when not empty) in the desktop's browser; what
// went wrong, for the user, or nullopt when it opened.
std::optional<std::string> OpenInBrowser(const std::string& page, std::string_view section);

}  // namespace platform::session_os
