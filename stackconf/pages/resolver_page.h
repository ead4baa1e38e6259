#pragma once
// The Domain Name Info page: the resolver file's domain and first three name servers.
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

  ConsoleServices& console_;
  ResolverFile file_;        // as last loaded or saved
  bool loadFailed_ = false;  // the last load could not read the file
};

}  // namespace stackconf
