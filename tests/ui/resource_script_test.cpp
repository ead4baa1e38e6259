// The resource-script reader: every statement form with its default styles,
// the dialog header, string and accelerator tables, image entries, comments
// and preprocessor lines, and faults reported with their line.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/resource_script.h"

namespace ui_test {
namespace {

using namespace ui::style;
// The two styles a control gets without asking. Rows below that say NOT WS_VISIBLE expect kChild
// without kVisible, so they do not use this constant.
constexpr uint32_t kCV = kChild | kVisible;

// A fault is recorded with its place, and an empty script is returned so that the caller still has
// a value; ASSERT_TRUE cannot be used in a function that returns one. Without a lookup in
// includes, a quoted #include in text is a fault.
ui::ResourceScript Parse(const std::string& text, const ui::IncludeLookup& includes = {}) {
  ui::ParseError error;
  auto script = ui::ParseResourceScript(text, "t.rc", &error, includes);
  EXPECT_TRUE(script.has_value()) << error.ToString();
  return script.value_or(ui::ResourceScript{});
}

// One control statement and the template it has to give. style is the complete expected value,
// defaults included, since the test compares for equality: a bit too many fails as surely as a
// missing one.
struct ControlCase {
  const char* statement;
  ui::ControlClass cls;
  int id;
  const char* text;
  int x, y, cx, cy;
  uint32_t style;
  uint32_t exStyle;
};

class ControlStatements : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlStatements, ReadWithTheirDefaults) {
  const ControlCase& c = GetParam();
  const auto script = Parse(std::string("#define IDC_X 42\nD DIALOG 0, 0, 100, 100\nBEGIN\n  ") + c.statement +
                            "\nEND\n");
  const ui::DialogTemplate* d = script.Dialog("D");
  ASSERT_NE(d, nullptr);
  // Fatal, because controls[0] is read next and does not exist in an empty list.
  ASSERT_EQ(d->controls.size(), 1u);
  const ui::ControlTemplate& got = d->controls[0];
  EXPECT_EQ(got.cls, c.cls);
  EXPECT_EQ(got.id, c.id);
  EXPECT_EQ(got.text, c.text);
  EXPECT_EQ(got.x, c.x);
  EXPECT_EQ(got.y, c.y);
  EXPECT_EQ(got.cx, c.cx);
  EXPECT_EQ(got.cy, c.cy);
  EXPECT_EQ(got.style, c.style) << std::hex << got.style;
  EXPECT_EQ(got.exStyle, c.exStyle);
  EXPECT_EQ(got.line, 4);
}

using ui::ControlClass;
// Styles written in a statement are added to its defaults and NOT takes one away, but the combo
// box kind replaces the default kind. In Win32 CBS_SIMPLE is 1, CBS_DROPDOWN 2 and
// CBS_DROPDOWNLIST 3, so adding CBS_DROPDOWN to the default would give 1 | 2 = 3, a drop-down
// list; the row expects kCbsDropDown alone. CONTROL brings no tab stop or border of its own, an
// ICON without a size gets 0 by 0, and an icon's name is put in upper case.
const ControlCase kControls[] = {
    {"LTEXT \"&Name:\", -1, 1, 2, 3, 4", ControlClass::kStatic, -1, "&Name:", 1, 2, 3, 4, kSsLeft | kGroup | kCV, 0},
    {"CTEXT \"c\", 5, 1, 2, 3, 4", ControlClass::kStatic, 5, "c", 1, 2, 3, 4, kSsCenter | kGroup | kCV, 0},
    {"RTEXT \"r\", 5, 1, 2, 3, 4, SS_NOPREFIX", ControlClass::kStatic, 5, "r", 1, 2, 3, 4,
     kSsRight | kGroup | kSsNoPrefix | kCV, 0},
    {"EDITTEXT 7, 1, 2, 3, 4", ControlClass::kEdit, 7, "", 1, 2, 3, 4, kEsLeft | kBorder | kTabStop | kCV, 0},
    {"EDITTEXT 7, 1, 2, 3, 4, ES_PASSWORD | NOT WS_BORDER", ControlClass::kEdit, 7, "", 1, 2, 3, 4,
     kEsPassword | kTabStop | kCV, 0},
    {"COMBOBOX 8, 1, 2, 3, 4", ControlClass::kComboBox, 8, "", 1, 2, 3, 4, kCbsSimple | kTabStop | kCV, 0},
    {"COMBOBOX 8, 1, 2, 3, 4, CBS_DROPDOWNLIST | CBS_SORT", ControlClass::kComboBox, 8, "", 1, 2, 3, 4,
     kCbsDropDownList | kCbsSort | kTabStop | kCV, 0},
    {"COMBOBOX 8, 1, 2, 3, 4, CBS_DROPDOWN | NOT WS_TABSTOP", ControlClass::kComboBox, 8, "", 1, 2, 3, 4,
     kCbsDropDown | kCV, 0},
    {"LISTBOX 9, 1, 2, 3, 4", ControlClass::kListBox, 9, "", 1, 2, 3, 4, kLbsNotify | kBorder | kCV, 0},
    {"PUSHBUTTON \"&Add\", 10, 1, 2, 3, 4", ControlClass::kButton, 10, "&Add", 1, 2, 3, 4,
     kBsPushButton | kTabStop | kCV, 0},
    {"DEFPUSHBUTTON \"OK\", IDOK, 1, 2, 3, 4", ControlClass::kButton, 1, "OK", 1, 2, 3, 4,
     kBsDefPushButton | kTabStop | kCV, 0},
    {"PUSHBUTTON \"x\", 10, 1, 2, 3, 4, NOT WS_VISIBLE | WS_DISABLED", ControlClass::kButton, 10, "x", 1, 2, 3, 4,
     kTabStop | kChild | kDisabled, 0},
    {"GROUPBOX \"G\", 11, 1, 2, 3, 4", ControlClass::kButton, 11, "G", 1, 2, 3, 4, kBsGroupBox | kCV, 0},
    {"ICON \"APP\", 12, 1, 2", ControlClass::kStatic, 12, "APP", 1, 2, 0, 0, kSsIcon | kCV, 0},
    {"ICON app, 12, 1, 2, 3, 4", ControlClass::kStatic, 12, "APP", 1, 2, 3, 4, kSsIcon | kCV, 0},
    {"ICON 104, 104, 1, 2, 3, 4", ControlClass::kStatic, 104, "104", 1, 2, 3, 4, kSsIcon | kCV, 0},
    {"CONTROL \"t\", 13, \"Button\", BS_DEFPUSHBUTTON | NOT WS_VISIBLE, 1, 2, 3, 4", ControlClass::kButton, 13, "t", 1,
     2, 3, 4, kBsDefPushButton | kChild, 0},
    {"CONTROL \"\", 14, EDIT, ES_PASSWORD, 1, 2, 3, 4, WS_EX_CLIENTEDGE", ControlClass::kEdit, 14, "", 1, 2, 3, 4,
     kEsPassword | kCV, 0x200},
    {"CONTROL \"\", 15, \"ListBox\", 0x0003 | WS_VSCROLL, 1, 2, 3, 4", ControlClass::kListBox, 15, "", 1, 2, 3, 4,
     kLbsNotify | kLbsSort | kVScroll | kCV, 0},
    {"CONTROL \"\", 16, \"combobox\", CBS_DROPDOWN, 1, 2, 3, 4", ControlClass::kComboBox, 16, "", 1, 2, 3, 4,
     kCbsDropDown | kCV, 0},
    {"CONTROL \"\", -1, \"Static\", SS_BLACKFRAME, 0, 0, 10, 10", ControlClass::kStatic, -1, "", 0, 0, 10, 10,
     kSsBlackFrame | kCV, 0},
    {"LTEXT \"m\", IDC_X, 1, 2, 3, 4", ControlClass::kStatic, 42, "m", 1, 2, 3, 4, kSsLeft | kGroup | kCV, 0},
    {"LTEXT \"m\", IDC_X + 1, -1, 2, 3, 4", ControlClass::kStatic, 43, "m", -1, 2, 3, 4, kSsLeft | kGroup | kCV, 0},
    {"CHECKBOX \"c\", 17, 1, 2, 3, 4", ControlClass::kButton, 17, "c", 1, 2, 3, 4, kBsCheckBox | kTabStop | kCV, 0},
};

// The tests are named by the row's index, so a row put in the middle of the table renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Reader, ControlStatements, ::testing::ValuesIn(kControls));

TEST(ResourceReader, DialogHeader) {
  // Words such as LOADONCALL and DISCARDABLE are read over before the position. The second dialog
  // has the DIALOGEX extras, a help id after the size and weight, italic and character set after
  // the font name, and uses braces in place of BEGIN and END.
  const auto script = Parse(
      "main DIALOG LOADONCALL MOVEABLE DISCARDABLE 20, 21, 331, 198\n"
      "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
      "CAPTION \"Orvalis Configuration\"\n"
      "FONT 8, \"MS Sans Serif\"\n"
      "BEGIN\nEND\n"
      "EX DIALOGEX 1, 2, 3, 4, 99\n"
      "CAPTION \"Ex\"\n"
      "FONT 9, \"MS Shell Dlg\", 400, 0, 0x1\n"
      "{\n}\n");
  // Names are kept in upper case and looked up without regard to case: "main" in the script is
  // stored as "MAIN" and found as "Main".
  const ui::DialogTemplate* d = script.Dialog("Main");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->name, "MAIN");
  EXPECT_EQ(d->x, 20);
  EXPECT_EQ(d->y, 21);
  EXPECT_EQ(d->cx, 331);
  EXPECT_EQ(d->cy, 198);
  // The script does not name DS_SETFONT; the FONT line adds it. The same happens in the dialog
  // without a STYLE line.
  EXPECT_EQ(d->style, kDsModalFrame | kPopup | kCaption | kSysMenu | kDsSetFont);
  EXPECT_TRUE(d->hasCaption);
  EXPECT_EQ(d->caption, "Orvalis Configuration");
  EXPECT_EQ(d->fontSize, 8);
  EXPECT_EQ(d->fontName, "MS Sans Serif");

