#pragma once
// Windows virtual-key codes of Qt keys, for accelerator tables and OnKey.
#include <QKeyEvent>

namespace ui::qthost {

// 0 when the key has no virtual-key code here.
int VirtualKeyOf(int qtKey);

}  // namespace ui::qthost
