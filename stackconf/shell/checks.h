#pragma once
// The console's host-name, domain-name and address checks.
#include <cstdint>
#include <optional>
#include <string_view>

#include "ui/dialog_host.h"

namespace stackconf {

// false after showing IDS_HOST_NAME_DOT or IDS_HOST_NAME_SPACES in a
// validation box owned by dialog.
bool CheckHostName(ui::Host& host, ui::Dialog& dialog, std::string_view text);
// false after showing IDS_DOMAIN_SPACES, IDS_DOMAIN_NO_DOT or IDS_DOMAIN_DOT.
bool CheckDomainName(ui::Host& host, ui::Dialog& dialog, std::string_view text);
// Dotted address in the forms a.b.c.d, a.b.c and a.b; silent.
bool CheckIpAddress(std::string_view text);
// One part of a dotted address (decimal, 0x hex or 0 octal), or nullopt.
std::optional<uint32_t> ParseAddressNumber(std::string_view part);

}  // namespace stackconf