  // Without STYLE: a bordered pop-up with a system menu, and CAPTION adds
  // the caption bar.
  const ui::DialogTemplate* ex = script.Dialog("ex");
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->style, kPopup | kBorder | kSysMenu | kCaption | kDsSetFont);
  EXPECT_EQ(ex->fontSize, 9);
  EXPECT_EQ(ex->fontName, "MS Shell Dlg");

  // A STYLE line replaces the default style entirely, so the border and system menu seen above are
  // gone. With no FONT or CAPTION line nothing is added either, and kPopup stands alone.
  const auto plain = Parse("P DIALOG 0, 0, 1, 1\nSTYLE WS_POPUP\nBEGIN\nEND\n");
  ASSERT_NE(plain.Dialog("P"), nullptr);
  EXPECT_EQ(plain.Dialog("P")->style, kPopup);
  EXPECT_FALSE(plain.Dialog("P")->hasCaption);
  EXPECT_EQ(plain.Dialog("nothere"), nullptr);
}

// Two controls of one dialog may share an id, unlike two strings of one table, which are an error.
// Both stay in the list, in the order written, and Find stops at the first.
TEST(ResourceReader, ControlsKeepTemplateOrderAndAreFoundById) {
  const auto script = Parse(
      "D DIALOG 0, 0, 10, 10\nBEGIN\n"
      "  PUSHBUTTON \"a\", 5, 0, 0, 1, 1\n"
      "  PUSHBUTTON \"b\", 3, 0, 0, 1, 1\n"
      "  PUSHBUTTON \"c\", 5, 0, 0, 1, 1\n"
      "END\n");
  const ui::DialogTemplate& d = *script.Dialog("D");
  ASSERT_EQ(d.controls.size(), 3u);
  EXPECT_EQ(d.controls[1].text, "b");
  ASSERT_NE(d.Find(5), nullptr);
  EXPECT_EQ(d.Find(5)->text, "a");  // the first of that id
  EXPECT_EQ(d.Find(4), nullptr);
}

