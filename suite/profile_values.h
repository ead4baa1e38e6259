#pragma once
// Profile helpers of the dialog programs' writers.
#include <cstddef>
#include <string>
#include <string_view>

namespace suite {

// Values are read with a limit of 80 bytes: at most 79 characters.
inline constexpr std::size_t kProfileValueLimit = 80;

// CopyProfileValue: reads [section] key of file (def when missing, at most 79
// characters) and, only when that value is not empty, writes it to
// [targetSection] targetKey of targetFile; an empty value never erases a
// target. Returns the value read; a failed write shows in written.
std::string CopyProfileValue(std::string_view section, std::string_view key, std::string_view def,
                             std::string_view file, std::string_view targetSection,
                             std::string_view targetKey, std::string_view targetFile,
                             bool* written = nullptr);

// WriteProfileNumber: the number as a decimal profile value.
[[nodiscard]] bool WriteProfileNumber(std::string_view section, std::string_view key,
                                      long number, std::string_view file);

}  // namespace suite
