#pragma once
// The settings of the stack's VxD configuration file as the Environment page
// lists them, and their save into the ETC directory's "tessel.cfg".
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackconf {

inline constexpr std::string_view kEnvironmentSection = "ENVIRONMENT";
inline constexpr std::string_view kTesselConfigFile = ".\\tessel.cfg";
// Appended to a listed name that the DOS environment also sets.
inline constexpr std::string_view kDosEnvironmentMarker = "***";

// Whether a variable of exactly this name is set in the DOS environment.
using EnvironmentProbe = std::function<bool(const std::string& name)>;
// The probe over the process environment.
bool IsSetInDosEnvironment(const std::string& name);

struct EnvironmentSetting {
  std::string name;   // as listed: lower case, with the marker when overridden
  std::string value;  // verbatim
};

struct VxdConfigSettings {
  std::vector<EnvironmentSetting> settings;  // in file order
  bool wellFormed = true;  // false: a line without '=' ended the reading there
};

// The file's lines as the page takes them: whole lines, each line end and
// every CR, LF and TAB turned into one space (a CR LF pair ends a line as
// one LF), nothing trimmed.
std::vector<std::string> SplitVxdConfigLines(std::string_view bytes);

// The name as listed: upper-cased for the lookup, the marker appended when
// the DOS environment sets it, then lower-cased.
std::string ListedName(std::string_view name, const EnvironmentProbe& isSet);
// The name without its marker: cut at the first "***".
std::string NameWithoutMarker(std::string_view listedName);

// Every line after the first (the section header, whatever it holds) is
// name=value, split at its first '='.
VxdConfigSettings ParseVxdConfig(std::string_view bytes, const EnvironmentProbe& isSet);

// The first setting a profile file cannot hold as it stands (a name, marker
// removed, that is blank, holds '=' or begins with '[' or ';'; a line break
// in name or value), or none: the profile writer's own checks, so what
// passes here is what the save writes.
std::optional<std::size_t> FirstUnsavableSetting(const std::vector<EnvironmentSetting>& settings);

// Replaces the ENVIRONMENT section of ".\tessel.cfg" with one key per setting
// (marker removed), in order, in one replace of the file. false when the
// write failed or a setting cannot be saved; the file is then as it was.
[[nodiscard]] bool SaveEnvironmentSection(const std::vector<EnvironmentSetting>& settings);

}  // namespace stackconf
