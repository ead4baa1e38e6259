#pragma once
// The IP Address page: the interface and route lines of the stack's section in system.ini.
#include <optional>
#include <string>

#include "platform/file_snapshot.h"
#include "stackconf/shell/category_page.h"

namespace stackconf {

class IpAddressPage : public CategoryPageHandler {
 public:
  explicit IpAddressPage(ConsoleServices& console) : console_(console) {}

  void Init(ui::Dialog& dialog) override;
  void Load(ui::Dialog& dialog) override;
  void Save(ui::Dialog& dialog) override;

 private:
  ConsoleServices& console_;
  std::string interfaceName_;  // from the last load, written back unchanged
  std::string routeMetric_;    // from the last load, written after the gateway
  bool pageLeft_ = false;      // the last load found no interface line and left the page
  // system.ini as last read or written; none when it could not be read.
  std::optional<platform::FileSnapshot> snapshot_;
};

}  // namespace stackconf
