// The Domain Name Info page inside the real console under the script host:
// lookups through the host table, the messages of a failed read or write,
// and saves that stop half-way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console_fixture.h"
#include "platform/dos_paths.h"
#include "shell_fakes.h"
#include "stackconf/pages/resolver_page.h"

namespace stackconf {
namespace {

using testing::Category;
using testing::Click;
using testing::Set;

namespace fs = std::filesystem;

class ResolverPageTest : public testing::ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    if (HasFatalFailure()) return;
    probe_.onInit = [this](ui::Dialog& dialog) {
      Seen seen{{}, {}};
      for (int id : {IDC_DNS_DOMAIN, IDC_DNS_PRIMARY, IDC_DNS_BACKUP, IDC_DNS_SECOND_BACKUP})
        seen.fields.push_back(dialog.GetText(id));
      for (int row = 0; row < dialog.ItemCount(IDC_DNS_LINE_LIST); ++row)
        seen.lines.push_back(dialog.ItemText(IDC_DNS_LINE_LIST, row));
      seen_.push_back(seen);
      if (betweenLoads_ && seen_.size() == 2) betweenLoads_();
    };
  }

  // The page is list entry 2 (the IP page is not listed), the probe 0 and 1.
  int Run(const std::string& script) {
    return RunConsole<ResolverPage>(
        script, [this](ResolverPage& page) { return PageHandlers{&probe_, &probe_, &page, nullptr}; },
        /*interfaceUp=*/false);
  }

  // The boxes of the transcript, in order, as "caption|icon|text".
  std::vector<std::string> Boxes() const {
    std::vector<std::string> boxes;
    std::istringstream in(Transcript());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("box ", 0) != 0) continue;
      auto field = [&](const std::string& key, bool quoted) {
        std::size_t at = line.find(" " + key + "=");
        if (at == std::string::npos) return std::string();
        at += key.size() + 2;
        std::size_t end = quoted ? line.find("\" ", at + 1) + 1 : line.find(' ', at);
        return line.substr(at, end - at);
      };
      boxes.push_back(field("caption", true) + "|" + field("icon", false) + "|" + field("text", true));
    }
    return boxes;
  }

  struct Seen {
    std::vector<std::string> fields;  // domain, then the three nameservers
    std::vector<std::string> lines;   // the hidden line list
  };

  std::vector<Seen> seen_;
  std::function<void()> betweenLoads_;
};

const std::string kHosts = "127.0.0.1 localhost\r\n10.0.0.53 dns1 ns\r\n";
const std::string kResolver = "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver 10.0.0.2\r\n";

TEST_F(ResolverPageTest, LookupShowsTheAddressInTheField) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_BACKUP, "dns1") + Click(IDC_SAVE) + Category(1) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].fields, (std::vector<std::string>{"example.com", "10.0.0.1", "10.0.0.53", ""}));
  // The hidden list holds the lines as saved.
  EXPECT_EQ(seen_[1].lines,
            (std::vector<std::string>{"domain example.com", "nameserver 10.0.0.1", "nameserver 10.0.0.53"}));
  EXPECT_EQ(ReadEtc("resolv.con"),
            "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver 10.0.0.53\r\n");
}

TEST_F(ResolverPageTest, NameCaseMattersInTheLookup) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_PRIMARY, "DNS1") + Click(IDC_SAVE) + "answer ok\n" +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0],
            "\"Orvalis\"|exclamation|\"Host 'DNS1' not found\\nPlease enter an IP Address,\\n or a "
            "host in the Host Table\"");
  EXPECT_EQ(ReadEtc("resolv.con"), kResolver);
}

TEST_F(ResolverPageTest, MissingHostTableIsReportedBeforeTheName) {
  WriteEtc("resolv.con", kResolver);
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_PRIMARY, "dns1") + Click(IDC_SAVE) + "answer ok\nanswer ok\n" +
                Click(ui::kIdCancel)), 1);
  std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "\"Orvalis\"|exclamation|\"hosts failed to open\"");
  EXPECT_NE(boxes[1].find("Host 'dns1' not found"), std::string::npos);
  EXPECT_EQ(ReadEtc("resolv.con"), kResolver);
}

