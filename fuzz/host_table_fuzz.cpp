// The host table: load, save and load again gives the same lines and the same
// entries, and each edit changes exactly one line, every other kept in order.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_support.h"
#include "platform/text_file.h"
#include "stackconf/pages/host_table.h"
#include "tests/stackconf/agreeing_host_table_user.h"

namespace {

using AgreeingUser = stackconf::testing::AgreeingHostTableUser;

std::vector<std::string> Lines(const stackconf::HostTable& table) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < table.LineCount(); ++i) lines.push_back(table.Line(i));
  return lines;
}

std::vector<std::string> Entries(const stackconf::HostTable& table) {
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < table.EntryCount(); ++i)
    entries.push_back(table.DisplayText(i) + '\t' + std::string(table.Aliases(i)));
  return entries;
}

bool Save(stackconf::HostTable& table, const std::string& path) {
  return platform::WriteFileAtomic(path, table.FileBytes());
}

// Every line of before but the one at line is in after, in order; after has
// `delta` more lines than before.
bool OneLineChanged(const std::vector<std::string>& before, const std::vector<std::string>& after,
                    std::size_t line, long delta) {
  if (static_cast<long>(after.size()) != static_cast<long>(before.size()) + delta) return false;
  for (std::size_t b = 0, a = 0; b < before.size() || a < after.size();) {
    if (delta >= 0 && a == line) { ++a; if (delta == 0) ++b; continue; }
    if (delta < 0 && b == line) { ++b; continue; }
    if (b >= before.size() || a >= after.size() || before[b] != after[a]) return false;
    ++a, ++b;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int operation = input.ConsumeIntegralInRange(0, 2);
  const std::size_t pick = input.ConsumeIntegral<uint16_t>();
  stackconf::HostEntry fields;
  fields.address = input.ConsumeRandomLengthString(20);
  fields.name = input.ConsumeRandomLengthString(20);
  fields.aliases = input.ConsumeRandomLengthString(30);
  fields.comment = input.ConsumeRandomLengthString(30);
  const std::string file = orv_fuzz::PathIn("hosts");
  orv_test::PutFile(file, input.ConsumeRemainingBytesAsString());

  stackconf::HostTable table;
  FUZZ_CHECK(table.LoadFile(file));
  const std::string saved = orv_fuzz::PathIn("hosts.saved");
  FUZZ_CHECK(Save(table, saved));
  stackconf::HostTable again;
  FUZZ_CHECK(again.LoadFile(saved));
  FUZZ_CHECK(Lines(again) == Lines(table));
  FUZZ_CHECK(Entries(again) == Entries(table));
  FUZZ_CHECK(Save(again, saved));
  const std::string savedBytes = orv_test::ReadFile(saved).value_or("");
  FUZZ_CHECK(Save(table, saved));
  FUZZ_CHECK(orv_test::ReadFile(saved).value_or("") == savedBytes);

  // The dialog's fields hold one line each; the writers refuse the rest.
  if (!orv_fuzz::IsSingleLine(fields.address) || !orv_fuzz::IsSingleLine(fields.name) ||
      !orv_fuzz::IsSingleLine(fields.aliases) || !orv_fuzz::IsSingleLine(fields.comment))
    return 0;
  // The page lets only dotted numbers through as an address.
  if (fields.address.find_first_not_of("0123456789.") != std::string::npos) return 0;
  std::optional<std::size_t> selected;
  if (table.EntryCount() > 0 && pick % 4 != 0) selected = pick % table.EntryCount();
  AgreeingUser user;
  const std::vector<std::string> before = Lines(table);
  if (operation == 2) {
    auto deletion = table.Delete(selected, user);
    if (!deletion) return 0;
    FUZZ_CHECK(deletion->removed.lineText == before[deletion->change.line]);
    FUZZ_CHECK(OneLineChanged(before, Lines(table), deletion->change.line, -1));
    table.PutBack(deletion->removed);
    FUZZ_CHECK(Lines(table) == before);
  } else {
    auto change = operation == 0 ? table.Add(selected, fields, user) : table.Edit(selected, fields, user);
    if (!change) return 0;
    const bool replaced = change->kind == stackconf::HostTableChange::Kind::kReplaced;
    FUZZ_CHECK(OneLineChanged(before, Lines(table), change->line, replaced ? 0 : 1));
  }
  // What an edit left survives a save and a load as well.
  FUZZ_CHECK(Save(table, saved));
  FUZZ_CHECK(again.LoadFile(saved));
  FUZZ_CHECK(Lines(again) == Lines(table));
  return 0;
}
