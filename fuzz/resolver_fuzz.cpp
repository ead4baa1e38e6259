// The resolver file: after a save the domain and the name servers read back
// as saved, and saving what was read again changes no byte.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"
#include "stackconf/pages/resolver_file.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// A field as the page saves it: one line, no blanks at its ends.
bool IsFieldValue(std::string_view text) {
  if (!orv_fuzz::IsSingleLine(text)) return false;
  return text.empty() || (kWhiteSpace.find(text.front()) == std::string_view::npos &&
                          kWhiteSpace.find(text.back()) == std::string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string domain = input.ConsumeRandomLengthString(40);
  std::array<std::string, stackconf::kShownNameServers> servers;
  for (std::string& server : servers) server = input.ConsumeRandomLengthString(20);
  const std::string file = orv_fuzz::PathIn("resolv.con");
  orv_test::PutFile(file, input.ConsumeRemainingBytesAsString());
  if (!IsFieldValue(domain)) return 0;
  for (const std::string& server : servers)
    if (!IsFieldValue(server)) return 0;

  auto lines = platform::ReadTextLines(file);
  FUZZ_CHECK(lines.has_value());
  const auto loaded = stackconf::ResolverFile::FromLines(std::move(*lines));
  FUZZ_CHECK(platform::WriteTextLines(file, loaded.SavedLines(domain, servers)));

  const std::string saved = orv_test::ReadFile(file).value_or("");
  lines = platform::ReadTextLines(file);
  FUZZ_CHECK(lines.has_value());
  const auto reread = stackconf::ResolverFile::FromLines(std::move(*lines));
  FUZZ_CHECK(reread.domain == domain);
  std::vector<std::string> given;
  for (const std::string& server : servers)
    if (!server.empty()) given.push_back(server);
  FUZZ_CHECK(reread.nameServers.size() >= given.size());
  FUZZ_CHECK(std::equal(given.begin(), given.end(), reread.nameServers.begin()));

  // Saving what the page then shows, with no edit, changes no byte.
  std::array<std::string, stackconf::kShownNameServers> shown;
  std::copy(reread.nameServers.begin(), reread.nameServers.end(), shown.begin());
  FUZZ_CHECK(platform::WriteTextLines(file, reread.SavedLines(*reread.domain, shown)));
  FUZZ_CHECK(orv_test::ReadFile(file).value_or("") == saved);
  return 0;
}
