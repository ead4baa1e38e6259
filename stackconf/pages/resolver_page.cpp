#include "stackconf/pages/resolver_page.h"

#include <algorithm>
#include <array>

#include "platform/file_snapshot.h"
#include "stackconf/pages/host_lookup.h"
#include "stackconf/pages/resolver_file.h"
#include "stackconf/shell/checks.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"
#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {

// The fields by slot: the domain, then the name servers.
constexpr std::array<int, 1 + kShownNameServers> kFields{IDC_DNS_DOMAIN, IDC_DNS_PRIMARY, IDC_DNS_BACKUP,
                                                         IDC_DNS_SECOND_BACKUP};

constexpr std::string_view kDomainLineBreak = "Domain names may not contain line breaks";
constexpr std::string_view kNameServerLineBreak = "Nameserver may not contain line breaks";

bool BeginsWithDigit(const std::string& text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

void TidyNameServer(std::string& value) {
  TrimLeading(value);
  TrimTrailing(value);
}

}  // namespace

void ResolverPage::Init(ui::Dialog& dialog) {
  Load(dialog);
  dialog.SetText(IDC_PAGE_AREA, console_.GetHost().LoadString(IDS_DNS_HEADING));
}

void ResolverPage::Load(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();
  platform::FileSnapshot read;
  std::optional<std::vector<std::string>> lines = platform::ReadTextLines(kResolverFileName, read);
  loadFailed_ = !lines;
  if (!lines) {
    ShowFileMessage(host, &dialog, host.LoadString(IDS_FAILED_TO_OPEN), kResolverFileName);
    return;
  }
  snapshot_ = read;
  file_ = ResolverFile::FromLines(std::move(*lines));
  ShowFile(dialog);
}

// Every field shows what the file holds; one the file has no line for is
// empty, so nothing typed before stays to be saved unseen.
void ResolverPage::ShowFile(ui::Dialog& dialog) {
  dialog.SetItems(IDC_DNS_LINE_LIST, file_.lines);
  values_[0] = file_.domain.value_or("");
  for (std::size_t k = 0; k < kShownNameServers; ++k)
    values_[1 + k] = k < file_.nameServers.size() ? file_.nameServers[k] : "";
  // A single-line field shows a value up to its first CR, LF or NUL; what
  // it shows is what a save compares against.
  for (std::size_t slot = 0; slot < kFields.size(); ++slot) {
    dialog.SetText(kFields[slot], values_[slot]);
    shown_[slot] = dialog.GetText(kFields[slot], kWholeFieldLimit);
  }
}

std::optional<std::string> ResolverPage::UnshownValue(const ui::Dialog& dialog, std::size_t slot) const {
  // Shown whole and writable as typed: the usual checks apply. (A host
  // whose field keeps a CR would otherwise have the save refuse a file
  // nobody edited.)
  if (shown_[slot] == values_[slot] && !HoldsLineBreak(values_[slot])) return std::nullopt;
  if (dialog.GetText(kFields[slot], kWholeFieldLimit) != shown_[slot]) return std::nullopt;  // edited
  return values_[slot];
}

void ResolverPage::Save(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();

  // A field that shows part of its value and was not edited is not
  // checked: what the user did not see or touch is written back as it was.
  std::string domain;
  if (std::optional<std::string> kept = UnshownValue(dialog, 0)) {
    domain = std::move(*kept);
  } else {
    domain = dialog.GetText(IDC_DNS_DOMAIN, kWholeFieldLimit);
    if (HoldsLineBreak(domain)) {
      ShowLineBreakRefusal(host, dialog, kDomainLineBreak);
      return;
    }
    TrimLeading(domain);
    if (!CheckDomainName(host, dialog, domain)) return;
    dialog.SetText(IDC_DNS_DOMAIN, domain);
  }

  std::array<std::string, kShownNameServers> servers;
  for (std::size_t k = 0; k < kShownNameServers; ++k) {
    const int field = kFields[1 + k];
    if (std::optional<std::string> kept = UnshownValue(dialog, 1 + k)) {
      servers[k] = std::move(*kept);
      continue;
    }
    std::string value = dialog.GetText(field, kWholeFieldLimit);
    if (HoldsLineBreak(value)) {
      ShowLineBreakRefusal(host, dialog, kNameServerLineBreak);
      return;
    }
    TidyNameServer(value);
    if (!value.empty() && value.front() == '.') {
      std::string text = host.LoadString(IDS_NAMESERVER_DOT);
      host.MessageBox(&dialog, text, text, ui::mb::kOk);
      return;
    }
    if (!value.empty() && !BeginsWithDigit(value)) {
      // A host name: the host table gives its address.
      std::optional<std::string> address = LookupHostAddress(host, &dialog, value);
      if (!address || !BeginsWithDigit(*address)) {
        ShowFileMessage(host, &dialog, host.LoadString(IDS_HOST_NOT_FOUND), value);
        return;
      }
      value = *address;
      dialog.SetText(field, value);
      RemoveWhitespace(value);
    }
    if (!value.empty() && !CheckIpAddress(value)) return;
    dialog.SetText(field, value);
    servers[k] = std::move(value);
  }

  // What could not be read is not replaced unasked.
  const bool holdsData = !domain.empty() || std::any_of(servers.begin(), servers.end(),
                                                        [](const std::string& s) { return !s.empty(); });
  if (loadFailed_ && !MayReplaceUnreadFile(host, &dialog, kResolverFileName, holdsData)) return;
  // Nor is what another program wrote since the load; kept, it is shown.
  if (!loadFailed_ && !MaySaveOverChanges(host, &dialog, kResolverFileName, kResolverFileName, snapshot_)) {
    Load(dialog);
    return;
  }

  // The lines are rebuilt only now that every field passed, and kept only
  // once they are on disk.
  std::vector<std::string> lines = file_.SavedLines(domain, servers);
  if (!WriteListFile(host, &dialog, lines, kResolverFileName, &snapshot_)) {
    ShowFileMessage(host, &dialog, host.LoadString(IDS_COULD_NOT_WRITE), kResolverFileName);
    return;
  }
  loadFailed_ = false;
  // The fields follow the file: a name server that moved up into a cleared
  // field is shown there, so the next save keeps it.
  file_ = ResolverFile::FromLines(std::move(lines));
  ShowFile(dialog);
}

}  // namespace stackconf
