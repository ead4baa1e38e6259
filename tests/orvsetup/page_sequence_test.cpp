// The page order with and without the suite's own stack, what showing a page
// does to the dialog, the help box and the time-zone list.
#include "orvsetup/wizard/page_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "orvsetup/wizard/time_zones.h"
#include "tests/orvsetup/fake_wizard_port.h"
#include "tests/orvsetup/page_printer.h"

namespace orvsetup {
namespace {

using testing::FakeWizardPort;

// Every page of a walk by Next, from Welcome to Done.
std::vector<Page> WalkForward(bool ownStack) {
  // The loop ends only on reaching Done, so an order that circled before it would hang the test
  // instead of failing it.
  std::vector<Page> pages{Page::kWelcome};
  while (pages.back() != Page::kDone) pages.push_back(NextPageOf(pages.back(), ownStack));
  return pages;
}

// Every page of a walk by Back, from Done to Welcome.
std::vector<Page> WalkBackward(bool ownStack) {
  // Uses PreviousPageOf alone, which makes it an independent walk to hold against the forward one.
  std::vector<Page> pages{Page::kDone};
  while (pages.back() != Page::kWelcome) pages.push_back(PreviousPageOf(pages.back(), ownStack));
  return pages;
}

const char* StackName(bool ownStack) { return ownStack ? "own stack" : "other stack"; }

TEST(PageSequence, BackAfterNextReturnsToTheSamePage) {
  for (const bool ownStack : {true, false}) {
    SCOPED_TRACE(StackName(ownStack));
    for (const Page page : WalkForward(ownStack)) {
      // Done has no next page: Next stays there, so the check that the page changes would fail.
      if (page == Page::kDone) continue;
      const Page next = NextPageOf(page, ownStack);
      EXPECT_NE(next, page) << ::testing::PrintToString(page);
      EXPECT_EQ(PreviousPageOf(next, ownStack), page) << ::testing::PrintToString(page);
    }
  }
}

// Stepping back from each page could agree while a page was left out of both directions' tables;
// the explicit page lists in PagesTheUserSees close that gap.
TEST(PageSequence, TheBackwardWalkIsTheForwardWalkReversed) {
  for (const bool ownStack : {true, false}) {
    SCOPED_TRACE(StackName(ownStack));
    std::vector<Page> backward = WalkBackward(ownStack);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, WalkForward(ownStack));
  }
}

TEST(PageSequence, TheOwnStacksPagesAreOfferedOnlyWithIt) {
  const std::vector<Page> withOwnStack = WalkForward(true);
  const std::vector<Page> without = WalkForward(false);
  // Goes through all pages by index and not through a walk, so a page that no walk reaches is
  // noticed too.
  for (std::size_t i = 0; i < kWizardPageCount; ++i) {
    const Page page = PageAt(i);
    SCOPED_TRACE(::testing::PrintToString(page));
    // The own stack's walk shows every page once.
    EXPECT_EQ(std::count(withOwnStack.begin(), withOwnStack.end(), page), 1);
    EXPECT_EQ(std::count(without.begin(), without.end(), page),
              PageRecord(page).ownStackOnly ? 0 : 1);
    // Among the own stack's pages the way on and back is the same for every stack.
    if (PageRecord(page).ownStackOnly) {
      // The walk without the own stack never visits these pages, so their steps are asked for
      // directly.
      EXPECT_EQ(NextPageOf(page, false), NextPageOf(page, true));
      EXPECT_EQ(PreviousPageOf(page, false), PreviousPageOf(page, true));
    }
  }
}

TEST(PageSequence, NextOnDoneAndBackOnWelcomeStayPut) {
  for (const bool ownStack : {true, false}) {
    EXPECT_EQ(NextPageOf(Page::kDone, ownStack), Page::kDone);
    EXPECT_EQ(PreviousPageOf(Page::kWelcome, ownStack), Page::kWelcome);
  }
}

TEST(PageSequence, PagesTheUserSees) {
  EXPECT_EQ(WalkForward(true),
            (std::vector<Page>{Page::kWelcome, Page::kName, Page::kEnvironment, Page::kDns,
                               Page::kProvider, Page::kMail, Page::kNews, Page::kDone}));
  // Dns and Provider drop out, so Environment leads straight to Mail.
  EXPECT_EQ(WalkForward(false),
            (std::vector<Page>{Page::kWelcome, Page::kName, Page::kEnvironment, Page::kMail,
                               Page::kNews, Page::kDone}));
}

// Moves to page as a transition does and shows it.
bool MoveTo(WizardState& state, Page page, bool ownStack, FakeWizardPort& port) {
  // The old page must be saved before currentPage is overwritten. In the other order both would
  // name the new page, and ShowCurrentPage returns false when they are equal.
  state.previousPage = state.currentPage;
  state.currentPage = page;
  return ShowCurrentPage(state, ownStack, port);
}

TEST(PageSequence, ShowingAPageShowsOnlyItsRangeAndSetsTheFrame) {
  for (const bool ownStack : {true, false}) {
    SCOPED_TRACE(StackName(ownStack));
    FakeWizardPort port;
    WizardState state;
    // A fresh state already stands on Welcome, so the first page is shown without a move and the
    // loop below skips MoveTo for it.
    ASSERT_TRUE(ShowCurrentPage(state, ownStack, port));
    for (const Page page : WalkForward(ownStack)) {
      SCOPED_TRACE(::testing::PrintToString(page));
      if (page != Page::kWelcome) {
        ASSERT_TRUE(MoveTo(state, page, ownStack, port));
      }
      const WizardPage& record = PageRecord(page);
      for (const int id : port.VisibleIds()) {
        // Ids below IDC_WELCOME_FIRST belong to the frame that the pages share; any other visible
        // control has to lie in the range of the page shown, which catches controls left over from
        // the page before.
        const bool frame = id < IDC_WELCOME_FIRST;
        EXPECT_TRUE(frame || (id >= record.firstControl && id <= record.lastControl)) << id;
      }
      EXPECT_EQ(port.Text(IDC_HELP_BOX), record.pageHelp);
      EXPECT_EQ(port.Enabled(IDC_BACK), page != Page::kWelcome);
      EXPECT_EQ(port.Visible(1), page != Page::kDone);
      EXPECT_EQ(port.Visible(IDC_FINISH), page == Page::kDone);
      // A focusControl of 0 in the record means that control 1 takes the focus.
      EXPECT_EQ(port.focused, record.focusControl == 0 ? 1 : record.focusControl);
      // Cleared so that the next page has to set the focus itself and cannot pass on a value left
      // from this one.
      port.focused = 0;
    }
  }
}

TEST(PageSequence, WelcomeListsFourTopicsWithoutTheOwnStackAndSixWithIt) {
  for (const bool ownStack : {true, false}) {
    FakeWizardPort port;
    WizardState state;
    ShowCurrentPage(state, ownStack, port);
    int topics = 0;
    for (const int id : {IDC_WELCOME_NAME, IDC_WELCOME_ENVIRONMENT, IDC_WELCOME_MAIL,
                         IDC_WELCOME_NEWS, IDC_WELCOME_PROVIDER, IDC_WELCOME_DOMAIN})
      topics += port.Visible(id) ? 1 : 0;
    // The provider and domain topics are the two that come with the own stack; the other four are
    // shown in both cases.
    EXPECT_EQ(topics, ownStack ? 6 : 4);
    EXPECT_TRUE(port.Visible(IDC_WELCOME_INTRO));
  }
}

TEST(PageSequence, StayingOnAPageChangesNothing) {
  FakeWizardPort port;
  WizardState state;
  ShowCurrentPage(state, true, port);
  MoveTo(state, Page::kDone, true, port);
  // A marker text: if the page were shown again, its help would replace it.
  port.SetField(IDC_HELP_BOX, "typed");
  // Next on Done and Back on Welcome lead to the same page.
  EXPECT_FALSE(MoveTo(state, NextPageOf(Page::kDone, true), true, port));
  EXPECT_EQ(port.Text(IDC_HELP_BOX), "typed");
  // The move above left both pages of the state at Done, so a direct call has nothing to show
  // either.
  EXPECT_FALSE(ShowCurrentPage(state, true, port));
}

TEST(PageSequence, HelpFollowsTheFocus) {
  struct HelpCase {
    Page page;
    int field;
    std::string_view help;
  };
  const HelpCase cases[] = {
      {Page::kName, IDC_FULLNAME, help::kName},
      {Page::kEnvironment, IDC_USERENV_USER, help::kUserName},
      {Page::kEnvironment, IDC_USERENV_HOST, help::kHostName},
      {Page::kEnvironment, IDC_USERENV_ZONE, help::kTimeZone},
      {Page::kMail, IDC_MAIL_HOST, help::kMailHost},
      {Page::kMail, IDC_MAIL_USER, help::kMailUser},
      {Page::kMail, IDC_MAIL_PASSWORD, help::kMailPassword},
      {Page::kMail, IDC_MAIL_ADDRESS, help::kMail},  // the page help, not a field help
      {Page::kNews, IDC_NEWS_PASSWORD, help::kNews},
      {Page::kProvider, IDC_ISP_PASSWORD, help::kProvider},
      {Page::kDns, IDC_DOMAIN_NAME, help::kDomainName},
      {Page::kDns, IDC_DOMAIN_SERVER, help::kNameServer},
  };
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(c.field);
    // Holds for the mail address as well, although its entry gives the same text as the page, so
    // equal text does not mean that the entry is missing.
    EXPECT_TRUE(HasFieldHelp(c.field));
    EXPECT_EQ(FocusHelp(c.page, c.field), c.help);
  }
  // Labels and buttons have no entry, so a focus change to them is not taken for one with help of
  // its own.
  EXPECT_FALSE(HasFieldHelp(IDC_FULLNAME_LABEL));
  EXPECT_FALSE(HasFieldHelp(IDC_FINISH));
  // A control without an entry of its own shows the page help.
  EXPECT_EQ(FocusHelp(Page::kWelcome, IDC_WELCOME_INTRO), help::kWelcome);
}

