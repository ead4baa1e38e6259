#pragma once
// Reading a text into a buffer of a given size, as WM_GETTEXT does: both
// hosts cut a control's text the same way.
#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

// At most limit-1 bytes of text (a buffer of limit bytes with its closing
// zero), never ending in the middle of a UTF-8 sequence that was whole.
// Bytes that are not UTF-8 (a DOS or ANSI code page) count one each.
std::string LimitText(std::string_view text, std::size_t limit);

// What a single-line field (an edit field without ES_MULTILINE, a combo
// box's edit part) takes of a text set or typed into it: the text up to its
// first CR, LF or NUL, as Windows' single-line edit controls keep it, so a
// pasted block of lines never reaches the program as several lines.
std::string_view FirstLine(std::string_view text);

}  // namespace ui
