#pragma once
// The controls of one page of a multi-page dialog: every control whose id
// lies in [firstId, endId). All pages live in the same dialog template,
// hidden; a page switch shows the new page's range and hides the old one.
#include "ui/dialog_host.h"

namespace ui {

struct PageRange {
  int firstId = 0;
  int endId = 0;  // one past the last id

  bool Contains(int id) const { return id >= firstId && id < endId; }
  // Shows or hides every control of the range that the dialog has.
  void SetVisible(Dialog& dialog, bool show) const;
};

}  // namespace ui