TEST(ResourceReader, StringTable) {
  // The C++ literal doubles the backslashes once more: the reader sees \n and \t as two characters
  // each and turns them into a line end and a tab. Entry 12 has no comma after its id, which is
  // allowed.
  const auto script = Parse(
      "STRINGTABLE DISCARDABLE\nBEGIN\n"
      "  1, \"Orvalis\"\n"
      "  12 \"Host '%s' not found\\nPlease\\tenter\"\n"
      "  13, \"say \\\"hi\\\" and \"\"bye\"\" \\\\ done\"\n"
      "  14, \"c:\\windows\"\n"
      "END\n");
  EXPECT_EQ(script.String(1), "Orvalis");
  EXPECT_EQ(script.String(12), "Host '%s' not found\nPlease\tenter");
  EXPECT_EQ(script.String(13), "say \"hi\" and \"bye\" \\ done");
  EXPECT_EQ(script.String(14), "c:\\windows");  // an unknown escape stays as written
  // A missing id gives an empty string and no error, so a caller cannot tell it from a string that
  // is empty.
  EXPECT_EQ(script.String(2), "");
}

TEST(ResourceReader, AcceleratorTable) {
  const auto script = Parse(
      "keys ACCELERATORS\nBEGIN\n"
      "  VK_F1, 1002, VIRTKEY\n"
      "  \"^A\", 1003\n"
      "  \"a\", 1004\n"
      "  \"b\", 1005, VIRTKEY, CONTROL, SHIFT\n"
      "  VK_RETURN, 1006, VIRTKEY, ALT, NOINVERT\n"
      "  65, 1007, ASCII\n"
      "END\n");
  // The table's name is a key in upper case too, but this is a plain map lookup, so "keys" would
  // not be found here.
  const auto it = script.accelerators.find("KEYS");
  ASSERT_NE(it, script.accelerators.end());
  const auto& t = it->second;
  ASSERT_EQ(t.size(), 6u);
  // Compares all the fields, so that a flag set by mistake fails as well. Entries are checked by
  // position, which also fixes that the table keeps the order of the script.
  auto same = [](const ui::Accelerator& a, int key, bool virtKey, bool shift, bool control, bool alt, int command) {
    return a.key == key && a.virtKey == virtKey && a.shift == shift && a.control == control && a.alt == alt &&
           a.command == command;
  };
  EXPECT_TRUE(same(t[0], ui::vk::kF1, true, false, false, false, 1002));
  // "^A" becomes the control character itself: 'A' is 65, and 65 - 64 = 1. The control flag stays
  // false because the key already says it.
  EXPECT_TRUE(same(t[1], 1, false, false, false, false, 1003));
  EXPECT_TRUE(same(t[2], 'a', false, false, false, false, 1004));
  // With VIRTKEY the letter becomes a virtual-key code, and those are the upper-case letters, so
  // "b" gives 'B'. Without it, as in the entry before, the character keeps its case.
  EXPECT_TRUE(same(t[3], 'B', true, true, true, false, 1005));
  // NOINVERT is accepted but leaves no trace in the fields compared here.
  EXPECT_TRUE(same(t[4], ui::vk::kReturn, true, false, false, true, 1006));
  EXPECT_TRUE(same(t[5], 65, false, false, false, false, 1007));
}

