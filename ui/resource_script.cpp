// Reader for the resource-script statements the programs use. It reads the
// script in one pass: a small lexer (comments, strings, numbers, names and
// preprocessor lines, reading included files in place) under a
// recursive-descent parser of the statements.
#include "ui/resource_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <deque>
#include <unordered_map>
#include <utility>

#include "platform/ascii_case.h"

namespace ui {
namespace {

using platform::ascii::EqualNoCase;
using platform::ascii::ToUpper;

// Names every script may use without defining them: the window-system
// constants of the statements we read.
const std::unordered_map<std::string, int64_t>& StandardNames() {
  // Built on first use and shared from then on. Names must match in case, unlike the statement
  // keywords, and both places that look here try the script's own #defines first, so a script can
  // give a name another value. The 64-bit type keeps WS_POPUP, 0x80000000, positive.
  static const std::unordered_map<std::string, int64_t> names = {
      // Window styles.
      {"WS_OVERLAPPED", 0x00000000}, {"WS_TILED", 0x00000000}, {"WS_POPUP", 0x80000000},
      {"WS_CHILD", 0x40000000}, {"WS_CHILDWINDOW", 0x40000000}, {"WS_MINIMIZE", 0x20000000},
      {"WS_ICONIC", 0x20000000}, {"WS_VISIBLE", 0x10000000}, {"WS_DISABLED", 0x08000000},
      {"WS_CLIPSIBLINGS", 0x04000000}, {"WS_CLIPCHILDREN", 0x02000000},
      {"WS_MAXIMIZE", 0x01000000}, {"WS_CAPTION", 0x00C00000}, {"WS_BORDER", 0x00800000},
      {"WS_DLGFRAME", 0x00400000}, {"WS_VSCROLL", 0x00200000}, {"WS_HSCROLL", 0x00100000},
      {"WS_SYSMENU", 0x00080000}, {"WS_THICKFRAME", 0x00040000}, {"WS_SIZEBOX", 0x00040000},
      {"WS_GROUP", 0x00020000}, {"WS_TABSTOP", 0x00010000}, {"WS_MINIMIZEBOX", 0x00020000},
      {"WS_MAXIMIZEBOX", 0x00010000}, {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
      {"WS_TILEDWINDOW", 0x00CF0000}, {"WS_POPUPWINDOW", 0x80880000},
      // Extended window styles.
      {"WS_EX_DLGMODALFRAME", 0x1}, {"WS_EX_NOPARENTNOTIFY", 0x4}, {"WS_EX_TOPMOST", 0x8},
      {"WS_EX_ACCEPTFILES", 0x10}, {"WS_EX_TRANSPARENT", 0x20}, {"WS_EX_MDICHILD", 0x40},
      {"WS_EX_TOOLWINDOW", 0x80}, {"WS_EX_WINDOWEDGE", 0x100}, {"WS_EX_CLIENTEDGE", 0x200},
      {"WS_EX_CONTEXTHELP", 0x400}, {"WS_EX_RIGHT", 0x1000}, {"WS_EX_LEFT", 0x0},
      {"WS_EX_RTLREADING", 0x2000}, {"WS_EX_LTRREADING", 0x0}, {"WS_EX_LEFTSCROLLBAR", 0x4000},
      {"WS_EX_RIGHTSCROLLBAR", 0x0}, {"WS_EX_CONTROLPARENT", 0x10000},
      {"WS_EX_STATICEDGE", 0x20000}, {"WS_EX_APPWINDOW", 0x40000},
      {"WS_EX_OVERLAPPEDWINDOW", 0x300}, {"WS_EX_PALETTEWINDOW", 0x188},
      // Dialog styles.
      {"DS_ABSALIGN", 0x1}, {"DS_SYSMODAL", 0x2}, {"DS_3DLOOK", 0x4}, {"DS_FIXEDSYS", 0x8},
      {"DS_NOFAILCREATE", 0x10}, {"DS_LOCALEDIT", 0x20}, {"DS_SETFONT", 0x40},
      {"DS_MODALFRAME", 0x80}, {"DS_NOIDLEMSG", 0x100}, {"DS_SETFOREGROUND", 0x200},
      {"DS_CONTROL", 0x400}, {"DS_CENTER", 0x800}, {"DS_CENTERMOUSE", 0x1000},
      {"DS_CONTEXTHELP", 0x2000}, {"DS_SHELLFONT", 0x48},
      // Edit styles.
      {"ES_LEFT", 0x0}, {"ES_CENTER", 0x1}, {"ES_RIGHT", 0x2}, {"ES_MULTILINE", 0x4},
      {"ES_UPPERCASE", 0x8}, {"ES_LOWERCASE", 0x10}, {"ES_PASSWORD", 0x20},
      {"ES_AUTOVSCROLL", 0x40}, {"ES_AUTOHSCROLL", 0x80}, {"ES_NOHIDESEL", 0x100},
      {"ES_OEMCONVERT", 0x400}, {"ES_READONLY", 0x800}, {"ES_WANTRETURN", 0x1000},
      {"ES_NUMBER", 0x2000},
      // Static styles.
      {"SS_LEFT", 0x0}, {"SS_CENTER", 0x1}, {"SS_RIGHT", 0x2}, {"SS_ICON", 0x3},
      {"SS_BLACKRECT", 0x4}, {"SS_GRAYRECT", 0x5}, {"SS_WHITERECT", 0x6},
      {"SS_BLACKFRAME", 0x7}, {"SS_GRAYFRAME", 0x8}, {"SS_WHITEFRAME", 0x9},
      {"SS_USERITEM", 0xA}, {"SS_SIMPLE", 0xB}, {"SS_LEFTNOWORDWRAP", 0xC},
      {"SS_OWNERDRAW", 0xD}, {"SS_BITMAP", 0xE}, {"SS_ENHMETAFILE", 0xF},
      {"SS_ETCHEDHORZ", 0x10}, {"SS_ETCHEDVERT", 0x11}, {"SS_ETCHEDFRAME", 0x12},
      {"SS_TYPEMASK", 0x1F}, {"SS_NOPREFIX", 0x80}, {"SS_NOTIFY", 0x100},
      {"SS_CENTERIMAGE", 0x200}, {"SS_RIGHTJUST", 0x400}, {"SS_REALSIZEIMAGE", 0x800},
      {"SS_SUNKEN", 0x1000}, {"SS_ENDELLIPSIS", 0x4000}, {"SS_PATHELLIPSIS", 0x8000},
      {"SS_WORDELLIPSIS", 0xC000},
      // Button styles.
      {"BS_PUSHBUTTON", 0x0}, {"BS_DEFPUSHBUTTON", 0x1}, {"BS_CHECKBOX", 0x2},
      {"BS_AUTOCHECKBOX", 0x3}, {"BS_RADIOBUTTON", 0x4}, {"BS_3STATE", 0x5},
      {"BS_AUTO3STATE", 0x6}, {"BS_GROUPBOX", 0x7}, {"BS_USERBUTTON", 0x8},
      {"BS_AUTORADIOBUTTON", 0x9}, {"BS_PUSHBOX", 0xA}, {"BS_OWNERDRAW", 0xB},
      {"BS_LEFTTEXT", 0x20}, {"BS_RIGHTBUTTON", 0x20}, {"BS_TEXT", 0x0}, {"BS_ICON", 0x40},
      {"BS_BITMAP", 0x80}, {"BS_LEFT", 0x100}, {"BS_RIGHT", 0x200}, {"BS_CENTER", 0x300},
      {"BS_TOP", 0x400}, {"BS_BOTTOM", 0x800}, {"BS_VCENTER", 0xC00}, {"BS_PUSHLIKE", 0x1000},
      {"BS_MULTILINE", 0x2000}, {"BS_NOTIFY", 0x4000}, {"BS_FLAT", 0x8000},
      // List box styles.
      {"LBS_NOTIFY", 0x1}, {"LBS_SORT", 0x2}, {"LBS_NOREDRAW", 0x4}, {"LBS_MULTIPLESEL", 0x8},
      {"LBS_OWNERDRAWFIXED", 0x10}, {"LBS_OWNERDRAWVARIABLE", 0x20}, {"LBS_HASSTRINGS", 0x40},
      {"LBS_USETABSTOPS", 0x80}, {"LBS_NOINTEGRALHEIGHT", 0x100}, {"LBS_MULTICOLUMN", 0x200},
      {"LBS_WANTKEYBOARDINPUT", 0x400}, {"LBS_EXTENDEDSEL", 0x800},
      {"LBS_DISABLENOSCROLL", 0x1000}, {"LBS_NODATA", 0x2000}, {"LBS_NOSEL", 0x4000},
      {"LBS_STANDARD", 0x00A00003},
      // Combo box styles.
      {"CBS_SIMPLE", 0x1}, {"CBS_DROPDOWN", 0x2}, {"CBS_DROPDOWNLIST", 0x3},
      {"CBS_OWNERDRAWFIXED", 0x10}, {"CBS_OWNERDRAWVARIABLE", 0x20}, {"CBS_AUTOHSCROLL", 0x40},
      {"CBS_OEMCONVERT", 0x80}, {"CBS_SORT", 0x100}, {"CBS_HASSTRINGS", 0x200},
      {"CBS_NOINTEGRALHEIGHT", 0x400}, {"CBS_DISABLENOSCROLL", 0x800},
      {"CBS_UPPERCASE", 0x2000}, {"CBS_LOWERCASE", 0x4000},
      // Dialog command ids.
      {"IDOK", 1}, {"IDCANCEL", 2}, {"IDABORT", 3}, {"IDRETRY", 4}, {"IDIGNORE", 5},
      {"IDYES", 6}, {"IDNO", 7}, {"IDCLOSE", 8}, {"IDHELP", 9}, {"IDC_STATIC", -1},
      // Virtual keys.
      {"VK_BACK", 0x08}, {"VK_TAB", 0x09}, {"VK_CLEAR", 0x0C}, {"VK_RETURN", 0x0D},
      {"VK_SHIFT", 0x10}, {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12}, {"VK_PAUSE", 0x13},
      {"VK_CAPITAL", 0x14}, {"VK_ESCAPE", 0x1B}, {"VK_SPACE", 0x20}, {"VK_PRIOR", 0x21},
      {"VK_NEXT", 0x22}, {"VK_END", 0x23}, {"VK_HOME", 0x24}, {"VK_LEFT", 0x25},
      {"VK_UP", 0x26}, {"VK_RIGHT", 0x27}, {"VK_DOWN", 0x28}, {"VK_SELECT", 0x29},
      {"VK_PRINT", 0x2A}, {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C}, {"VK_INSERT", 0x2D},
      {"VK_DELETE", 0x2E}, {"VK_HELP", 0x2F}, {"VK_NUMPAD0", 0x60}, {"VK_NUMPAD1", 0x61},
      {"VK_NUMPAD2", 0x62}, {"VK_NUMPAD3", 0x63}, {"VK_NUMPAD4", 0x64}, {"VK_NUMPAD5", 0x65},
      {"VK_NUMPAD6", 0x66}, {"VK_NUMPAD7", 0x67}, {"VK_NUMPAD8", 0x68}, {"VK_NUMPAD9", 0x69},
      {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B}, {"VK_SEPARATOR", 0x6C}, {"VK_SUBTRACT", 0x6D},
      {"VK_DECIMAL", 0x6E}, {"VK_DIVIDE", 0x6F}, {"VK_F1", 0x70}, {"VK_F2", 0x71},
      {"VK_F3", 0x72}, {"VK_F4", 0x73}, {"VK_F5", 0x74}, {"VK_F6", 0x75}, {"VK_F7", 0x76},
      {"VK_F8", 0x77}, {"VK_F9", 0x78}, {"VK_F10", 0x79}, {"VK_F11", 0x7A}, {"VK_F12", 0x7B},
      {"VK_NUMLOCK", 0x90}, {"VK_SCROLL", 0x91},
  };
  return names;
}

// Load and memory options that may follow a resource type; they mean
// nothing here.
bool IsMemoryOption(std::string_view word) {
  for (const char* option : {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE",
                             "IMPURE", "SHARED", "NONSHARED"}) {
    if (EqualNoCase(word, option)) return true;
  }
  return false;
}

// Thrown by the lexer and the parser and caught in ParseResourceScript, so the functions in
// between need no error results. The file view points to the caller's name or into the lexer's
// fileNames_ and is valid only while those live.
struct Failure {
  int line;
  std::string message;
  std::string_view file;  // the script or the included file the line is in
};

enum class TokenKind { kEnd, kName, kNumber, kString, kPunct };

// Which field counts depends on the kind: text for names, strings and punctuation, number for
// numbers, neither at the end. line and file tell where the token starts, so a message about it
// stays right after the lexer has moved into or out of an include.
struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;  // the name, the string's content, the punctuation
  int64_t number = 0;
  int line = 1;
  std::string_view file;
};

// Without the UTF-8 byte-order mark, which is not part of a script.
std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

// Cuts the script into tokens on demand, with included files read at the place of their #include.
// text_, pos_, line_, atLineStart_ and file_ describe the file being read; Include puts all five
// aside on suspended_ and ResumeIncluder brings them back. The texts are viewed, not copied, so
// they must outlive the lexer.
class Lexer {
 public:
  Lexer(std::string_view text, std::string_view fileName, const IncludeLookup& includes)
      : text_(WithoutByteOrderMark(text)), file_(fileName), includes_(includes) {}