TEST_F(ResolverPageTest, StoppedSaveLeavesNothingHalfDone) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver 10.0.0.2\r\n"
                         "search example.com\r\n");
  // The primary is cleared, then the save stops at the backup; the next save
  // must still find every line where it was.
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_PRIMARY, "") + Set(IDC_DNS_BACKUP, "nosuchhost") +
                Click(IDC_SAVE) + "answer ok\n" + Set(IDC_DNS_BACKUP, "10.0.0.2") + Click(IDC_SAVE) +
                Click(ui::kIdCancel)),
            1);
  EXPECT_EQ(ReadEtc("resolv.con"), "domain example.com\r\nnameserver 10.0.0.2\r\nsearch example.com\r\n");
}

TEST_F(ResolverPageTest, FailedReadKeepsWhatTheFieldsShowed) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  betweenLoads_ = [this] {
    fs::remove(EtcDir() / "resolv.con");
  };
  EXPECT_EQ(Run(Category(2) + Category(1) + Category(2) + "answer ok\n" + Category(1) +
                Click(ui::kIdCancel)), 1);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"\"Orvalis\"|exclamation|\"resolv.con failed to open\""}));
  EXPECT_EQ(seen_[2].fields, (std::vector<std::string>{"example.com", "10.0.0.1", "10.0.0.2", ""}));
}

TEST_F(ResolverPageTest, LoadEmptiesFieldsTheFileHasNoLineFor) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  betweenLoads_ = [this] { WriteEtc("resolv.con", "nameserver 10.0.0.7\r\n"); };
  // A typed server is dropped by the load too: nothing unseen is saved later.
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_SECOND_BACKUP, "10.0.0.9") + Category(1) + Category(2) +
                Category(1) + Click(ui::kIdCancel)),
            1);
  ASSERT_EQ(seen_.size(), 3u);
  EXPECT_EQ(seen_[2].fields, (std::vector<std::string>{"", "10.0.0.7", "", ""}));
  EXPECT_EQ(seen_[2].lines, (std::vector<std::string>{"nameserver 10.0.0.7"}));
}

// After a save the fields show the file as written, so a save with no edit
// after it changes no byte.
TEST_F(ResolverPageTest, SecondSaveWithoutAnEditChangesNothing) {
  WriteEtc("hosts", kHosts);
  const std::string four = "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver 10.0.0.2\r\n"
                           "nameserver 10.0.0.3\r\nnameserver 10.0.0.4\r\n";
  const std::string saved =
      "domain example.com\r\nnameserver 10.0.0.2\r\nnameserver 10.0.0.3\r\nnameserver 10.0.0.4\r\n";
  for (const std::string& second : {Click(IDC_SAVE), Click(ui::kIdOk)}) {
    WriteEtc("resolv.con", four);
    seen_.clear();
    EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_PRIMARY, "") + Click(IDC_SAVE) + Category(1) + Category(2) +
                  second + Click(ui::kIdCancel)),
              1);
    EXPECT_EQ(ReadEtc("resolv.con"), saved);
  }
  ASSERT_GE(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].fields, (std::vector<std::string>{"example.com", "10.0.0.2", "10.0.0.3", "10.0.0.4"}));
}