TEST(ResourceReader, ImageEntries) {
  const auto script = Parse(
      "#define IDI_NUMBERED 300\n"
      "orvalis ICON \"orvalis.ico\"\n"
      "104 ICON DISCARDABLE \"orvalis.ico\"\n"
      "IDI_NUMBERED ICON bare.ico\n"
      "106 CURSOR \"move.cur\"\n"
      "IDB_ABOUTBMP BITMAP \"about.bmp\"\n");
  // Icons, cursors and bitmaps have a map each, keyed by text: a name in upper case, or a number
  // in decimal digits. The file name keeps its own case. at() throws for a missing key, which
  // fails the test.
  EXPECT_EQ(script.icons.at("ORVALIS"), "orvalis.ico");
  EXPECT_EQ(script.icons.at("104"), "orvalis.ico");
  EXPECT_EQ(script.icons.at("300"), "bare.ico");  // a #defined name stands for its number
  EXPECT_EQ(script.cursors.at("106"), "move.cur");
  // No #define gives IDB_ABOUTBMP a number, so the name itself is the key.
  EXPECT_EQ(script.bitmaps.at("IDB_ABOUTBMP"), "about.bmp");
}

TEST(ResourceReader, CommentsAndPreprocessorLines) {
  // Most of these lines have to be passed over without upsetting what follows: a macro with a
  // parameter, a #define that is no number, LANGUAGE after a comment, and a VERSIONINFO block
  // whose inner BEGIN and END must be paired for the outer END to close it.
  const auto script = Parse(
      "#include <windows.h>\n"
      "#include \"resource.h\"\n"
      "#pragma code_page(1252)\n"
      "#ifdef SOMETHING\n"
      "#endif\n"
      "#define ID_A 0x10 // sixteen\n"
      "#define ID_B (ID_A)\n"
      "#define ID_C \\\n"
      "   -3\n"
      "#define NAME \"not a number\"\n"
      "#define F(x) x\n"
      "/* a comment\n   over lines */ LANGUAGE 9, 1\n"
      "D DIALOG 0, 0, 10, 10 // trailing\n"
      "BEGIN\n"
      "  LTEXT \"a\", ID_A, 0, 0, 1, 1\n"
      "  LTEXT \"b\", ID_B, 0, 0, 1, 1\n"
      "  LTEXT \"c\", ID_C, 0, 0, 1, 1\n"
      "END\n"
      "VS_VERSION_INFO VERSIONINFO\n FILEVERSION 3,5,0,0\nBEGIN\n BLOCK \"StringFileInfo\"\n BEGIN\n END\nEND\n",
      [](std::string_view name) -> std::optional<std::string_view> {
        // This lookup knows resource.h alone. <windows.h> needs no answer from it, since a name in
        // angle brackets is skipped.
        if (name == "resource.h") return "// nothing but a comment\n";
        return std::nullopt;
      });
  const ui::DialogTemplate& d = *script.Dialog("D");
  ASSERT_EQ(d.controls.size(), 3u);
  EXPECT_EQ(d.controls[0].id, 16);
  // ID_B is worked out through ID_A: (ID_A) is 0x10, which is 16. ID_C has its value on the next
  // line, joined by the backslash.
  EXPECT_EQ(d.controls[1].id, 16);
  EXPECT_EQ(d.controls[2].id, -3);
  EXPECT_EQ(d.controls[0].line, 16);
}

