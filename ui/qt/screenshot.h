#pragma once
// Pictures of dialogs as they are on screen (the client area), for tests
// and for the documentation.
#include <string>

#include "ui/dialog_host.h"

namespace ui::qthost {

// Renders the dialog's window into a PNG file; false when the dialog is not
// a Qt host dialog that is open, or the file cannot be written.
bool SaveDialogScreenshot(const Dialog& dialog, const std::string& pngPath);

}  // namespace ui::qthost
