#pragma once
// The rows of a list kept by the program itself (an owner-data list): the
// list control asks for a row's text only when it needs it, so a list of a
// million rows costs the control nothing per row.
#include <cstddef>
#include <string>

namespace ui {

class ListModel {
 public:
  virtual ~ListModel() = default;
  virtual std::size_t RowCount() const = 0;
  virtual std::string RowText(std::size_t row) const = 0;
};

}  // namespace ui
