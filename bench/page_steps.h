#pragma once
// What the host benchmarks share: a step's time apart from the paint after
// it, the median of the rounds, rows of the bench's own, and the Host Table
// page's rounds of one add, edit and delete, whichever host paints them.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "resources/stackconf_ids.h"
#include "stackconf/shell/console.h"
#include "ui/dialog_host.h"
#include "ui/list_model.h"

namespace bench {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 21;

inline double MsSince(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

struct Cost {
  double step = 0;
  double paint = 0;
};

// Runs step, then paint: the milliseconds of each.
template <typename Step, typename Paint>
Cost Measured(Step step, Paint paint) {
  const auto from = Clock::now();
  step();
  const auto stepped = Clock::now();
  paint();
  return {std::chrono::duration<double, std::milli>(stepped - from).count(), MsSince(stepped)};
}

// The median of the rounds' step and paint times, each on its own.
inline Cost Median(std::vector<Cost> costs) {
  const auto middle = [&](double Cost::*part) {
    std::vector<double> values;
    for (const Cost& cost : costs) values.push_back(cost.*part);
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
  };
  return {middle(&Cost::step), middle(&Cost::paint)};
}

// Rows of the bench's own, given to a list once the page is done with it.
class CountedRows final : public ui::ListModel {
 public:
  explicit CountedRows(std::size_t rows) : count(rows) {}
  std::size_t RowCount() const override { return count; }
  std::string RowText(std::size_t row) const override {
    return "10.1." + std::to_string(row / 250 % 250) + "." + std::to_string(row % 250) + "\thost-" +
           std::to_string(row);
  }
  std::size_t count;
};

struct PageSteps {
  double firstAdd = 0;  // with its paint
  Cost add, edit, deleted;
};

// The first add (it links the table's duplicate indexes; deleted again),
// then rounds that add an entry after the second one, near the top where
// the most rows follow, edit its name and delete it; an add leaves the new
// entry selected. paint paints the window after each step.
template <typename Paint>
PageSteps RunPageSteps(stackconf::Console& console, ui::Dialog& dialog, int rows, Paint paint) {
  const auto type = [&](const std::string& address, const std::string& name) {
    dialog.SetText(IDC_HOSTS_ADDRESS, address);
    dialog.SetText(IDC_HOSTS_NAME, name);
  };
  const auto press = [&](int id) { console.GeneralCommand(dialog, id, 0); };
  PageSteps steps;
  const Cost first = Measured(
      [&] {
        type("192.168.250.1", "added-first");
        press(IDC_HOSTS_ADD);
      },
      paint);
  steps.firstAdd = first.step + first.paint;
  press(IDC_HOSTS_DELETE);
  std::vector<Cost> adds, edits, deletes;
  for (int round = 0; round < kRounds; ++round) {
    dialog.SetSelection(IDC_HOSTS_ENTRY_LIST, 1);
    console.GeneralCommand(dialog, IDC_HOSTS_ENTRY_LIST, ui::notify::kLbnSelChange);
    const std::string address = "192.168.251." + std::to_string(round + 1);
    type(address, "added-" + address);
    adds.push_back(Measured([&] { press(IDC_HOSTS_ADD); }, paint));
    if (dialog.ItemCount(IDC_HOSTS_ENTRY_LIST) != rows + 1) std::printf("the add was refused\n");
    type(address, "edited-" + address);
    edits.push_back(Measured([&] { press(IDC_HOSTS_EDIT); }, paint));
    deletes.push_back(Measured([&] { press(IDC_HOSTS_DELETE); }, paint));
    if (dialog.ItemCount(IDC_HOSTS_ENTRY_LIST) != rows) std::printf("the delete was refused\n");
  }
  steps.add = Median(adds);
  steps.edit = Median(edits);
  steps.deleted = Median(deletes);
  return steps;
}

}  // namespace bench
