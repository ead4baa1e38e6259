#pragma once
// The Domain Name Info page: the resolver file's domain and first three name servers.
#include <array>
#include <optional>
#include <string>

#include "platform/file_snapshot.h"
#include "stackconf/pages/resolver_file.h"
#include "stackconf/shell/category_page.h"

namespace stackconf {

class ResolverPage : public CategoryPageHandler {
 public:
  explicit ResolverPage(ConsoleServices& console) : console_(console) {}

  void Init(ui::Dialog& dialog) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  void ShowFile(ui::Dialog& dialog);
  // The file's value for a field (0 the domain, 1 to 3 the name servers)
  // when the field cannot show it whole and still shows what ShowFile put
  // there: a save keeps that value, and so its line, as it is.
  std::optional<std::string> UnshownValue(const ui::Dialog& dialog, std::size_t slot) const;

  ConsoleServices& console_;
  ResolverFile file_;        // as last loaded or saved
  // Per field, the file's value and the text the field showed for it.
  std::array<std::string, 1 + kShownNameServers> values_;
  std::array<std::string, 1 + kShownNameServers> shown_;
  bool loadFailed_ = false;  // the last load could not read the file
  platform::FileSnapshot snapshot_;  // the file as last read or written
};

}  // namespace stackconf
