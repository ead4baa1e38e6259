#pragma once
// A resource script embedded in a test program, parsed once per file; the
// headers it includes are embedded beside it.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ui/embedded_files.h"
#include "ui/resource_script.h"

namespace orv_test {

struct ParsedResources {
  std::optional<ui::ResourceScript> script;
  std::string problem;  // why there is none
};

inline const ParsedResources& EmbeddedResources(const std::string& fileName) {
  static std::map<std::string, ParsedResources> parsed;
  const auto known = parsed.find(fileName);
  if (known != parsed.end()) return known->second;
  ParsedResources& result = parsed[fileName];
  const std::optional<std::string_view> text = ui::EmbeddedFile(fileName);
  if (!text) {
    result.problem = fileName + " is not embedded";
    return result;
  }
  ui::ParseError error;
  result.script = ui::ParseResourceScript(*text, fileName, &error, ui::EmbeddedFile);
  if (!result.script) result.problem = error.ToString();
  return result;
}

// The script itself; an empty one, after a test failure that says why, when
// it cannot be had.
inline ui::ResourceScript EmbeddedResourcesOrFail(const std::string& fileName) {
  const ParsedResources& parsed = EmbeddedResources(fileName);
  EXPECT_TRUE(parsed.script.has_value()) << parsed.problem;
  return parsed.script.value_or(ui::ResourceScript{});
}

}  // namespace orv_test