  // Object-like macros from #define lines, visible to the parser.
  std::unordered_map<std::string, int64_t>& Defines() { return defines_; }
  const std::unordered_map<std::string, int64_t>& Defines() const { return defines_; }

  Token Next() {
    SkipBlanksAndComments();
    Token t;
    t.line = line_;
    t.file = file_;
    // The kind is still kEnd here. Further calls give the same answer, because the position stays
    // at the end and no includer is waiting.
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    if (c == '"') {
      t.kind = TokenKind::kString;
      t.text = ReadString();
      return t;
    }
    // A sign is no part of a number: -1 comes out as the punctuation '-' and the number 1, which
    // the parser's Unary puts together.
    if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = TokenKind::kNumber;
      t.number = ReadNumber();
      return t;
    }
    // ReadName stops at a quote, so for L"Open" it returns L with the quote next. The two must
    // touch and the L must be a capital; otherwise L stays a name of its own.
    if (IsNameStart(c)) {
      t.kind = TokenKind::kName;
      t.text = ReadName();
      // L"..." is a wide string; the text is the same to us.
      if (t.text == "L" && pos_ < text_.size() && text_[pos_] == '"') {
        t.kind = TokenKind::kString;
        t.text = ReadString();
      }
      return t;
    }
    if (std::string_view(",|{}()+-~&").find(c) != std::string_view::npos) {
      t.kind = TokenKind::kPunct;
      t.text = std::string(1, c);
      ++pos_;
      return t;
    }
    throw Failure{line_, std::string("unexpected character '") + c + "'", file_};
  }

