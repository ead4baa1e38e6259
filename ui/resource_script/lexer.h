#pragma once
// The resource-script lexer: comments, strings, numbers, names and
// punctuation, with the preprocessor lines it obeys (#define of a number,
// #undef, #include of a script's own file, read in place) and skips (every
// other line, and includes of system headers).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/resource_script.h"

namespace ui::rc {

// What stops the reading: the line, and the file it is in.
struct Failure {
  int line;
  std::string message;
  std::string_view file;  // the script or the included file the line is in
};

enum class TokenKind { kEnd, kName, kNumber, kString, kPunct };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // the name, the string's content, the punctuation
  int64_t number = 0;
  int line = 1;
  std::string_view file;
};

class Lexer {
 public:
  // Reads text, named fileName in failures; includes gives the files it includes.
  Lexer(std::string_view text, std::string_view fileName, const IncludeLookup& includes);

  // Object-like macros from #define lines, visible to the parser.
  std::unordered_map<std::string, int64_t>& Defines() { return defines_; }
  const std::unordered_map<std::string, int64_t>& Defines() const { return defines_; }

  // The next token; at the end of the script, one of kind kEnd.
  Token Next();

 private:
  static bool IsNameStart(char c);
  // A dot lets a bare file name ("app.ico") read as one word.
  static bool IsNameChar(char c);

  void SkipBlanksAndComments();

  // One preprocessor line (with its continuations). Only "#define NAME
  // number", "#undef NAME" and "#include "file"" mean something; every other
  // line is skipped, and so is an include of a system header (<windows.h>),
  // whose names the reader knows already.
  void Preprocessor();

  // Reads the named file next; the rest of this one follows it.
  void Include(const std::string& name, int line);

  void ResumeIncluder();

  // The value of a macro body that is a plain number, possibly negative or
  // in parentheses, or the name of a number defined before.
  std::optional<int64_t> SimpleValue(std::string_view v) const;

  // Decimal or 0x hexadecimal, with C suffixes (L, U) allowed.
  static bool ParseNumber(std::string_view s, int64_t* value, std::size_t* used);

  int64_t ReadNumber();

  std::string ReadName();

  // A string literal: "" stands for a quote, and the C escapes \n \t \r \a
  // \" \\ are read; any other backslash stays as written.
  std::string ReadString();

  // A file whose reading waits for the end of a file it includes.
  struct Source {
    std::string_view text;
    std::size_t pos;
    int line;
    bool atLineStart;
    std::string_view file;
  };

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  std::string_view file_;
  const IncludeLookup& includes_;
  std::vector<Source> suspended_;
  std::deque<std::string> fileNames_;  // stable: tokens and sources point into it
  std::unordered_map<std::string, int64_t> defines_;
};

}  // namespace ui::rc
