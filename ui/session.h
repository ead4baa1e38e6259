#pragma once
// The session interface under the dialog host's names, for the host files
// that still include it by this path; new code includes
// platform/session_interface.h.
#include "platform/session_interface.h"

namespace ui {

using platform::Session;
using platform::ShowCommand;

}  // namespace ui
