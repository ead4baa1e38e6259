#include "orvsetup/wizard/page_sequence.h"

namespace orvsetup {
namespace {

constexpr int kNext = 1;  // IDOK

void ShowRange(WizardPort& port, const WizardPage& page, bool show) {
  for (int id = page.firstControl; id <= page.lastControl; ++id) port.Show(id, show);
}

// The page whose next link leads to page; page itself for the first one.
Page LinkedBefore(Page page) {
  for (std::size_t i = 0; i < kWizardPages.size(); ++i) {
    if (kWizardPages[i].next == page && PageAt(i) != page) return PageAt(i);
  }
  return page;
}

// Whether a walk from page passes over the own stack's pages.
bool PassesOver(Page page, bool ownStack) { return !ownStack && !PageRecord(page).ownStackOnly; }

}  // namespace

Page NextPageOf(Page page, bool ownStack) {
  Page next = PageRecord(page).next;
  if (PassesOver(page, ownStack)) {
    while (PageRecord(next).ownStackOnly) next = PageRecord(next).next;
  }
  return next;
}

Page PreviousPageOf(Page page, bool ownStack) {
  Page previous = LinkedBefore(page);
  if (PassesOver(page, ownStack)) {
    while (PageRecord(previous).ownStackOnly) previous = LinkedBefore(previous);
  }
  return previous;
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
    for (const WizardPage& other : kWizardPages) {
      if (other.ownStackOnly && other.welcomeTopic != 0) port.Show(other.welcomeTopic, false);
    }
  }
  port.SetField(IDC_HELP_BOX, page.pageHelp);
  port.Enable(IDC_BACK, PreviousPageOf(state.currentPage, ownStack) != state.currentPage);
  const bool last = page.next == state.currentPage;
  port.Show(kNext, !last);
  port.Show(IDC_FINISH, last);
  // A page without a field (Welcome) gives the focus to Next, so that it never
  // stays on a Back button that has just been disabled.
  port.FocusAndSelect(page.focusControl != 0 ? page.focusControl : kNext);
  return true;
}

bool HasFieldHelp(int controlId) {
  for (const WizardPage& page : kWizardPages) {
    const int index = controlId - page.focusControl;
    if (page.focusControl != 0 && index >= 0 && index < page.fieldCount) return true;
  }
  return false;
}

std::string_view FocusHelp(Page page, int controlId) {
  const WizardPage& record = PageRecord(page);
  const int index = controlId - record.focusControl;
  if (record.focusControl == 0 || index < 0 || index >= static_cast<int>(kFieldHelpCount))
    return record.pageHelp;
  return record.fieldHelp[static_cast<std::size_t>(index)];
}

}  // namespace orvsetup
