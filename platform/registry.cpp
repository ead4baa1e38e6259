#include "platform/registry.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <optional>
#include <utility>

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/file_io_internal.h"
#include "platform/file_system.h"
#include "platform/registry_format.h"

namespace platform {
namespace {

using regfile::Document;
using regfile::KeyPath;
using regfile::KeySection;

// Links lead to links at most this often; more is taken as a loop.
constexpr int kMaxLinkHops = 16;
constexpr std::string_view kLinkValueName = "SymbolicLinkValue";
constexpr std::string_view kMachinePrefix = "\\Registry\\Machine";

std::optional<KeyPath> SplitPath(std::string_view path, char separator = '\\') {
  KeyPath components;
  if (path.empty()) return components;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find(separator, start);
    const std::string_view component = path.substr(start, end == std::string_view::npos ? end : end - start);
    if (component.empty()) return std::nullopt;
    components.emplace_back(component);
    if (end == std::string_view::npos) return components;
    start = end + 1;
  }
}

bool StartsWithPath(const KeyPath& full, const KeyPath& prefix) {
  if (full.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (!ascii::EqualNoCase(full[i], prefix[i])) return false;
  }
  return true;
}

bool SamePath(const KeyPath& a, const KeyPath& b) { return a.size() == b.size() && StartsWithPath(a, b); }

// The key's path as the file spells it, when the key or a key below it has a
// header; the root always exists.
std::optional<KeyPath> FindKey(const Document& doc, const KeyPath& path) {
  for (const KeySection& section : doc.keys) {
    if (section.readable && StartsWithPath(section.path, path)) {
      return KeyPath(section.path.begin(), section.path.begin() + static_cast<std::ptrdiff_t>(path.size()));
    }
  }
  if (path.empty()) return KeyPath{};
  return std::nullopt;
}

// The value a query sees: a later line of the same name wins, as when the
// file is loaded line by line.
const regfile::ValueLine* FindValue(const Document& doc, const KeyPath& path, std::string_view name) {
  const regfile::ValueLine* found = nullptr;
  for (const KeySection& section : doc.keys) {
    if (!section.readable || !SamePath(section.path, path)) continue;
    for (const regfile::ValueLine& value : section.values) {
      if (ascii::EqualNoCase(value.name, name)) found = &value;
    }
  }
  return found;
}

// Where a link key points, when it is a link with a usable target.
std::optional<KeyPath> LinkTarget(const Document& doc, const KeyPath& path) {
  bool isLink = false;
  for (const KeySection& section : doc.keys) {
    if (section.readable && section.link && SamePath(section.path, path)) isLink = true;
  }
  if (!isLink) return std::nullopt;
  const regfile::ValueLine* value = FindValue(doc, path, kLinkValueName);
  if (value == nullptr || value->type != kRegLink) return std::nullopt;
  std::string target = regfile::Utf16LeToUtf8(value->data);
  while (!target.empty() && target.back() == '\0') target.pop_back();
  if (!ascii::StartsWithNoCase(target, kMachinePrefix)) {
    return std::nullopt;
  }
  const std::string_view rest = std::string_view(target).substr(kMachinePrefix.size());
  if (rest.empty()) return KeyPath{};
  if (rest.front() != '\\') return std::nullopt;
  return SplitPath(rest.substr(1));
}

std::optional<KeyPath> ResolveThroughLinks(const Document& doc, KeyPath path) {
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    bool redirected = false;
    for (std::size_t length = 1; length <= path.size() && !redirected; ++length) {
      const KeyPath prefix(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(length));
      if (std::optional<KeyPath> target = LinkTarget(doc, prefix)) {
        target->insert(target->end(), path.begin() + static_cast<std::ptrdiff_t>(length), path.end());
        path = std::move(*target);
        redirected = true;
      }
    }
    if (!redirected) return FindKey(doc, path);
  }
  return std::nullopt;
}

// The key a path names: through links first; the path as written when the
// links lead nowhere.
std::optional<KeyPath> ResolveKey(const Document& doc, const KeyPath& path) {
  if (std::optional<KeyPath> resolved = ResolveThroughLinks(doc, path)) return resolved;
  return FindKey(doc, path);
}

// Every value of the document but the named one of one key, for checking
// that an edit touched nothing else.
std::vector<const regfile::ValueLine*> OtherValues(const Document& doc, const KeyPath& path, std::string_view name,
                                                   std::size_t& copies) {
  std::vector<const regfile::ValueLine*> others;
  copies = 0;
  for (const KeySection& section : doc.keys) {
    if (!section.readable) continue;
    const bool sameKey = SamePath(section.path, path);
    for (const regfile::ValueLine& value : section.values) {
      if (sameKey && ascii::EqualNoCase(value.name, name)) {
        ++copies;
      } else {
        others.push_back(&value);
      }
    }
  }
  return others;
}

