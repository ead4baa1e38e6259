#pragma once
// Whether the stack's configured interface is up: decides once, at start-up,
// whether the IP Address page is listed.
#include <string>
#include <string_view>

namespace stackconf {

// The interface name of an `ifconfig1` value: the text before its first
// whitespace; empty when the value has 3 characters or fewer (missing).
std::string InterfaceNameOf(std::string_view ifconfigValue);

// Reads [VIPCFGX] ifconfig1 of system.ini and asks the kernel for that
// interface's flags; true when the request succeeds and the up bit is set.
bool IsInterfaceUp();

}  // namespace stackconf
