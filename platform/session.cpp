// What the session services of both builds share.
#include "platform/session.h"

#include <cctype>

namespace platform {

void RebootSystem(const TellUser& tell) {
  tell("The changes take effect after the computer is restarted.\n\n"
       "This program does not restart the computer: please restart it yourself.");
}

std::string HelpPageName(std::string_view helpFile) {
  const std::size_t cut = helpFile.find_last_of("\\/:");
  std::string_view name = cut == std::string_view::npos ? helpFile : helpFile.substr(cut + 1);
  const std::size_t dot = name.rfind('.');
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
  page.insert(page.size() - 5, "-" + HelpSectionId(keyword));
  return page;
}

std::vector<std::string> HelpPageCandidates(std::string_view programDirectory, std::string_view page) {
  std::string dir(programDirectory);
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
      url += '%';
      url += kHex[u >> 4];
      url += kHex[u & 15];
    }
  }
  if (!section.empty()) url += "#" + std::string(section);
  return url;
}

}  // namespace platform
