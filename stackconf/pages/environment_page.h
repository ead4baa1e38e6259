#pragma once
// The Environment page: the VxD configuration settings, saved into tessel.cfg.
#include <optional>

#include "platform/file_snapshot.h"
#include "stackconf/shell/category_page.h"

namespace stackconf {

class EnvironmentPage : public CategoryPageHandler {
 public:
  explicit EnvironmentPage(ConsoleServices& console) : console_(console) {}

  void Init(ui::Dialog& dialog) override;
  void Command(ui::Dialog& dialog, int id, int code) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  void AddRow(ui::Dialog& dialog);
  void EditRow(ui::Dialog& dialog);
  void DeleteRow(ui::Dialog& dialog);

  ConsoleServices& console_;
  // The row Add, Edit and Delete act at, shared by both lists.
  int currentRow_ = 0;
  // The lists hold every setting of the file: the last load read it to its end.
  bool listComplete_ = false;
  // tessel.cfg, which a save writes, as it was at the last load or save;
  // none when it could not be read.
  std::optional<platform::FileSnapshot> snapshot_;
};

}  // namespace stackconf
