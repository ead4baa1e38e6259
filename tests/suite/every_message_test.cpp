// Every message of both programs is shown whole. The texts are collected
// from the programs' sources and resource scripts (every string literal,
// adjacent ones joined, so a message added later is checked too); each is
// filled with the longest values its placeholders take and must come out as
// its own text with those values in it, nothing cut: through ShowWarning
// (each text put in at most 255 characters) and through the formatting of
// the console's file messages (at most 579).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "suite/message_format.h"
#include "suite/warning.h"
#include "ui/dialog_host.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileMessageLimit = 579;

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The string literals of C++ or resource script text, with their escapes
// read and adjacent literals joined; comments and character literals are
// passed over.
class LiteralScanner {
 public:
  explicit LiteralScanner(std::string_view text) : text_(text) {}

  std::vector<std::string> Literals() {
    std::vector<std::string> literals;
    while (at_ < text_.size()) {
      if (SkipCommentOrCharacter()) continue;
      if (text_[at_] != '"') {
        ++at_;
        continue;
      }
      std::string joined;
      do {
        joined += ReadLiteral();
        SkipBlanksAndComments();
      } while (at_ < text_.size() && text_[at_] == '"');
      literals.push_back(std::move(joined));
    }
    return literals;
  }

 private:
  bool SkipCommentOrCharacter() {
    if (text_.compare(at_, 2, "//") == 0) {
      const auto end = text_.find('\n', at_);
      at_ = end == std::string_view::npos ? text_.size() : end;
      return true;
    }
    if (text_.compare(at_, 2, "/*") == 0) {
      const auto end = text_.find("*/", at_ + 2);
      at_ = end == std::string_view::npos ? text_.size() : end + 2;
      return true;
    }
    // A quote after a digit or letter is a digit separator, not a character.
    if (text_[at_] == '\'' && (at_ == 0 || !IsIdentifierChar(text_[at_ - 1]))) {
      for (++at_; at_ < text_.size() && text_[at_] != '\''; ++at_) {
        if (text_[at_] == '\\') ++at_;
      }
      ++at_;
      return true;
    }
    return false;
  }

  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++at_;
      } else if (text_.compare(at_, 2, "//") == 0 || text_.compare(at_, 2, "/*") == 0) {
        SkipCommentOrCharacter();
      } else {
        return;
      }
    }
  }

  // The literal at at_ (its opening quote), then past its closing quote and
  // any suffix ("..."sv).
  std::string ReadLiteral() {
    std::string out;
    for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
      if (text_[at_] != '\\' || at_ + 1 >= text_.size()) {
        out.push_back(text_[at_]);
        continue;
      }
      const char e = text_[++at_];
      switch (e) {
        case 'n': out.push_back('\n'); break;
        case 't': out.push_back('\t'); break;
        case 'r': out.push_back('\r'); break;
        case 'v': out.push_back('\v'); break;
        case 'f': out.push_back('\f'); break;
        case 'a': out.push_back('\a'); break;
        case 'b': out.push_back('\b'); break;
        case 'x': {
          int value = 0;
          while (at_ + 1 < text_.size() && HexValue(text_[at_ + 1]) >= 0) value = value * 16 + HexValue(text_[++at_]);
          out.push_back(static_cast<char>(value));
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            int value = e - '0';
            for (int digits = 1; digits < 3 && at_ + 1 < text_.size() && text_[at_ + 1] >= '0' && text_[at_ + 1] <= '7';
                 ++digits) {
              value = value * 8 + (text_[++at_] - '0');
            }
            out.push_back(static_cast<char>(value));
          } else {
            out.push_back(e);  // \\ \" \' \?
          }
      }
    }
    ++at_;
    while (at_ < text_.size() && IsIdentifierChar(text_[at_])) ++at_;
    return out;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

std::vector<std::string> ProgramTexts() {
  std::vector<std::string> texts;
  const fs::path top = ORV_SOURCE_DIR;
  for (const char* area : {"orvsetup", "stackconf", "suite", "resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top / area)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".rc")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::string& literal : LiteralScanner(text).Literals()) texts.push_back(std::move(literal));
    }
  }
  return texts;
}

// A message filled with the longest values: every text of valueLimit
// characters, the widest numbers, a character. Built here by plain
// substitution, apart from the formatter under test.
struct Filled {
  std::deque<std::string> texts;  // the arguments hold views of these
  std::vector<MessageArg> args;
  std::string whole;  // what the message must read
};

