#pragma once
// The text forms of the script host: reading script lines into commands and
// quoting values for the transcript (docs/script-host.md).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::script {

// TEXT as the transcript writes it: always in double quotes, with \n, \t,
// \", \\ (and \r, \xHH for other control characters).
std::string QuoteText(std::string_view text);

// Number of characters (UTF-8 code points) of a text.
std::size_t CharacterCount(std::string_view text);

struct ScriptCommand {
  int line = 0;
  std::string asRead;             // the line without surrounding blanks
  std::string name;               // first word
  std::vector<std::string> args;  // further words, TEXT unquoted
  std::string error;              // why the line could not be split, if it could not
};

// Splits one line into words: bare words, or TEXT in double quotes with
// escapes. On a quoting fault returns nullopt and sets *error.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string* error);

// Hands out the script's commands one at a time, skipping blank lines and
// comment lines.
class ScriptReader {
 public:
  explicit ScriptReader(std::string text);
  std::optional<ScriptCommand> Next();
  // The line after the last one, where an ended script stops.
  int EndLine() const { return endLine_; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  int endLine_ = 1;
};

}  // namespace ui::script
