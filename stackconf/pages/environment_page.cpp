#include "stackconf/pages/environment_page.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/env.h"
#include "platform/text_file.h"
#include "stackconf/pages/vxd_config.h"
#include "stackconf/shell/messages.h"
#include "stackconf/shell/string_ids.h"
#include "suite/message_format.h"
#include "suite/warning.h"

namespace stackconf {
namespace {

constexpr int kNamesList = 1702;
constexpr int kValuesList = 1703;
constexpr int kAddButton = 1704;
constexpr int kEditButton = 1705;
constexpr int kDeleteButton = 1706;

constexpr std::string_view kNoNivexMessage = "Could not find NIVEX environment variable.";
constexpr std::string_view kCannotOpenMessage = "Could not open Tessel/VxD config file '%s'";
constexpr std::string_view kBadLineMessage = "Badly formed config string, missing '='";
constexpr std::string_view kProductCaption = "Orvalis";
constexpr std::size_t kUnsavableMessageLimit = 1024;
constexpr std::string_view kUnsavableMessage =
    "The setting in row %d (name '%s') cannot be saved: a name may not be empty, contain '=' "
    "or begin with '[' or ';', and neither name nor value may hold a line break.\n"
    "Nothing was saved.";
constexpr std::string_view kIncompleteListQuestion =
    "The list may not hold every setting: the VxD configuration file was not read to its end.\n"
    "Saving replaces the whole ENVIRONMENT section of tessel.cfg, so settings that are not "
    "listed would be lost.\nSave anyway?";

// Both lists show the same pair: the values list is set first, then the names.
void SelectRow(ui::Dialog& dialog, int row) {
  dialog.SetSelection(kValuesList, row);
  dialog.SetSelection(kNamesList, row);
}

// Inserts a pair at row, or at the end when row lies past the last pair (as
// after deleting the last one), so a typed setting is never dropped.
// Returns the row it went to.
int InsertPair(ui::Dialog& dialog, int row, const std::string& name, const std::string& value) {
  int count = dialog.ItemCount(kNamesList);
  if (row < 0 || row > count) row = count;
  dialog.InsertItem(kValuesList, row, value);
  dialog.InsertItem(kNamesList, row, name);
  return row;
}

}  // namespace

void EnvironmentPage::Init(ui::Dialog& dialog) {
  Load(dialog);
  dialog.SetText(ctl::kPageArea, console_.GetHost().LoadString(str::kEnvironmentHeading));
}

void EnvironmentPage::Load(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();
  if (!platform::GetEnv("ETC")) {
    host.MessageBox(&dialog, host.LoadString(str::kEtcNotFound), console_.Caption(), ui::mb::kOk);
    return;
  }
  std::optional<std::string> configFile = platform::GetEnv("NIVEX");
  if (!configFile) {
    suite::ShowWarning(host, kProductCaption, kNoNivexMessage);
    return;
  }
  dialog.ResetList(kNamesList);
  dialog.ResetList(kValuesList);
  listComplete_ = false;

  std::optional<std::string> bytes = platform::ReadFileBytes(*configFile);
  if (!bytes) {
    suite::ShowWarning(host, kProductCaption, kCannotOpenMessage, {*configFile});
    return;
  }
  VxdConfigSettings read = ParseVxdConfig(*bytes, IsSetInDosEnvironment);
  for (const EnvironmentSetting& setting : read.settings) {
    dialog.AddItem(kNamesList, setting.name);
    dialog.AddItem(kValuesList, setting.value);
  }
  if (!read.wellFormed) {
    suite::ShowWarning(host, kProductCaption, kBadLineMessage);
    return;
  }
  listComplete_ = true;
  SelectRow(dialog, 0);
}

void EnvironmentPage::Command(ui::Dialog& dialog, int id, int code) {
  switch (id) {
    case kNamesList:
    case kValuesList:
      if (code != ui::notify::kCbnSelChange) return;
      currentRow_ = dialog.GetSelection(id);
      SelectRow(dialog, currentRow_);
      return;
    case kAddButton:
      if (code == ui::notify::kBnClicked) AddRow(dialog);
      return;
    case kEditButton:
      if (code == ui::notify::kBnClicked) EditRow(dialog);
      return;
    case kDeleteButton:
      if (code == ui::notify::kBnClicked) DeleteRow(dialog);
      return;
    default:
      return;
  }
}

void EnvironmentPage::AddRow(ui::Dialog& dialog) {
  // A new pair goes in exactly as typed: no case change, no marker.
  std::string value = dialog.GetText(kValuesList, kWholeFieldLimit);
  std::string name = dialog.GetText(kNamesList, kWholeFieldLimit);
  currentRow_ = InsertPair(dialog, currentRow_, name, value);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::EditRow(ui::Dialog& dialog) {
  std::string name = dialog.GetText(kNamesList, kWholeFieldLimit);
  std::string value = dialog.GetText(kValuesList, kWholeFieldLimit);
  dialog.DeleteItem(kNamesList, currentRow_);
  dialog.DeleteItem(kValuesList, currentRow_);
  // The marker shown is not taken over; it is decided afresh.
  name = ListedName(NameWithoutMarker(name), IsSetInDosEnvironment);
  currentRow_ = InsertPair(dialog, currentRow_, name, value);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::DeleteRow(ui::Dialog& dialog) {
  dialog.DeleteItem(kNamesList, currentRow_);
  dialog.DeleteItem(kValuesList, currentRow_);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::Save(ui::Dialog& dialog) {
  std::vector<EnvironmentSetting> settings;
  int rows = dialog.ItemCount(kNamesList);
  for (int row = 0; row < rows; ++row)
    settings.push_back({dialog.ItemText(kNamesList, row), dialog.ItemText(kValuesList, row)});
  ui::Host& host = console_.GetHost();
  if (std::optional<std::size_t> bad = FirstUnsavableSetting(settings)) {
    host.MessageBox(&dialog,
                    suite::FormatMessageText(kUnsavableMessage,
                                             {static_cast<int>(*bad + 1),
                                              NameWithoutMarker(settings[*bad].name)},
                                             kUnsavableMessageLimit),
                    console_.Caption(), ui::mb::kOk | ui::mb::kIconExclamation);
    return;
  }
  // The save replaces the whole section: with a list that missed part of the
  // file, that would drop settings nobody saw.
  if (!listComplete_ &&
      host.MessageBox(&dialog, kIncompleteListQuestion, console_.Caption(),
                      ui::mb::kYesNo | ui::mb::kIconExclamation | ui::mb::kDefButton2) !=
          ui::kIdYes) {
    return;
  }
  if (!SaveEnvironmentSection(settings)) {
    ShowFileMessage(host, &dialog, host.LoadString(str::kCouldNotWrite), "tessel.cfg");
  }
}

}  // namespace stackconf
