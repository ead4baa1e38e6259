// The driver's file as the Environment page lists it, saved into tessel.cfg:
// every setting the page lets through reads back from the section, and the
// file's other sections stay as they were.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <map>

#include "fuzz/fuzz_support.h"
#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/profile.h"
#include "platform/testing/process_state.h"
#include "stackconf/pages/environment_file.h"

namespace {

// A key as the profile compares it: without surrounding blanks, any case.
std::string KeyOf(std::string_view text) {
  const std::string_view blanks = " \t\r\v\f\x1a";  // Ctrl-Z too
  const auto first = text.find_first_not_of(blanks);
  text = first == std::string_view::npos
             ? std::string_view()
             : text.substr(first, text.find_last_not_of(blanks) - first + 1);
  std::string upper;
  for (char c : text) upper += platform::ascii::ToUpper(c);
  return upper;
}

// tessel.cfg is found in the current directory, with no drive current.
void EnterScratch() {
  static bool entered = [] {
    ::setenv("WINEPREFIX", orv_fuzz::PathIn("no-prefix").c_str(), 1);
    if (::chdir(orv_fuzz::Scratch().c_str()) != 0) std::abort();
    platform::testing::ResetDriveState();
    return true;
  }();
  (void)entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratch();
  FuzzedDataProvider input(data, size);
  const std::string other = "[Other]\r\nkept=1\r\n";
  const std::string before = input.ConsumeBool() ? "[ENVIRONMENT]\r\nold=1\r\n" + other : other;
  const std::string driverFile = input.ConsumeRemainingBytesAsString();
  auto isSet = [](const std::string& name) { return name == "PATH"; };
  const stackconf::VxdConfigSettings read = stackconf::ParseVxdConfig(driverFile, isSet);
  for (const auto& setting : read.settings) {
    FUZZ_CHECK(setting.name.find_first_of("\r\n\t") == std::string::npos);
    FUZZ_CHECK(setting.value.find_first_of("\r\n\t") == std::string::npos);
  }
  if (stackconf::FirstUnsavableSetting(read.settings)) return 0;

  const std::string file = orv_fuzz::PathIn("tessel.cfg");
  orv_test::PutFile(file, before);
  FUZZ_CHECK(stackconf::SaveEnvironmentSection(read.settings));

  std::map<std::string, std::string> expected;  // by name, case-blind: the last one counts
  for (const auto& setting : read.settings)
    expected[KeyOf(stackconf::NameWithoutMarker(setting.name))] = orv_fuzz::ProfileValueAsRead(setting.value);
  for (const auto& [name, value] : expected)
    FUZZ_CHECK(platform::GetProfileString(stackconf::kEnvironmentSection, name, "\x01", file,
                                          1 << 20) == value);
  if (expected.find("OLD") == expected.end())
    FUZZ_CHECK(platform::GetProfileString(stackconf::kEnvironmentSection, "old", "\x01", file) == "\x01");
  FUZZ_CHECK(platform::GetProfileString("Other", "kept", "", file) == "1");
  return 0;
}
