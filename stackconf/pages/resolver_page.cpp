#include "stackconf/pages/resolver_page.h"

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

bool BeginsWithDigit(const std::string& text) {
  return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

void TidyNameServer(std::string& value) {
  TrimLeading(value);
  TrimTrailing(value);
  ReplaceChar(value, '\n', '\0');
}

}  // namespace

struct ResolverPage::State {
  ResolverFile file;
};

ResolverPage::ResolverPage(ConsoleServices& console)
    : console_(console), state_(std::make_unique<State>()) {}
ResolverPage::~ResolverPage() = default;

void ResolverPage::Init(ui::Dialog& dialog) {
  Load(dialog);
  dialog.SetText(IDC_PAGE_AREA, console_.GetHost().LoadString(IDS_DNS_HEADING));
}

void ResolverPage::Command(ui::Dialog&, int, int) {}

void ResolverPage::Load(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();
  std::optional<std::vector<std::string>> lines = platform::ReadTextLines(kResolverFileName);
  if (!lines) {
    ShowFileMessage(host, &dialog, host.LoadString(IDS_FAILED_TO_OPEN), kResolverFileName);
    return;
  }
  state_->file = ResolverFile::FromLines(std::move(*lines));
  dialog.SetItems(IDC_DNS_LINE_LIST, state_->file.lines);
  // A field the file has no line for keeps what it showed.
  if (state_->file.domain) dialog.SetText(IDC_DNS_DOMAIN, *state_->file.domain);
  for (std::size_t k = 0; k < state_->file.nameServers.size(); ++k)
    dialog.SetText(kNameServerFields[k], state_->file.nameServers[k]);
}

void ResolverPage::Save(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();

  std::string domain = dialog.GetText(IDC_DNS_DOMAIN, kWholeFieldLimit);
  TrimLeading(domain);
  if (!CheckDomainName(host, dialog, domain)) return;
  dialog.SetText(IDC_DNS_DOMAIN, domain);

  std::array<std::string, kShownNameServers> servers;
  for (std::size_t k = 0; k < kShownNameServers; ++k) {
    const int field = kNameServerFields[k];
    std::string value = dialog.GetText(field, kWholeFieldLimit);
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
      TrimTrailing(value);
      ReplaceChar(value, '\n', '\0');
    }
    if (!value.empty() && !CheckIpAddress(value)) return;
    dialog.SetText(field, value);
    servers[k] = std::move(value);
  }

  // The lines are rebuilt only now that every field passed, and kept only
  // once they are on disk.
  std::vector<std::string> lines = state_->file.SavedLines(domain, servers);
  if (!WriteListFile(host, &dialog, lines, kResolverFileName)) {
    ShowFileMessage(host, &dialog, host.LoadString(IDS_COULD_NOT_WRITE), kResolverFileName);
    return;
  }
  state_->file = ResolverFile::FromLines(std::move(lines));
  dialog.SetItems(IDC_DNS_LINE_LIST, state_->file.lines);
}

}  // namespace stackconf