bool SameValues(const std::vector<const regfile::ValueLine*>& a, const std::vector<const regfile::ValueLine*>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i]->name != b[i]->name || a[i]->type != b[i]->type || a[i]->data != b[i]->data) return false;
  }
  return true;
}

// Whether edited bytes, read afresh, give the value exactly and every other
// value as before, with no copy of the value added.
bool StoresExactly(const Document& before, const std::string& edited, const KeyPath& path, std::string_view name,
                   std::string_view text) {
  const std::optional<Document> after = regfile::ParseDocument(edited);
  if (!after) return false;
  std::size_t copiesBefore = 0;
  std::size_t copiesAfter = 0;
  const auto othersBefore = OtherValues(before, path, name, copiesBefore);
  const auto othersAfter = OtherValues(*after, path, name, copiesAfter);
  const regfile::ValueLine* stored = FindValue(*after, path, name);
  return stored != nullptr && stored->type == kRegString && stored->data == std::string(text) + '\0' &&
         copiesAfter == std::max<std::size_t>(copiesBefore, 1) && SameValues(othersBefore, othersAfter);
}

// The loaded file, shared by the registry and every key open on it. The path
// is a host path, taken as it is ('\' is a character of a Linux name).
struct Hive {
  std::string filePath;
  Document doc;

  // Reads the file again before an edit, so that a change someone else made
  // since it was read is kept: the edit is made to what the file holds now.
  RegistryStatus Refresh() {
    int ignored = 0;
    std::optional<std::string> bytes = internal::ReadHostFile(filePath, ignored);
    if (!bytes) return RegistryStatus::kWriteFault;  // not there to write any more
    if (*bytes == doc.bytes) return RegistryStatus::kOk;
    std::optional<Document> parsed = regfile::ParseDocument(std::move(*bytes));
    if (!parsed) return RegistryStatus::kBadFile;
    doc = std::move(*parsed);
    return RegistryStatus::kOk;
  }

  // Writes the edited bytes; the document follows only when the file did.
  RegistryStatus Replace(std::string bytes) {
    if (!internal::ReplaceHostFile(filePath, bytes)) return RegistryStatus::kWriteFault;
    if (std::optional<Document> parsed = regfile::ParseDocument(std::move(bytes))) doc = std::move(*parsed);
    return RegistryStatus::kOk;
  }
};

class FileKey final : public RegistryKey {
 public:
  FileKey(std::shared_ptr<Hive> hive, KeyPath path, RegistryAccess access)
      : hive_(std::move(hive)), path_(std::move(path)), access_(access) {}

  RegistryStatus EnumSubkey(std::size_t index, std::size_t bufferSize, std::string& name) override {
    if (!hive_) return RegistryStatus::kInvalidHandle;
    std::vector<const std::string*> children;  // first spelling of each, in file order
    for (const KeySection& section : hive_->doc.keys) {
      if (!section.readable || section.path.size() <= path_.size() || !StartsWithPath(section.path, path_)) continue;
      const std::string& child = section.path[path_.size()];
      bool seen = false;
      for (const std::string* known : children) seen = seen || ascii::EqualNoCase(*known, child);
      if (!seen) children.push_back(&child);
      if (children.size() > index) break;
    }
    if (index >= children.size()) return RegistryStatus::kNoMoreItems;
    if (children[index]->size() + 1 > bufferSize) return RegistryStatus::kMoreData;
    name = *children[index];
    return RegistryStatus::kOk;
  }

  RegistryStatus QueryValue(std::string_view valueName, std::size_t bufferSize, RegistryValue& value,
                            std::size_t* neededSize) override {
    if (!hive_) return RegistryStatus::kInvalidHandle;
    const regfile::ValueLine* found = FindValue(hive_->doc, path_, valueName);
    if (found == nullptr) return RegistryStatus::kNotFound;
    if (neededSize != nullptr) *neededSize = found->data.size();
    if (found->data.size() > bufferSize) return RegistryStatus::kMoreData;
    value.type = found->type;
    value.data = found->data;
    return RegistryStatus::kOk;
  }