 private:
  static bool IsNameStart(char c) {
    // The cast is needed because the ctype functions are undefined for negative values, which is
    // what bytes above 0x7F are where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
  }
  // A dot lets a bare file name ("app.ico") read as one word.
  static bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
  }

  // Leaves pos_ on the first character of a token, or at the end of the outermost file. Directives
  // are carried out here, between tokens, so the parser never gets one to see.
  void SkipBlanksAndComments() {
    for (;;) {
      if (pos_ >= text_.size()) {
        // The end of an included file goes on after its #include line.
        if (suspended_.empty()) return;
        // The loop goes on instead of returning, since the includer may be at its own end too, or
        // may continue with blanks, comments or another directive.
        ResumeIncluder();
        continue;
      }
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
        // Blanks and comments leave this flag alone, so an indented '#' still starts a directive,
        // and so does one after a block comment at the start of the line.
        atLineStart_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
        // An unclosed comment runs to the end of its file, so the message names the line where it
        // was opened. The end of an included file does not let the comment go on in the includer.
        const int startLine = line_;
        pos_ += 2;
        while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
          if (text_[pos_] == '\n') ++line_;
          ++pos_;
        }
        if (pos_ + 1 >= text_.size()) throw Failure{startLine, "comment not closed", file_};
        pos_ += 2;
      } else if (c == '#' && atLineStart_) {
        Preprocessor();
      } else {
        // A token follows. With the flag cleared, a '#' later on this line is no directive, and
        // Next rejects it as an unexpected character.
        atLineStart_ = false;
        return;
      }
    }
  }

  // One preprocessor line (with its continuations). Only "#define NAME
  // number", "#undef NAME" and "#include "file"" mean something; every other
  // line is skipped, and so is an include of a system header (<windows.h>),
  // whose names the reader knows already.
  void Preprocessor() {
    // Continuation lines move line_ on, so the line of the '#' is kept for messages.
    const int directiveLine = line_;
    std::string lineText;
    // The loop stops in front of the line feed and leaves it to SkipBlanksAndComments, which
    // counts the line and sets atLineStart_ for the next one.
    while (pos_ < text_.size() && text_[pos_] != '\n') {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size() &&
          (text_[pos_ + 1] == '\n' || text_[pos_ + 1] == '\r')) {
        // Steps over the backslash and a CR if there is one; the test below then takes the line
        // feed. So LF and CR LF endings both count as one line, and the added blank keeps the
        // words on either side apart.
        pos_ += text_[pos_ + 1] == '\r' ? 2 : 1;
        if (pos_ < text_.size() && text_[pos_] == '\n') {
          ++pos_;
          ++line_;
        }
        lineText += ' ';
        continue;
      }
      lineText += text_[pos_++];
    }
    // A comment at the end of the line is not part of the value.
    if (const auto cut = lineText.find("//"); cut != std::string::npos) lineText.resize(cut);
    if (const auto cut = lineText.find("/*"); cut != std::string::npos) lineText.resize(cut);

    // Index 0 holds the '#'. Blanks may stand between it and the directive, so "#  define" is read
    // too.
    std::size_t i = 1;
    auto skipBlanks = [&] {
      while (i < lineText.size() && (lineText[i] == ' ' || lineText[i] == '\t' || lineText[i] == '\r'))
        ++i;
    };
    auto word = [&] {
      const std::size_t start = i;
      while (i < lineText.size() && (std::isalnum(static_cast<unsigned char>(lineText[i])) || lineText[i] == '_'))
        ++i;
      return lineText.substr(start, i - start);
    };
    skipBlanks();
    const std::string directive = word();
    if (directive == "undef") {
      skipBlanks();
      // Removes only the script's own definition, and an unknown name is no error. A standard name
      // such as IDOK has its built-in value again afterwards.
      defines_.erase(word());
      return;
    }
    if (directive == "include") {
      skipBlanks();
      if (i < lineText.size() && lineText[i] == '<') return;
      // close is the position of the second quote. It is npos when either quote is missing, and i
      // + 1 when the name between them is empty. For #include "ids.h", i is 9 and close is 15,
      // which gives the five characters of ids.h.
      const std::size_t close = i < lineText.size() && lineText[i] == '"' ? lineText.find('"', i + 1)
                                                                          : std::string::npos;
      if (close == std::string::npos || close == i + 1)
        throw Failure{directiveLine, "expected \"file\" or <file> after #include", file_};
      Include(lineText.substr(i + 1, close - i - 1), directiveLine);
      return;
    }
    if (directive != "define") return;
    skipBlanks();
    const std::string name = word();
    // Only a parenthesis directly after the name makes a macro function-like. In "#define A (5)" a
    // blank comes between, so (5) is the value.
    if (name.empty() || (i < lineText.size() && lineText[i] == '(')) return;  // function-like
    std::string value = lineText.substr(i);
    // A body that is no plain value, such as "1 + 2" or a string, is not an error; the name is
    // left as it was.
    if (auto number = SimpleValue(value)) defines_[name] = *number;
  }

  // Reads the named file next; the rest of this one follows it.
  void Include(const std::string& name, int line) {
    // Only files still being read count, so a file may be included again once its first reading
    // has ended. Without this check a file that includes itself would go on forever. Names are
    // compared as written.
    if (name == file_ || std::any_of(suspended_.begin(), suspended_.end(),
                                     [&](const Source& s) { return s.file == name; }))
      throw Failure{line, "include loop: \"" + name + "\" is already being read", file_};
    const std::optional<std::string_view> text = includes_ ? includes_(name) : std::nullopt;
    if (!text) throw Failure{line, "cannot find include file \"" + name + "\"", file_};
    // Must come before the fields are replaced. pos_ stands at the end of the #include line, so
    // the includer later goes on with its next line.
    suspended_.push_back({text_, pos_, line_, atLineStart_, file_});
    fileNames_.push_back(name);
    // The text is not copied, so what the lookup returns must stay valid until parsing ends. file_
    // is taken from the stored name below, since the caller's string is a temporary.
    text_ = WithoutByteOrderMark(*text);
    file_ = fileNames_.back();
    pos_ = 0;
    line_ = 1;
    atLineStart_ = true;
  }

  // Needs at least one waiting file, which its caller has checked. s refers to the entry itself,
  // so the entry may be removed only after all its fields are copied. The finished file's name
  // stays in fileNames_, because tokens may still point to it.
  void ResumeIncluder() {
    const Source& s = suspended_.back();
    text_ = s.text;
    pos_ = s.pos;
    line_ = s.line;
    atLineStart_ = s.atLineStart;
    file_ = s.file;
    suspended_.pop_back();
  }

  // The value of a macro body that is a plain number, possibly negative or
  // in parentheses, or the name of a number defined before.
  std::optional<int64_t> SimpleValue(std::string_view v) const {
    auto trim = [](std::string_view s) {
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
      while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
      return s;
    };
    v = trim(v);
    while (v.size() >= 2 && v.front() == '(' && v.back() == ')') v = trim(v.substr(1, v.size() - 2));
    // The parentheses are gone by now, so for "((-5))" the sign is met here and 5 is left to
    // parse.
    bool negative = false;
    if (!v.empty() && v.front() == '-') {
      negative = true;
      v = trim(v.substr(1));
    }
    if (v.empty()) return std::nullopt;
    int64_t value = 0;
    if (std::isdigit(static_cast<unsigned char>(v.front()))) {
      std::size_t used = 0;
      if (!ParseNumber(v, &value, &used)) return std::nullopt;
      // Only blanks may follow the number. "1|2" is parsed as 1 with "|2" left over and so has no
      // value.
      if (trim(v.substr(used)).size() != 0) return std::nullopt;
    } else {
      const std::string name(v);
      // The value is taken now, not the name: after "#define A B", a later change of B does not
      // reach A. The script's definitions go before the standard names, as in ValueOfName.
      if (auto it = defines_.find(name); it != defines_.end()) {
        value = it->second;
      } else if (auto known = StandardNames().find(name); known != StandardNames().end()) {
        value = known->second;
      } else {
        return std::nullopt;
      }
    }
    return negative ? -value : value;
  }

  // Decimal or 0x hexadecimal, with C suffixes (L, U) allowed.
  static bool ParseNumber(std::string_view s, int64_t* value, std::size_t* used) {
    // Parses at the start of s and sets used to the length read. For 0x10L the digits start at
    // index 2 and end at 4 with the value 16, and the suffix takes used to 5. On failure neither
    // output is written.
    int base = 10;
    std::size_t i = 0;
    if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
      base = 16;
      i = 2;
    }
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v, base);
    // Fails when there are no digits, as in a bare 0x, and when the value does not fit in 64 bits.
    if (ec != std::errc() || end == s.data() + i) return false;
    i = static_cast<std::size_t>(end - s.data());
    while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u')) ++i;
    // A letter, digit or underscore right after the number spoils it, so 12abc is an error and not
    // the number 12 followed by the name abc.
    if (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) return false;
    *value = static_cast<int64_t>(v);
    *used = i;
    return true;
  }

  int64_t ReadNumber() {
    int64_t value = 0;
    std::size_t used = 0;
    if (!ParseNumber(text_.substr(pos_), &value, &used)) {
      // Collects the whole word for the message, so it shows 12abc and not just the part that was
      // read. pos_ itself stays put, as the failure ends the parse.
      std::size_t end = pos_;
      while (end < text_.size() && IsNameChar(text_[end])) ++end;
      throw Failure{line_, "bad number '" + std::string(text_.substr(pos_, end - pos_)) + "'", file_};
    }
    pos_ += used;
    return value;
  }

  std::string ReadName() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && IsNameChar(text_[pos_])) ++pos_;
    return std::string(text_.substr(start, pos_ - start));
  }

  // A string literal: "" stands for a quote, and the C escapes \n \t \r \a
  // \" \\ are read; any other backslash stays as written.
  std::string ReadString() {
    const int startLine = line_;
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
      // A string must end on the line where it starts; a backslash at the end of the line does not
      // continue it.
      if (pos_ >= text_.size() || text_[pos_] == '\n') throw Failure{startLine, "string not closed", file_};
      const char c = text_[pos_++];
      if (c == '"') {
        // A quote ends the string unless another follows at once: "say ""hi""" gives say "hi".
        if (pos_ < text_.size() && text_[pos_] == '"') {
          out += '"';
          ++pos_;
          continue;
        }
        return out;
      }
      if (c == '\\' && pos_ < text_.size()) {
        // pos_ is on the character after the backslash and moves on only for a known escape. In
        // the default case the loop reads that character again as an ordinary one, so "C:\dir"
        // keeps its backslash and its d.
        const char e = text_[pos_];
        switch (e) {
          case 'n': out += '\n'; ++pos_; continue;
          case 't': out += '\t'; ++pos_; continue;
          case 'r': out += '\r'; ++pos_; continue;
          case 'a': out += '\a'; ++pos_; continue;
          case '"': out += '"'; ++pos_; continue;
          case '\\': out += '\\'; ++pos_; continue;
          default: out += '\\'; continue;
        }
      }
      out += c;
    }
  }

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
  // Held by reference, so the lookup must live as long as the lexer. It may be empty; then each
  // #include of a quoted file fails as not found.
  const IncludeLookup& includes_;
  std::vector<Source> suspended_;
  std::deque<std::string> fileNames_;  // stable: tokens and sources point into it
  // One table for the script and its includes, so what an included header defines stays known
  // after that header ends.
  std::unordered_map<std::string, int64_t> defines_;
};

