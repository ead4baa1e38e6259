#include "stackconf/pages/ip_address_page.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/file_snapshot.h"
#include "platform/profile.h"
#include "platform/session_interface.h"
#include "resources/stackconf_ids.h"
#include "stackconf/pages/ip_address_section.h"
#include "stackconf/shell/checks.h"
#include "stackconf/shell/messages.h"
#include "stackconf/shell/text_functions.h"

namespace stackconf {
namespace {


constexpr std::string_view kBootpMessage =
    "Your IP address is assigned by a bootp server and cannot be modified here.";
constexpr std::string_view kElsewhereMessage =
    "Your IP address is assigned elsewhere.\n This page relies on the VIPCFGX section of your "
    "SYSTEM.INI";
constexpr std::string_view kLineBreakMessage =
    "The IP Address, netmask and default router may not contain line breaks.\nNothing was saved.";
constexpr std::string_view kLineTooLongMessage =
    "These settings make a line of more than 127 characters in the VIPCFGX section of "
    "SYSTEM.INI, which the TCP/IP stack cannot read.\nNothing was saved.";

// system.ini where the profile calls find it.
std::string SystemIniPath() { return platform::ProfileFilePath(kSystemIni).value_or(std::string(kSystemIni)); }

std::string ReadSectionValue(std::string_view key) {
  return platform::GetProfileString(kInterfaceSection, key, "", kSystemIni, kWholeFieldLimit + 1);
}

// Asks whether to restart Windows now, which is when the stack reads the
// section, until the user says No or the restart happens.
void OfferRestart(ConsoleServices& console, ui::Dialog& dialog) {
  ui::Host& host = console.GetHost();
  for (;;) {
    int answer = host.MessageBox(&dialog, host.LoadString(IDS_RESTART_QUESTION), console.Caption(),
                                 ui::mb::kYesNo | ui::mb::kIconExclamation);
    if (answer != ui::kIdYes) return;
    // An accepted restart ends the program inside this call.
    if (!host.GetSession().ExitWindows(platform::kEwRestartWindows))
      host.MessageBox(&dialog, host.LoadString(IDS_APPS_STILL_ACTIVE), console.Caption(),
                      ui::mb::kOk);
  }
}

void RefuseLineBreak(ConsoleServices& console, ui::Dialog& dialog) {
  console.GetHost().MessageBox(&dialog, kLineBreakMessage, console.Caption(),
                               ui::mb::kOk | ui::mb::kIconExclamation);
}

}  // namespace

void IpAddressPage::Init(ui::Dialog& dialog) {
  Load(dialog);
  // A load that found no interface line has already moved to another page,
  // whose heading stays.
  if (pageLeft_) return;
  dialog.SetText(IDC_PAGE_AREA, console_.GetHost().LoadString(IDS_IP_HEADING));
}

void IpAddressPage::Load(ui::Dialog& dialog) {
  pageLeft_ = false;
  // Taken before the values are read: a change in between shows at a save.
  snapshot_ = platform::TakeFileSnapshot(SystemIniPath());
  std::string interfaceValue = ReadSectionValue(kInterfaceKey);
  if (!IsSectionValuePresent(interfaceValue)) {
    bool bootp = !ReadSectionValue(kBootpKey).empty();
    console_.GetHost().MessageBox(&dialog, bootp ? kBootpMessage : kElsewhereMessage,
                                  console_.Caption(), ui::mb::kOk);
    pageLeft_ = true;
    dialog.SetSelection(IDC_CATEGORY_LIST, 0);
    console_.GeneralCommand(dialog, IDC_CATEGORY_LIST, ui::notify::kLbnSelChange);
    return;
  }

  // A word the line lacks leaves its field as it was.
  InterfaceLine line = ParseInterfaceLine(interfaceValue);
  interfaceName_ = line.name;
  if (!line.address.empty()) dialog.SetText(IDC_IP_ADDRESS, line.address);
  if (!line.netmask.empty()) dialog.SetText(IDC_IP_NETMASK, line.netmask);

  std::string routeValue = ReadSectionValue(kRouteKey);
  if (!IsSectionValuePresent(routeValue)) {
    dialog.SetText(IDC_IP_ROUTER, "");
    routeMetric_ = std::string(kDefaultRouteMetric);
    return;
  }
  RouteLine route = ParseRouteLine(routeValue);
  if (route.metric) routeMetric_ = *route.metric;
  if (!route.gateway.empty()) dialog.SetText(IDC_IP_ROUTER, route.gateway);
}

void IpAddressPage::Save(ui::Dialog& dialog) {
  ui::Host& host = console_.GetHost();
  std::string address = dialog.GetText(IDC_IP_ADDRESS, kWholeFieldLimit);
  std::string netmask = dialog.GetText(IDC_IP_NETMASK, kWholeFieldLimit);
  std::string router = dialog.GetText(IDC_IP_ROUTER, kWholeFieldLimit);
  // A line break would end a value early and start a line of its own.
  if (HoldsLineBreak(address) || HoldsLineBreak(netmask) || HoldsLineBreak(router)) {
    RefuseLineBreak(console_, dialog);
    return;
  }
  TrimLeading(address);
  if (!CheckIpAddress(address)) return;
  dialog.SetText(IDC_IP_ADDRESS, address);

  std::string interfaceLine = BuildInterfaceLine(interfaceName_, address, netmask);
  // An empty router field leaves the route line as it is.
  std::optional<std::string> routeLine;
  if (!router.empty()) routeLine = BuildRouteLine(router, routeMetric_);

  if (interfaceLine.size() > kMaxSectionLine || (routeLine && routeLine->size() > kMaxSectionLine)) {
    host.MessageBox(&dialog, kLineTooLongMessage, console_.Caption(),
                    ui::mb::kOk | ui::mb::kIconExclamation);
    return;
  }

  // What another program wrote since the load is not replaced unasked;
  // kept, it is shown.
  if (snapshot_ && !MaySaveOverChanges(host, &dialog, kSystemIni, SystemIniPath(), *snapshot_)) {
    Load(dialog);
    return;
  }

  // Both lines in one replace of system.ini, so the stack never finds one without the other.
  std::vector<platform::ProfileEntry> lines{{std::string(kInterfaceKey), interfaceLine}};
  if (routeLine) lines.push_back({std::string(kRouteKey), *routeLine});
  if (!platform::WriteProfileStrings(kInterfaceSection, lines, kSystemIni) &&
      !TellFailedWrite(host, &dialog, host.LoadString(IDS_COULD_NOT_WRITE), kSystemIni)) {
    return;
  }
  snapshot_ = platform::TakeFileSnapshot(SystemIniPath());
  OfferRestart(console_, dialog);
}

}  // namespace stackconf
