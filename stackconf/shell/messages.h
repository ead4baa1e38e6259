#pragma once
// The console's message boxes and its list writer.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dialog_host.h"

namespace stackconf {

// Puts args in for the "%s" placeholders of format, in order ("%%" is a
// percent sign; other conversions are kept as written); at most maxLength
// characters.
std::string FormatMessageText(std::string_view format, std::initializer_list<std::string_view> args,
                              std::size_t maxLength);

// format with text (or "(untitled)" when empty) for its "%s", at most 579
// characters, in a box owned by owner with the console caption and the
// exclamation icon. Returns the box's result.
int ShowFileMessage(ui::Host& host, ui::Dialog* owner, std::string_view format,
                    std::string_view text);

// format with args, at most 255 characters, in an ownerless box with the
// given caption and the exclamation icon, so the console stays usable.
int ShowFormatMessage(ui::Host& host, std::string_view caption, std::string_view format,
                      std::initializer_list<std::string_view> args = {});

// Writes lines, each followed by a line end, replacing path. A file that
// cannot be written shows IDS_FAILED_TO_OPEN with path and returns false.
bool WriteListFile(ui::Host& host, ui::Dialog* owner, const std::vector<std::string>& lines,
                   std::string_view path);

}  // namespace stackconf
