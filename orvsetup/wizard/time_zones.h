#pragma once
// The time-zone choices of the Environment page. A row shows the region
// padded to 13 characters and the code; choosing it puts only the code into
// the field, which otherwise stays free text.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace orvsetup {

struct TimeZoneChoice {
  std::string_view region;
  std::string_view code;
};

inline constexpr std::array<TimeZoneChoice, 16> kTimeZoneChoices = {{
    {"Eastern", "EST5EDT"},   {"Central", "CST6CDT"},   {"Mountain", "MST7MDT"},
    {"Pacific", "PST8PDT"},   {"Yukon", "YST9"},        {"Hawaii", "HST10HDT"},
    {"New Z.", "NZT-12"},     {"Aus/Tas", "EST-10"},    {"Japan", "JST-9"},
    {"Korea", "KST-9"},       {"W. Aust.", "WST-8"},    {"Israel", "IST-3"},
    {"W. Europe", "WET0"},    {"C. Europe", "CET-1"},   {"E. Europe", "EET-2"},
    {"Greenwich", "GMT0"},
}};

// "Eastern      EST5EDT" for row 0, and so on.
std::string TimeZoneLabel(const TimeZoneChoice& choice);
// The code of a list row; nullopt for -1 or a row outside the table.
std::optional<std::string_view> TimeZoneCodeOfRow(int row);

}  // namespace orvsetup
