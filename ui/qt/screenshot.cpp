/*
 * Checks that the dialog is a live Qt one before touching its window, then grabs that window and
 * saves it as PNG.
 */
#include "ui/qt/screenshot.h"

#include <QPixmap>

#include "ui/qt/qt_dialog.h"

namespace ui::qthost {

bool SaveDialogScreenshot(const Dialog& dialog, const std::string& pngPath) {
  const auto* shown = dynamic_cast<const QtDialog*>(&dialog);
  if (shown == nullptr || !shown->Alive()) return false;
  const QPixmap picture = shown->Window()->grab();
  return !picture.isNull() && picture.save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace ui::qthost
