#pragma once
// The order of the pages, how the dialog comes in line with the current page,
// and which help text the help box shows.
#include <optional>
#include <string_view>

#include "orvsetup/wizard/wizard_page.h"
#include "orvsetup/wizard/wizard_port.h"

namespace orvsetup {

struct WizardState {
  Page currentPage = Page::kWelcome;
  Page previousPage = Page::kName;  // current before the last transition
  std::optional<Page> displayedPage;  // whose controls are visible
};

// Next follows the pages' next links, Back leads the same way back. Without
// the suite's own stack a walk from a page every stack shows passes over the
// own stack's pages (Environment and Mail then meet). Next on Done and Back
// on Welcome stay put.
Page NextPageOf(Page page, bool ownStack);
Page PreviousPageOf(Page page, bool ownStack);

// Shows the current page's controls and hides the displayed page's (and on
// Welcome, without the own stack, the lines naming the own stack's pages),
// sets the page help, Back, Next or Finish, and the focus (on Next when the
// page has no field). false when nothing changed
// (the page is the one before the transition, or the one displayed).
bool ShowCurrentPage(WizardState& state, bool ownStack, WizardPort& port);

// The fields that explain themselves in the help box while they have the focus.
bool HasFieldHelp(int controlId);
// The help for controlId of page while it has the focus; the page help for
// a control without an entry of its own.
std::string_view FocusHelp(Page page, int controlId);

}  // namespace orvsetup
