#pragma once
// Whether the stack's configured interface is up: decides once, at start-up,
// whether the IP Address page is listed.
#include <string>
#include <string_view>

namespace stackconf {

// The stack's interface section of system.ini and its interface line.
inline constexpr std::string_view kSystemIni = "system.ini";
inline constexpr std::string_view kInterfaceSection = "vipcfgx";
inline constexpr std::string_view kInterfaceKey = "ifconfig1";

// A value of the section with 3 characters or fewer counts as missing.
bool IsSectionValuePresent(std::string_view value);

// The interface name of an `ifconfig1` value: the text before its first
// whitespace; empty when the value is missing.
std::string InterfaceNameOf(std::string_view ifconfigValue);

// Reads [VIPCFGX] ifconfig1 of system.ini and asks the kernel for that
// interface's flags; true when the request succeeds and the up bit is set.
bool IsInterfaceUp();

}  // namespace stackconf