// nullopt for a placeholder with flags, a width or a precision: a message
// text has none (the formatter's own tests cover them).
std::optional<Filled> FillLongest(std::string_view format, std::size_t valueLimit) {
  Filled filled;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%' || i + 1 >= format.size()) {
      filled.whole.push_back(format[i]);
      continue;
    }
    std::size_t at = i + 1;
    if (format[at] == '%') {
      filled.whole.push_back('%');
      i = at;
      continue;
    }
    if (format[at] == '-' || (format[at] >= '0' && format[at] <= '9') || format[at] == '.') return std::nullopt;
    if (format[at] == 'l' || format[at] == 'h') ++at;
    if (at >= format.size()) {
      filled.whole.push_back('%');
      continue;
    }
    switch (format[at]) {
      case 's':
        filled.texts.emplace_back(valueLimit, 'M');
        filled.args.emplace_back(filled.texts.back());
        filled.whole += filled.texts.back();
        break;
      case 'c':
        filled.args.emplace_back('W');
        filled.whole.push_back('W');
        break;
      case 'd':
      case 'i':
        filled.args.emplace_back(-2147483647 - 1);
        filled.whole += "-2147483648";
        break;
      case 'u':
        filled.args.emplace_back(4294967295u);
        filled.whole += "4294967295";
        break;
      case 'x':
      case 'X':
        filled.args.emplace_back(4294967295u);
        filled.whole += format[at] == 'x' ? "ffffffff" : "FFFFFFFF";
        break;
      default:
        filled.whole.push_back('%');  // no placeholder: stays as written
        continue;
    }
    i = at;
  }
  return filled;
}

// A host that only records the text of each message box.
class BoxRecorder final : public ui::Host {
 public:
  std::vector<std::string> texts;

  const ui::ResourceScript& Resources() const override { return resources_; }
  int RunModal(std::string_view, ui::DialogProc&, ui::Dialog*) override { return 0; }
  ui::Dialog* CreateModeless(std::string_view, ui::DialogProc&) override { return nullptr; }
  int MessageBox(ui::Dialog*, std::string_view text, std::string_view, unsigned) override {
    texts.emplace_back(text);
    return ui::kIdOk;
  }
  int RunMessageLoop(const std::vector<ui::Accelerator>*, std::function<void(int)>) override { return 0; }
  void PostQuit(int) override {}
  platform::Session& GetSession() override { std::abort(); }
  bool ClaimSingleInstance(std::string_view) override { return true; }

 private:
  ui::ResourceScript resources_;
};

TEST(EveryMessageTest, ShownWholeWithTheLongestValues) {
  const std::vector<std::string> texts = ProgramTexts();
  BoxRecorder host;
  std::size_t checked = 0;
  for (const std::string& text : texts) {
    const auto warning = FillLongest(text, kWarningLimit);
    const auto fileMessage = FillLongest(text, kFileMessageLimit);
    if (!warning || !fileMessage) continue;
    ShowWarning(host, "Orvalis", text, warning->args);
    ASSERT_FALSE(host.texts.empty());
    EXPECT_EQ(host.texts.back(), warning->whole) << "warning: " << text;
    EXPECT_EQ(FormatMessageText(text, fileMessage->args, kFileMessageLimit), fileMessage->whole)
        << "file message: " << text;
    ++checked;
  }
  // The scan found the programs' messages, joined where a text spans lines.
  const auto found = [&texts](std::string_view text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(found("Could not write file '%s'"));
  EXPECT_TRUE(found("Unable to write all of your settings to %s; some of them were not saved."));
  EXPECT_TRUE(found("Please exit Windows 95, set the TEMP variable in autoexec.bat and rerun the installation program."));
  EXPECT_GT(checked, 0u);
}

// The Windows 95 variant's TEMP warning: three sentences put into
// "%s  %s  %s", 280 characters in all, shown to its last word.
TEST(EveryMessageTest, TempWarningOfTheWindows95VariantIsWhole) {
  const std::string sentences[] = {
      "Your TEMP environment variable is not set or the directory it refers to does not exist.",
      "The TEMP variable should point to a directory that Windows can use to store temporary files.",
      "Please exit Windows 95, set the TEMP variable in autoexec.bat and rerun the installation program."};
  const std::vector<std::string> texts = ProgramTexts();
  for (const std::string& sentence : sentences) {
    EXPECT_NE(std::find(texts.begin(), texts.end(), sentence), texts.end()) << sentence;
  }
  BoxRecorder host;
  ShowWarning(host, "Orvalis", "%s  %s  %s", {sentences[0], sentences[1], sentences[2]});
  ASSERT_EQ(host.texts.size(), 1u);
  EXPECT_EQ(host.texts[0], sentences[0] + "  " + sentences[1] + "  " + sentences[2]);
  EXPECT_EQ(host.texts[0].size(), 280u);
}

}  // namespace
}  // namespace suite