// Works with one token of look-ahead: peek_ is the next token, not yet used. A parse function
// starts with peek_ on its first token and leaves it on the first one after its own. Errors leave
// by throwing Failure, so a script comes back only when all of it was read.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName, const IncludeLookup& includes)
      : lexer_(text, fileName, includes) {}

  ResourceScript Parse() {
    // Loads the first token. Without this peek_ would still have its default kind, kEnd, and the
    // loop would stop at once with an empty script.
    Advance();
    ResourceScript script;
    while (peek_.kind != TokenKind::kEnd) Statement(script);
    return script;
  }

 private:
  // --- tokens -------------------------------------------------------------

  void Advance() { peek_ = lexer_.Next(); }

  Token Take() {
    // The token is moved out first because Advance overwrites peek_.
    Token t = std::move(peek_);
    Advance();
    return t;
  }

  bool IsWord(std::string_view word) const {
    // The kind is checked as well as the text, so a quoted "END" in a string table does not close
    // its block.
    return peek_.kind == TokenKind::kName && EqualNoCase(peek_.text, word);
  }
  bool IsPunct(char c) const {
    return peek_.kind == TokenKind::kPunct && peek_.text.size() == 1 && peek_.text[0] == c;
  }
  // Serves as test and step in one: the token is used up only if it matches, which suits optional
  // commas and operators.
  bool TakePunct(char c) {
    if (!IsPunct(c)) return false;
    Advance();
    return true;
  }

  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case TokenKind::kEnd: return "end of file";
      case TokenKind::kName: return "'" + t.text + "'";
      case TokenKind::kNumber: return "number " + std::to_string(t.number);
      case TokenKind::kString: return "string \"" + t.text + "\"";
      case TokenKind::kPunct: return "'" + t.text + "'";
    }
    return "?";
  }

  // Describes the waiting token, so it must be called before that token is taken. Being noreturn,
  // it lets functions such as Primary and ControlText end with it instead of a return.
  [[noreturn]] void Fail(const std::string& expected) const {
    throw Failure{peek_.line, "expected " + expected + ", found " + Describe(peek_), peek_.file};
  }

  void ExpectComma() {
    if (!TakePunct(',')) Fail("','");
  }

  std::string ExpectString() {
    if (peek_.kind != TokenKind::kString) Fail("a string");
    return Take().text;
  }

  bool AtBlockOpen() const { return IsWord("BEGIN") || IsPunct('{'); }
  bool AtBlockClose() const { return IsWord("END") || IsPunct('}'); }
  void ExpectBlockOpen() {
    if (!AtBlockOpen()) Fail("BEGIN or '{'");
    Advance();
  }

  // --- expressions ----------------------------------------------------------

  int64_t ValueOfName(const Token& t) const {
    if (auto it = lexer_.Defines().find(t.text); it != lexer_.Defines().end()) return it->second;
    if (auto it = StandardNames().find(t.text); it != StandardNames().end()) return it->second;
    // In a numeric expression an unknown name is an error, unlike in ResourceName, where it is
    // simply a name.
    throw Failure{t.line, "unknown name '" + t.text + "'", t.file};
  }

  int64_t Primary() {
    if (peek_.kind == TokenKind::kNumber) return Take().number;
    // NOT is left out because it belongs to Style. Anywhere else in an expression it ends in the
    // failure below.
    if (peek_.kind == TokenKind::kName && !IsWord("NOT")) return ValueOfName(Take());
    if (TakePunct('(')) {
      const int64_t v = Expression();
      if (!TakePunct(')')) Fail("')'");
      return v;
    }
    Fail("a number");
  }

  int64_t Unary() {
    // Signs bind tighter than the operators of Expression and may be stacked: -1 + 2 is 1, and ~1
    // & 3 is 2.
    if (TakePunct('-')) return -Unary();
    if (TakePunct('+')) return Unary();
    if (TakePunct('~')) return ~Unary();
    return Primary();
  }

  // A numeric expression: terms joined by | & + -, left to right.
  int64_t Expression() {
    // All four operators have the same rank, unlike in C: 1 | 1 + 1 is (1 | 1) + 1, which is 2,
    // where C gives 3. Parentheses, handled in Primary, force another order.
    int64_t v = Unary();
    for (;;) {
      if (TakePunct('|')) v |= Unary();
      else if (TakePunct('&')) v &= Unary();
      else if (TakePunct('+')) v += Unary();
      else if (TakePunct('-')) v -= Unary();
      else return v;
    }
  }

  // Cuts the 64-bit result down to int, so 0xFFFFFFFF comes out as -1.
  int Int() { return static_cast<int>(Expression()); }

  // A style: terms joined by |, each adding its bits to the statement's
  // default, or with NOT taking them away.
  uint32_t Style(uint32_t value) {
    // Reads its terms with Unary and not Expression, which would swallow the '|' and then fail on
    // a NOT behind it. Starting from 0x50010000, "NOT WS_TABSTOP | WS_BORDER" first gives
    // 0x50000000 and then 0x50800000. Terms act in order, so a later one can undo an earlier one.
    for (;;) {
      if (IsWord("NOT")) {
        Advance();
        value &= ~static_cast<uint32_t>(Unary());
      } else {
        value |= static_cast<uint32_t>(Unary());
      }
      if (!TakePunct('|')) return value;
    }
  }

  // --- statements -----------------------------------------------------------

  // A resource's name: a #defined name stands for its number, as with the
  // resource compiler; other names are kept in upper case.
  std::string ResourceName(const Token& t) {
    // With "#define IDD_MAIN 101" a dialog written as IDD_MAIN and one written as 101 both get the
    // key "101" and so count as the same. Standard names are not looked up here.
    if (t.kind == TokenKind::kNumber) return std::to_string(t.number);
    if (auto it = lexer_.Defines().find(t.text); it != lexer_.Defines().end())
      return std::to_string(it->second);
    return ToUpper(t.text);
  }

  void SkipMemoryOptions() {
    while (peek_.kind == TokenKind::kName && IsMemoryOption(peek_.text)) Advance();
  }

  void Statement(ResourceScript& script) {
    // STRINGTABLE and LANGUAGE are tested first because they have no name in front. In the other
    // statements the first token is the resource's name and the second its type.
    if (IsWord("STRINGTABLE")) {
      Advance();
      StringTable(script);
      return;
    }
    if (SkipLanguage()) return;
    if (peek_.kind != TokenKind::kName && peek_.kind != TokenKind::kNumber) Fail("a resource statement");
    // Kept until the statement has been read, so that a duplicate is reported at the line of its
    // name and not at its end.
    const Token nameToken = Take();
    const std::string name = ResourceName(nameToken);
    if (peek_.kind != TokenKind::kName) Fail("a resource type after " + Describe(nameToken));
    const Token type = Take();
    if (EqualNoCase(type.text, "DIALOG") || EqualNoCase(type.text, "DIALOGEX")) {
      DialogTemplate dialog = Dialog(name, EqualNoCase(type.text, "DIALOGEX"));
      // emplace does not replace an entry that is there, and its false result shows the duplicate.
      // Dialogs, accelerators, icons, bitmaps and cursors have separate maps, so one name may
      // serve once in each.
      if (!script.dialogs.emplace(name, std::move(dialog)).second)
        throw Failure{nameToken.line, "dialog " + name + " defined twice", nameToken.file};
    } else if (EqualNoCase(type.text, "ACCELERATORS")) {
      std::vector<Accelerator> table = Accelerators();
      if (!script.accelerators.emplace(name, std::move(table)).second)
        throw Failure{nameToken.line, "accelerator table " + name + " defined twice", nameToken.file};
    } else if (EqualNoCase(type.text, "ICON")) {
      FileEntry(script.icons, name, nameToken, "icon");
    } else if (EqualNoCase(type.text, "BITMAP")) {
      FileEntry(script.bitmaps, name, nameToken, "bitmap");
    } else if (EqualNoCase(type.text, "CURSOR")) {
      FileEntry(script.cursors, name, nameToken, "cursor");
    } else if (EqualNoCase(type.text, "VERSIONINFO")) {
      SkipVersionInfo();
    } else {
      throw Failure{type.line, "unknown resource type '" + type.text + "'", type.file};
    }
  }

  void FileEntry(std::map<std::string, std::string>& entries, const std::string& name, const Token& at,
                 const char* what) {
    SkipMemoryOptions();
    std::string file;
    if (peek_.kind == TokenKind::kString || peek_.kind == TokenKind::kName) {
      // A bare app.ico arrives as one name token because the lexer allows dots in names. A path
      // with slashes has to be quoted, as the lexer rejects a slash outside a string.
      file = Take().text;
    } else {
      Fail("a file name");
    }
    if (file.empty()) throw Failure{at.line, std::string(what) + " " + name + " names no file", at.file};
    if (!entries.emplace(name, file).second)
      throw Failure{at.line, std::string(what) + " " + name + " defined twice", at.file};
  }

  // Version information is not used; its block is read over.
  void SkipVersionInfo() {
    // The lines before the block are dropped token by token, unevaluated, so names in them need
    // not be defined. They must still be made of tokens the lexer accepts.
    while (!AtBlockOpen()) {
      if (peek_.kind == TokenKind::kEnd) Fail("BEGIN");
      Advance();
    }
    int depth = 0;
    // The first token is known to open the block, so the depth goes from 0 to 1 before it is
    // tested. A block with one nested block runs 1, 2, 1, 0, and the last Advance steps past the
    // closing END.
    do {
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      if (AtBlockOpen()) ++depth;
      else if (AtBlockClose()) --depth;
      Advance();
    } while (depth > 0);
  }

  // LANGUAGE primary, sub: read and ignored.
  bool SkipLanguage() {
    // Returns false with no token used, so the caller can try other statements on the same token.
    if (!IsWord("LANGUAGE")) return false;
    Advance();
    Int();
    ExpectComma();
    Int();
    return true;
  }

  // The optional statements every resource may carry; read and ignored.
  bool SkipCommonOption() {
    if (SkipLanguage()) return true;
    if (!IsWord("CHARACTERISTICS") && !IsWord("VERSION")) return false;
    Advance();
    Int();
    return true;
  }

  void StringTable(ResourceScript& script) {
    SkipMemoryOptions();
    // Optional statements (LANGUAGE, CHARACTERISTICS, VERSION) before the block.
    while (!AtBlockOpen()) {
      if (!SkipCommonOption()) Fail("BEGIN or '{'");
    }
    Advance();
    while (!AtBlockClose()) {
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      // Noted before the id is read, since peek_ moves on and would point past the entry when a
      // duplicate is found.
      const int line = peek_.line;
      const std::string_view file = peek_.file;
      const int id = Int();
      // The comma between id and text is optional, so the result is not checked.
      TakePunct(',');
      std::string text = ExpectString();
      // All string tables of a script go into this one map, so an id may be used only once in the
      // whole script, not once in each table.
      if (!script.strings.emplace(id, std::move(text)).second)
        throw Failure{line, "string " + std::to_string(id) + " defined twice", file};
    }
    Advance();
  }

  std::vector<Accelerator> Accelerators() {
    SkipMemoryOptions();
    ExpectBlockOpen();
    std::vector<Accelerator> table;
    while (!AtBlockClose()) {
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      // An entry uses at least one token or throws, so the loop cannot stand still.
      table.push_back(AcceleratorEntry());
    }
    Advance();
    return table;
  }

  // event, id [, type] [, options]; the event is "a", "^A", a number or a
  // virtual-key name.
  Accelerator AcceleratorEntry() {
    Accelerator a;
    const int line = peek_.line;
    const std::string_view file = peek_.file;
    // A quoted key is kept aside until the options are read, because VIRTKEY further along the
    // line decides which code it stands for.
    std::string keyText;
    bool isString = false;
    if (peek_.kind == TokenKind::kString) {
      keyText = Take().text;
      isString = true;
      // Allows one byte, or two when the first is '^'. The size is in bytes, so a letter such as
      // é, which takes two in UTF-8, is refused.
      if (keyText.empty() || keyText.size() > 2 || (keyText.size() == 2 && keyText[0] != '^'))
        throw Failure{line, "bad accelerator key \"" + keyText + "\"", file};
    } else {
      a.key = Int();
    }
    ExpectComma();
    a.command = Int();
    bool virtKey = false;
    // Options may come in any order. Of VIRTKEY and ASCII the last one counts, and with neither
    // the key is a character.
    while (TakePunct(',')) {
      if (peek_.kind != TokenKind::kName) Fail("an accelerator option");
      const std::string option = ToUpper(Take().text);
      if (option == "VIRTKEY") virtKey = true;
      else if (option == "ASCII") virtKey = false;
      else if (option == "SHIFT") a.shift = true;
      else if (option == "CONTROL") a.control = true;
      else if (option == "ALT") a.alt = true;
      else if (option == "NOINVERT") {
      } else {
        throw Failure{line, "unknown accelerator option '" + option + "'", file};
      }
    }
    a.virtKey = virtKey;
    if (isString) {
      if (keyText.size() == 2) {  // "^A": the control character
        // For "^C" the letter is 67. With VIRTKEY the key is 67 with the control flag set; without
        // it the key is the control character 67 - 64 = 3 and the flag stays off.
        const int letter = static_cast<unsigned char>(ToUpper(keyText[1]));
        if (virtKey) {
          a.key = letter;
          a.control = true;
        } else {
          a.key = letter - '@';
        }
      } else {
        // Virtual-key codes of letters are those of the capitals, so "a" gives 65 with VIRTKEY and
        // 97 without.
        a.key = static_cast<unsigned char>(virtKey ? ToUpper(keyText[0]) : keyText[0]);
      }
    }
    // ALT is allowed with both kinds of key. The test has to wait until the options have all been
    // read, as VIRTKEY may come after SHIFT or CONTROL.
    if (!virtKey && (a.shift || a.control))
      throw Failure{line, "SHIFT and CONTROL need VIRTKEY", file};
    return a;
  }

  DialogTemplate Dialog(const std::string& name, bool extended) {
    DialogTemplate d;
    d.name = name;
    SkipMemoryOptions();
    d.x = Int();
    ExpectComma();
    d.y = Int();
    ExpectComma();
    d.cx = Int();
    ExpectComma();
    d.cy = Int();
    if (extended && TakePunct(',')) Int();  // help id
    // Without STYLE a dialog is a bordered pop-up with a system menu.
    d.style = style::kPopup | style::kBorder | style::kSysMenu;
    // Kept apart because STYLE assigns d.style and may come after CAPTION or FONT. Added at the
    // end, the bits survive in any order: CAPTION followed by STYLE WS_POPUP gives 0x80C00000.
    uint32_t extra = 0;  // what CAPTION and FONT add to any style
    for (;;) {
      if (IsWord("STYLE")) {
        Advance();
        // Starts from 0, so a STYLE statement replaces the default style instead of adding to it.
        // When there are several, the last one counts.
        d.style = Style(0);
      } else if (IsWord("EXSTYLE")) {
        Advance();
        // Read only to get past it and to check its syntax; the value is dropped.
        Style(0);
      } else if (IsWord("CAPTION")) {
        Advance();
        d.caption = ExpectString();
        d.hasCaption = true;
        extra |= style::kCaption;
      } else if (IsWord("FONT")) {
        Advance();
        d.fontSize = Int();
        ExpectComma();
        d.fontName = ExpectString();
        // The extra values are optional from the right, so reading stops at the first missing
        // comma. In a plain DIALOG a comma here is left standing and fails as a missing block
        // start.
        if (extended) {
          // weight, italic, charset
          for (int i = 0; i < 3 && TakePunct(','); ++i) Int();
        }
        extra |= style::kDsSetFont;
      } else if (IsWord("MENU") || IsWord("CLASS")) {
        Advance();
        // The token is dropped without being looked up, so a menu or class name need not be
        // defined.
        if (peek_.kind == TokenKind::kString || peek_.kind == TokenKind::kName ||
            peek_.kind == TokenKind::kNumber) {
          Advance();
        } else {
          Fail("a name");
        }
      } else if (!SkipCommonOption()) {
        // Any word that is no option ends the header. If it is not the block's start,
        // ExpectBlockOpen reports it, which is how a misspelt option shows up.
        break;
      }
    }
    d.style |= extra;
    ExpectBlockOpen();
    while (!AtBlockClose()) {
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      d.controls.push_back(Control());
    }
    Advance();
    return d;
  }

  // The text of a control: a string, or for icons a name or number.
  std::string ControlText() {
    if (peek_.kind == TokenKind::kString) return Take().text;
    if (peek_.kind == TokenKind::kName) {
      const Token t = Take();
      // Uses the same rule as the name of an ICON statement, so both sides agree: with "#define
      // IDI_APP 100" the text is "100", which is also the key in script.icons.
      return ResourceName(t);
    }
    if (peek_.kind == TokenKind::kNumber) return std::to_string(Take().number);
    Fail("a control text");
  }

  void Rectangle(ControlTemplate& c) {
    c.x = Int();
    ExpectComma();
    c.y = Int();
    ExpectComma();
    c.cx = Int();
    ExpectComma();
    c.cy = Int();
  }

  // [, style [, exstyle [, help id]]] after a statement's rectangle.
  void OptionalStyles(ControlTemplate& c) {
    // Each part can follow only if the one before it was given, so an exstyle needs a style in
    // front of it.
    if (!TakePunct(',')) return;
    // Starts from the style the statement already has, so NOT can take away a default such as
    // WS_VISIBLE. The caller must have set c.style before this.
    c.style = Style(c.style);
    if (!TakePunct(',')) return;
    c.exStyle = Style(0);
    if (TakePunct(',')) Int();
  }

  // Only these five classes are known. An empty result makes the CONTROL statement fail with the
  // class name in the message.
  static std::optional<ControlClass> ClassByName(std::string_view name) {
    if (EqualNoCase(name, "BUTTON")) return ControlClass::kButton;
    if (EqualNoCase(name, "EDIT")) return ControlClass::kEdit;
    if (EqualNoCase(name, "STATIC")) return ControlClass::kStatic;
    if (EqualNoCase(name, "LISTBOX")) return ControlClass::kListBox;
    if (EqualNoCase(name, "COMBOBOX")) return ControlClass::kComboBox;
    return std::nullopt;
  }

  ControlTemplate Control() {
    if (peek_.kind != TokenKind::kName) Fail("a control statement");
    const Token keyword = Take();
    // The tables below are in capitals and compared exactly, so the keyword is raised first. The
    // token keeps its spelling for the error message.
    const std::string kw = ToUpper(keyword.text);
    ControlTemplate c;
    c.line = keyword.line;
    constexpr uint32_t kChildVisible = style::kChild | style::kVisible;

    struct TextStatement {
      const char* keyword;
      ControlClass cls;
      uint32_t style;
    };
    // Statements of the form KEYWORD "text", id, x, y, cx, cy [, style [, exstyle]].
    static const TextStatement kTextStatements[] = {
        {"LTEXT", ControlClass::kStatic, style::kSsLeft | style::kGroup},
        {"CTEXT", ControlClass::kStatic, style::kSsCenter | style::kGroup},
        {"RTEXT", ControlClass::kStatic, style::kSsRight | style::kGroup},
        {"PUSHBUTTON", ControlClass::kButton, style::kBsPushButton | style::kTabStop},
        {"DEFPUSHBUTTON", ControlClass::kButton, style::kBsDefPushButton | style::kTabStop},
        {"GROUPBOX", ControlClass::kButton, style::kBsGroupBox},
        {"CHECKBOX", ControlClass::kButton, style::kBsCheckBox | style::kTabStop},
        {"AUTOCHECKBOX", ControlClass::kButton, style::kBsAutoCheckBox | style::kTabStop},
        {"RADIOBUTTON", ControlClass::kButton, style::kBsRadioButton},
        {"AUTORADIOBUTTON", ControlClass::kButton, style::kBsAutoRadioButton},
    };
    // Statements of the form KEYWORD id, x, y, cx, cy [, style [, exstyle]].
    static const TextStatement kFieldStatements[] = {
        {"EDITTEXT", ControlClass::kEdit, style::kEsLeft | style::kBorder | style::kTabStop},
        {"COMBOBOX", ControlClass::kComboBox, style::kTabStop},
        {"LISTBOX", ControlClass::kListBox, style::kLbsNotify | style::kBorder},
    };

    // Tries the statements with a text first, then those without one, and then ICON and CONTROL,
    // whose fields come in an order of their own.
    for (const auto& s : kTextStatements) {
      if (kw != s.keyword) continue;
      c.cls = s.cls;
      c.style = s.style | kChildVisible;
      c.text = ExpectString();
      ExpectComma();
      c.id = Int();
      ExpectComma();
      Rectangle(c);
      OptionalStyles(c);
      return c;
    }
    for (const auto& s : kFieldStatements) {
      if (kw != s.keyword) continue;
      c.cls = s.cls;
      c.style = s.style | kChildVisible;
      // These statements have no text, so the id comes first and c.text is left untouched.
      c.id = Int();
      ExpectComma();
      Rectangle(c);
      OptionalStyles(c);
      // A combo box is simple only when its style names no other kind.
      if (c.cls == ControlClass::kComboBox && (c.style & style::kCbsTypeMask) == 0) c.style |= style::kCbsSimple;
      return c;
    }
    if (kw == "ICON") {
      // ICON name, id, x, y [, cx, cy [, style [, exstyle]]]
      c.cls = ControlClass::kStatic;
      c.style = style::kSsIcon | kChildVisible;
      c.text = ControlText();
      ExpectComma();
      c.id = Int();
      ExpectComma();
      c.x = Int();
      ExpectComma();
      c.y = Int();
      // Width and height come as a pair, and styles can only follow them. Without them c.cx and
      // c.cy keep their defaults; the Qt host sizes an icon it finds by its picture.
      if (TakePunct(',')) {
        c.cx = Int();
        ExpectComma();
        c.cy = Int();
        OptionalStyles(c);
      }
      return c;
    }
    if (kw == "CONTROL") {
      // CONTROL text, id, class, style, x, y, cx, cy [, exstyle [, help id]]
      c.text = ControlText();
      ExpectComma();
      c.id = Int();
      ExpectComma();
      // Noted before the class is taken, so that an unsupported class is reported at its own place
      // even when the statement runs over several lines.
      const int classLine = peek_.line;
      const std::string_view classFile = peek_.file;
      std::string className;
      if (peek_.kind == TokenKind::kString || peek_.kind == TokenKind::kName) {
        className = Take().text;
      } else {
        Fail("a control class");
      }
      const auto cls = ClassByName(className);
      if (!cls) throw Failure{classLine, "unsupported control class \"" + className + "\"", classFile};
      c.cls = *cls;
      ExpectComma();
      // The style stands before the rectangle here, so OptionalStyles does not fit. The control
      // starts as a visible child, and NOT WS_VISIBLE hides it.
      c.style = Style(kChildVisible);
      ExpectComma();
      Rectangle(c);
      if (TakePunct(',')) {
        c.exStyle = Style(0);
        if (TakePunct(',')) Int();
      }
      return c;
    }
    throw Failure{keyword.line, "unknown control statement '" + keyword.text + "'", keyword.file};
  }

  Lexer lexer_;
  Token peek_;
};

}  // namespace

