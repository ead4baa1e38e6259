#pragma once
// What Qt itself prints while a program runs. Its start-up lines about the
// display go: a display that cannot be opened ends the program with the
// suite's one line (NoDisplayText) and kCannotRun, instead of Qt's abort.
// The runtime-folder warning is dropped; everything else reaches Qt's own
// handler.
#include <string>

namespace ui::qthost {

// From before QApplication is made until EndQtStart. Without
// XDG_RUNTIME_DIR, Qt makes a runtime folder of its own under /tmp; one that
// was not there before is removed again when the process ends (if empty).
void BeginQtStart(std::string program);
void EndQtStart();

}  // namespace ui::qthost
