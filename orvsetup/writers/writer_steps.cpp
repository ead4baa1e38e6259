/*
 * Changes drives and directories for the writers and puts their answers into a settings file. A
 * failed write does not stop the ones after it: it only sets flags that stay set, and
 * ReportFailure turns them into at most one warning, so it belongs after the last write.
 */
#include "orvsetup/writers/writer_steps.h"

#include "platform/ascii_case.h"
#include "platform/dos_paths.h"
#include "platform/private_files.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "orvsetup/writers/setup_answers.h"
#include "suite/profile_values.h"

namespace orvsetup {

bool MakeDriveOfPathCurrent(std::string_view path) {
  if (path.size() < 2 || path[1] != ':') return false;
  return platform::SetCurrentDrive(platform::ascii::ToLower(path[0]));
}

bool RestoreDirectory(suite::RememberedDirectory& remembered, WarningSink& warnings) {
  if (remembered.Restore() == 0) return true;
  warnings.ShowWarning(kWarningCaption, kChangeBackMessage, {remembered.Path()});
  return false;
}

uint32_t ReadDebugNumber(std::string_view key) {
  return platform::GetProfileInt(kDebugSection, key, 0, kAnswersFile);
}

SettingsWriter::SettingsWriter(std::string_view file, ValueReader& values)
    : file_(file), values_(values) {}

std::string SettingsWriter::Copy(std::string_view answerKey, std::string_view section,
                                 std::string_view key) {
  // A missing answer and an empty one both become an empty string, and the key in the file then
  // keeps its old value.
  std::string value = values_.Answer(answerKey).value_or(std::string());
  if (!value.empty()) Set(section, key, value);
  return value;
}

void SettingsWriter::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (!platform::WriteProfileString(section, key, value, file_)) NoteFailure(platform::LastWriteMayHaveChangedOld());
}

void SettingsWriter::SetNumber(std::string_view section, std::string_view key, long number) {
  if (!suite::WriteProfileNumber(section, key, number, file_)) NoteFailure(platform::LastWriteMayHaveChangedOld());
}

void SettingsWriter::MarkPrivate() {
  // A path that does not resolve counts as a failure too, but changed_ stays as it was.
  const auto path = platform::ProfileFilePath(file_);
  if (!path || !platform::MarkFilePrivate(*path)) failed_ = true;
}

void SettingsWriter::NoteFailure(bool changed) {
  failed_ = true;
  // Once set, changed_ survives later failures that left the file intact, so the graver message
  // wins.
  changed_ = changed_ || changed;
}

void SettingsWriter::ReportFailure(WarningSink& warnings) const {
  if (failed_) {
    warnings.ShowWarning(kWarningCaption, changed_ ? kSettingsMayBeChangedText : kSettingsNotWrittenMessage, {file_});
  }
}

}  // namespace orvsetup
