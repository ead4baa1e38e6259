#pragma once
// Steps the writers share: reaching a path's drive, and profile writes of
// answers that remember whether any of them failed.
#include <cstdint>
#include <string>
#include <string_view>

#include "orvsetup/writers/answers_store.h"
#include "suite/remembered_directory.h"

namespace orvsetup {

// Makes the drive named by the path's first character current. A path that
// does not begin with a drive letter and ':' names no drive and fails.
[[nodiscard]] bool MakeDriveOfPathCurrent(std::string_view path);

// Makes the remembered drive and directory current again; when that fails
// the user is told (kChangeBackMessage) and false is returned. The writer
// goes on either way.
bool RestoreDirectory(suite::RememberedDirectory& remembered, WarningSink& warnings);

// An integer of [Debug] in the answers file, 0 when missing.
uint32_t ReadDebugNumber(std::string_view key);

// The profile writes of one writer into one settings file. A copy writes an
// answer of [Config] only when it is not empty; a value longer than an answer
// may be is not used (the reader says so). Failed writes are told once.
class SettingsWriter {
 public:
  SettingsWriter(std::string_view file, ValueReader& values);

  // Copies [Config] answerKey to [section] key; returns the answer.
  std::string Copy(std::string_view answerKey, std::string_view section, std::string_view key);
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void SetNumber(std::string_view section, std::string_view key, long number);
  // Marks the file owner-only before it gets a password.
  void MarkPrivate();
  // Shows kSettingsNotWrittenMessage when a write failed, or
  // kSettingsMayBeChangedText when one could not put the file back.
  void ReportFailure(WarningSink& warnings) const;
  bool Failed() const { return failed_; }

 private:
  void NoteFailure(bool changed);
  std::string file_;
  ValueReader& values_;
  bool failed_ = false;
  bool changed_ = false;  // a failed write could not put the file back as it was
};

inline constexpr std::string_view kChangeBackMessage = "Unable to change back to directory (%s)";
inline constexpr std::string_view kSettingsNotWrittenMessage =
    "Unable to write all of your settings to %s; some of them were not saved.";
inline constexpr std::string_view kSettingsMayBeChangedText =
    "Unable to write all of your settings to %s, and it may not be as it was.";

}  // namespace orvsetup
