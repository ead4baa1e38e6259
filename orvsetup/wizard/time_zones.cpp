/*
 * Builds the padded text of a time-zone list row and maps a selected row back to its bare code.
 */
#include "orvsetup/wizard/time_zones.h"

namespace orvsetup {
namespace {
constexpr std::size_t kRegionWidth = 13;
}  // namespace

std::string TimeZoneLabel(const TimeZoneChoice& choice) {
  std::string label(choice.region);
  // Pads only: without the test, resize would cut a longer region.
  if (label.size() < kRegionWidth) label.resize(kRegionWidth, ' ');
  label += choice.code;
  return label;
}

std::optional<std::string_view> TimeZoneCodeOfRow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= kTimeZoneChoices.size()) return std::nullopt;
  return kTimeZoneChoices[static_cast<std::size_t>(row)].code;
}

}  // namespace orvsetup
