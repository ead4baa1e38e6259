// The resource-script reader: one pass of a recursive-descent parser, one
// method a statement, over the lexer's tokens (lexer.h), building the
// ResourceScript.
#include "ui/resource_script.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ascii_case.h"
#include "ui/resource_script/lexer.h"
#include "ui/resource_script/standard_names.h"

namespace ui {
namespace {

using platform::ascii::EqualNoCase;
using platform::ascii::ToUpper;
using rc::Failure;
using rc::Lexer;
using rc::StandardNames;
using rc::Token;
using rc::TokenKind;

// Load and memory options that may follow a resource type; they mean
// nothing here.
bool IsMemoryOption(std::string_view word) {
  for (const char* option : {"PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE",
                             "IMPURE", "SHARED", "NONSHARED"}) {
    if (EqualNoCase(word, option)) return true;
  }
  return false;
}

// Works with one token of lookahead: peek_ is the next unread token, and each reading method
// leaves it on the first token after what it consumed. Fetching the lookahead also runs any
// directives in front of it, so lexer_.Defines() reflects the directives up to peek_. Errors leave
// by throwing Failure; nothing in the class catches them.
class Parser {
 public:
  Parser(std::string_view text, std::string_view fileName, const IncludeLookup& includes)
      : lexer_(text, fileName, includes) {}

  ResourceScript Parse() {
    // Fills peek_ first. A default Token has kind kEnd, so without this call the loop would stop
    // at once and return an empty script.
    Advance();
    ResourceScript script;
    while (peek_.kind != TokenKind::kEnd) Statement(script);
    return script;
  }

 private:
  // --- tokens -------------------------------------------------------------

  void Advance() { peek_ = lexer_.Next(); }

  Token Take() {
    Token t = std::move(peek_);
    Advance();
    return t;
  }

  // Quoted text never matches, so a string "END" cannot close a block. Keywords match in any case.
  bool IsWord(std::string_view word) const {
    return peek_.kind == TokenKind::kName && EqualNoCase(peek_.text, word);
  }
  bool IsPunct(char c) const {
    return peek_.kind == TokenKind::kPunct && peek_.text.size() == 1 && peek_.text[0] == c;
  }
  // Consumes the token only when it matches, so callers use it both to demand punctuation and to
  // test for an optional part.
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

  // Blames the token in peek_, so call it before taking the offending token. Checks made later
  // throw a Failure built from a saved token or line instead.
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
    // The script's own #define is tried first and so wins over a standard name of the same
    // spelling.
    if (auto it = lexer_.Defines().find(t.text); it != lexer_.Defines().end()) return it->second;
    if (auto it = StandardNames().find(t.text); it != StandardNames().end()) return it->second;
    throw Failure{t.line, "unknown name '" + t.text + "'", t.file};
  }

  int64_t Primary() {
    if (peek_.kind == TokenKind::kNumber) return Take().number;
    // NOT is left alone because only Style() gives it a meaning; in a plain expression it ends in
    // the failure below.
    if (peek_.kind == TokenKind::kName && !IsWord("NOT")) return ValueOfName(Take());
    if (TakePunct('(')) {
      const int64_t v = Expression();
      if (!TakePunct(')')) Fail("')'");
      return v;
    }
    Fail("a number");
  }

  // Prefix operators nest from the right: "-~1" is -(-2), which is 2.
  int64_t Unary() {
    if (TakePunct('-')) return -Unary();
    if (TakePunct('+')) return Unary();
    if (TakePunct('~')) return ~Unary();
    return Primary();
  }

  // A numeric expression: terms joined by | & + -, left to right.
  int64_t Expression() {
    // All four operators rank equally, unlike in C: "1 | 1 + 1" is (1 | 1) + 1 = 2, where C would
    // give 3. Parentheses go through Primary() and group as usual.
    int64_t v = Unary();
    for (;;) {
      if (TakePunct('|')) v |= Unary();
      else if (TakePunct('&')) v &= Unary();
      else if (TakePunct('+')) v += Unary();
      else if (TakePunct('-')) v -= Unary();
      else return v;
    }
  }

  // Keeps the low 32 bits, so 0xFFFFFFFF becomes -1 while 0xFFFF stays 65535.
  int Int() { return static_cast<int>(Expression()); }

  // A style: terms joined by |, each adding its bits to the statement's
  // default, or with NOT taking them away.
  uint32_t Style(uint32_t value) {
    // Terms apply in order, so NOT clears only bits gathered so far and a later term can set them
    // again. Starting from 0x50000000, "NOT 0x10000000 | 0x10000" gives 0x40000000, then
    // 0x40010000. Other operators need parentheses here, since each term is a single Unary().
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
    // With "#define IDD_MAIN 101", both IDD_MAIN and 101 yield the key "101"; an undefined "about"
    // yields "ABOUT". Control texts that are names come through here too, so an icon control and
    // its ICON entry agree on the key.
    if (t.kind == TokenKind::kNumber) return std::to_string(t.number);
    if (auto it = lexer_.Defines().find(t.text); it != lexer_.Defines().end())
      return std::to_string(it->second);
    return ToUpper(t.text);
  }

