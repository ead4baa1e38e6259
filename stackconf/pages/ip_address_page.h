#pragma once
// The IP Address page: the interface and route lines of the stack's section in system.ini.
#include <memory>

#include "stackconf/shell/category_page.h"

namespace stackconf {

class IpAddressPage : public CategoryPageHandler {
 public:
  explicit IpAddressPage(ConsoleServices& console);
  ~IpAddressPage() override;

  void Init(ui::Dialog& dialog) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  struct State;
  ConsoleServices& console_;
  std::unique_ptr<State> state_;
};

}  // namespace stackconf
