#pragma once
// The part of the Windows resource-script language that the programs use:
// dialog templates, string tables, accelerator tables, and icon, bitmap and
// cursor entries that name image files.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Window and control style bits, with their Windows values.
namespace style {
constexpr uint32_t kVisible = 0x10000000;     // WS_VISIBLE
constexpr uint32_t kDisabled = 0x08000000;    // WS_DISABLED
constexpr uint32_t kTabStop = 0x00010000;     // WS_TABSTOP
constexpr uint32_t kGroup = 0x00020000;       // WS_GROUP
constexpr uint32_t kVScroll = 0x00200000;     // WS_VSCROLL
constexpr uint32_t kHScroll = 0x00100000;     // WS_HSCROLL
constexpr uint32_t kBorder = 0x00800000;      // WS_BORDER
constexpr uint32_t kCaption = 0x00C00000;     // WS_CAPTION
constexpr uint32_t kSysMenu = 0x00080000;     // WS_SYSMENU
constexpr uint32_t kPopup = 0x80000000;       // WS_POPUP
constexpr uint32_t kChild = 0x40000000;       // WS_CHILD
constexpr uint32_t kDsSetFont = 0x40;         // DS_SETFONT
constexpr uint32_t kDsModalFrame = 0x80;      // DS_MODALFRAME
// BUTTON
constexpr uint32_t kBsTypeMask = 0x0F;
constexpr uint32_t kBsPushButton = 0x00;
constexpr uint32_t kBsDefPushButton = 0x01;
constexpr uint32_t kBsCheckBox = 0x02;
constexpr uint32_t kBsAutoCheckBox = 0x03;
constexpr uint32_t kBsRadioButton = 0x04;
constexpr uint32_t kBsGroupBox = 0x07;
constexpr uint32_t kBsAutoRadioButton = 0x09;
// EDIT
constexpr uint32_t kEsLeft = 0x00;
constexpr uint32_t kEsCenter = 0x01;
constexpr uint32_t kEsRight = 0x02;
constexpr uint32_t kEsMultiline = 0x04;
constexpr uint32_t kEsUppercase = 0x08;
constexpr uint32_t kEsLowercase = 0x10;
constexpr uint32_t kEsPassword = 0x20;
constexpr uint32_t kEsAutoHScroll = 0x80;
constexpr uint32_t kEsReadOnly = 0x800;
// STATIC
constexpr uint32_t kSsTypeMask = 0x1F;
constexpr uint32_t kSsLeft = 0x00;
constexpr uint32_t kSsCenter = 0x01;
constexpr uint32_t kSsRight = 0x02;
constexpr uint32_t kSsIcon = 0x03;
constexpr uint32_t kSsBlackRect = 0x04;
constexpr uint32_t kSsGrayRect = 0x05;
constexpr uint32_t kSsWhiteRect = 0x06;
constexpr uint32_t kSsBlackFrame = 0x07;
constexpr uint32_t kSsGrayFrame = 0x08;
constexpr uint32_t kSsWhiteFrame = 0x09;
constexpr uint32_t kSsBitmap = 0x0E;
constexpr uint32_t kSsEtchedHorz = 0x10;
constexpr uint32_t kSsEtchedVert = 0x11;
constexpr uint32_t kSsEtchedFrame = 0x12;
constexpr uint32_t kSsNoPrefix = 0x80;
// LISTBOX
constexpr uint32_t kLbsNotify = 0x01;
constexpr uint32_t kLbsSort = 0x02;
constexpr uint32_t kLbsUseTabStops = 0x80;
constexpr uint32_t kLbsDisableNoScroll = 0x1000;
// COMBOBOX
constexpr uint32_t kCbsTypeMask = 0x03;
constexpr uint32_t kCbsSimple = 0x01;
constexpr uint32_t kCbsDropDown = 0x02;
constexpr uint32_t kCbsDropDownList = 0x03;
constexpr uint32_t kCbsAutoHScroll = 0x40;
constexpr uint32_t kCbsSort = 0x100;
constexpr uint32_t kCbsUppercase = 0x2000;
constexpr uint32_t kCbsLowercase = 0x4000;
}  // namespace style

// Control classes as the templates name them.
enum class ControlClass { kButton, kEdit, kStatic, kListBox, kComboBox };

struct ControlTemplate {
  ControlClass cls = ControlClass::kStatic;
  std::string text;  // for ICON controls: the icon's resource name
  int id = -1;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint32_t style = 0;                // includes kVisible unless NOT WS_VISIBLE
  uint32_t exStyle = 0;
  int line = 0;  // line of the statement in its script, for messages
};

struct DialogTemplate {
  std::string name;  // upper case as written in the script
  int x = 0, y = 0, cx = 0, cy = 0;
  uint32_t style = 0;
  bool hasCaption = false;
  std::string caption;
  int fontSize = 8;
  std::string fontName = "MS Sans Serif";
  std::vector<ControlTemplate> controls;  // template order
  const ControlTemplate* Find(int id) const;
};

// Virtual-key codes used in accelerator tables.
namespace vk {
constexpr int kReturn = 0x0D;
constexpr int kEscape = 0x1B;
constexpr int kF1 = 0x70;
}  // namespace vk

struct Accelerator {
  int key = 0;       // virtual-key code, or a character code when !virtKey
  bool virtKey = true;
  bool shift = false, control = false, alt = false;
  int command = 0;
};

struct ResourceScript {
  std::map<std::string, DialogTemplate> dialogs;            // by name, upper case
  std::map<int, std::string> strings;                        // STRINGTABLE
  std::map<std::string, std::vector<Accelerator>> accelerators;  // by name, upper case
  std::map<std::string, std::string> icons;    // name (upper case, or decimal id) -> file name
  std::map<std::string, std::string> bitmaps;
  std::map<std::string, std::string> cursors;

  const DialogTemplate* Dialog(std::string_view name) const;
  // String-table entry; empty when there is none.
  std::string String(int id) const;
};

struct ParseError {
  std::string file;
  int line = 0;
  std::string message;
  std::string ToString() const;  // "file:line: message"
};

// The text of a file that a script includes with #include "name"; nullopt
// when there is none. The text must outlive the parse.
using IncludeLookup = std::function<std::optional<std::string_view>(std::string_view name)>;

// Parses a whole script. On failure returns nullopt and fills *error, whose
// file is the script or the included file at fault. Without a lookup, an
// include of "file" is an error.
std::optional<ResourceScript> ParseResourceScript(std::string_view text, std::string_view fileName,
                                                  ParseError* error,
                                                  const IncludeLookup& includes = {});

}  // namespace ui