// A script that must be refused, with the line, counted from 1, and the exact message.
struct ErrorCase {
  const char* text;
  int line;
  const char* message;
};

class ReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

// The parts of the error are checked before the joined form, so that a failure shows whether the
// line or the wording is off. The file is the name handed to the reader, which opens nothing
// itself.
TEST_P(ReaderErrors, NameTheLine) {
  ui::ParseError error;
  EXPECT_FALSE(ui::ParseResourceScript(GetParam().text, "bad.rc", &error).has_value());
  EXPECT_EQ(error.file, "bad.rc");
  EXPECT_EQ(error.line, GetParam().line) << error.message;
  EXPECT_EQ(error.message, GetParam().message);
  EXPECT_EQ(error.ToString(), "bad.rc:" + std::to_string(GetParam().line) + ": " + GetParam().message);
}

const ErrorCase kErrors[] = {
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\" 1, 0, 0, 1, 1\nEND\n", 3, "expected ',', found number 1"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  SLIDER \"a\", 1, 0, 0, 1, 1\nEND\n", 3, "unknown control statement 'SLIDER'"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n\n  EDITTEXT 1, 0, 0, 1, 1, ES_NOSUCH\nEND\n", 4, "unknown name 'ES_NOSUCH'"},
    {"STRINGTABLE\nBEGIN\n  1, \"open\nEND\n", 3, "string not closed"},
    {"/* never\nclosed\n", 1, "comment not closed"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1\n", 4, "expected END, found end of file"},
    {"X MENU\nBEGIN\nEND\n", 1, "unknown resource type 'MENU'"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\nEND\nd DIALOG 0, 0, 1, 1\nBEGIN\nEND\n", 4, "dialog D defined twice"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  CONTROL \"\", 1, \"ScrollBar\", 0, 0, 0, 1, 1\nEND\n", 3,
     "unsupported control class \"ScrollBar\""},
    {"STRINGTABLE\nBEGIN\n  1, \"a\"\n  1, \"b\"\nEND\n", 4, "string 1 defined twice"},
    {"K ACCELERATORS\nBEGIN\n  \"ab\", 1\nEND\n", 3, "bad accelerator key \"ab\""},
    {"K ACCELERATORS\nBEGIN\n  VK_F1, 1, VIRTKEY, WINDOWS\nEND\n", 3, "unknown accelerator option 'WINDOWS'"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 0x, 0, 0, 1, 1\nEND\n", 3, "bad number '0x'"},
    {"D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"a\", 1, 0, 0, 1, 1 @\nEND\n", 3, "unexpected character '@'"},
    {"A ICON \"\"\n", 1, "icon A names no file"},
};

INSTANTIATE_TEST_SUITE_P(Reader, ReaderErrors, ::testing::ValuesIn(kErrors));

// #include "file": the files a lookup knows, the script t.rc that includes
// them, and what comes of it: the id of control "c" of dialog D and the line
// of its statement in t.rc, or the error.
struct IncludeCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  // std::less<> lets find take the string_view from the reader without making a std::string of it.
  std::map<std::string, std::string, std::less<>> files;
  const char* script;
  // id and line are compared only when error is null; the rows that expect an error leave both at
  // 0.
  int id;
  int line;
  const char* error;  // nullptr: the script reads
};

class ReaderIncludes : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(ReaderIncludes, ReadTheIncludedFileInPlace) {
  const IncludeCase& c = GetParam();
  // The view returned points into the map of the test's parameter, which outlives the parse.
  const ui::IncludeLookup lookup = [&](std::string_view name) -> std::optional<std::string_view> {
    const auto it = c.files.find(name);
    if (it == c.files.end()) return std::nullopt;
    return it->second;
  };
  ui::ParseError error;
  const auto script = ui::ParseResourceScript(c.script, "t.rc", &error, lookup);
  // Such a case ends here, as there is no script to look into.
  if (c.error) {
    EXPECT_FALSE(script.has_value());
    EXPECT_EQ(error.ToString(), c.error);
    return;
  }
  ASSERT_TRUE(script.has_value()) << error.ToString();
  const ui::DialogTemplate* d = script->Dialog("D");
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->controls.size(), 1u);
  EXPECT_EQ(d->controls[0].text, "c");
  EXPECT_EQ(d->controls[0].id, c.id);
  EXPECT_EQ(d->controls[0].line, c.line);
}