const ControlTemplate* DialogTemplate::Find(int id) const {
  for (const auto& c : controls) {
    // When several controls share an id, as texts with IDC_STATIC do, the first in script order is
    // returned. The pointer goes into controls and is valid only until that vector changes.
    if (c.id == id) return &c;
  }
  return nullptr;
}

const DialogTemplate* ResourceScript::Dialog(std::string_view name) const {
  // Names are stored in upper case, so the lookup ignores case. A dialog named by a number or a
  // #defined name is found under its decimal text, such as "101".
  const auto it = dialogs.find(ToUpper(name));
  return it == dialogs.end() ? nullptr : &it->second;
}

std::string ResourceScript::String(int id) const {
  const auto it = strings.find(id);
  // An unknown id gives an empty text, which the caller cannot tell from an entry that is empty.
  return it == strings.end() ? std::string() : it->second;
}

std::string ParseError::ToString() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<ResourceScript> ParseResourceScript(std::string_view text, std::string_view fileName,
                                                  ParseError* error, const IncludeLookup& includes) {
  // The parser outlives the failure, which names its file by a view into it.
  Parser parser(text, fileName, includes);
  // Only Failure is turned into an empty result; other exceptions, such as one for lack of memory,
  // pass on to the caller.
  try {
    return parser.Parse();
  } catch (const Failure& f) {
    // The file name is copied into a string because the view may point into the parser, which is
    // gone once this function returns. error may be null when the caller wants no details, and it
    // is not written on success.
    if (error) *error = ParseError{std::string(f.file), f.line, f.message};
    return std::nullopt;
  }
}

}  // namespace ui