  void SkipMemoryOptions() {
    while (peek_.kind == TokenKind::kName && IsMemoryOption(peek_.text)) Advance();
  }

  void Statement(ResourceScript& script) {
    // STRINGTABLE and LANGUAGE stand without a resource name in front, so they are ruled out
    // before the first token is taken as a name.
    if (IsWord("STRINGTABLE")) {
      Advance();
      StringTable(script);
      return;
    }
    if (SkipLanguage()) return;
    if (peek_.kind != TokenKind::kName && peek_.kind != TokenKind::kNumber) Fail("a resource statement");
    // Kept for its position: a duplicate is noticed only after the whole body is read, when peek_
    // is far past the name.
    const Token nameToken = Take();
    const std::string name = ResourceName(nameToken);
    if (peek_.kind != TokenKind::kName) Fail("a resource type after " + Describe(nameToken));
    const Token type = Take();
    if (EqualNoCase(type.text, "DIALOG") || EqualNoCase(type.text, "DIALOGEX")) {
      // The body is parsed in full before it is stored, and emplace() refuses an existing key, so
      // a second definition is an error and never replaces the first.
      DialogTemplate dialog = Dialog(name, EqualNoCase(type.text, "DIALOGEX"));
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
    // A bare name works because the lexer lets names contain dots, as in app.ico. A file name with
    // a slash or blank has to be quoted. The name is stored as written, without a change of case.
    if (peek_.kind == TokenKind::kString || peek_.kind == TokenKind::kName) {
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
    // Skips the fixed part, whatever tokens it holds, up to the block.
    while (!AtBlockOpen()) {
      if (peek_.kind == TokenKind::kEnd) Fail("BEGIN");
      Advance();
    }
    int depth = 0;
    // The first token is known to open the block, so depth is 1 before the first test. For BEGIN
    // BEGIN END END it runs 1, 2, 1, 0, and the loop stops just behind the matching close.
    do {
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      if (AtBlockOpen()) ++depth;
      else if (AtBlockClose()) --depth;
      Advance();
    } while (depth > 0);
  }

  // LANGUAGE primary, sub: read and ignored.
  bool SkipLanguage() {
    // Returns false without consuming anything when the keyword is absent, so it serves as a test.
    // The two values are evaluated though unused, so an unknown name in them still fails.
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
      // Saved before the entry is read, because by the time a duplicate shows up peek_ is already
      // at the next entry.
      const int line = peek_.line;
      const std::string_view file = peek_.file;
      const int id = Int();
      // The comma is optional: both 1, "a" and 1 "a" are accepted.
      TakePunct(',');
      std::string text = ExpectString();
      // All string tables of a script share this one map, so an id must be unique across them and
      // not just within its block.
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
      // Checked here so that a missing END is named as such, rather than as a bad entry.
      if (peek_.kind == TokenKind::kEnd) Fail("END");
      table.push_back(AcceleratorEntry());
    }
    Advance();
    return table;
  }

  // event, id [, type] [, options]; the event is "a", "^A", a number or a
  // virtual-key name.
  Accelerator AcceleratorEntry() {
    // The options come after the key but decide what it means, so a quoted key is held in keyText
    // and turned into a code only once they have been read.
    Accelerator a;
    const int line = peek_.line;
    const std::string_view file = peek_.file;
    std::string keyText;
    bool isString = false;
    if (peek_.kind == TokenKind::kString) {
      keyText = Take().text;
      isString = true;
      // One character stands for itself, even a lone "^"; two are allowed only when the first is
      // '^'.
      if (keyText.empty() || keyText.size() > 2 || (keyText.size() == 2 && keyText[0] != '^'))
        throw Failure{line, "bad accelerator key \"" + keyText + "\"", file};
    } else {
      a.key = Int();
    }
    ExpectComma();
    a.command = Int();
    // Without VIRTKEY an entry is a character code, although the struct's own default is true. If
    // both VIRTKEY and ASCII appear, the last one counts.
    bool virtKey = false;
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
        const int letter = static_cast<unsigned char>(ToUpper(keyText[1]));
        // "^c" becomes 'C', 67. With VIRTKEY that is key 67 plus Control; without it, 67 - 64
        // gives the control character 3.
        if (virtKey) {
          a.key = letter;
          a.control = true;
        } else {
          a.key = letter - '@';
        }
      } else {
        // Virtual-key codes of letters equal their upper-case ASCII codes, so "a" with VIRTKEY is
        // 65. As a character code the case is kept: "a" is 97 and "A" is 65.
        a.key = static_cast<unsigned char>(virtKey ? ToUpper(keyText[0]) : keyText[0]);
      }
    }
    // ALT is allowed with either kind of key. The check follows the key step, but "^A" sets
    // control there only when virtKey holds, so it cannot trip this.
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
    // Only the extended form takes a fifth value. In a plain DIALOG the comma stays unread and
    // ExpectBlockOpen() rejects it.
    if (extended && TakePunct(',')) Int();  // help id
    // Without STYLE a dialog is a bordered pop-up with a system menu.
    d.style = style::kPopup | style::kBorder | style::kSysMenu;
    // Held apart from d.style because a STYLE after CAPTION or FONT overwrites that field. CAPTION
    // followed by "STYLE 0x80000000" still ends as 0x80C00000.
    uint32_t extra = 0;  // what CAPTION and FONT add to any style
    for (;;) {
      if (IsWord("STYLE")) {
        Advance();
        // Starts from 0, so an explicit STYLE replaces the default set above instead of adding to
        // it.
        d.style = Style(0);
      } else if (IsWord("EXSTYLE")) {
        Advance();
        // Evaluated only to get past it; DialogTemplate has no field for the result.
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
        if (extended) {
          // weight, italic, charset
          for (int i = 0; i < 3 && TakePunct(','); ++i) Int();
        }
        extra |= style::kDsSetFont;
      } else if (IsWord("MENU") || IsWord("CLASS")) {
        Advance();
        if (peek_.kind == TokenKind::kString || peek_.kind == TokenKind::kName ||
            peek_.kind == TokenKind::kNumber) {
          Advance();
        } else {
          Fail("a name");
        }
      } else if (!SkipCommonOption()) {
        // Nothing was consumed, so the unknown token is left for ExpectBlockOpen() to accept or
        // report.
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
    // A quoted text is kept as written, whereas a name is converted to its resource key and a
    // number to decimal digits.
    if (peek_.kind == TokenKind::kString) return Take().text;
    if (peek_.kind == TokenKind::kName) {
      const Token t = Take();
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
    // The caller sets c.style first: a style given here adds to or, with NOT, removes from that
    // default, and without a comma the default stands. The extended style has no default and
    // starts from 0.
    if (!TakePunct(',')) return;
    c.style = Style(c.style);
    if (!TakePunct(',')) return;
    c.exStyle = Style(0);
    if (TakePunct(',')) Int();
  }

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
    // The token is kept beside its upper-case copy, so that an unknown statement is reported in
    // its own spelling and at its own line.
    const Token keyword = Take();
    const std::string kw = ToUpper(keyword.text);
    ControlTemplate c;
    c.line = keyword.line;
    // The base style of every control statement below; "NOT WS_VISIBLE" in a script is what takes
    // the visible bit away.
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

    for (const auto& s : kTextStatements) {
      if (kw != s.keyword) continue;
      c.cls = s.cls;
      // The default has to be in place before OptionalStyles() modifies it.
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
      // The table names no combo kind because kinds are values, not separate bits: a preset simple
      // kind (1) combined with drop-down (2) would read as drop-down list (3). The kind is
      // therefore settled after the script's style is known.
      c.style = s.style | kChildVisible;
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
      // Without a size, cx and cy stay 0. Styles can follow only when the size is given.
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
      // Saved before the class is taken, so that an unsupported one is reported at its own
      // position.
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
      // Here the style is mandatory and comes before the rectangle. It starts from child and
      // visible alone, so tab stops and groups must be spelled out, unlike with the dedicated
      // keywords.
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

// Returns the first match in template order, which matters when controls share an id such as -1.
// The pointer leads into the controls vector and is void once that vector is changed or destroyed.
const ControlTemplate* DialogTemplate::Find(int id) const {
  for (const auto& c : controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Folds the name to upper case to match the stored keys; a dialog with a numeric id is found by
// its decimal digits, such as "101". The pointer belongs to the script and must not outlive it.
const DialogTemplate* ResourceScript::Dialog(std::string_view name) const {
  const auto it = dialogs.find(ToUpper(name));
  return it == dialogs.end() ? nullptr : &it->second;
}

// A missing id and an entry with empty text look the same to the caller.
std::string ResourceScript::String(int id) const {
  const auto it = strings.find(id);
  return it == strings.end() ? std::string() : it->second;
}

std::string ParseError::ToString() const {
  return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<ResourceScript> ParseResourceScript(std::string_view text, std::string_view fileName,
                                                  ParseError* error, const IncludeLookup& includes) {
  // The parser outlives the failure, which names its file by a view into it.
  Parser parser(text, fileName, includes);
  // Only Failure is turned into a result; other exceptions, such as running out of memory, pass
  // through. A partly built script is dropped, so the caller gets everything or nothing.
  try {
    return parser.Parse();
  } catch (const Failure& f) {
    // The file name is copied into a string because the view may point into the parser's lexer,
    // which is gone after the return. A null error pointer is allowed and just loses the details.
    if (error) *error = ParseError{std::string(f.file), f.line, f.message};
    return std::nullopt;
  }
}

}  // namespace ui