const IncludeCase kIncludes[] = {
    {"Found", {{"ids.h", "#define ID_A 7\n"}},
     "#include \"ids.h\"\nD DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"c\", ID_A, 0, 0, 1, 1\nEND\n", 7, 4, nullptr},
    {"Nested",
     {{"ids.h", "// the program's ids\n#include \"base.h\"\n#define ID_A ID_BASE\n"},
      {"base.h", "#define ID_BASE 40"}},  // no line end after the last line
     "#include \"ids.h\"\nD DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"c\", ID_A, 0, 0, 1, 1\nEND\n", 40, 4, nullptr},
    {"DefinesStayAfterTheInclude",
     {{"ids.h", "\xEF\xBB\xBF#define ID_A 7\n#define ID_B 8\n"}},
     "#include <windows.h>\n#include \"ids.h\"\n#undef ID_A\n#define ID_A ID_B\n\n"
     "D DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"c\", ID_A, 0, 0, 1, 1\nEND\n",
     8, 8, nullptr},
    {"SystemHeaderSkipped", {},
     "#include <windows.h>\n#define ID_A 3\nD DIALOG 0, 0, 1, 1\nBEGIN\n  LTEXT \"c\", ID_A, 0, 0, 1, 1\nEND\n", 3, 5,
     nullptr},
    {"Missing", {}, "// ids\n#include \"ids.h\"\n", 0, 0, "t.rc:2: cannot find include file \"ids.h\""},
    {"MissingInsideAnInclude", {{"ids.h", "#define ID_A 7\n\n#include \"base.h\"\n"}},
     "#include \"ids.h\"\n", 0, 0, "ids.h:3: cannot find include file \"base.h\""},
    {"FaultInsideAnInclude", {{"ids.h", "#define ID_A 7\nID_A MENU\n"}}, "\n#include \"ids.h\"\n", 0, 0,
     "ids.h:2: unknown resource type 'MENU'"},
    {"FaultAfterAnInclude", {{"ids.h", "#define ID_A 7\n"}}, "#include \"ids.h\"\nID_A MENU\n", 0, 0,
     "t.rc:2: unknown resource type 'MENU'"},
    {"IncludesItself", {{"a.h", "#include \"b.h\"\n"}, {"b.h", "#define ID_A 1\n#include \"a.h\"\n"}},
     "#include \"a.h\"\n", 0, 0, "b.h:2: include loop: \"a.h\" is already being read"},
    {"NoFileName", {}, "#include ids.h\n", 0, 0, "t.rc:1: expected \"file\" or <file> after #include"},
};

// The last argument names the tests by the row's name in place of its index, so a failing row can
// be found, and run alone, by that name.
INSTANTIATE_TEST_SUITE_P(Reader, ReaderIncludes, ::testing::ValuesIn(kIncludes),
                         [](const auto& param) { return std::string(param.param.name); });

// Leaving the lookup out has to act like a lookup that knows no file, with the same message, and
// not be passed over as <windows.h> is: the ids the script needs would then be missing without a
// word.
TEST(ResourceReader, QuotedIncludeWithoutALookupIsAnError) {
  ui::ParseError error;
  EXPECT_FALSE(ui::ParseResourceScript("#include \"ids.h\"\n", "t.rc", &error).has_value());
  EXPECT_EQ(error.ToString(), "t.rc:1: cannot find include file \"ids.h\"");
}

}  // namespace
}  // namespace ui_test
