#pragma once
// The names every resource script may use without defining them: the
// window-system constants (styles, control classes' styles, virtual keys)
// of the statements the reader knows.
#include <cstdint>
#include <string>
#include <unordered_map>

namespace ui::rc {

const std::unordered_map<std::string, int64_t>& StandardNames();

}  // namespace ui::rc
