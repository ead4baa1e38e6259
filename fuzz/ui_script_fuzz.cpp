// The UI script reader: commands come in line order, each word of a line
// survives being quoted as the transcript quotes it and read back, and the
// reader ends after the last line.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "ui/script/script_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  ui::script::ScriptReader reader(text);
  int last = 0;
  while (auto command = reader.Next()) {
    FUZZ_CHECK(command->line > last && command->line <= lines);
    last = command->line;
    if (!command->error.empty()) continue;
    for (const std::string& word : command->args) {
      std::string error;
      const auto words = ui::script::SplitWords("SET " + ui::script::QuoteText(word), &error);
      FUZZ_CHECK(words.has_value());
      FUZZ_CHECK(words->size() == 2 && (*words)[1] == word);
    }
  }
  FUZZ_CHECK(reader.EndLine() > last);

  // Any text at all, quoted, reads back as one word.
  std::string error;
  const auto words = ui::script::SplitWords(ui::script::QuoteText(text), &error);
  FUZZ_CHECK(words.has_value() && words->size() == 1 && words->front() == text);
  return 0;
}
