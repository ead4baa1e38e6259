#pragma once
// Message boxes with the Windows style flags (icon, buttons, default button),
// sized to their text.
#include <QMessageBox>
#include <memory>
#include <string_view>

namespace ui::qthost {

// A box ready to show: owned boxes block their owner's window only, an
// ownerless box blocks nothing.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, std::string_view text,
                                             std::string_view caption, unsigned style);

// How wide a box's text may grow before it wraps, in pixels: five eighths
// of the screen, as in Windows. A box is as wide as its text's widest line.
int MessageTextWidthLimit(const QWidget& box);

// The command id (kIdOk, kIdYes, ...) of a button of a box built above.
int MessageBoxResult(QMessageBox::StandardButton button);

}  // namespace ui::qthost
