#pragma once
// The Environment page: the VxD configuration settings, saved into tessel.cfg.
#include <memory>

#include "stackconf/shell/category_page.h"

namespace stackconf {

class EnvironmentPage : public CategoryPageHandler {
 public:
  explicit EnvironmentPage(ConsoleServices& console);
  ~EnvironmentPage() override;

  void Init(ui::Dialog& dialog) override;
  void Command(ui::Dialog& dialog, int id, int code) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  void AddRow(ui::Dialog& dialog);
  void EditRow(ui::Dialog& dialog);
  void DeleteRow(ui::Dialog& dialog);

  struct State;
  ConsoleServices& console_;
  std::unique_ptr<State> state_;
};

}  // namespace stackconf
