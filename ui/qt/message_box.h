#pragma once
// Message boxes with the Windows style flags: icon, buttons, default button.
#include <QMessageBox>
#include <memory>
#include <string_view>

namespace ui::qthost {

// A box ready to show: owned boxes block their owner's window only, an
// ownerless box blocks nothing.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* owner, std::string_view text,
                                             std::string_view caption, unsigned style);

// The command id (kIdOk, kIdYes, ...) of a button of a box built above.
int MessageBoxResult(QMessageBox::StandardButton button);

}  // namespace ui::qthost
