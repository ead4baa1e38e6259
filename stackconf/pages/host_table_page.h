#pragma once
// The "Host Table" page: the entries of "hosts" in three parallel lists, the
// fields of the chosen entry, the full-line view, and moving an entry.
#include <memory>

#include "stackconf/shell/category_page.h"

namespace stackconf {

class HostTablePage : public CategoryPageHandler {
 public:
  explicit HostTablePage(ConsoleServices& console);
  ~HostTablePage() override;
  HostTablePage(const HostTablePage&) = delete;
  HostTablePage& operator=(const HostTablePage&) = delete;

  void Init(ui::Dialog& dialog) override;
  void Command(ui::Dialog& dialog, int id, int code) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;
  void Leave(ui::Dialog& dialog) override;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace stackconf
