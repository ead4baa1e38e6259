#include "stackconf/pages/environment_page.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/env.h"
#include "platform/file_snapshot.h"
#include "platform/text_file.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/environment_file.h"
#include "stackconf/shell/messages.h"
#include "suite/message_format.h"
#include "suite/warning.h"

namespace stackconf {
namespace {


constexpr std::string_view kNoNivexMessage = "Could not find NIVEX environment variable.";
constexpr std::string_view kCannotOpenMessage = "Could not open Tessel/VxD config file '%s'";
constexpr std::string_view kBadLineMessage = "Badly formed config string, missing '='";
constexpr std::string_view kProductCaption = "Orvalis";
constexpr std::string_view kTesselConfigName = "tessel.cfg";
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
  dialog.SetSelection(IDC_ENV_VALUES, row);
  dialog.SetSelection(IDC_ENV_NAMES, row);
}

// Inserts a pair at row, or at the end when row lies past the last pair (as
// after deleting the last one), so a typed setting is never dropped.
// Returns the row it went to.
int InsertPair(ui::Dialog& dialog, int row, const std::string& name, const std::string& value) {
  int count = dialog.ItemCount(IDC_ENV_NAMES);
  if (row < 0 || row > count) row = count;
  dialog.InsertItem(IDC_ENV_VALUES, row, value);
  dialog.InsertItem(IDC_ENV_NAMES, row, name);
  return row;
}

}  // namespace

void EnvironmentPage::Init(ui::Dialog& dialog) {
  Load(dialog);
  dialog.SetText(IDC_PAGE_AREA, console_.GetHost().LoadString(IDS_ENV_HEADING));
}

void EnvironmentPage::Load(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();
  if (!platform::GetEnv("ETC")) {
    host.MessageBox(&dialog, host.LoadString(IDS_ETC_NOT_FOUND), console_.Caption(), ui::mb::kOk);
    return;
  }
  std::optional<std::string> configFile = platform::GetEnv("NIVEX");
  if (!configFile) {
    suite::ShowWarning(host, kProductCaption, kNoNivexMessage);
    return;
  }
  dialog.ResetList(IDC_ENV_NAMES);
  dialog.ResetList(IDC_ENV_VALUES);
  // The row chosen before belongs to the lists just emptied.
  currentRow_ = 0;
  listComplete_ = false;
  // The file a save replaces a section of, taken before the settings are
  // read (the same file, usually).
  snapshot_ = platform::TakeFileSnapshot(kTesselConfigFile);

  std::optional<std::string> bytes = platform::ReadFileBytes(*configFile);
  if (!bytes) {
    suite::ShowWarning(host, kProductCaption, kCannotOpenMessage, {*configFile});
    return;
  }
  VxdConfigSettings read = ParseVxdConfig(*bytes, IsSetInDosEnvironment);
  for (const EnvironmentSetting& setting : read.settings) {
    dialog.AddItem(IDC_ENV_NAMES, setting.name);
    dialog.AddItem(IDC_ENV_VALUES, setting.value);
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
    case IDC_ENV_NAMES:
    case IDC_ENV_VALUES:
      if (code != ui::notify::kCbnSelChange) return;
      currentRow_ = dialog.GetSelection(id);
      SelectRow(dialog, currentRow_);
      return;
    case IDC_ENV_ADD:
      if (code == ui::notify::kBnClicked) AddRow(dialog);
      return;
    case IDC_ENV_EDIT:
      if (code == ui::notify::kBnClicked) EditRow(dialog);
      return;
    case IDC_ENV_DELETE:
      if (code == ui::notify::kBnClicked) DeleteRow(dialog);
      return;
    default:
      return;
  }
}

void EnvironmentPage::AddRow(ui::Dialog& dialog) {
  // A new pair goes in exactly as typed: no case change, no marker.
  std::string value = dialog.GetText(IDC_ENV_VALUES, kWholeFieldLimit);
  std::string name = dialog.GetText(IDC_ENV_NAMES, kWholeFieldLimit);
  currentRow_ = InsertPair(dialog, currentRow_, name, value);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::EditRow(ui::Dialog& dialog) {
  std::string name = dialog.GetText(IDC_ENV_NAMES, kWholeFieldLimit);
  std::string value = dialog.GetText(IDC_ENV_VALUES, kWholeFieldLimit);
  dialog.DeleteItem(IDC_ENV_NAMES, currentRow_);
  dialog.DeleteItem(IDC_ENV_VALUES, currentRow_);
  // The marker shown is not taken over; it is decided afresh.
  name = ListedName(NameWithoutMarker(name), IsSetInDosEnvironment);
  currentRow_ = InsertPair(dialog, currentRow_, name, value);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::DeleteRow(ui::Dialog& dialog) {
  dialog.DeleteItem(IDC_ENV_NAMES, currentRow_);
  dialog.DeleteItem(IDC_ENV_VALUES, currentRow_);
  SelectRow(dialog, currentRow_);
}

void EnvironmentPage::Save(ui::Dialog& dialog) {
  std::vector<EnvironmentSetting> settings;
  int rows = dialog.ItemCount(IDC_ENV_NAMES);
  for (int row = 0; row < rows; ++row)
    settings.push_back({dialog.ItemText(IDC_ENV_NAMES, row), dialog.ItemText(IDC_ENV_VALUES, row)});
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
  // What another program wrote since the load is not replaced unasked;
  // kept, it is shown.
  if (snapshot_ && !MaySaveOverChanges(host, &dialog, kTesselConfigName, kTesselConfigFile, *snapshot_)) {
    Load(dialog);
    return;
  }
  if (!SaveEnvironmentSection(settings) &&
      !TellFailedWrite(host, &dialog, host.LoadString(IDS_COULD_NOT_WRITE), kTesselConfigName)) {
    return;
  }
  snapshot_ = platform::TakeFileSnapshot(kTesselConfigFile);
}

}  // namespace stackconf
