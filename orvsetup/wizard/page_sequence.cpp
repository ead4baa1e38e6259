#include "orvsetup/wizard/page_sequence.h"

#include <algorithm>
#include <array>

namespace orvsetup {
namespace {

constexpr int kNext = 1;  // IDOK

constexpr auto kHelpFields = std::to_array<int>({
    IDC_FULLNAME, IDC_USERENV_USER, IDC_USERENV_HOST, IDC_USERENV_ZONE, IDC_MAIL_HOST,
    IDC_MAIL_USER, IDC_MAIL_PASSWORD, IDC_MAIL_ADDRESS, IDC_NEWS_HOST, IDC_NEWS_USER,
    IDC_NEWS_PASSWORD, IDC_ISP_NAME, IDC_ISP_PHONE, IDC_ISP_USER, IDC_ISP_PASSWORD,
    IDC_DOMAIN_NAME, IDC_DOMAIN_SERVER});

void ShowRange(WizardPort& port, const WizardPage& page, bool show) {
  for (int id = page.firstControl; id <= page.lastControl; ++id) port.Show(id, show);
}

}  // namespace

Page NextPageOf(Page page, bool ownStack) {
  switch (page) {
    case Page::kWelcome: return Page::kName;
    case Page::kName: return Page::kEnvironment;
    case Page::kEnvironment: return ownStack ? Page::kDns : Page::kMail;
    case Page::kDns: return Page::kProvider;
    case Page::kProvider: return Page::kMail;
    case Page::kMail: return Page::kNews;
    case Page::kNews: return Page::kDone;
    case Page::kDone: return Page::kDone;
  }
  return page;
}

Page PreviousPageOf(Page page, bool ownStack) {
  switch (page) {
    case Page::kWelcome: return Page::kWelcome;
    case Page::kName: return Page::kWelcome;
    case Page::kEnvironment: return Page::kName;
    case Page::kDns: return Page::kEnvironment;
    case Page::kProvider: return Page::kDns;
    case Page::kMail: return ownStack ? Page::kProvider : Page::kEnvironment;
    case Page::kNews: return Page::kMail;
    case Page::kDone: return Page::kNews;
  }
  return page;
}

bool ShowCurrentPage(WizardState& state, bool ownStack, WizardPort& port) {
  if (state.currentPage == state.previousPage || state.currentPage == state.displayedPage)
    return false;
  const WizardPage& page = PageRecord(state.currentPage);
  ShowRange(port, page, true);
  if (state.displayedPage) ShowRange(port, PageRecord(*state.displayedPage), false);
  state.displayedPage = state.currentPage;
  if (state.currentPage == Page::kWelcome && !ownStack) {
    // Without the suite's stack there is no provider or domain to ask for.
    port.Show(IDC_WELCOME_PROVIDER, false);
    port.Show(IDC_WELCOME_DOMAIN, false);
  }
  port.SetField(IDC_HELP_BOX, page.pageHelp);
  port.Enable(IDC_BACK, state.currentPage != Page::kWelcome);
  const bool done = state.currentPage == Page::kDone;
  port.Show(kNext, !done);
  port.Show(IDC_FINISH, done);
  // A page without a field (Welcome) gives the focus to Next, so that it never
  // stays on a Back button that has just been disabled.
  port.FocusAndSelect(page.focusControl != 0 ? page.focusControl : kNext);
  return true;
}

bool HasFieldHelp(int controlId) {
  return std::find(kHelpFields.begin(), kHelpFields.end(), controlId) != kHelpFields.end();
}

std::string_view FocusHelp(Page page, int controlId) {
  const WizardPage& record = PageRecord(page);
  const int index = controlId - record.focusControl;
  if (record.focusControl == 0 || index < 0 || index >= static_cast<int>(kFieldHelpCount))
    return record.pageHelp;
  return record.fieldHelp[static_cast<std::size_t>(index)];
}

}  // namespace orvsetup