TEST(TimeZones, RowsShowTheRegionPaddedAndChoosingOneGivesTheCode) {
  // The region is padded to 13 columns and the code follows: Eastern has 7 letters and gets 6
  // spaces, Greenwich has 9 and gets 4.
  EXPECT_EQ(TimeZoneLabel(kTimeZoneChoices[0]), "Eastern      EST5EDT");
  EXPECT_EQ(TimeZoneLabel(kTimeZoneChoices[15]), "Greenwich    GMT0");
  for (const TimeZoneChoice& zone : kTimeZoneChoices) {
    const std::string label = TimeZoneLabel(zone);
    // Taking everything from column 13 also proves that nothing follows the code and that no
    // region is long enough to push it to the right.
    EXPECT_EQ(label.substr(13), zone.code);
    EXPECT_EQ(label.substr(0, zone.region.size()), zone.region);
  }
  // Rows count from 0 to 15. Both -1 and 16, one past the last row, give no code instead of
  // reading outside the table.
  EXPECT_EQ(TimeZoneCodeOfRow(7), "EST-10");
  EXPECT_EQ(TimeZoneCodeOfRow(-1), std::nullopt);
  EXPECT_EQ(TimeZoneCodeOfRow(16), std::nullopt);
}

}  // namespace
}  // namespace orvsetup
