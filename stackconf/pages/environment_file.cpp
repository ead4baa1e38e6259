/*
 * Turns the bytes of a configuration file into name and value pairs, and writes such pairs back as
 * a profile section. Reading splits bytes into lines, then lines into pairs, marking each name the
 * probe finds set. Saving cuts the marker off again, keeping it out of the written keys.
 */
#include "stackconf/pages/environment_file.h"

#include "platform/ascii_case.h"
#include "platform/env.h"
#include "platform/profile.h"

namespace stackconf {

bool IsSetInDosEnvironment(const std::string& name) { return platform::GetEnv(name).has_value(); }

std::vector<std::string> SplitVxdConfigLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;  // text mode
    if (c == '\n') {
      // The space stays on the line: "a=b\r\n" becomes "a=b ", and the value later read from it is
      // "b ".
      line += ' ';
      lines.push_back(std::move(line));
      line.clear();
      continue;
    }
    line += (c == '\r' || c == '\t') ? ' ' : c;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string ListedName(std::string_view name, const EnvironmentProbe& isSet) {
  std::string listed;
  listed.reserve(name.size() + kDosEnvironmentMarker.size());
  for (char c : name) listed += platform::ascii::ToUpper(c);
  // The probe needs the bare upper-case name, so marker and lower-casing come after it.
  if (isSet(listed)) listed += kDosEnvironmentMarker;
  for (char& c : listed) c = platform::ascii::ToLower(c);
  return listed;
}

std::string NameWithoutMarker(std::string_view listedName) {
  // Without a marker find gives npos, and substr then takes the whole name.
  return std::string(listedName.substr(0, listedName.find(kDosEnvironmentMarker)));
}

VxdConfigSettings ParseVxdConfig(std::string_view bytes, const EnvironmentProbe& isSet) {
  VxdConfigSettings result;
  std::vector<std::string> lines = SplitVxdConfigLines(bytes);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t equals = line.find('=');
    // A blank line, which arrives as one space, also stops the reading; pairs before it are kept.
    if (equals == std::string::npos) {
      result.wellFormed = false;
      break;
    }
    result.settings.push_back(
        {ListedName(std::string_view(line).substr(0, equals), isSet), line.substr(equals + 1)});
  }
  return result;
}

std::optional<std::size_t> FirstUnsavableSetting(const std::vector<EnvironmentSetting>& settings) {
  // The profile write's own rules, so that what passes here is written.
  for (std::size_t i = 0; i < settings.size(); ++i) {
    // Checked as it will be written: a name of only "***" counts as empty.
    if (!platform::CanWriteProfileKey(NameWithoutMarker(settings[i].name)) ||
        !platform::CanWriteProfileValue(settings[i].value)) {
      return i;
    }
  }
  return std::nullopt;
}

bool SaveEnvironmentSection(const std::vector<EnvironmentSetting>& settings) {
  std::vector<platform::ProfileEntry> entries;
  entries.reserve(settings.size());
  for (const EnvironmentSetting& setting : settings) entries.push_back({NameWithoutMarker(setting.name), setting.value});
  // One replace of the file: a failure leaves the old section whole.
  return platform::WriteProfileSection(kEnvironmentSection, entries, kTesselConfigFile);
}

}  // namespace stackconf
