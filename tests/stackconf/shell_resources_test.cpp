// The console's resource script as the program embeds it: the dialogs, the
// string table, the accelerator and the images they name.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "ui/embedded_files.h"
#include "ui/resource_script.h"

namespace stackconf {
namespace {

namespace st = ui::style;

const ui::ResourceScript& Script() {
  static const ui::ResourceScript empty;
  const testing::ParsedResources& parsed = testing::ConsoleResources();
  EXPECT_TRUE(parsed.script.has_value()) << parsed.problem;
  return parsed.script ? *parsed.script : empty;
}

const ui::DialogTemplate& Console() {
  static const ui::DialogTemplate empty;
  const auto* dialog = Script().Dialog("ORVALIS");
  EXPECT_NE(dialog, nullptr);
  return dialog ? *dialog : empty;
}

std::vector<const ui::ControlTemplate*> ControlsWithId(const ui::DialogTemplate& d, int id) {
  std::vector<const ui::ControlTemplate*> found;
  for (const auto& c : d.controls) {
    if (c.id == id) found.push_back(&c);
  }
  return found;
}

const ui::ControlTemplate& Control(int id) {
  static const ui::ControlTemplate none;
  const auto found = ControlsWithId(Console(), id);
  EXPECT_EQ(found.size(), 1u) << "control " << id;
  return found.empty() ? none : *found[0];
}

bool Has(uint32_t style, uint32_t bits) { return (style & bits) == bits; }
bool Contains(const ui::ControlTemplate& outer, const ui::ControlTemplate& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

TEST(ConsoleResourcesTest, DialogFrame) {
  const auto& d = Console();
  EXPECT_EQ(d.cx, 331);
  EXPECT_EQ(d.cy, 198);
  EXPECT_TRUE(d.hasCaption);
  EXPECT_EQ(d.caption, "Orvalis Configuration");
  EXPECT_EQ(d.fontSize, 8);
  EXPECT_EQ(d.fontName, "MS Sans Serif");
  EXPECT_TRUE(
      Has(d.style, st::kPopup | st::kVisible | st::kCaption | st::kSysMenu | st::kDsModalFrame));
}

struct Expected {
  int id;
  ui::ControlClass cls;
  const char* text;  // nullptr: not checked
};

TEST(ConsoleResourcesTest, ShellControls) {
  using CC = ui::ControlClass;
  const Expected shell[] = {{1, CC::kButton, "&OK"},         {2, CC::kButton, "&Cancel"},
                            {1002, CC::kButton, "&Help..."}, {1001, CC::kButton, "&Save..."},
                            {1000, CC::kButton, "&Load..."}, {1003, CC::kListBox, nullptr},
                            {1004, CC::kButton, nullptr}};
  for (const auto& e : shell) {
    const auto& c = Control(e.id);
    EXPECT_EQ(c.cls, e.cls) << e.id;
    if (e.text) {
      EXPECT_EQ(c.text, e.text);
    }
    EXPECT_TRUE(Has(c.style, st::kVisible)) << e.id;
  }
  EXPECT_EQ(Control(1001).style & st::kBsTypeMask, st::kBsDefPushButton);
  EXPECT_EQ(Control(1).style & st::kBsTypeMask, st::kBsPushButton);
  EXPECT_EQ(Control(1004).style & st::kBsTypeMask, st::kBsGroupBox);
  EXPECT_TRUE(Has(Control(1003).style, st::kLbsNotify));
  EXPECT_FALSE(Has(Control(1003).style, st::kLbsSort));

  const auto& cover = Control(900);
  EXPECT_FALSE(Has(cover.style, st::kVisible));
  EXPECT_TRUE(Has(cover.style, st::kDisabled));
  EXPECT_TRUE(Contains(cover, Control(1004)));
}

TEST(ConsoleResourcesTest, IconAndItsHiddenButtonShareTheirPlace) {
  const auto found = ControlsWithId(Console(), 104);
  ASSERT_EQ(found.size(), 2u);
  bool button = false, icon = false;
  for (const auto* c : found) {
    EXPECT_EQ(c->x, 297);
    EXPECT_EQ(c->y, 66);
    EXPECT_EQ(c->cx, 18);
    EXPECT_EQ(c->cy, 20);
    if (c->cls == ui::ControlClass::kButton) {
      button = true;
      EXPECT_FALSE(Has(c->style, st::kVisible));
    } else if (c->cls == ui::ControlClass::kStatic && (c->style & st::kSsTypeMask) == st::kSsIcon) {
      icon = true;
      EXPECT_TRUE(Has(c->style, st::kVisible));
      EXPECT_EQ(c->text, "104");
    }
  }
  EXPECT_TRUE(button);
  EXPECT_TRUE(icon);
  // The first control (the topmost) holding a point of the icon is id 104.
  for (const auto& c : Console().controls) {
    if (c.x <= 300 && 300 < c.x + c.cx && c.y <= 70 && 70 < c.y + c.cy) {
      EXPECT_EQ(c.id, 104);
      break;
    }
  }
}

TEST(ConsoleResourcesTest, PageControlsAreHiddenInThePageArea) {
  using CC = ui::ControlClass;
  const Expected pages[] = {
      {1115, CC::kStatic, "IP Address:"},
      {1107, CC::kComboBox, nullptr},
      {1114, CC::kStatic, "Host Name:"},
      {1106, CC::kComboBox, nullptr},
      {1116, CC::kStatic, "Alias(es):"},
      {1110, CC::kComboBox, nullptr},
      {1117, CC::kStatic, "Comments:"},
      {1111, CC::kEdit, nullptr},
      {1118, CC::kStatic, "Host Table:"},
      {1112, CC::kListBox, nullptr},
      {1102, CC::kButton, "&Add"},
      {1103, CC::kButton, "&Edit"},
      {1104, CC::kButton, "&Delete"},
      {1105, CC::kButton, "S&witch"},
      {1211, CC::kStatic, nullptr},
      {1202, CC::kStatic, "Domain Name:"},
      {1201, CC::kEdit, nullptr},
      {1206, CC::kStatic, "Primary Nameserver:"},
      {1203, CC::kEdit, nullptr},
      {1212, CC::kButton, "Optional Nameservers"},
      {1207, CC::kStatic, "Backup Nameserver:"},
      {1204, CC::kEdit, nullptr},
      {1208, CC::kStatic, "Second Backup Nameserver:"},
      {1205, CC::kEdit, nullptr},
      {1209, CC::kStatic, nullptr},
      {1210, CC::kStatic,
       "You may configure up to three nameservers.\nMost systems use only one nameserver."},
      {1302, CC::kStatic, "IP Address:"},
      {1301, CC::kEdit, nullptr},
      {1304, CC::kStatic, "Netmask:"},
      {1303, CC::kEdit, nullptr},
      {1306, CC::kStatic, "Default Router:"},
      {1305, CC::kEdit, nullptr},
      {1307, CC::kStatic,
       "These values are the IP Address, netmask and default router for your PC."},
      {1308, CC::kStatic, nullptr},
      {1309, CC::kStatic, nullptr},
      {1700, CC::kStatic, "Environment:"},
      {1702, CC::kComboBox, nullptr},
      {1701, CC::kStatic, "Settings:"},
      {1703, CC::kComboBox, nullptr},
      {1704, CC::kButton, "&Add"},
      {1705, CC::kButton, "&Edit"},
      {1706, CC::kButton, "&Delete"},
      {1707, CC::kStatic, nullptr},
      {1708, CC::kStatic, nullptr},
      {1709, CC::kStatic,
       "*** These settings will be overridden by your DOS environment variables."},
  };
  const auto& area = Control(1004);
  std::map<int, bool> listed;
  for (const auto& e : pages) {
    SCOPED_TRACE(e.id);
    listed[e.id] = true;
    const auto& c = Control(e.id);
    EXPECT_EQ(c.cls, e.cls);
    if (e.text) {
      EXPECT_EQ(c.text, e.text);
    }
    EXPECT_FALSE(Has(c.style, st::kVisible));
    EXPECT_TRUE(Contains(area, c));
  }
  // Every control of a page range is one of the above.
  for (const auto& c : Console().controls) {
    const bool inRange = (c.id >= 1102 && c.id < 1119) || (c.id >= 1201 && c.id < 1213) ||
                         (c.id >= 1301 && c.id < 1310) || (c.id >= 1700 && c.id < 1710);
    if (inRange) {
      EXPECT_TRUE(listed.count(c.id)) << c.id;
    }
  }
  for (int frame : {1211, 1209, 1308, 1309, 1707, 1708}) {
    const uint32_t type = Control(frame).style & st::kSsTypeMask;
    EXPECT_TRUE(type == st::kSsWhiteFrame || type == st::kSsGrayFrame || type == st::kSsBlackFrame)
        << frame;
  }
  EXPECT_EQ(Control(1212).style & st::kBsTypeMask, st::kBsGroupBox);
}

TEST(ConsoleResourcesTest, ListAndComboStyles) {
  const auto dropDown = [](int id) { return Control(id).style & st::kCbsTypeMask; };
  EXPECT_EQ(dropDown(1107), st::kCbsDropDown);
  EXPECT_EQ(dropDown(1106), st::kCbsDropDown);
  EXPECT_EQ(dropDown(1110), st::kCbsDropDown);
  EXPECT_FALSE(Has(Control(1107).style, st::kCbsSort));
  EXPECT_FALSE(Has(Control(1106).style, st::kCbsSort));
  EXPECT_TRUE(Has(Control(1110).style, st::kCbsSort));
  for (int id : {1702, 1703}) {
    EXPECT_EQ(dropDown(id), st::kCbsSimple) << id;
    EXPECT_TRUE(Has(Control(id).style, st::kCbsAutoHScroll)) << id;
    EXPECT_FALSE(Has(Control(id).style, st::kCbsSort)) << id;
  }
  EXPECT_TRUE(Has(Control(1112).style, st::kLbsUseTabStops | st::kLbsNotify));
  EXPECT_FALSE(Has(Control(1112).style, st::kLbsSort));

  const auto& full = Control(910);
  EXPECT_EQ(full.cls, ui::ControlClass::kListBox);
  EXPECT_TRUE(Has(full.style, st::kLbsUseTabStops | st::kLbsNotify | st::kHScroll));
  EXPECT_FALSE(Has(full.style, st::kVisible | st::kLbsSort));
  // In the area of 1112 and over the category list.
  const auto& hosts = Control(1112);
  const auto& list = Control(1003);
  EXPECT_LE(full.x, list.x);
  EXPECT_GE(full.x + full.cx, hosts.x + hosts.cx);
  EXPECT_LE(full.y, hosts.y);

  const auto& lines = Control(920);
  EXPECT_EQ(lines.cls, ui::ControlClass::kListBox);
  EXPECT_FALSE(Has(lines.style, st::kVisible));
  EXPECT_FALSE(Has(lines.style, st::kLbsSort));
}

TEST(ConsoleResourcesTest, StringTable) {
  const std::map<int, std::string> expected = {
      {1, "Orvalis"},
      {6, "Could not write file '%s'"},
      {7, "%s failed to open"},
      {8, "Host Table Configuration"},
      {9, "Domain Name Service Configuration"},
      {10, "IP Address Configuration"},
      {11, "Nameserver may not begin with a '.'"},
      {12, "Host '%s' not found\nPlease enter an IP Address,\n or a host in the Host Table"},
      {13,
       "These changes will take effect the next time you start Windows. Would you like to exit "
       "and restart now?"},
      {14, "Some applications still active, you must close them if you want to restart windows."},
      {15, "Host name may not contain spaces"},
      {16, "Host name may not begin with a '.'"},
      {22, "Domain names may not contain spaces"},
      {23, "Domain names must contain at least one '.'"},
      {24, "Domain names may not begin with a '.'"},
      {27, "ETC environment variable not found."},
      {28, "Couldn't access ETC directory. (%s)"},
      {35, "Environment Variables"},
  };
  EXPECT_EQ(Script().strings, expected);
}

TEST(ConsoleResourcesTest, AcceleratorAndImages) {
  const auto table = Script().accelerators.find("STACKCONF");
  ASSERT_NE(table, Script().accelerators.end());
  ASSERT_EQ(table->second.size(), 1u);
  EXPECT_EQ(table->second[0].key, ui::vk::kF1);
  EXPECT_TRUE(table->second[0].virtKey);
  EXPECT_EQ(table->second[0].command, 1002);

  const auto named = [](const std::map<std::string, std::string>& images, const char* name) {
    const auto it = images.find(name);
    EXPECT_NE(it, images.end()) << name;
    if (it != images.end()) {
      EXPECT_TRUE(ui::EmbeddedFile(it->second).has_value()) << it->second;
    }
  };
  named(Script().icons, "ORVALIS");
  named(Script().icons, "104");
  named(Script().icons, "ICONIZE");
  named(Script().cursors, "106");
  named(Script().bitmaps, "IDB_ABOUTBMP");
}

TEST(ConsoleResourcesTest, AboutDialog) {
  const auto* about = Script().Dialog("ABOUT");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(about->x, 18);
  EXPECT_EQ(about->y, 18);
  EXPECT_EQ(about->cx, 185);
  EXPECT_EQ(about->cy, 125);
  EXPECT_FALSE(about->hasCaption);
  EXPECT_FALSE(Has(about->style, st::kBorder));
  EXPECT_TRUE(Has(about->style, st::kPopup));
  struct Place {
    int id, x, y, cx, cy;
    bool visible;
  };
  const Place places[] = {{1, 0, 0, 0, 0, true},        {2, 0, 0, 0, 0, true},
                          {504, 0, 0, 184, 124, false}, {503, 4, 4, 176, 116, false},
                          {501, 8, 8, 168, 34, false},  {506, 40, 12, 134, 8, true},
                          {505, 40, 20, 134, 8, true},  {507, 40, 30, 134, 8, true},
                          {502, 8, 46, 168, 24, false}, {508, 8, 74, 168, 42, true}};
  std::vector<int> order;
  for (const auto& c : about->controls) {
    if (c.id > 0) order.push_back(c.id);
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 504, 503, 501, 506, 505, 507, 502, 508}));
  for (const auto& p : places) {
    const auto* c = about->Find(p.id);
    ASSERT_NE(c, nullptr) << p.id;
    EXPECT_EQ(c->x, p.x) << p.id;
    EXPECT_EQ(c->y, p.y) << p.id;
    EXPECT_EQ(c->cx, p.cx) << p.id;
    EXPECT_EQ(c->cy, p.cy) << p.id;
    EXPECT_EQ(Has(c->style, st::kVisible), p.visible) << p.id;
  }
  EXPECT_EQ(about->Find(1)->style & st::kBsTypeMask, st::kBsDefPushButton);
  EXPECT_EQ(about->Find(508)->style & st::kSsTypeMask, st::kSsWhiteFrame);
  bool icon = false;
  for (const auto& c : about->controls) {
    if ((c.style & st::kSsTypeMask) == st::kSsIcon && c.cls == ui::ControlClass::kStatic) {
      icon = c.text == "ICONIZE" && c.x == 16 && c.y == 15;
    }
  }
  EXPECT_TRUE(icon);
}

}  // namespace
}  // namespace stackconf
