#pragma once
// The start-up import that seeds the answers: site defaults, the environment,
// the VxD configuration file, the applications' own settings and the stack's
// resolver file, each later source winning over the earlier ones.
#include <string>
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "orvsetup/writers/setup_answers.h"

namespace orvsetup {

inline constexpr std::string_view kSiteDefaultsFile = "default.ini";
inline constexpr std::string_view kSiteDefaultsSection = "orvcfg";
inline constexpr std::string_view kMailSettingsFile = "orvpost.ini";
inline constexpr std::string_view kDialerSettingsFile = "orvlink.ini";
inline constexpr std::string_view kResolverFile = "resolv.con";
inline constexpr std::string_view kVxdSection = "ENVIRONMENT";

inline constexpr std::string_view kEtcNotSetMessage =
    "Your ETC environment variable is not set.\nPlease make sure that it is being set in your "
    "autoexec.bat file and then restart your system.";
inline constexpr std::string_view kEtcChangeFailedMessage = "Unable to change to etc directory (%s)";

// What the import settles for the rest of the run.
struct ImportResult {
  bool ownStack = false;     // [Config] Stack names the suite's own stack
  std::string etcDirectory;  // empty unless ownStack
  std::string vxdFile;       // the VxD configuration file; empty unless ownStack
  bool endRequested = false;  // own stack without an ETC directory: the wizard ends
};

// "halvern" in any letter case.
bool IsOwnStackName(std::string_view stack);

// Sets every page-complete flag and imports the answers into [Config]. The
// ETC directory and the VxD file name are paths, taken whole. A value that
// cannot be written is reported once, at the end.
ImportResult ImportDefaults(PageCompleteFlags& flags, ValueReader& values, WarningSink& warnings);

// Takes the domain (the last "dom..." line) and the first name server ("nam..."
// line) of resolv.con in etcDirectory into [Config] Domain and DNS. The
// current drive and directory are the same afterwards. false when a value
// could not be written.
bool ImportResolverFile(std::string_view etcDirectory, ValueReader& values, WarningSink& warnings);

}  // namespace orvsetup
