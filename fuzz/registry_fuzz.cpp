// The registry's text format: a value set reads back byte for byte from a
// fresh read of the file, and every other value of the file stays as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "platform/ascii_case.h"
#include "platform/registry.h"
#include "platform/registry_format.h"

namespace {

// Registry names compare without regard to ASCII case, so a value written as "Path" may replace
// one stored as "PATH". The length test comes first and keeps b[i] within range.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (platform::ascii::ToLower(a[i]) != platform::ascii::ToLower(b[i])) return false;
  return true;
}

// Builds the backslash-separated form that OpenKey takes. The join can be undone only for paths
// that pass IsAddressable: the parts "a\b" and the pair "a", "b" give the same text, and an empty
// first part leaves no trace.
std::string JoinPath(const platform::regfile::KeyPath& path) {
  std::string joined;
  for (const std::string& part : path) {
    if (!joined.empty()) joined += '\\';
    joined += part;
  }
  return joined;
}

// A key the registry calls can name: no empty component, none holding '\'.
bool IsAddressable(const platform::regfile::KeySection& key) {
  if (!key.readable || key.link || key.path.empty()) return false;
  for (const std::string& part : key.path)
    if (part.empty() || part.find('\\') != std::string::npos) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  // FuzzedDataProvider takes integers from the end of the input and strings from its front, so a
  // hand-made seed carries the pick in its last byte.
  const std::size_t pick = input.ConsumeIntegral<uint8_t>();
  const std::string valueName = input.ConsumeRandomLengthString(24);
  const std::string text = input.ConsumeRandomLengthString(48);
  const std::string before = "WINE REGISTRY Version 2\n" + input.ConsumeRemainingBytesAsString();
  if (text.find('\0') != std::string::npos) return 0;  // a REG_SZ ends at its NUL

  auto document = platform::regfile::ParseDocument(before);
  if (!document) return 0;
  std::vector<std::size_t> addressable;
  for (std::size_t i = 0; i < document->keys.size(); ++i)
    if (IsAddressable(document->keys[i])) addressable.push_back(i);
  if (addressable.empty()) return 0;
  // The remainder keeps any pick in range: with 3 addressable keys a pick of 7 takes
  // addressable[1]. The empty list has to be turned away first, as the remainder by zero is
  // undefined.
  const std::size_t target = addressable[pick % addressable.size()];
  const std::string keyPath = JoinPath(document->keys[target].path);
  // Links and keys of the same name make another key the one opened.
  for (std::size_t i = 0; i < document->keys.size(); ++i) {
    if (document->keys[i].link) return 0;
    // Unaddressable keys are compared too, since their joined text can equal the target's path.
    if (i != target && SameName(JoinPath(document->keys[i].path), keyPath)) return 0;
  }

  const std::string file = orv_fuzz::PathIn("system.reg");
  orv_test::PutFile(file, before);
  std::unique_ptr<platform::RegistryKey> key;
  FUZZ_CHECK(platform::OpenRegistryFile(file)->OpenKey(keyPath, platform::RegistryAccess::kReadWrite,
                                                       key) == platform::RegistryStatus::kOk);
  // A refused write is an accepted result, provided that the file still holds exactly the bytes it
  // started with.
  if (key->SetStringValue(valueName, text) != platform::RegistryStatus::kOk) {
    FUZZ_CHECK(orv_test::ReadFile(file).value_or("") == before);
    return 0;
  }

  std::unique_ptr<platform::RegistryKey> fresh;
  FUZZ_CHECK(platform::OpenRegistryFile(file)->OpenKey(keyPath, platform::RegistryAccess::kRead,
                                                       fresh) == platform::RegistryStatus::kOk);
  platform::RegistryValue value;
  // The text is at most 48 bytes, 49 with its NUL, so the limit of 1 << 20 does not come into
  // play.
  FUZZ_CHECK(fresh->QueryValue(valueName, 1 << 20, value) == platform::RegistryStatus::kOk);
  FUZZ_CHECK(value.type == platform::kRegString);
  // The stored data includes the terminating NUL, so the comparison adds one to the text.
  FUZZ_CHECK(value.data == text + '\0');

  const auto after = platform::regfile::ParseDocument(orv_test::ReadFile(file).value_or(""));
  FUZZ_CHECK(after.has_value());
  // The loop below pairs keys by position, so this check also keeps after->keys[k] in range; a
  // write that reordered keys would fail there.
  FUZZ_CHECK(after->keys.size() == document->keys.size());
  std::size_t copies = 0, matches = 0;
  // Counts the values that already bear the name, which may be several, as the fuzzed file can
  // repeat one.
  for (const auto& old : document->keys[target].values) copies += SameName(old.name, valueName);
  for (std::size_t k = 0; k < document->keys.size(); ++k) {
    for (const auto& old : document->keys[k].values) {
      if (k == target && SameName(old.name, valueName)) continue;
      bool kept = false;
      for (const auto& now : after->keys[k].values)
        kept = kept || (now.name == old.name && now.type == old.type && now.data == old.data);
      // One identical value anywhere in the same key is enough; neither the order of values nor
      // the number of duplicates is compared.
      FUZZ_CHECK(kept);
    }
  }
  for (const auto& now : after->keys[target].values) matches += SameName(now.name, valueName);
  // With 0 copies before, exactly 1 is expected after; with 1, still 1; with 2, still 2.
  FUZZ_CHECK(matches == std::max<std::size_t>(copies, 1));  // never one more copy
  return 0;
}
