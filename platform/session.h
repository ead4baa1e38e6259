#pragma once
// The session services of a real run: starting a program, ending or
// restarting the Windows session, and help. Nothing here ever reboots the
// host. With Wine installed a restart restarts the prefix's session;
// otherwise the user is told what to restart by hand. Programs (.exe) start
// through Wine; help opens in Wine's help viewer, or without a help file (or
// Wine) the program's own HTML help in the desktop's browser. What the user
// must be told goes to a TellUser callback, which the dialog host shows.
//
// Windows build: CreateProcess, ExitWindowsEx with EWX_LOGOFF (it ends the
// session, which under Wine is the prefix's; never a reboot), WinHelp and
// ShellExecute for the HTML help; programs are found as Windows finds them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Shows the user a message of the session services (the host makes it an
// ownerless information box captioned kSessionCaption).
using TellUser = std::function<void(const std::string& text)>;

// The caption of the session services' messages: the product name.
inline constexpr const char* kSessionCaption = "Orvalis";

// WinExec: starts a program (a .exe through Wine when Wine is installed) and
// returns the launch result with its Windows meaning: above 31 when it
// started, 2 when the file was not found, 3 when its directory was not
// found, 5 access denied, 11 when it cannot be run here, 0 out of memory.
int StartProgram(std::string_view commandLine);

// ExitWindows with EW_RESTARTWINDOWS: restarts the Wine session, or tells the
// user to when that cannot be done. The caller then ends the program.
void RestartWindows(const TellUser& tell);
// ExitWindows with EW_REBOOTSYSTEM: never reboots, tells the user to.
void RebootSystem(const TellUser& tell);
// ExitWindowsExec: Wine runs no DOS programs, so the user is told which one
// to run before the session is restarted.
void RestartWindowsAfter(std::string_view dosProgram, const TellUser& tell);

// WinHelp(HELP_KEY): opens helpFile (found in the current, then in the
// Windows directory) in Wine's help viewer (Windows: its own). Where that
// cannot be done, the program's own HTML help page (HelpPageName) opens in
// the desktop's browser at the keyword's section: xdg-open on Linux, the
// shell (ShellExecute) on Windows. Else the user is told that help on the
// keyword is not available and why.
void OpenHelp(std::string_view helpFile, std::string_view keyword, const TellUser& tell);

// The HTML page that stands in for a help file: its name without the
// folder, in lower case, with ".html" for its extension ("STACKCONF.HLP"
// gives "stackconf.html").
std::string HelpPageName(std::string_view helpFile);
// The id of a keyword's section in a help page: lower case letters and
// digits, each run of other characters one '-' ("Domain Name Info" gives
// "domain-name-info").
std::string HelpSectionId(std::string_view keyword);
// The small page beside it that leads the browser to the keyword's section
// ("stackconf.hlp", "Host Table" give "stackconf-host-table.html"), for
// openers that drop a URL's fragment (the shell, and Wine's browser bridge).
std::string HelpSectionPageName(std::string_view helpFile, std::string_view keyword);
// Where a help page is looked for, in order, given the folder of the
// program: the installed documentation beside the program's bin folder
// (which the build tree mirrors), then a "help" folder beside it.
std::vector<std::string> HelpPageCandidates(std::string_view programDirectory, std::string_view page);
// A file: URL of an absolute path (Linux, or Windows with a drive letter),
// with the section as its fragment when not empty.
std::string FileUrl(std::string_view path, std::string_view section);

// An executable found in an absolute directory of PATH, or nullopt; empty
// and relative elements are skipped, so the working directory is never searched.
// Windows: PATH's folders are separated by ';', and a name without an
// extension is also tried with ".exe".
std::optional<std::string> FindOnPath(std::string_view name);

// Starts argv[0] (searched as FindOnPath searches) with argv, never through a shell, with
// the environment plus the NAME=VALUE overrides. wait: returns once it has
// ended. The result: 0 when it started (and, waited for, exited with 0),
// else an errno value, or -1 for a non-zero exit. Windows: by CreateProcess,
// the words quoted as CommandLineToArgvW splits them, override names
// compared without regard to case.
int SpawnProgram(const std::vector<std::string>& argv, const std::vector<std::string>& overrides,
                 bool wait);

}  // namespace platform