// A pasted text of several lines reaches a field as its first line only: a
// domain followed by a line break and a nameserver line adds no server.
TEST_F(ResolverPageTest, AMultiLineTextSavesItsFirstLineOnly) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  EXPECT_EQ(Run(Category(2) + "set " + std::to_string(IDC_DNS_DOMAIN) + " \"example.org\\nnameserver\\t6.6.6.6\"\n" +
                Click(IDC_SAVE) + Click(ui::kIdCancel)),
            1);
  const std::string saved = ReadEtc("resolv.con");
  EXPECT_NE(saved.find("domain example.org\r\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("6.6.6.6"), std::string::npos) << saved;
}

// A value holding a CR or a NUL shows in its field only up to that byte.
// A save keeps the line of a field left as it was, byte for byte; an edit
// changes its own line only.
TEST_F(ResolverPageTest, ValuesAFieldCannotShowWholeAreKept) {
  using namespace std::string_literals;
  WriteEtc("hosts", kHosts);
  const struct {
    const char* what;
    std::string file;
    int field;           // the field then edited
    std::string typed;
    std::string edited;  // the file after that edit and a save
  } cases[] = {
      {"CR in the domain", "domain example.com\rsearch lab\r\nnameserver 10.0.0.1\r\n"s, IDC_DNS_PRIMARY,
       "10.0.0.9", "domain example.com\rsearch lab\r\nnameserver 10.0.0.9\r\n"s},
      {"domain beginning with NUL", "domain \0example.com\r\nnameserver 10.0.0.1\r\n"s, IDC_DNS_PRIMARY,
       "10.0.0.9", "domain \0example.com\r\nnameserver 10.0.0.9\r\n"s},
      {"NUL in a server", "domain example.com\r\nnameserver 10.0.0.1\0tail\r\nnameserver 10.0.0.2\r\n"s,
       IDC_DNS_DOMAIN, "example.org",
       "domain example.org\r\nnameserver 10.0.0.1\0tail\r\nnameserver 10.0.0.2\r\n"s},
      {"server beginning with NUL", "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver \0hidden\r\n"s,
       IDC_DNS_PRIMARY, "10.0.0.9", "domain example.com\r\nnameserver 10.0.0.9\r\nnameserver \0hidden\r\n"s},
      {"CR in a server, LF file", "domain example.com\nnameserver 10.0.0.1\r10.0.0.7\nsearch lab\n"s,
       IDC_DNS_BACKUP, "10.0.0.2", "domain example.com\nnameserver 10.0.0.1\r10.0.0.7\nnameserver 10.0.0.2\nsearch lab\n"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteEtc("resolv.con", c.file);
    EXPECT_EQ(Run(Category(2) + Click(IDC_SAVE) + Click(ui::kIdCancel)), 1);
    EXPECT_EQ(ReadEtc("resolv.con"), c.file);
    EXPECT_EQ(Run(Category(2) + Set(c.field, c.typed) + Click(IDC_SAVE) + Click(ui::kIdCancel)), 1);
    EXPECT_EQ(ReadEtc("resolv.con"), c.edited);
  }
}

// A fourth server that moved up into a field that cannot show it stays in
// the file through the saves after.
TEST_F(ResolverPageTest, HiddenServerMovedIntoAFieldStays) {
  using namespace std::string_literals;
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", "domain example.com\r\nnameserver 10.0.0.1\r\nnameserver 10.0.0.2\r\n"
                         "nameserver 10.0.0.3\r\nnameserver \0x\r\n"s);
  EXPECT_EQ(Run(Category(2) + Set(IDC_DNS_PRIMARY, "") + Click(IDC_SAVE) + Click(IDC_SAVE) +
                Category(1) + Category(2) + Click(IDC_SAVE) + Click(ui::kIdCancel)),
            1);
  EXPECT_EQ(ReadEtc("resolv.con"),
            "domain example.com\r\nnameserver 10.0.0.2\r\nnameserver 10.0.0.3\r\nnameserver \0x\r\n"s);
}

TEST_F(ResolverPageTest, FailedWriteShowsBothMessages) {
  WriteEtc("hosts", kHosts);
  WriteEtc("resolv.con", kResolver);
  // A directory in the file's place: it cannot be read, nor written over.
  betweenLoads_ = [this] {
    fs::remove(EtcDir() / "resolv.con");
    fs::create_directory(EtcDir() / "resolv.con");
  };
  EXPECT_EQ(Run(Category(2) + Category(1) + Category(2) + "answer ok\n" +
                Set(IDC_DNS_SECOND_BACKUP, "10.0.0.3") + Click(IDC_SAVE) + "answer ok\nanswer ok\n" +
                Click(ui::kIdCancel)),
            1);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{
                         "\"Orvalis\"|exclamation|\"resolv.con failed to open\"",
                         "\"Orvalis\"|exclamation|\"resolv.con failed to open\"",
                         "\"Orvalis\"|exclamation|\"Could not write file 'resolv.con'\""}));
  EXPECT_TRUE(fs::is_directory(EtcDir() / "resolv.con"));
}

