/*
 * Subclasses an edit control so that WM_PASTE inserts the clipboard text up to its first line
 * break, while other messages go on to the control's own procedure.
 */
#include "ui/win32/single_line_paste.h"

#include <commctrl.h>

#include <string>

#include "ui/text_buffer.h"

namespace ui::win32host {
namespace {

constexpr UINT_PTR kSubclassId = 1;

std::string ClipboardText(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (const HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data))) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

LRESULT CALLBACK PasteProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == WM_PASTE) {
    // A read-only field swallows the paste here, because EM_REPLACESEL would change its text in
    // spite of the style.
    if ((GetWindowLongA(edit, GWL_STYLE) & ES_READONLY) != 0) return 0;
    // As the user's own typing: the field says EN_CHANGE.
    const std::string line(FirstLine(ClipboardText(edit)));
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));
    return 0;
  }
  // The subclass comes off with the window's last message, which DefSubclassProc still passes on.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, &PasteProcedure, kSubclassId);
  return DefSubclassProc(edit, message, wParam, lParam);
}

}  // namespace

void PasteFirstLineOnly(HWND edit) {
  if (edit != nullptr) SetWindowSubclass(edit, &PasteProcedure, kSubclassId, 0);
}

}  // namespace ui::win32host
