// The resource-script reader: a parse either fails at a line of the script
// (or of the included file) or gives templates that can be looked up by the
// names and ids they were read with; parsing twice gives the same result.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "ui/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view whole(reinterpret_cast<const char*>(data), size);
  // The part after the first NUL is the one file the script may include.
  const std::size_t split = whole.find('\0');
  const std::string_view text = whole.substr(0, split);
  const std::string_view included =
      split == std::string_view::npos ? std::string_view() : whole.substr(split + 1);
  auto includes = [&](std::string_view name) -> std::optional<std::string_view> {
    if (name == "ids.h") return included;
    return std::nullopt;
  };

  ui::ParseError error;
  const auto script = ui::ParseResourceScript(text, "fuzz.rc", &error, includes);
  ui::ParseError again;
  const auto second = ui::ParseResourceScript(text, "fuzz.rc", &again, includes);
  FUZZ_CHECK(script.has_value() == second.has_value());
  if (!script) {
    FUZZ_CHECK(error.ToString() == again.ToString());
    FUZZ_CHECK(error.file == "fuzz.rc" || error.file == "ids.h");
    const std::string_view source = error.file == "fuzz.rc" ? text : included;
    const long lines = std::count(source.begin(), source.end(), '\n') + 1;
    FUZZ_CHECK(error.line >= 0 && error.line <= lines + 1);
    FUZZ_CHECK(!error.message.empty());
    return 0;
  }
  for (const auto& [name, dialog] : script->dialogs) {
    FUZZ_CHECK(script->Dialog(name) == &dialog);
    for (const auto& control : dialog.controls) {
      if (control.id < 0) continue;
      const ui::ControlTemplate* found = dialog.Find(control.id);
      FUZZ_CHECK(found != nullptr && found->id == control.id);
    }
  }
  for (const auto& [id, string] : script->strings) FUZZ_CHECK(script->String(id) == string);
  return 0;
}
