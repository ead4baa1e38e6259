#pragma once
// Numbers of the console's string-table entries.

namespace stackconf::str {

constexpr int kCaption = 1;               // "Orvalis"
constexpr int kCouldNotWrite = 6;         // "Could not write file '%s'"
constexpr int kFailedToOpen = 7;          // "%s failed to open"
constexpr int kHostTableHeading = 8;      // "Host Table Configuration"
constexpr int kDnsHeading = 9;            // "Domain Name Service Configuration"
constexpr int kIpHeading = 10;            // "IP Address Configuration"
constexpr int kNameserverDot = 11;        // "Nameserver may not begin with a '.'"
constexpr int kHostNotFound = 12;         // "Host '%s' not found\n..."
constexpr int kRestartQuestion = 13;
constexpr int kAppsStillActive = 14;
constexpr int kHostNameSpaces = 15;
constexpr int kHostNameDot = 16;
constexpr int kDomainSpaces = 22;
constexpr int kDomainNoDot = 23;
constexpr int kDomainDot = 24;
constexpr int kEtcNotFound = 27;          // "ETC environment variable not found."
constexpr int kEtcNoAccess = 28;          // "Couldn't access ETC directory. (%s)"
constexpr int kEnvironmentHeading = 35;   // "Environment Variables"

}  // namespace stackconf::str
