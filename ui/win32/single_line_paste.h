#pragma once
// Single-line fields (an edit without ES_MULTILINE, a combo box's edit part)
// take only the first line of what is pasted into them, as the Qt host's
// fields do: the text from the first CR, LF or NUL on is left out, so a
// pasted block of lines never reaches the program as several lines.
#include "ui/win32/windows_api.h"

namespace ui::win32host {

// Makes edit, a single-line edit control, paste one line only.
void PasteFirstLineOnly(HWND edit);

}  // namespace ui::win32host
