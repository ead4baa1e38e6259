// The wizard's resource script as the program will embed it, checked against
// what the wizard's logic relies on: every page's controls hidden at start,
// inside the page area and within the page's id range; ids unique; the
// fields it reads are edit fields (passwords hidden) or the zone box; the
// frame controls, the pause dialog and the images are there.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <tuple>

#include "orvsetup/wizard/setup_wizard.h"
#include "orvsetup/wizard/wizard_page.h"
#include "resources/orvsetup_ids.h"
#include "ui/dialog_host.h"
#include "tests/orvsetup/wizard_resources.h"
#include "ui/embedded_files.h"
#include "ui/resource_script.h"

namespace orvsetup {
namespace {

namespace st = ui::style;
using CC = ui::ControlClass;

// Checks the parsed resource script against the tables the wizard's logic uses, without opening a
// window. The lookups go from the shared script to a dialog by name and to a CONFIG control by id;
// a miss records a failure and yields an empty template, so the remaining checks still run. Page
// ranges and answer fields come from the wizard's own tables, so a change on either side that
// breaks the match shows up here. The embedded images are checked by reading numbers out of their
// file headers.
const ui::ResourceScript& Script() { return testing::WizardScript(); }

// The fallback is static because a reference is returned and must outlive the call. The check is
// an EXPECT since gtest's ASSERT macros cannot be used in a function that returns a value.
const ui::DialogTemplate& Dialog(const char* name) {
  static const ui::DialogTemplate empty;
  const auto* dialog = Script().Dialog(name);
  EXPECT_NE(dialog, nullptr) << name;
  return dialog ? *dialog : empty;
}

const ui::ControlTemplate& Control(int id) {
  static const ui::ControlTemplate none;
  const auto* control = Dialog("CONFIG").Find(id);
  EXPECT_NE(control, nullptr) << id;
  return control ? *control : none;
}

bool Visible(const ui::ControlTemplate& c) { return (c.style & st::kVisible) != 0; }

TEST(WizardResources, TheDialogIsAModalPopupWithCaptionAndSystemMenu) {
  const ui::DialogTemplate& d = Dialog("CONFIG");
  EXPECT_EQ(d.cx, 295);
  EXPECT_EQ(d.cy, 231);
  EXPECT_EQ(d.caption, "Orvalis Setup Wizard");
  EXPECT_EQ(d.fontName, "MS Sans Serif");
  EXPECT_EQ(d.fontSize, 8);
  for (const uint32_t bit : {st::kPopup, st::kCaption, st::kSysMenu, st::kDsModalFrame})
    EXPECT_EQ(d.style & bit, bit);
}

TEST(WizardResources, PageControlsAreHiddenInsideThePageAreaAndInTheirPagesRange) {
  const ui::DialogTemplate& d = Dialog("CONFIG");
  std::set<int> ids;
  const ui::ControlTemplate& logo = Control(IDC_LOGO_FRAME);
  for (const ui::ControlTemplate& c : d.controls) {
    // An id of -1 may be shared by several controls, so it is left out of the uniqueness check.
    if (c.id != -1) {
      EXPECT_TRUE(ids.insert(c.id).second) << "id " << c.id << " twice";
    }
    // The right and bottom edges may touch the dialog's border: at a width of 295, a control at x
    // 200 may be 95 wide but not 96.
    EXPECT_LE(c.x + c.cx, d.cx) << c.id;
    EXPECT_LE(c.y + c.cy, d.cy) << c.id;
    // Ids below the first page id belong to the frame, which need not be hidden or keep to the
    // page area.
    if (c.id < IDC_WELCOME_FIRST) continue;
    // Counting the matches instead of stopping at the first finds overlapping ranges (2) as well
    // as gaps (0).
    int pages = 0;
    for (const WizardPage& page : kWizardPages)
      pages += (c.id >= page.firstControl && c.id <= page.lastControl) ? 1 : 0;
    EXPECT_EQ(pages, 1) << c.id << " belongs to no page or to several";
    EXPECT_FALSE(Visible(c)) << c.id;
    // Page controls must start strictly right of the logo, but may touch the bottom edge of the
    // title.
    EXPECT_GT(c.x, logo.x + logo.cx) << c.id;
    EXPECT_GE(c.y, Control(IDC_PAGE_TITLE).y + Control(IDC_PAGE_TITLE).cy) << c.id;
  }
  for (const WizardPage& page : kWizardPages) {
    if (page.focusControl >= IDC_WELCOME_FIRST) {
      EXPECT_NE(d.Find(page.focusControl), nullptr);
    }
  }
}

TEST(WizardResources, TheFieldsTheWizardReadsAreEditFieldsWithHiddenPasswords) {
  const std::set<int> passwords = {IDC_MAIL_PASSWORD, IDC_NEWS_PASSWORD, IDC_ISP_PASSWORD};
  for (const AnswerField& field : kAnswerFields) {
    SCOPED_TRACE(field.controlId);
    const ui::ControlTemplate& c = Control(field.controlId);
    EXPECT_NE(c.style & st::kTabStop, 0u);
    if (field.controlId == IDC_USERENV_ZONE) {
      EXPECT_EQ(c.cls, CC::kComboBox);
      // The combo box type is a number within the style, not a single flag: a drop-down is 2 and a
      // drop-down list 3, so a plain bit test would accept both.
      EXPECT_EQ(c.style & st::kCbsTypeMask, st::kCbsDropDown);  // a list and a free field
      EXPECT_EQ(c.style & st::kCbsSort, 0u);                    // rows in table order
      continue;
    }
    EXPECT_EQ(c.cls, CC::kEdit);
    EXPECT_NE(c.style & st::kEsAutoHScroll, 0u);
    // Compared both ways: a readable password fails, and so does an ordinary field that hides its
    // text.
    EXPECT_EQ((c.style & st::kEsPassword) != 0, passwords.count(field.controlId) != 0);
  }
}

TEST(WizardResources, FrameControls) {
  EXPECT_EQ(Control(ui::kIdOk).text, "&Next>");
  EXPECT_EQ(Control(IDC_FINISH).text, "&Finish");
  // Finish stands where Next stands and is hidden until the Done page.
  EXPECT_EQ(std::tie(Control(ui::kIdOk).x, Control(ui::kIdOk).y),
            std::tie(Control(IDC_FINISH).x, Control(IDC_FINISH).y));
  EXPECT_FALSE(Visible(Control(IDC_FINISH)));
  EXPECT_EQ(Control(ui::kIdOk).style & st::kBsTypeMask, st::kBsDefPushButton);
  EXPECT_NE(Control(IDC_BACK).style & st::kDisabled, 0u);
  EXPECT_EQ(Control(ui::kIdCancel).text, "&Cancel");
  EXPECT_EQ(Control(IDC_LOGO_FRAME).style & st::kSsTypeMask, st::kSsBlackFrame);
  EXPECT_FALSE(Visible(Control(IDC_SEPARATOR)));
  for (const int id : {IDC_HELP_BOX, IDC_PAGE_TITLE}) EXPECT_EQ(Control(id).cls, CC::kStatic);
}

TEST(WizardResources, ThePauseDialogHasNoButtonAndNoSystemMenu) {
  const ui::DialogTemplate& d = Dialog("IDD_BOOTPAUSE");
  EXPECT_EQ(d.caption, "Reboot System");
  EXPECT_EQ(d.style & st::kSysMenu, 0u);
  // An ASSERT, because the next lines index the first control.
  ASSERT_EQ(d.controls.size(), 1u);
  EXPECT_EQ(d.controls[0].cls, CC::kStatic);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test and
  // the rest of the text is free.
  EXPECT_EQ(d.controls[0].text.rfind("The installation is complete.\n\n\nStand by", 0), 0u);
}

// Adds up little-endian bytes, lowest first: 45 01 in hex gives 0x0145, which is 325. The cast to
// unsigned char stops a byte such as 0x94 (148) from being sign-extended where char is signed. A
// size above 4 would shift past the 32 bits; an offset beyond the data makes at() throw.
uint32_t Le(std::string_view bytes, std::size_t at, std::size_t size) {
  uint32_t value = 0;
  for (std::size_t i = 0; i < size; ++i)
    value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes.at(at + i))) << (8 * i);
  return value;
}

TEST(WizardResources, TheIconAndTheLogoAreEmbeddedInTheirSizesAndColours) {
  const auto icon = ui::EmbeddedFile(Script().icons.at("APP_MAIN"));
  ASSERT_TRUE(icon.has_value());
  // An icon file has a 6-byte header followed by its directory, so these offsets describe the
  // first image only.
  EXPECT_EQ(Le(*icon, 6, 1), 32u);   // width
  EXPECT_EQ(Le(*icon, 7, 1), 32u);   // height
  EXPECT_EQ(Le(*icon, 8, 1), 16u);   // colours
  const auto logo = ui::EmbeddedFile(Script().bitmaps.at("IDB_ORVLOGO"));
  ASSERT_TRUE(logo.has_value());
  EXPECT_EQ(logo->substr(0, 2), "BM");
  // In a bitmap the info header follows the 14-byte file header; width, height and bit depth lie
  // at offsets 18, 22 and 28.
  EXPECT_EQ(Le(*logo, 18, 4), 148u);
  EXPECT_EQ(Le(*logo, 22, 4), 325u);
  EXPECT_EQ(Le(*logo, 28, 2), 8u);  // bits a pixel: 256 colours
}

}  // namespace
}  // namespace orvsetup
