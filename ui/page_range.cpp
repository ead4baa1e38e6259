/*
 * Switches a page's controls by trying each id; gaps in the range are skipped.
 */
#include "ui/page_range.h"

namespace ui {

void PageRange::SetVisible(Dialog& dialog, bool show) const {
  for (int id = firstId; id < endId; ++id) {
    if (dialog.HasControl(id)) dialog.Show(id, show);
  }
}

}  // namespace ui
