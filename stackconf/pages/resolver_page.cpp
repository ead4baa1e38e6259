#include "stackconf/pages/resolver_page.h"

#include <algorithm>
#include <array>

#include "platform/text_file.h"
#include "stackconf/pages/host_lookup.h"
#include "stackconf/pages/resolver_file.h"
#include "stackconf/shell/checks.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"
#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {

constexpr std::array<int, kShownNameServers> kNameServerFields{IDC_DNS_PRIMARY, IDC_DNS_BACKUP,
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
  std::optional<std::vector<std::string>> lines = platform::ReadTextLines(kResolverFileName);
  loadFailed_ = !lines;
  if (!lines) {
    ShowFileMessage(host, &dialog, host.LoadString(IDS_FAILED_TO_OPEN), kResolverFileName);
    return;
  }
  file_ = ResolverFile::FromLines(std::move(*lines));
  ShowFile(dialog);
}

// Every field shows what the file holds; one the file has no line for is
// empty, so nothing typed before stays to be saved unseen.
void ResolverPage::ShowFile(ui::Dialog& dialog) {
  dialog.SetItems(IDC_DNS_LINE_LIST, file_.lines);
  dialog.SetText(IDC_DNS_DOMAIN, file_.domain.value_or(""));
  for (std::size_t k = 0; k < kShownNameServers; ++k)
    dialog.SetText(kNameServerFields[k], k < file_.nameServers.size() ? file_.nameServers[k] : "");
}

void ResolverPage::Save(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();

  std::string domain = dialog.GetText(IDC_DNS_DOMAIN, kWholeFieldLimit);
  if (HoldsLineBreak(domain)) {
    ShowLineBreakRefusal(host, dialog, kDomainLineBreak);
    return;
  }
  TrimLeading(domain);
  if (!CheckDomainName(host, dialog, domain)) return;
  dialog.SetText(IDC_DNS_DOMAIN, domain);

  std::array<std::string, kShownNameServers> servers;
  for (std::size_t k = 0; k < kShownNameServers; ++k) {
    const int field = kNameServerFields[k];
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

  // The lines are rebuilt only now that every field passed, and kept only
  // once they are on disk.
  std::vector<std::string> lines = file_.SavedLines(domain, servers);
  if (!WriteListFile(host, &dialog, lines, kResolverFileName)) {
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