// The page driven directly, so that the file can change between a load and
// a save: a resolv.con that could not be read (a directory) and is then a
// file the page never read.
class UnreadResolverTest : public testing::ScratchEtc {
 protected:
  void SetUp() override {
    ScratchEtc::SetUp();
    if (HasFatalFailure()) return;
    for (int id : {IDC_PAGE_AREA, IDC_DNS_LINE_LIST, IDC_DNS_DOMAIN, IDC_DNS_PRIMARY, IDC_DNS_BACKUP,
                   IDC_DNS_SECOND_BACKUP})
      dialog_.AddControl(id, true);
    ASSERT_EQ(platform::ChangeDirectory("c:\\etc"), 0);
    fs::create_directory(EtcDir() / "resolv.con");
    page_.Init(dialog_);
    fs::remove(EtcDir() / "resolv.con");
    WriteEtc("resolv.con", kResolver);
    host_.boxes.clear();
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : host_.boxes) texts.push_back(box.text);
    return texts;
  }

  testing::AnsweringHost host_;
  testing::FakeConsole console_{host_};
  testing::FakeDialog dialog_;
  ResolverPage page_{console_};
};

TEST_F(UnreadResolverTest, SaveReplacesTheFileOnlyWhenConfirmed) {
  dialog_.SetText(IDC_DNS_DOMAIN, "example.org");
  dialog_.SetText(IDC_DNS_PRIMARY, "10.0.0.9");
  const std::string question =
      "resolv.con could not be read when it was loaded.\nReplace it with what is shown here?";
  host_.answers = {ui::kIdNo};
  page_.Save(dialog_);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{question}));
  EXPECT_EQ(host_.boxes[0].style, ui::mb::kYesNo | ui::mb::kIconExclamation | ui::mb::kDefButton2);
  EXPECT_EQ(ReadEtc("resolv.con"), kResolver);

  host_.answers = {ui::kIdYes};
  page_.Save(dialog_);
  EXPECT_EQ(ReadEtc("resolv.con"), "domain example.org\r\nnameserver 10.0.0.9\r\n");
  host_.boxes.clear();
  page_.Save(dialog_);  // written once, the file is the page's own again
  EXPECT_TRUE(host_.boxes.empty());
}

// The writer refuses a line break however it got into a field (here a
// dialog that keeps it, as no real host does), and writes nothing.
TEST_F(UnreadResolverTest, LineBreakInAFieldIsRefusedAndNothingWritten) {
  page_.Load(dialog_);
  const struct {
    int field;
    std::string text;
    const char* box;
  } cases[] = {
      {IDC_DNS_DOMAIN, "example.com\nnameserver\t6.6.6.6", "Domain names may not contain line breaks"},
      {IDC_DNS_DOMAIN, "example.com\r", "Domain names may not contain line breaks"},
      {IDC_DNS_BACKUP, "10.0.0.5\nnameserver\t6.6.6.6", "Nameserver may not contain line breaks"},
      {IDC_DNS_SECOND_BACKUP, std::string("dns1\0", 5), "Nameserver may not contain line breaks"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    page_.Load(dialog_);
    host_.boxes.clear();
    dialog_.SetText(c.field, c.text);
    page_.Save(dialog_);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.box}));
    EXPECT_EQ(ReadEtc("resolv.con"), kResolver);
  }
}

// A dialog whose fields keep a CR (as no real host's single-line field
// does): a field nobody edited is still written back as the file had it.
TEST_F(UnreadResolverTest, UneditedValueWithALineBreakIsKeptInAFieldThatShowsIt) {
  const std::string file = "domain example.com\rsearch lab\r\nnameserver 10.0.0.1\r\n";
  WriteEtc("resolv.con", file);
  page_.Load(dialog_);
  ASSERT_EQ(dialog_.GetText(IDC_DNS_DOMAIN, kWholeFieldLimit), "example.com\rsearch lab");
  page_.Save(dialog_);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(ReadEtc("resolv.con"), file);
}

TEST_F(UnreadResolverTest, LoadThatSucceedsAgainLiftsTheGuard) {
  page_.Load(dialog_);
  dialog_.SetText(IDC_DNS_PRIMARY, "10.0.0.9");
  page_.Save(dialog_);
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(ReadEtc("resolv.con"), "domain example.com\r\nnameserver 10.0.0.9\r\nnameserver 10.0.0.2\r\n");
}

}  // namespace
}  // namespace stackconf