  RegistryStatus SetStringValue(std::string_view valueName, std::string_view text) override {
    if (!hive_) return RegistryStatus::kInvalidHandle;
    if (access_ != RegistryAccess::kReadWrite || path_.empty()) return RegistryStatus::kAccessDenied;
    // Other bytes would come back as other text, and a name as another name.
    if (!regfile::IsUtf8(valueName) || !regfile::IsUtf8(text)) return RegistryStatus::kInvalidParameter;
    if (const RegistryStatus fresh = hive_->Refresh(); fresh != RegistryStatus::kOk) return fresh;
    const std::optional<std::string> bytes = Edited(hive_->doc, valueName, text);
    if (!bytes) return RegistryStatus::kNotFound;
    if (!StoresExactly(hive_->doc, *bytes, path_, valueName, text)) return RegistryStatus::kBadFile;
    return hive_->Replace(std::move(*bytes));
  }

  void Close() override { hive_.reset(); }

 private:
  // The file's bytes with the value set; nullopt when the key is gone.
  std::optional<std::string> Edited(const Document& doc, std::string_view valueName, std::string_view text) const {
    const std::string data = regfile::EncodeQuotedString(text);
    std::string bytes = doc.bytes;
    if (const regfile::ValueLine* existing = FindValue(doc, path_, valueName)) {
      // Only the data changes; the name keeps its spelling, the line its end.
      bytes.replace(existing->dataBegin, existing->dataEnd - existing->dataBegin, data);
      return bytes;
    }

    const std::string line =
        (valueName.empty() ? std::string("@") : regfile::EncodeQuotedString(valueName)) + "=" + data;
    const KeySection* last = nullptr;
    for (const KeySection& section : doc.keys) {
      if (section.readable && SamePath(section.path, path_)) last = &section;
    }
    if (last != nullptr) {
      bytes.insert(last->insertAt, last->leadIn + line + (last->atEndWithoutLineEnd ? "" : last->lineEnd));
      return bytes;
    }

    // The key has only keys below it: its header goes before the first of them.
    const std::optional<KeyPath> spelled = FindKey(doc, path_);
    const KeySection* firstBelow = nullptr;
    for (const KeySection& section : doc.keys) {
      if (section.readable && StartsWithPath(section.path, path_)) {
        firstBelow = &section;
        break;
      }
    }
    if (!spelled || firstBelow == nullptr) return std::nullopt;
    const std::string header = "[" + regfile::EncodeKeyPath(*spelled) + "] " +
                               std::to_string(static_cast<long long>(std::time(nullptr)));
    const std::string& lineEnd = firstBelow->lineEnd;
    bytes.insert(firstBelow->headerBegin, header + lineEnd + line + lineEnd + lineEnd);
    return bytes;
  }

  std::shared_ptr<Hive> hive_;  // empty once closed
  KeyPath path_;                // resolved, as the file spells it
  RegistryAccess access_;
};

class FileRegistry final : public Registry {
 public:
  explicit FileRegistry(std::string filePath) : filePath_(std::move(filePath)) {}

  RegistryStatus OpenKey(std::string_view path, RegistryAccess access, std::unique_ptr<RegistryKey>& key) override {
    if (const RegistryStatus loaded = Load(); loaded != RegistryStatus::kOk) return loaded;
    const std::optional<KeyPath> components = SplitPath(path);
    if (!components) return RegistryStatus::kNotFound;
    std::optional<KeyPath> resolved = ResolveKey(hive_->doc, *components);
    if (!resolved) return RegistryStatus::kNotFound;
    if (access == RegistryAccess::kReadWrite && !internal::MayReplaceFile(filePath_)) return RegistryStatus::kAccessDenied;
    key = std::make_unique<FileKey>(hive_, std::move(*resolved), access);
    return RegistryStatus::kOk;
  }

 private:
  // Reads the file once; a failed read is tried again by the next open.
  RegistryStatus Load() {
    if (hive_) return RegistryStatus::kOk;
    if (filePath_.empty()) return RegistryStatus::kNotFound;
    int error = 0;
    std::optional<std::string> bytes = internal::ReadHostFile(filePath_, error);
    if (!bytes) {
      struct stat info {};
      return Fs().stat(filePath_.c_str(), &info) == 0 ? RegistryStatus::kAccessDenied : RegistryStatus::kNotFound;
    }
    std::optional<Document> doc = regfile::ParseDocument(std::move(*bytes));
    if (!doc) return RegistryStatus::kBadFile;
    hive_ = std::make_shared<Hive>(Hive{filePath_, std::move(*doc)});
    return RegistryStatus::kOk;
  }

  std::string filePath_;
  std::shared_ptr<Hive> hive_;
};

}  // namespace

std::unique_ptr<Registry> OpenRegistryFile(std::string filePath) {
  return std::make_unique<FileRegistry>(std::move(filePath));
}

}  // namespace platform
