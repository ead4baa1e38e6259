#pragma once
// The checks the wizard's pages make on names and addresses, and the
// proposals they make for later pages. A blank is any of TAB, LF, VT, FF, CR
// and space: the programs that read the answers (the hosts file's readers
// among them) split fields at each of them.
#include <optional>
#include <string>
#include <string_view>

namespace orvsetup {

// Neither "." nor a blank; an empty text passes.
bool HasNoDotOrSpace(std::string_view text);
// No blank, at least one "@" and at least one ".".
bool IsMailAddress(std::string_view text);
// No blank and no "." at the start; an empty text passes.
bool IsDomainName(std::string_view text);
// No "#": in a hosts line it starts a comment that hides the rest.
bool HasNoHash(std::string_view text);
// No "]": a profile section named by the text could not be written, as the
// "]" would end its header line early.
bool CanNameSection(std::string_view text);

// A name server address in the dotted forms a.b, a.b.c and a.b.c.d, each
// part decimal, 0x hexadecimal or 0-led octal. The whole text is examined,
// however long; a text that begins or ends with a dot is refused.
bool IsAddressText(std::string_view text);
// The address as "%d.%d.%d.%d", parsed as the C library's inet_aton parses
// it; nullopt when that refuses the text (an octal part holding 8 or 9, a
// part beyond 32 bits) or when the text holds white space.
std::optional<std::string> NormaliseAddress(std::string_view text);

// The first character of the full name and everything after its last blank
// ("John Q Public" gives "JPublic", "Madonna" gives "M"). The first character
// is taken whole when it is a multi-byte UTF-8 character.
std::string ProposeUserName(std::string_view fullName);

}  // namespace orvsetup
