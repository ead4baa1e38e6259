#pragma once
// The console's file message and its list writer. Its other warnings are the
// suite's ownerless warning box (suite::ShowWarning).
#include <string>
#include <string_view>
#include <vector>

#include "platform/byte_source.h"
#include "platform/file_snapshot.h"
#include "ui/dialog_host.h"

namespace stackconf {

// format with text (or "(untitled)" when empty) for its "%s", the text cut
// at 579 characters and the message around it whole, in a box owned by owner
// with the console caption and the exclamation icon. Returns the box's result.
int ShowFileMessage(ui::Host& host, ui::Dialog* owner, std::string_view format,
                    std::string_view text);

// The format to show for a failed write: failedFormat, or, when the write
// could not put back what it had changed (platform::LastWriteMayHaveChangedOld),
// "%s was not written, and it may not be as it was."
std::string FailedWriteFormat(std::string failedFormat);

// Tells the user of a write of path that failed: when its new bytes are in
// place and only the last sync failed, "%s was written, but it may not be
// safe on disk yet." and true (the file counts as saved); otherwise
// FailedWriteFormat(failedFormat) and false. name is what the message shows.
bool TellFailedWrite(ui::Host& host, ui::Dialog* owner, std::string failedFormat, std::string_view name);

// Whether a page may save path although its last load could not read it.
// Only where a file is there to lose: the user is told nothing was saved
// when the page holds nothing, and is asked otherwise (Yes/No, default No).
// A path with no file at all may be written.
bool MayReplaceUnreadFile(ui::Host& host, ui::Dialog* owner, std::string_view path,
                          bool pageHoldsData);

// Whether a page may write its file at path over what is there now: yes
// when the file is still what the page last read or wrote (snapshot, see
// platform/file_snapshot.h); otherwise the user is asked "%s was changed by
// another program since it was read. Save over it?" with name (Yes/No,
// default No). False on No: the page then reloads.
bool MaySaveOverChanges(ui::Host& host, ui::Dialog* owner, std::string_view name, std::string_view path,
                        platform::FileSnapshot& snapshot);

// Writes lines, each followed by a line end, replacing path. A file that
// is neither on one of the Wine prefix's drives nor in the folder ETC names
// is left as it was, with a message saying why; one that cannot be written
// shows IDS_FAILED_TO_OPEN with path. Both return false. One whose new
// bytes are in place but whose last sync failed is told as written but
// maybe not yet safe on disk, and counts as written (true).
// written, when given, gets the snapshot of the file as written.
bool WriteListFile(ui::Host& host, ui::Dialog* owner, const std::vector<std::string>& lines,
                   std::string_view path, platform::FileSnapshot* written = nullptr);
// The same for a file's bytes made whole beforehand.
bool WriteWholeFile(ui::Host& host, ui::Dialog* owner, std::string_view bytes, std::string_view path,
                    platform::FileSnapshot* written = nullptr);
// The same for bytes made piece by piece while they are written.
bool WriteWholeFile(ui::Host& host, ui::Dialog* owner, const platform::ByteSource& bytes, std::string_view path,
                    platform::FileSnapshot* written = nullptr);

}  // namespace stackconf
