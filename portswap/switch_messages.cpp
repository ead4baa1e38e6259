/*
 * Words the outcome of a run for the user, as lines without line ends. DescribeSwitch works from
 * the outside in: an empty registry file name, then a class key that did not open, and only then
 * the ports' records; the first two end in a single line. ClassKeyProblem alone goes back to the
 * registry, and only after kNotFound; the other texts come from the report or server handed in.
 */
#include "portswap/switch_messages.h"

#include <memory>

#include "platform/dos_paths.h"

namespace portswap {
namespace {

using platform::RegistryStatus;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string ClassKeyName() { return "HKEY_LOCAL_MACHINE\\" + std::string(kPortsClassKey); }

// Why the class key could not be opened for reading.
std::string ClassKeyProblem(RegistryStatus classKey, const std::string& file, platform::Registry& hklm) {
  // kNotFound does not tell a missing file from a missing key, so opening the root decides: if
  // that works, only the key is missing. A root status without a case here drops to the switch
  // below, which then gives the class key's own status by number.
  if (classKey == RegistryStatus::kNotFound) {
    std::unique_ptr<platform::RegistryKey> root;
    switch (hklm.OpenKey("", platform::RegistryAccess::kRead, root)) {
      case RegistryStatus::kOk: return "no key " + ClassKeyName() + " in " + file;
      case RegistryStatus::kNotFound: {
        const std::size_t slash = file.rfind('/');
        // The prefix is the part before the last slash: /a/system.reg gives /a. With the slash at
        // 0 that part would be empty, hence "/".
        const std::string prefix = slash == 0 ? "/" : file.substr(0, slash);
        if (!platform::DirectoryExists(prefix)) return "no Wine prefix at " + prefix;
        return "no registry file " + file;
      }
      case RegistryStatus::kBadFile: return file + " is not a Wine registry file";
      case RegistryStatus::kAccessDenied: return file + " cannot be read";
      default: break;
    }
  }
  switch (classKey) {
    case RegistryStatus::kBadFile: return file + " is not a Wine registry file";
    case RegistryStatus::kAccessDenied: return file + " cannot be read";
    default: return ClassKeyName() + " cannot be opened (error " + std::to_string(static_cast<unsigned>(classKey)) + ")";
  }
}

// The clause completes "port NAME not switched: ". kBadFile means something else here than in
// ClassKeyProblem: the value is at fault, not the file.
std::string WriteProblem(RegistryStatus status, const std::string& file) {
  switch (status) {
    case RegistryStatus::kWriteFault: return "writing " + file + " failed";
    case RegistryStatus::kAccessDenied: return file + " is not writable";
    case RegistryStatus::kBadFile: return "the value would not read back as written from " + file + "; it was left as it was";
    case RegistryStatus::kInvalidParameter: return "the value is not UTF-8 text";
    default: return "error " + std::to_string(static_cast<unsigned>(status));
  }
}

}  // namespace

// Every state but kRunning is worded as unknown, with the probe's detail, so call this only for a
// run that was stopped.
std::string DescribeRunningServer(const platform::MachineRegistryServer& server) {
  const std::string& prefix = server.prefix;
  const std::string what =
      server.probe.state == platform::WineServerState::kRunning
          ? "a Wine server is running for the prefix " + prefix
          : "cannot tell whether a Wine server is running for the prefix " + prefix + " (" + server.probe.detail + ")";
  return "nothing switched: " + what +
         ", and a running one writes its own copy of the registry over system.reg when it ends; "
         "end the prefix's programs (or run WINEPREFIX=" + prefix +
         " wineserver -k) and run portswap again, or run the Windows build's portswap.exe inside that "
         "Wine session, which changes the live registry";
}

std::vector<std::string> DescribeSwitch(const SwitchReport& report, std::string_view registryFile,
                                        platform::Registry& hklm) {
  const std::string file(registryFile);
  if (file.empty()) {
    return {"nothing switched: no Wine prefix (WINEPREFIX must be an absolute path; when it is unset, "
            "HOME must be set for ~/.wine)"};
  }
  if (report.classKey != RegistryStatus::kOk) {
    return {"nothing switched: " + ClassKeyProblem(report.classKey, file, hklm)};
  }

  std::vector<std::string> lines;
  bool switched = false;
  bool notWritable = false;
  for (const PortRecord& port : report.ports) {
    // Remembered for the closing line only: a port without a write result gets no line of its own.
    notWritable = notWritable || port.open == RegistryStatus::kAccessDenied;
    if (!port.write) continue;
    if (*port.write == RegistryStatus::kOk) {
      switched = true;
      lines.push_back("switched port " + port.name + ": " + std::string(kContentionValue) + " " +
                      Quoted(port.handler) + " -> " + Quoted(kVcdxHandler));
    } else {
      lines.push_back("port " + port.name + " not switched: " + WriteProblem(*port.write, file));
    }
  }

  // One success outweighs every failure: with one port kOk and another kWriteFault, both port
  // lines stand and the last says the file was written. Without a success, a port denied at
  // opening comes next; after that, lines already present are failures with their reasons given,
  // so a bare "nothing switched" is enough.
  if (switched) {
    lines.push_back("wrote " + file);
  } else if (notWritable) {
    lines.push_back("nothing switched: " + file + " is not writable");
  } else if (!lines.empty()) {
    lines.push_back("nothing switched");
  } else if (report.ports.empty()) {
    lines.push_back("nothing switched: no port under " + ClassKeyName() + " in " + file);
  } else {
    lines.push_back("nothing switched: no port's " + std::string(kContentionValue) + " is " +
                    Quoted(kVcdHandler) + " in " + file);
  }
  return lines;
}

}  // namespace portswap
