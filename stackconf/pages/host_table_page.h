#pragma once
// The "Host Table" page: the entries of "hosts" in three parallel lists, the
// fields of the chosen entry, the full-line view, and moving an entry.
#include <cstddef>
#include <optional>
#include <string>

#include "stackconf/pages/host_table.h"
#include "stackconf/shell/category_page.h"

namespace stackconf {

// One list of the page as a view over the table: the lists hold no copies.
class HostTableRows final : public ui::ListModel {
 public:
  enum class Kind { kAddresses, kNames, kEntries, kAliases, kLines };
  HostTableRows(const HostTable& table, Kind kind) : table_(table), kind_(kind) {}
  std::size_t RowCount() const override;
  std::string RowText(std::size_t row) const override;

 private:
  const HostTable& table_;
  Kind kind_;
};

class HostTablePage final : public CategoryPageHandler, private HostTableUser {
 public:
  explicit HostTablePage(ConsoleServices& console) : console_(console) {}
  HostTablePage(const HostTablePage&) = delete;
  HostTablePage& operator=(const HostTablePage&) = delete;

  void Init(ui::Dialog& dialog) override;
  void Command(ui::Dialog& dialog, int id, int code) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;
  void Leave(ui::Dialog& dialog) override;
  // The duplicate indexes are made a slice a tick of this timer after a
  // load, while the page is idle; it stops once they are whole.
  static constexpr int kIndexTimer = 1;
  void Timer(ui::Dialog& dialog, int timerId) override;

 private:
  // HostTableUser
  void RefuseHostName(NameRule broken) override;
  void RefuseDuplicateAddress(const std::string& address) override;
  bool ConfirmDuplicateName(const std::string& name) override;
  void RefuseLocalhostDelete() override;
  void RefuseLineBreak() override;

  ui::Host& Host();
  HostEntry ReadFields(const ui::Dialog& dialog) const;
  void WriteFields(ui::Dialog& dialog, const HostEntry& fields);

  // The controls follow the table.
  void FillControls(ui::Dialog& dialog);
  void InsertRows(ui::Dialog& dialog, const HostTableChange& change);
  void RemoveRows(ui::Dialog& dialog, const HostTableChange& change);
  void Mirror(ui::Dialog& dialog, const HostTableChange& change);

  void ShowEntry(ui::Dialog& dialog, std::optional<std::size_t> entry);
  void ShowNothing(ui::Dialog& dialog);
  void ShowChosenAliases(ui::Dialog& dialog);
  void ShowChosenLine(ui::Dialog& dialog);

  bool AddWithFields(ui::Dialog& dialog, const HostEntry& fields);
  void AddEntry(ui::Dialog& dialog);
  void EditEntry(ui::Dialog& dialog);
  std::optional<RemovedHostEntry> DeleteEntry(ui::Dialog& dialog, std::optional<std::size_t> entry);
  void SetSwitchedView(ui::Dialog& dialog, bool on);

  // Moving an entry.
  void PickUp(ui::Dialog& dialog);
  void Drop(ui::Dialog& dialog);
  void CancelMove(ui::Dialog& dialog);
  void EndMove(ui::Dialog& dialog);

  ConsoleServices& console_;
  ui::Dialog* dialog_ = nullptr;  // the dialog of the handler running now
  HostTable table_;
  HostTableRows addressRows_{table_, HostTableRows::Kind::kAddresses};
  HostTableRows nameRows_{table_, HostTableRows::Kind::kNames};
  HostTableRows entryRows_{table_, HostTableRows::Kind::kEntries};
  HostTableRows aliasRows_{table_, HostTableRows::Kind::kAliases};
  HostTableRows lineRows_{table_, HostTableRows::Kind::kLines};
  bool switchedView_ = false;
  bool loadFailed_ = false;  // the last load could not read the file
  platform::FileSnapshot snapshot_;  // the file as last read or written
  std::optional<std::size_t> lastShownLine_;
  std::optional<std::size_t> moving_;          // the position picked up
  std::optional<RemovedHostEntry> inHand_;     // the entry taken out by the pick-up
  HostEntry memo_;                             // the fields at pick-up
};

}  // namespace stackconf
