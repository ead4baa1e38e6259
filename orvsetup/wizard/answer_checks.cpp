/*
 * Stateless checks on the text of an answer, and two functions that derive new text from one. The
 * simple checks combine a character search with a white-space search over the platform's ASCII
 * set, so an empty text passes unless something is required to be present. IsAddressText splits
 * and range-checks a dotted address itself, while NormaliseAddress hands the text to the
 * platform's parser and prints the result. Neither calls the other, so a text that passes the
 * first can still give nullopt from the second.
 */
#include "orvsetup/wizard/answer_checks.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/ascii_chars.h"
#include "platform/inet_address.h"
#include "suite/address_number.h"

namespace orvsetup {
namespace {

bool Contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool HasWhiteSpace(std::string_view text) {
  return text.find_first_of(platform::ascii::kSpaces) != std::string_view::npos;
}

}  // namespace

bool HasNoDotOrSpace(std::string_view text) { return !Contains(text, '.') && !HasWhiteSpace(text); }

bool IsMailAddress(std::string_view text) {
  return !HasWhiteSpace(text) && Contains(text, '@') && Contains(text, '.');
}

bool IsDomainName(std::string_view text) {
  return !HasWhiteSpace(text) && (text.empty() || text.front() != '.');
}

bool HasNoHash(std::string_view text) { return !Contains(text, '#'); }

bool CanNameSection(std::string_view text) { return !Contains(text, ']'); }

bool IsAddressText(std::string_view text) {
  // A dot at either end would be read one way here and another by the
  // parser that normalises the text; such a text is no address.
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  if (text.find("..") != std::string_view::npos) return false;

  std::vector<uint32_t> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    // After the last dot the length is npos, which makes substr run to the end of the text.
    const std::size_t length = dot == std::string_view::npos ? dot : dot - start;
    const auto value = suite::ParseAddressNumberWrapping(text.substr(start, length));
    if (!value) return false;
    parts.push_back(*value);
    if (dot == std::string_view::npos) break;
    if (parts.size() == 4) return false;  // a fifth part
    start = dot + 1;
  }
  // A lone number is refused, although inet_aton's own syntax allows one.
  if (parts.size() < 2 || parts[0] > 255) return false;
  // The last part fills all the bytes the earlier ones leave: 24 bits in a.b, 16 in a.b.c, 8 in
  // a.b.c.d. So "10.65536" passes, but "10.1.65536" does not.
  switch (parts.size()) {
    case 2:
      return parts[1] <= 0xFFFFFF;
    case 3:
      return parts[1] <= 255 && parts[2] <= 0xFFFF;
    default:
      return parts[1] <= 255 && parts[2] <= 255 && parts[3] <= 255;
  }
}

std::optional<std::string> NormaliseAddress(std::string_view text) {
  // inet_aton stops at white space and takes what came before it.
  if (text.empty() || HasWhiteSpace(text)) return std::nullopt;
  const auto address = platform::ParseInetAddress(std::string(text));
  if (!address) return std::nullopt;
  std::array<char, 16> out{};
  std::snprintf(out.data(), out.size(), "%u.%u.%u.%u", (*address >> 24) & 0xFF,
                (*address >> 16) & 0xFF, (*address >> 8) & 0xFF, *address & 0xFF);
  return std::string(out.data());
}

std::string ProposeUserName(std::string_view fullName) {
  if (fullName.empty()) return {};
  std::size_t firstLength = 1;
  // A byte from 0xC0 up leads a multi-byte UTF-8 character, and the bytes 0x80 to 0xBF after it
  // belong to it. "Éva Roy" starts with C3 89, so firstLength becomes 2 and the proposal is
  // "ÉRoy".
  if (static_cast<unsigned char>(fullName[0]) >= 0xC0) {
    while (firstLength < fullName.size() &&
           (static_cast<unsigned char>(fullName[firstLength]) & 0xC0) == 0x80)
      ++firstLength;
  }
  std::string proposal(fullName.substr(0, firstLength));
  // Only a space counts as a blank here, and one at the very end adds nothing: "Ann " gives "A".
  const std::size_t lastBlank = fullName.rfind(' ');
  if (lastBlank != std::string_view::npos) proposal += fullName.substr(lastBlank + 1);
  return proposal;
}

}  // namespace orvsetup
