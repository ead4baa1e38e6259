// Profile files: after a write the key reads back as written, only the bytes
// of that one line (or the lines a new key or section adds) change, and the
// same write again changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "platform/ascii_case.h"
#include "platform/profile.h"

namespace {

std::size_t Count(std::string_view text, char c) { return std::count(text.begin(), text.end(), c); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = input.ConsumeRandomLengthString(24);
  const std::string key = input.ConsumeRandomLengthString(24);
  const std::string value = input.ConsumeRandomLengthString(64);
  const std::string before = input.ConsumeRemainingBytesAsString();
  if (!platform::CanWriteProfileSection(section) || !platform::CanWriteProfileKey(key) ||
      !platform::CanWriteProfileValue(value))
    return 0;

  const std::string file = orv_fuzz::PathIn("fuzz.ini");
  orv_test::PutFile(file, before);
  const std::string absent = "\x01" "absent";
  const bool existed =
      platform::GetProfileString(section, key, absent, file, 1 << 20) != absent;

  FUZZ_CHECK(platform::WriteProfileString(section, key, value, file));
  const std::string after = orv_test::ReadFile(file).value_or("");
  FUZZ_CHECK(platform::GetProfileString(section, key, absent, file, 1 << 20) == orv_fuzz::ProfileValueAsRead(value));

  // The changed bytes: what lies between the common head and the common tail.
  const std::size_t head = std::mismatch(before.begin(), before.end(), after.begin(), after.end()).first -
                           before.begin();
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  const std::string_view removed = std::string_view(before).substr(head, before.size() - head - tail);
  const std::string_view added = std::string_view(after).substr(head, after.size() - head - tail);
  FUZZ_CHECK(Count(removed, '\n') == 0);
  // A replaced value stays on its line; a new key adds one line, a new
  // section two and a blank line before it (and the line end a last line
  // lacked).
  FUZZ_CHECK(Count(added, '\n') <= (existed ? 0u : 4u));

  FUZZ_CHECK(platform::WriteProfileString(section, key, value, file));
  FUZZ_CHECK(orv_test::ReadFile(file).value_or("") == after);
  return 0;
}
