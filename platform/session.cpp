// What the session services of both builds share.
#include "platform/session.h"

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "platform/session_internal.h"

namespace platform {
namespace {

// A help page of the program's own: the keyword's section page first where
// the opener drops a URL's fragment, then the whole page.
std::optional<std::string> FindHelpPage(std::string_view helpFile, std::string_view keyword) {
  const auto dir = session_os::ProgramDirectory();
  // With no program directory there is nowhere to look, so OpenHelp goes on to tell the user why
  // the help viewer showed nothing.
  if (!dir) return std::nullopt;
  std::vector<std::string> pages;
  if (!session_os::kOpenerKeepsFragment) pages.push_back(HelpSectionPageName(helpFile, keyword));
  pages.push_back(HelpPageName(helpFile));
  // Pages form the outer loop, so a section page in either folder wins over the whole page in the
  // first one.
  for (const std::string& page : pages) {
    for (const std::string& candidate : HelpPageCandidates(*dir, page)) {
      if (auto found = session_os::ExistingFile(candidate)) return found;
    }
  }
  return std::nullopt;
}

}  // namespace

void RestartWindows(const TellUser& tell) {
  if (!session_os::RestartSession()) {
    tell("The changes take effect after " + std::string(session_os::kRestartedSession) +
         " is restarted.\n\nIt could not be restarted from here: please restart it yourself.");
  }
}

void RestartWindowsAfter(std::string_view dosProgram, const TellUser& tell) {
  const std::string session(session_os::kRestartedSession);
  // Told before the restart is tried, since the DOS program has to run between the session's end
  // and its next start.
  tell("The changes take effect after " + session +
       " is restarted.\n\nBefore you start it again, run the MS-DOS program " + std::string(dosProgram) +
       " yourself; it cannot be run from here.");
  if (!session_os::RestartSession()) {
    tell(session + " could not be restarted from here: please restart it yourself.");
  }
}

void OpenHelp(std::string_view helpFile, std::string_view keyword, const TellUser& tell) {
  const std::string topic = "Help on \"" + std::string(keyword) + "\" is not available on this system: ";
  using Outcome = session_os::HelpViewing::Outcome;
  const session_os::HelpViewing viewing = session_os::ShowInHelpViewer(helpFile, keyword);
  if (viewing.outcome == Outcome::kShown) return;
  // Ends here without trying the HTML page; only the remaining outcomes fall through to it.
  if (viewing.outcome == Outcome::kNotStarted) {
    tell(topic + viewing.why);
    return;
  }
  // Our own help page, in the desktop's browser.
  if (const auto page = FindHelpPage(helpFile, keyword)) {
    // Where the opener drops fragments the section stays empty, and FindHelpPage has already
    // preferred the keyword's own page.
    const std::string section = session_os::kOpenerKeepsFragment ? HelpSectionId(keyword) : std::string();
    if (const auto why = session_os::OpenInBrowser(*page, section)) {
      tell("The help page " + *page + " could not be opened: " + *why);
    }
    return;
  }
  if (viewing.outcome == Outcome::kNoHelpFile) {
    tell(topic + "the help file " + std::string(helpFile) + " was not found.");
  } else {
    tell(topic + viewing.why);
  }
}

void RebootSystem(const TellUser& tell) {
  tell("The changes take effect after the computer is restarted.\n\n"
       "This program does not restart the computer: please restart it yourself.");
}

std::string HelpPageName(std::string_view helpFile) {
  // The colon counts as a separator too, so "C:PORTS.HLP" gives "ports.html", just as
  // "C:\WINDOWS\PORTS.HLP" does.
  const std::size_t cut = helpFile.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? helpFile : helpFile.substr(cut + 1);
  const std::size_t dot = name.rfind('.');
  // A dot in first place is no extension: ".hlp" keeps its name and becomes ".hlp.html" instead of
  // a bare ".html".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::string page;
  for (const char c : name) page += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return page + ".html";
}

std::string HelpSectionId(std::string_view keyword) {
  std::string id;
  bool gap = false;
  for (const char c : keyword) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80 && std::isalnum(u)) {
      // A run of other characters becomes one hyphen, written only when a further letter or digit
      // follows, so none leads or trails: " I/O Address (hex)" gives "i-o-address-hex". Non-ASCII
      // bytes count as gaps.
      if (gap && !id.empty()) id += '-';
      gap = false;
      id += static_cast<char>(std::tolower(u));
    } else {
      gap = true;
    }
  }
  return id;
}

std::string HelpSectionPageName(std::string_view helpFile, std::string_view keyword) {
  std::string page = HelpPageName(helpFile);
  // The 5 is the length of ".html", which HelpPageName puts at the end: "ports.html" with the
  // keyword "I/O" becomes "ports-i-o.html".
  page.insert(page.size() - 5, "-" + HelpSectionId(keyword));
  return page;
}

std::vector<std::string> HelpPageCandidates(std::string_view programDirectory, std::string_view page) {
  std::string dir(programDirectory);
  // An empty directory gets no slash, which would turn a relative path into one from the root.
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  // ORV_HELP_FOLDER: the help folder relative to the bin folder, as installed.
  return {dir + ORV_HELP_FOLDER + "/" + std::string(page), dir + "help/" + std::string(page)};
}

std::string FileUrl(std::string_view path, std::string_view section) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  if (!path.empty() && path.front() != '/' && path.front() != '\\') url += '/';  // C:/... on Windows
  for (const char c : path) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\') {
      url += '/';
    } else if ((u < 0x80 && std::isalnum(u)) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~' ||
               (c == ':' && url.size() == 9)) {  // the drive's colon right after "file:///X"
      url += c;
    } else {
      // Each byte is escaped by itself, so a space becomes "%20" and a "#" in a file name "%23",
      // which cannot be taken for the start of the fragment.
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 15];
    }
  }
  // The section is added unescaped, so it must already be fit for a URL, as the lower-case
  // letters, digits and hyphens from HelpSectionId are.
  if (!section.empty()) url += "#" + std::string(section);
  return url;
}

}  // namespace platform
