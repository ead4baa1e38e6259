/*
 * Shows the host table in a dialog page and carries the user's actions to it. Load reads the file
 * into table_, and the list controls take their rows from there through HostTableRows models. A
 * change goes to table_ first, which asks or warns through the HostTableUser methods implemented
 * here; the HostTableChange it returns goes to Mirror, which brings the lists into step. ShowEntry
 * sets the selections and fields for one entry and records its line in lastShownLine_. A move is a
 * delete whose entry waits in inHand_ until Drop or CancelMove, so loading, saving, leaving and
 * the button commands end a move first.
 */
#include "stackconf/pages/host_table_page.h"

#include <optional>
#include <string>
#include <vector>

#include "stackconf/pages/host_table.h"
#include "stackconf/shell/checks.h"
#include "stackconf/shell/messages.h"
#include "resources/stackconf_ids.h"
#include "suite/message_format.h"
#include "suite/warning.h"

namespace stackconf {
namespace {

constexpr int kLineListExtent = 1000;
constexpr const char* kMoveCursor = "106";

constexpr std::string_view kDuplicateAddress = "The IP Address '%s' is already in the host table.";
constexpr std::string_view kDuplicateName =
    "The Host Name '%s' is already in the host table. Add this entry anyway?";
constexpr std::string_view kLocalhostProtected = "You may not delete the localhost entry!";
constexpr std::string_view kLineBreakRefused = "Host table entries may not contain line breaks";
constexpr std::size_t kQuestionLength = 255;
// Ticks that make the duplicate indexes after a load, a slice each, so the
// first add finds them made and no tick takes long.
constexpr unsigned kIndexTickMilliseconds = 1;

// A negative row means no selection and becomes nullopt, the form in which Add, Edit and Delete
// expect "nothing selected".
std::optional<std::size_t> SelectionOf(const ui::Dialog& dialog, int id) {
  const int row = dialog.GetSelection(id);
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

// A loaded file is below 2^30 bytes and each of its lines takes at least one byte, so the
// positions of a loaded table fit an int.
int Row(std::size_t position) { return static_cast<int>(position); }

}  // namespace

void HostTablePage::Init(ui::Dialog& dialog) {
  dialog.SetText(IDC_PAGE_AREA, Host().LoadString(IDS_HOSTS_HEADING));
  dialog.SetHorizontalExtent(IDC_HOSTS_LINE_LIST, kLineListExtent);
  Load(dialog);
}

// Leaving the page in the middle of a move ends it: the entry goes back,
// the pointer and the mouse are released.
void HostTablePage::Leave(ui::Dialog& dialog) {
  CancelMove(dialog);
  // Indexes left half made do no harm: the first duplicate search completes them.
  dialog.KillTimer(kIndexTimer);
}

// One tick makes one slice of at most 32768 lines. The timer repeats until IndexSome reports that
// the indexes are whole, and is then stopped here.
void HostTablePage::Timer(ui::Dialog& dialog, int timerId) {
  if (timerId != kIndexTimer) return;
  if (!table_.IndexSome()) dialog.KillTimer(kIndexTimer);
}

void HostTablePage::Load(ui::Dialog& dialog) {
  dialog_ = &dialog;
  // Has to come before LoadFile: the entry in hand belongs to the old table, and put back later it
  // would land in the lines of the new one.
  CancelMove(dialog);
  // A failed load leaves table_ as it was. loadFailed_ remembers it, so that Save asks before
  // replacing a file whose content was not read.
  loadFailed_ = !table_.LoadFile(kHostsFileName, &snapshot_);
  if (loadFailed_) {
    ShowFileMessage(Host(), &dialog, Host().LoadString(IDS_FAILED_TO_OPEN), kHostsFileName);
    return;
  }
  FillControls(dialog);
  dialog.SetTimer(kIndexTimer, kIndexTickMilliseconds);
  dialog.SetText(IDC_HOSTS_COMMENT, "");
  // A line position of the table just replaced means nothing in the new one.
  lastShownLine_.reset();
  // Rows count from 0, so this asks for the second entry. The selection is read back, not assumed;
  // if none results, ShowEntry empties the fields.
  dialog.SetSelection(IDC_HOSTS_ADDRESS, 1);
  ShowEntry(dialog, SelectionOf(dialog, IDC_HOSTS_ADDRESS));
}

// Works in a fixed order: end a move, get leave to replace the file, write, and only then clear
// loadFailed_. A refusal or a failed write returns early, so after an unread file the next Save
// asks again.
void HostTablePage::Save(ui::Dialog& dialog) {
  dialog_ = &dialog;
  // An entry picked up for moving is written where it was: saving (or OK)
  // in the middle of a move never drops it from the file.
  CancelMove(dialog);
  // What could not be read is not replaced unasked.
  if (loadFailed_ &&
      !MayReplaceUnreadFile(Host(), &dialog, kHostsFileName, table_.LineCount() > 0)) {
    return;
  }
  // Nor is what another program wrote since the load; kept, it is shown.
  if (!loadFailed_ && !MaySaveOverChanges(Host(), &dialog, kHostsFileName, kHostsFileName, snapshot_)) {
    // A successful load replaces the whole table, so edits made on the page since the last load
    // are gone after this.
    Load(dialog);
    return;
  }
  // The table hands out its bytes piece by piece to the writer's sink, so no second copy of a
  // large file is built.
  const auto bytes = [this](const platform::ByteSink& write) { return table_.WriteBytes(write); };
  if (!WriteWholeFile(Host(), &dialog, bytes, kHostsFileName, &snapshot_)) {
    ShowFileMessage(Host(), &dialog, Host().LoadString(IDS_COULD_NOT_WRITE), kHostsFileName);
    return;
  }
  loadFailed_ = false;  // the file now holds what the page shows
}

void HostTablePage::Command(ui::Dialog& dialog, int id, int code) {
  dialog_ = &dialog;
  switch (id) {
    case IDC_HOSTS_ADD:
      // Ending the move first puts the held entry back and shifts the selected row with it, so
      // AddEntry reads a selection that fits the full table.
      CancelMove(dialog);
      AddEntry(dialog);
      return;
    case IDC_HOSTS_EDIT:
      CancelMove(dialog);
      EditEntry(dialog);
      return;
    case IDC_HOSTS_DELETE:
      CancelMove(dialog);
      DeleteEntry(dialog, SelectionOf(dialog, IDC_HOSTS_ADDRESS));
      return;
    case IDC_HOSTS_SWITCH:
      CancelMove(dialog);
      SetSwitchedView(dialog, !switchedView_);
      return;
    case IDC_HOSTS_ADDRESS:
    case IDC_HOSTS_NAME:
      // Address and name rows stand in entry order, so the chosen row of either list is the
      // entry's position.
      if (code == ui::notify::kCbnSelChange) ShowEntry(dialog, SelectionOf(dialog, id));
      return;
    case IDC_HOSTS_ALIASES:
      if (code == ui::notify::kCbnSelChange) ShowChosenAliases(dialog);
      return;
    case IDC_HOSTS_ENTRY_LIST:
      if (code == ui::notify::kLbnSelChange) {
        // During a move, a click in the entry list names the place to drop. Drop shifts rows and
        // selects the entry it put in, so the selection is read again afterwards for ShowEntry.
        if (moving_) Drop(dialog);
        ShowEntry(dialog, SelectionOf(dialog, IDC_HOSTS_ENTRY_LIST));
      } else if (code == ui::notify::kLbnDblClk) {
        // PickUp overwrites moving_ and inHand_; an entry still held at that point would be lost
        // if it were not put back first.
        CancelMove(dialog);
        PickUp(dialog);
      }
      return;
    case IDC_HOSTS_LINE_LIST:
      if (code == ui::notify::kLbnSelChange) {
        ShowChosenLine(dialog);
      } else if (code == ui::notify::kLbnDblClk && switchedView_) {
        SetSwitchedView(dialog, false);
      }
      return;
    default:
      return;
  }
}

// HostTableUser
void HostTablePage::RefuseHostName(NameRule broken) { ShowHostNameRefusal(Host(), *dialog_, broken); }
void HostTablePage::RefuseDuplicateAddress(const std::string& address) {
  suite::ShowWarning(Host(), console_.Caption(), kDuplicateAddress, {address});
}
// The table's callbacks carry no dialog, so the question uses dialog_, which Command sets before
// any add or edit can run. Any answer but Yes counts as No, and the entry is refused.
bool HostTablePage::ConfirmDuplicateName(const std::string& name) {
  const std::string question = suite::FormatMessageText(kDuplicateName, {name}, kQuestionLength);
  return Host().MessageBox(dialog_, question, console_.Caption(), ui::mb::kYesNo) == ui::kIdYes;
}
void HostTablePage::RefuseLineBreak() { ShowLineBreakRefusal(Host(), *dialog_, kLineBreakRefused); }
void HostTablePage::RefuseLocalhostDelete() {
  suite::ShowWarning(Host(), console_.Caption(), kLocalhostProtected);
}

ui::Host& HostTablePage::Host() { return console_.GetHost(); }

// Takes the text as it stands in the controls; checking it is left to Add and Edit.
HostEntry HostTablePage::ReadFields(const ui::Dialog& dialog) const {
  HostEntry fields;
  fields.address = dialog.GetText(IDC_HOSTS_ADDRESS, kWholeFieldLimit);
  fields.name = dialog.GetText(IDC_HOSTS_NAME, kWholeFieldLimit);
  fields.aliases = dialog.GetText(IDC_HOSTS_ALIASES, kWholeFieldLimit);
  fields.comment = dialog.GetText(IDC_HOSTS_COMMENT, kWholeFieldLimit);
  return fields;
}

void HostTablePage::WriteFields(ui::Dialog& dialog, const HostEntry& fields) {
  dialog.SetText(IDC_HOSTS_ADDRESS, fields.address);
  dialog.SetText(IDC_HOSTS_NAME, fields.name);
  dialog.SetText(IDC_HOSTS_ALIASES, fields.aliases);
  dialog.SetText(IDC_HOSTS_COMMENT, fields.comment);
}

// --- the controls follow the table ---------------------------------------

std::size_t HostTableRows::RowCount() const {
  // Addresses, names and full entries have one row per entry. The alias list leaves out entries
  // without aliases and is sorted, so its rows are not entry positions.
  switch (kind_) {
    case Kind::kAliases: return table_.AliasCount();
    case Kind::kLines: return table_.LineCount();
    default: return table_.EntryCount();
  }
}

std::string HostTableRows::RowText(std::size_t row) const {
  switch (kind_) {
    case Kind::kAddresses: return std::string(table_.Address(row));
    case Kind::kNames: return std::string(table_.Name(row));
    case Kind::kEntries: return table_.DisplayText(row);
    case Kind::kAliases: return std::string(table_.AliasItem(row));
    case Kind::kLines: return table_.Line(row);
  }
  return {};
}

// Each list gets a pointer to a model that answers from table_, so filling them does not loop over
// the entries.
void HostTablePage::FillControls(ui::Dialog& dialog) {
  dialog.SetListModel(IDC_HOSTS_ADDRESS, &addressRows_);
  dialog.SetListModel(IDC_HOSTS_NAME, &nameRows_);
  dialog.SetListModel(IDC_HOSTS_ENTRY_LIST, &entryRows_);
  dialog.SetListModel(IDC_HOSTS_ALIASES, &aliasRows_);
  dialog.SetListModel(IDC_HOSTS_LINE_LIST, &lineRows_);
}

// The lists are views over the table, which has changed already: they are
// told where rows came and went.
void HostTablePage::InsertRows(ui::Dialog& dialog, const HostTableChange& change) {
  // Reads the texts at the positions in change, which is right only because the table already
  // holds the new entry there.
  const int entry = Row(change.entry);
  dialog.InsertItem(IDC_HOSTS_ADDRESS, entry, table_.Address(change.entry));
  dialog.InsertItem(IDC_HOSTS_NAME, entry, table_.Name(change.entry));
  dialog.InsertItem(IDC_HOSTS_ENTRY_LIST, entry, table_.DisplayText(change.entry));
  dialog.InsertItem(IDC_HOSTS_LINE_LIST, Row(change.line), table_.Line(change.line));
}

// Goes by position alone: the table has already changed, so its text at change.entry is no longer
// that of the row being removed.
void HostTablePage::RemoveRows(ui::Dialog& dialog, const HostTableChange& change) {
  const int entry = Row(change.entry);
  dialog.DeleteItem(IDC_HOSTS_ADDRESS, entry);
  dialog.DeleteItem(IDC_HOSTS_NAME, entry);
  dialog.DeleteItem(IDC_HOSTS_ENTRY_LIST, entry);
  dialog.DeleteItem(IDC_HOSTS_LINE_LIST, Row(change.line));
}

// The alias removal has to come before the alias insertion, because aliasAdded counts positions
// after the removal. With the list "alpha", "beta", "gamma", editing "alpha" to "delta" gives
// aliasRemoved 0 and aliasAdded 1: the list shrinks to "beta", "gamma", then becomes "beta",
// "delta", "gamma". Inserting first would leave "delta" ahead of "beta".
void HostTablePage::Mirror(ui::Dialog& dialog, const HostTableChange& change) {
  if (change.aliasRemoved) dialog.DeleteItem(IDC_HOSTS_ALIASES, Row(*change.aliasRemoved));
  switch (change.kind) {
    case HostTableChange::Kind::kInserted:
      InsertRows(dialog, change);
      break;
    case HostTableChange::Kind::kReplaced:
      // Old and new row share the same positions, so the rows are taken out and put in again with
      // the new text.
      RemoveRows(dialog, change);
      InsertRows(dialog, change);
      break;
    case HostTableChange::Kind::kRemoved:
      RemoveRows(dialog, change);
      break;
  }
  if (change.aliasAdded) {
    dialog.InsertItem(IDC_HOSTS_ALIASES, Row(*change.aliasAdded), table_.Aliases(change.entry));
  }
}

// --- showing an entry ----------------------------------------------------

void HostTablePage::ShowEntry(ui::Dialog& dialog, std::optional<std::size_t> entry) {
  // Accepts any position: none, or one past the end as in an empty table, clears the page.
  if (!entry || *entry >= table_.EntryCount()) {
    ShowNothing(dialog);
    return;
  }
  const std::size_t line = table_.EntryLine(*entry);
  dialog.SetSelection(IDC_HOSTS_LINE_LIST, Row(line));
  lastShownLine_ = line;
  const ParsedHostLine parsed = table_.EntryFields(*entry);
  const int row = Row(*entry);
  dialog.SetSelection(IDC_HOSTS_ENTRY_LIST, row);
  dialog.SetSelection(IDC_HOSTS_ADDRESS, row);
  dialog.SetSelection(IDC_HOSTS_NAME, row);
  dialog.SetText(IDC_HOSTS_ALIASES, "");
  dialog.SetText(IDC_HOSTS_COMMENT, "");
  if (!parsed.entry.comment.empty()) dialog.SetText(IDC_HOSTS_COMMENT, parsed.entry.comment);
  if (!parsed.endsAfterName) dialog.SetText(IDC_HOSTS_ALIASES, parsed.entry.aliases);
}

void HostTablePage::ShowNothing(ui::Dialog& dialog) {
  dialog.SetSelection(IDC_HOSTS_ENTRY_LIST, -1);
  dialog.SetSelection(IDC_HOSTS_ADDRESS, -1);
  dialog.SetSelection(IDC_HOSTS_NAME, -1);
  dialog.SetSelection(IDC_HOSTS_LINE_LIST, -1);
  dialog.SetText(IDC_HOSTS_ADDRESS, "");
  dialog.SetText(IDC_HOSTS_NAME, "");
  dialog.SetText(IDC_HOSTS_ALIASES, "");
  dialog.SetText(IDC_HOSTS_COMMENT, "");
  // With no line remembered, the next choice in the line list has no direction and no way back.
  lastShownLine_.reset();
}

void HostTablePage::ShowChosenAliases(ui::Dialog& dialog) {
  const int row = dialog.GetSelection(IDC_HOSTS_ALIASES);
  if (row < 0) return;
  // An alias row cannot be turned into an entry position, so the entry is looked up by the row's
  // text. If two entries have the same aliases, either row leads to the first of them in the file.
  const auto entry = table_.FindEntryByAliases(dialog.ItemText(IDC_HOSTS_ALIASES, row));
  if (entry) ShowEntry(dialog, entry);
}

// A line chosen in the full-line view. A line that is no entry's is passed
// over in the direction of movement; at either end the entry shown last
// comes back.
void HostTablePage::ShowChosenLine(ui::Dialog& dialog) {
  const auto chosen = SelectionOf(dialog, IDC_HOSTS_LINE_LIST);
  if (!chosen) return;
  if (const auto entry = table_.EntryOfLine(*chosen)) {
    ShowEntry(dialog, entry);
    return;
  }
  std::optional<std::size_t> last = lastShownLine_;
  // Edits may have left the remembered position on a line without an entry; it is then treated as
  // if nothing had been shown.
  if (last && !table_.EntryOfLine(*last)) last.reset();
  std::optional<std::size_t> target;
  if (!last) {
    // Nothing shown yet, so no way back: the nearest entry below, else
    // the nearest above; a file without entries shows nothing.
    target = table_.FirstEntryAfterLine(*chosen);
    if (!target) target = table_.LastEntryBeforeLine(*chosen);
    if (!target) return;
  } else if (*chosen >= *last) {
    target = table_.FirstEntryAfterLine(*chosen);
  } else {
    target = table_.LastEntryBeforeLine(*chosen);
  }
  // Here last is set: the branch without it has either found a target or returned.
  if (!target) target = table_.EntryOfLine(*last);
  ShowEntry(dialog, target);
}

// --- add, edit, delete ---------------------------------------------------

// Runs Add with these fields; true when the entry went in.
bool HostTablePage::AddWithFields(ui::Dialog& dialog, const HostEntry& fields) {
  // The new entry goes in after the selected one, or at the top when none is selected. A refusal
  // changes neither the table nor the controls.
  const auto change = table_.Add(SelectionOf(dialog, IDC_HOSTS_ENTRY_LIST), fields, *this);
  if (!change) return false;
  // The rows must exist before ShowEntry can select them.
  Mirror(dialog, *change);
  ShowEntry(dialog, change->entry);
  return true;
}

void HostTablePage::AddEntry(ui::Dialog& dialog) { AddWithFields(dialog, ReadFields(dialog)); }

void HostTablePage::EditEntry(ui::Dialog& dialog) {
  // With no entry selected, Edit appends the fields as a new entry.
  const auto change = table_.Edit(SelectionOf(dialog, IDC_HOSTS_ENTRY_LIST), ReadFields(dialog), *this);
  if (!change) return;
  Mirror(dialog, *change);
  ShowEntry(dialog, change->entry);
}

// The removed entry, when there is one.
std::optional<RemovedHostEntry> HostTablePage::DeleteEntry(ui::Dialog& dialog, std::optional<std::size_t> entry) {
  // Gives nothing when no entry is selected or the entry is the protected localhost one; the lists
  // then stay as they are.
  auto deletion = table_.Delete(entry, *this);
  if (!deletion) return std::nullopt;
  Mirror(dialog, deletion->change);
  ShowEntry(dialog, deletion->select);
  return std::move(deletion->removed);
}

// Only switches which list is visible. Mirror and ShowEntry keep both up to date whether shown or
// hidden, so nothing is filled here. The category list is disabled as long as the line list is up.
void HostTablePage::SetSwitchedView(ui::Dialog& dialog, bool on) {
  switchedView_ = on;
  if (on) {
    dialog.Enable(IDC_CATEGORY_LIST, false);
    dialog.Show(IDC_HOSTS_LINE_LIST, true);
    dialog.Show(IDC_HOSTS_ENTRY_LIST, false);
  } else {
    dialog.Show(IDC_HOSTS_ENTRY_LIST, true);
    dialog.Show(IDC_HOSTS_LINE_LIST, false);
    dialog.Enable(IDC_CATEGORY_LIST, true);
  }
}

// --- moving an entry -----------------------------------------------------

void HostTablePage::PickUp(ui::Dialog& dialog) {
  moving_ = SelectionOf(dialog, IDC_HOSTS_ENTRY_LIST);
  if (!moving_) return;
  // The fields must be read before the delete, since DeleteEntry shows another entry in them.
  memo_ = ReadFields(dialog);
  // inHand_ stays empty when the delete is refused, as for localhost. The move still goes on, but
  // Drop and CancelMove then have nothing to put back.
  inHand_ = DeleteEntry(dialog, moving_);
  dialog.CaptureMouse(IDC_HOSTS_ENTRY_LIST);
  dialog.SetCursor(kMoveCursor);
}

// The drop is an ordinary add after the row just clicked. With entries one, two, three, four,
// picking up "two" leaves one, three, four; a click on "four" gives one, three, four, two. The
// mouse is released first because Add may put a question to the user.
void HostTablePage::Drop(ui::Dialog& dialog) {
  dialog.ReleaseMouse();
  WriteFields(dialog, memo_);
  if (!AddWithFields(dialog, memo_) && inHand_) {
    // A refused drop (a failed check, a duplicate, No to the question)
    // puts the entry back where it was, its line unchanged.
    const HostTableChange change = table_.PutBack(*inHand_);
    Mirror(dialog, change);
    ShowEntry(dialog, change.entry);
  }
  EndMove(dialog);
}

// Any other action during a move first puts the entry back, leaving the
// fields and selections as the user has them.
void HostTablePage::CancelMove(ui::Dialog& dialog) {
  // Does nothing outside a move, so callers need not test for one.
  if (!moving_) return;
  dialog.ReleaseMouse();
  if (inHand_) {
    // The selections are read before the rows go back in, since the insertion shifts positions.
    // ShowEntry is not used here: it would overwrite the fields, which AddEntry and EditEntry read
    // straight after this.
    const int entryRow = dialog.GetSelection(IDC_HOSTS_ENTRY_LIST);
    const int addressRow = dialog.GetSelection(IDC_HOSTS_ADDRESS);
    const int nameRow = dialog.GetSelection(IDC_HOSTS_NAME);
    const int lineRow = dialog.GetSelection(IDC_HOSTS_LINE_LIST);
    const HostTableChange change = table_.PutBack(*inHand_);
    Mirror(dialog, change);
    // A row at or below the insertion point moves down by one. With the entry back at row 2, a
    // selected row 1 stays 1 and a selected row 2 becomes 3; -1, no selection, is kept.
    const auto follow = [](int row, std::size_t inserted) {
      return (row >= 0 && static_cast<std::size_t>(row) >= inserted) ? row + 1 : row;
    };
    if (entryRow >= 0) dialog.SetSelection(IDC_HOSTS_ENTRY_LIST, follow(entryRow, change.entry));
    if (addressRow >= 0) dialog.SetSelection(IDC_HOSTS_ADDRESS, follow(addressRow, change.entry));
    if (nameRow >= 0) dialog.SetSelection(IDC_HOSTS_NAME, follow(nameRow, change.entry));
    if (lineRow >= 0) dialog.SetSelection(IDC_HOSTS_LINE_LIST, follow(lineRow, change.line));
    // This is a line position too, so it shifts by the same rule as the selected line.
    if (lastShownLine_ && *lastShownLine_ >= change.line) ++*lastShownLine_;
  }
  EndMove(dialog);
}

// Forgets the held entry without putting it back, so Drop and CancelMove call it last, after they
// have released the mouse and settled where the entry goes.
void HostTablePage::EndMove(ui::Dialog& dialog) {
  moving_.reset();
  inHand_.reset();
  dialog.RestoreCursor();
}

}  // namespace stackconf
