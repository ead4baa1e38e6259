#pragma once
// The console's rules for addresses and names, silent: each says which rule
// a text breaks, and the callers decide what the user is told.
#include <optional>
#include <string_view>

namespace stackconf {

enum class NameRule {
  kNoLeadingDot,  // the name may not begin with "."
  kNoBlanks,      // the name may not hold a blank (a TAB passes)
  kHasDot,        // a domain name holds at least one "."
};

// The first rule a host name breaks: no leading dot, then no blank.
std::optional<NameRule> BrokenHostNameRule(std::string_view text);
// The first rule a domain name breaks: no blank, then a dot, then no
// leading dot.
std::optional<NameRule> BrokenDomainNameRule(std::string_view text);

// A CR, LF or NUL: no line of a file can hold one, so a field holding one
// is refused before anything is written.
bool HoldsLineBreak(std::string_view text);

// Dotted address in the forms a.b.c.d, a.b.c and a.b; no more than four
// parts, each within 32 bits before its range is checked.
bool CheckIpAddress(std::string_view text);

}  // namespace stackconf
