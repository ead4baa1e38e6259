#pragma once
// The Domain Name Info page: the resolver file's domain and first three name servers.
#include <memory>

#include "stackconf/shell/category_page.h"

namespace stackconf {

class ResolverPage : public CategoryPageHandler {
 public:
  explicit ResolverPage(ConsoleServices& console);
  ~ResolverPage() override;

  void Init(ui::Dialog& dialog) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  struct State;
  ConsoleServices& console_;
  std::unique_ptr<State> state_;
};

}  // namespace stackconf
