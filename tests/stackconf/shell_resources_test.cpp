// The console's resource script as the program embeds it, checked against
// what the code relies on: the controls it drives exist with the class and
// styles it needs, page controls are hidden at start inside the page area and
// within their page's id range, ids are unique, and the strings, accelerator
// and images it names are there.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "console_fixture.h"
#include "resources/stackconf_ids.h"
#include "shell_fakes.h"
#include "stackconf/shell/console.h"
#include "ui/embedded_files.h"
#include "ui/resource_script.h"

namespace stackconf {
namespace {

namespace st = ui::style;
using CC = ui::ControlClass;

const ui::ResourceScript& Script() {
  static const ui::ResourceScript empty;
  const testing::ParsedResources& parsed = testing::ConsoleResources();
  EXPECT_TRUE(parsed.script.has_value()) << parsed.problem;
  return parsed.script ? *parsed.script : empty;
}

const ui::DialogTemplate& DialogNamed(const char* name) {
  static const ui::DialogTemplate empty;
  const auto* dialog = Script().Dialog(name);
  EXPECT_NE(dialog, nullptr) << name;
  return dialog ? *dialog : empty;
}

const ui::DialogTemplate& ConsoleDialog() { return DialogNamed("ORVALIS"); }
const ui::DialogTemplate& About() { return DialogNamed("ABOUT"); }

std::vector<const ui::ControlTemplate*> ControlsWithId(const ui::DialogTemplate& d, int id) {
  std::vector<const ui::ControlTemplate*> found;
  for (const auto& c : d.controls) {
    if (c.id == id) found.push_back(&c);
  }
  return found;
}

// The one control of d with this id.
const ui::ControlTemplate& Control(const ui::DialogTemplate& d, int id) {
  static const ui::ControlTemplate none;
  const auto found = ControlsWithId(d, id);
  EXPECT_EQ(found.size(), 1u) << d.name << " control " << id;
  return found.empty() ? none : *found[0];
}
const ui::ControlTemplate& Control(int id) { return Control(ConsoleDialog(), id); }

bool Has(uint32_t style, uint32_t bits) { return (style & bits) == bits; }
bool Visible(const ui::ControlTemplate& c) { return Has(c.style, st::kVisible); }
bool Contains(const ui::ControlTemplate& outer, const ui::ControlTemplate& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}
bool InsideDialog(const ui::DialogTemplate& d, const ui::ControlTemplate& c) {
  return c.x >= 0 && c.y >= 0 && c.x + c.cx <= d.cx && c.y + c.cy <= d.cy;
}

// The page table of the console as the code builds it (pages 1 to 4).
std::vector<CategoryPage> Pages() {
  testing::FakeHost host;
  const Console console(host);
  std::vector<CategoryPage> pages;
  for (int i = 1; i <= kPageCount; ++i) pages.push_back(console.Page(i));
  return pages;
}

bool InRange(const CategoryPage& page, int id) {
  return id >= static_cast<int>(page.firstId) && id < static_cast<int>(page.endId);
}

TEST(ConsoleResourcesTest, EveryControlLiesInsideItsDialog) {
  for (const char* name : {"ORVALIS", "ABOUT"}) {
    const auto& d = DialogNamed(name);
    EXPECT_FALSE(d.controls.empty()) << name;
    for (const auto& c : d.controls) EXPECT_TRUE(InsideDialog(d, c)) << name << " line " << c.line;
  }
  EXPECT_TRUE(Has(ConsoleDialog().style,
                  st::kPopup | st::kVisible | st::kCaption | st::kSysMenu | st::kDsModalFrame));
}

// The host finds controls by id; two with one id would leave one of them
// out of reach. IDC_STATIC marks controls never reached, and the console's
// icon shares its id with the hidden button over it (below).
TEST(ConsoleResourcesTest, IdsAreUniqueWithinADialog) {
  for (const char* name : {"ORVALIS", "ABOUT"}) {
    std::map<int, int> count;
    for (const auto& c : DialogNamed(name).controls) ++count[c.id];
    for (const auto& [id, n] : count) {
      if (id == -1 || (id == IDC_CONSOLE_ICON && std::string(name) == "ORVALIS")) continue;
      EXPECT_EQ(n, 1) << name << " control " << id;
    }
  }
}

// What each control the code drives must be for the calls it makes.
struct Needed {
  int id;
  ui::ControlClass cls;
  uint32_t typeMask;  // with type: the style's kind (0: any)
  uint32_t type;
};

TEST(ConsoleResourcesTest, ControlsTheCodeDrivesHaveTheirClass) {
  const Needed needed[] = {
      {ui::kIdOk, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {ui::kIdCancel, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_LOAD, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      // Enter saves.
      {IDC_SAVE, CC::kButton, st::kBsTypeMask, st::kBsDefPushButton},
      {IDC_HELP_BUTTON, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_CATEGORY_LIST, CC::kListBox, 0, 0},
      {IDC_PAGE_AREA, CC::kButton, st::kBsTypeMask, st::kBsGroupBox},
      {IDC_PAGE_COVER, CC::kButton, 0, 0},
      {IDC_HOSTS_ADD, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_HOSTS_EDIT, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_HOSTS_DELETE, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_HOSTS_SWITCH, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      // An edit part to type into and a list to choose from.
      {IDC_HOSTS_ADDRESS, CC::kComboBox, st::kCbsTypeMask, st::kCbsDropDown},
      {IDC_HOSTS_NAME, CC::kComboBox, st::kCbsTypeMask, st::kCbsDropDown},
      {IDC_HOSTS_ALIASES, CC::kComboBox, st::kCbsTypeMask, st::kCbsDropDown},
      {IDC_HOSTS_COMMENT, CC::kEdit, 0, 0},
      {IDC_HOSTS_ENTRY_LIST, CC::kListBox, 0, 0},
      {IDC_HOSTS_LINE_LIST, CC::kListBox, 0, 0},
      {IDC_DNS_DOMAIN, CC::kEdit, 0, 0},
      {IDC_DNS_PRIMARY, CC::kEdit, 0, 0},
      {IDC_DNS_BACKUP, CC::kEdit, 0, 0},
      {IDC_DNS_SECOND_BACKUP, CC::kEdit, 0, 0},
      {IDC_DNS_LINE_LIST, CC::kListBox, 0, 0},
      {IDC_IP_ADDRESS, CC::kEdit, 0, 0},
      {IDC_IP_NETMASK, CC::kEdit, 0, 0},
      {IDC_IP_ROUTER, CC::kEdit, 0, 0},
      // The two lists are edited in place, row by row.
      {IDC_ENV_NAMES, CC::kComboBox, st::kCbsTypeMask, st::kCbsSimple},
      {IDC_ENV_VALUES, CC::kComboBox, st::kCbsTypeMask, st::kCbsSimple},
      {IDC_ENV_ADD, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_ENV_EDIT, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
      {IDC_ENV_DELETE, CC::kButton, st::kBsTypeMask, st::kBsPushButton},
  };
  for (const auto& n : needed) {
    SCOPED_TRACE(n.id);
    const auto& c = Control(n.id);
    EXPECT_EQ(c.cls, n.cls);
    EXPECT_EQ(c.style & n.typeMask, n.type);
  }
}

// The pages keep rows in the order of the file; only the alias list sorts,
// as the page expects when it adds a row. The two host lists are read with
// tab stops, and the line list scrolls sideways (the page sets its extent).
TEST(ConsoleResourcesTest, ListStylesThePagesRelyOn) {
  for (int id : {IDC_CATEGORY_LIST, IDC_HOSTS_ENTRY_LIST, IDC_HOSTS_LINE_LIST, IDC_DNS_LINE_LIST}) {
    EXPECT_TRUE(Has(Control(id).style, st::kLbsNotify)) << id;
    EXPECT_FALSE(Has(Control(id).style, st::kLbsSort)) << id;
  }
  for (int id : {IDC_HOSTS_ADDRESS, IDC_HOSTS_NAME, IDC_ENV_NAMES, IDC_ENV_VALUES})
    EXPECT_FALSE(Has(Control(id).style, st::kCbsSort)) << id;
  EXPECT_TRUE(Has(Control(IDC_HOSTS_ALIASES).style, st::kCbsSort));
  for (int id : {IDC_ENV_NAMES, IDC_ENV_VALUES})
    EXPECT_TRUE(Has(Control(id).style, st::kCbsAutoHScroll)) << id;
  EXPECT_TRUE(Has(Control(IDC_HOSTS_ENTRY_LIST).style, st::kLbsUseTabStops));
  EXPECT_TRUE(Has(Control(IDC_HOSTS_LINE_LIST).style, st::kLbsUseTabStops | st::kHScroll));
}

TEST(ConsoleResourcesTest, FrameControlsAreShownAtStartAndOutsideEveryPage) {
  const auto pages = Pages();
  for (int id : {ui::kIdOk, ui::kIdCancel, IDC_LOAD, IDC_SAVE, IDC_HELP_BUTTON, IDC_CATEGORY_LIST,
                 IDC_PAGE_AREA}) {
    EXPECT_TRUE(Visible(Control(id))) << id;
    for (const auto& page : pages) EXPECT_FALSE(InRange(page, id)) << page.title << " holds " << id;
  }
  // The cover hides the whole page area while a switch goes on.
  const auto& cover = Control(IDC_PAGE_COVER);
  EXPECT_FALSE(Visible(cover));
  EXPECT_TRUE(Has(cover.style, st::kDisabled));
  EXPECT_TRUE(Contains(cover, Control(IDC_PAGE_AREA)));
}

// A page switch shows the ids of the page's range and hides the previous
// page's: each range must hold the page's controls and nothing of another.
TEST(ConsoleResourcesTest, PageControlsAreHiddenAtStartInsideThePageAreaAndInTheirRange) {
  const auto pages = Pages();
  const auto& area = Control(IDC_PAGE_AREA);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i].title);
    EXPECT_LT(pages[i].firstId, pages[i].endId);
    for (std::size_t j = i + 1; j < pages.size(); ++j) {
      EXPECT_TRUE(pages[i].endId <= pages[j].firstId || pages[j].endId <= pages[i].firstId)
          << "overlaps " << pages[j].title;
    }
    int held = 0;
    for (const auto& c : ConsoleDialog().controls) {
      if (!InRange(pages[i], c.id)) continue;
      ++held;
      EXPECT_FALSE(Visible(c)) << c.id;
      EXPECT_TRUE(Contains(area, c)) << c.id;
    }
    EXPECT_GT(held, 0);
  }
  // Every other control in the page area belongs to a page: only the area,
  // its cover and the resolver's hidden line list lie there outside a range.
  for (const auto& c : ConsoleDialog().controls) {
    if (!Contains(area, c) || c.id == IDC_PAGE_AREA || c.id == IDC_PAGE_COVER ||
        c.id == IDC_DNS_LINE_LIST)
      continue;
    int ranges = 0;
    for (const auto& page : pages) ranges += InRange(page, c.id) ? 1 : 0;
    EXPECT_EQ(ranges, 1) << c.id;
  }
}

// The full-line view shows IDC_HOSTS_LINE_LIST instead of the entry list and
// over the category list, which it must lie above (earlier in the template).
TEST(ConsoleResourcesTest, HostLineListCoversTheEntryListAndTheCategoryList) {
  const auto& full = Control(IDC_HOSTS_LINE_LIST);
  const auto& entries = Control(IDC_HOSTS_ENTRY_LIST);
  const auto& categories = Control(IDC_CATEGORY_LIST);
  EXPECT_FALSE(Visible(full));
  EXPECT_LE(full.x, categories.x);
  EXPECT_GE(full.x + full.cx, entries.x + entries.cx);
  EXPECT_LE(full.y, entries.y);
  const auto before = [](int first, int second) {
    int position = 0, a = -1, b = -1;
    for (const auto& c : ConsoleDialog().controls) {
      if (c.id == first && a < 0) a = position;
      if (c.id == second && b < 0) b = position;
      ++position;
    }
    return a >= 0 && b >= 0 && a < b;
  };
  EXPECT_TRUE(before(IDC_HOSTS_LINE_LIST, IDC_CATEGORY_LIST));
}

// A click on the icon reaches the hidden button: the two share one place,
// and the button comes first, so it is what lies under the point.
TEST(ConsoleResourcesTest, IconAndItsHiddenButtonShareTheirPlace) {
  const auto found = ControlsWithId(ConsoleDialog(), IDC_CONSOLE_ICON);
  ASSERT_EQ(found.size(), 2u);
  const ui::ControlTemplate& button = *found[0];
  const ui::ControlTemplate& icon = *found[1];
  EXPECT_EQ(button.cls, CC::kButton);
  EXPECT_FALSE(Visible(button));
  EXPECT_EQ(icon.cls, CC::kStatic);
  EXPECT_EQ(icon.style & st::kSsTypeMask, st::kSsIcon);
  EXPECT_TRUE(Visible(icon));
  EXPECT_EQ(icon.text, std::to_string(IDI_CONSOLE));
  EXPECT_EQ(std::tie(button.x, button.y, button.cx, button.cy),
            std::tie(icon.x, icon.y, icon.cx, icon.cy));
  const int x = icon.x + icon.cx / 2, y = icon.y + icon.cy / 2;
  for (const auto& c : ConsoleDialog().controls) {
    if (c.x <= x && x < c.x + c.cx && c.y <= y && y < c.y + c.cy) {
      EXPECT_EQ(&c, &button);
      break;
    }
  }
}

TEST(ConsoleResourcesTest, StringTable) {
  const std::map<int, std::string> expected = {
      {IDS_CAPTION, "Orvalis"},
      {IDS_COULD_NOT_WRITE, "Could not write file '%s'"},
      {IDS_FAILED_TO_OPEN, "%s failed to open"},
      {IDS_HOSTS_HEADING, "Host Table Configuration"},
      {IDS_DNS_HEADING, "Domain Name Service Configuration"},
      {IDS_IP_HEADING, "IP Address Configuration"},
      {IDS_NAMESERVER_DOT, "Nameserver may not begin with a '.'"},
      {IDS_HOST_NOT_FOUND,
       "Host '%s' not found\nPlease enter an IP Address,\n or a host in the Host Table"},
      {IDS_RESTART_QUESTION,
       "These changes will take effect the next time you start Windows. Would you like to exit "
       "and restart now?"},
      {IDS_APPS_STILL_ACTIVE,
       "Some applications still active, you must close them if you want to restart windows."},
      {IDS_HOST_NAME_SPACES, "Host name may not contain spaces"},
      {IDS_HOST_NAME_DOT, "Host name may not begin with a '.'"},
      {IDS_DOMAIN_SPACES, "Domain names may not contain spaces"},
      {IDS_DOMAIN_NO_DOT, "Domain names must contain at least one '.'"},
      {IDS_DOMAIN_DOT, "Domain names may not begin with a '.'"},
      {IDS_ETC_NOT_FOUND, "ETC environment variable not found."},
      {IDS_ETC_NO_ACCESS, "Couldn't access ETC directory. (%s)"},
      {IDS_ENV_HEADING, "Environment Variables"},
  };
  EXPECT_EQ(Script().strings, expected);
}

TEST(ConsoleResourcesTest, AcceleratorAndImages) {
  const auto table = Script().accelerators.find("STACKCONF");
  ASSERT_NE(table, Script().accelerators.end());
  ASSERT_EQ(table->second.size(), 1u);
  EXPECT_EQ(table->second[0].key, ui::vk::kF1);
  EXPECT_TRUE(table->second[0].virtKey);
  EXPECT_EQ(table->second[0].command, IDC_HELP_BUTTON);

  const auto named = [](const std::map<std::string, std::string>& images, const std::string& name) {
    const auto it = images.find(name);
    EXPECT_NE(it, images.end()) << name;
    if (it != images.end()) {
      EXPECT_TRUE(ui::EmbeddedFile(it->second).has_value()) << it->second;
    }
  };
  named(Script().icons, "ORVALIS");
  named(Script().icons, std::to_string(IDI_CONSOLE));
  named(Script().icons, "ICONIZE");
  named(Script().cursors, std::to_string(IDCUR_MOVE));
  named(Script().bitmaps, "IDB_ABOUTBMP");
}

// The About box is a borderless panel; the program paints raised and sunken
// frames where hidden frame controls lie, one inside the other, and writes
// its texts into the top block. Enter and Escape reach it through two
// buttons of no size.
TEST(ConsoleResourcesTest, AboutBoxFramesNestAndHoldTheTexts) {
  const auto& about = About();
  EXPECT_FALSE(about.hasCaption);
  EXPECT_FALSE(Has(about.style, st::kBorder));
  EXPECT_TRUE(Has(about.style, st::kPopup));

  const auto frame = [&](int id) -> const ui::ControlTemplate& { return Control(about, id); };
  for (int id : {IDC_ABOUT_OUTER_FRAME, IDC_ABOUT_INNER_FRAME, IDC_ABOUT_TOP_FRAME,
                 IDC_ABOUT_CONTACT_FRAME}) {
    EXPECT_EQ(frame(id).cls, CC::kStatic) << id;
    EXPECT_FALSE(Visible(frame(id))) << id;
  }
  EXPECT_TRUE(Contains(frame(IDC_ABOUT_OUTER_FRAME), frame(IDC_ABOUT_INNER_FRAME)));
  for (int id : {IDC_ABOUT_TOP_FRAME, IDC_ABOUT_CONTACT_FRAME, IDC_ABOUT_PICTURE})
    EXPECT_TRUE(Contains(frame(IDC_ABOUT_INNER_FRAME), frame(id))) << id;
  for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_DESCRIPTION, IDC_ABOUT_COPYRIGHT}) {
    const auto& text = frame(id);
    EXPECT_EQ(text.cls, CC::kStatic) << id;
    EXPECT_TRUE(Visible(text)) << id;
    EXPECT_TRUE(Contains(frame(IDC_ABOUT_TOP_FRAME), text)) << id;
  }
  EXPECT_EQ(frame(IDC_ABOUT_PICTURE).style & st::kSsTypeMask, st::kSsWhiteFrame);
  EXPECT_TRUE(Visible(frame(IDC_ABOUT_PICTURE)));

  for (int id : {ui::kIdOk, ui::kIdCancel}) {
    const auto& button = frame(id);
    EXPECT_EQ(button.cls, CC::kButton) << id;
    EXPECT_EQ(button.cx * button.cy, 0) << id;
  }
  EXPECT_EQ(frame(ui::kIdOk).style & st::kBsTypeMask, st::kBsDefPushButton);

  bool icon = false;
  for (const auto& c : about.controls) {
    if (c.cls == CC::kStatic && (c.style & st::kSsTypeMask) == st::kSsIcon) {
      icon = c.text == "ICONIZE" && Contains(frame(IDC_ABOUT_TOP_FRAME), c);
    }
  }
  EXPECT_TRUE(icon);
}

}  // namespace
}  // namespace stackconf
