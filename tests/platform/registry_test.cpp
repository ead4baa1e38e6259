// The registry service over a prefix's system.reg.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_prefix.h"

namespace {

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryStatus;
using platform::RegistryValue;
using portswap_test::TempPrefix;

using portswap_test::kPreamble;

// Checks a registry service that reads and edits a Wine system.reg: key lookup, value decoding,
// edits that leave the rest of the file alone, links, refused files, and the path taken from the
// environment. The fixture's tests put a file into a temporary prefix, open a key through a new
// registry object, and compare what the key returns or the bytes left in the file. Open, Subkeys
// and Query each read the file afresh, so they show what is on disk, while a key held across calls
// shows what it keeps itself. The parameterised suites derive from the same fixture and feed it
// tables of cases. The path tests do without it and change environment variables, which a guard
// puts back.
class RegistryTest : public ::testing::Test {
 protected:
  void Write(const std::string& keys) { prefix_.WriteReg(kPreamble + keys); }
  // Cuts off as many characters as the preamble has, without comparing them. A missing file counts
  // as empty, and substr then throws std::out_of_range, so a test has to write the file first.
  std::string FileAfterPreamble() const {
    const std::string all = prefix_.ReadReg().value_or("");
    return all.substr(std::string(kPreamble).size());
  }
  // A fresh registry over the file, as a new process would see it.
  std::unique_ptr<platform::Registry> Fresh() const { return platform::OpenRegistryFile(prefix_.RegPath()); }

  // Puts a new registry into registry_, which destroys the one from an earlier Open, Subkeys or
  // Query. The member keeps the registry alive while the test uses the returned key. A failed open
  // is reported by EXPECT, since ASSERT works only in functions returning void, so the caller may
  // get a null key.
  std::unique_ptr<RegistryKey> Open(const std::string& path, RegistryAccess access = RegistryAccess::kRead) {
    registry_ = Fresh();
    std::unique_ptr<RegistryKey> key;
    EXPECT_EQ(registry_->OpenKey(path, access, key), RegistryStatus::kOk) << path;
    return key;
  }
  // Counts the index up from 0 until a call returns something other than kOk. A name too long for
  // 256 bytes would therefore end the list early, just as the real end does.
  std::vector<std::string> Subkeys(const std::string& path) {
    std::vector<std::string> names;
    std::unique_ptr<RegistryKey> key = Open(path);
    if (!key) return names;
    std::string name;
    for (std::size_t i = 0; key->EnumSubkey(i, 256, name) == RegistryStatus::kOk; ++i) names.push_back(name);
    return names;
  }
  // Reads through a newly opened key, so a value that a test has just set must have reached the
  // file to be found. A missing value and one over 4096 bytes both give nullopt; a key that can't
  // be opened also fails the test in Open.
  std::optional<RegistryValue> Query(const std::string& path, const std::string& name) {
    std::unique_ptr<RegistryKey> key = Open(path);
    RegistryValue value;
    if (!key || key->QueryValue(name, 4096, value) != RegistryStatus::kOk) return std::nullopt;
    return value;
  }

  // Declared before registry_ and so destroyed after it: the registry is gone before its prefix
  // is.
  TempPrefix prefix_;
  std::unique_ptr<platform::Registry> registry_;
};

// A name is listed where it first appears, in the spelling it has there. Zeta is known only from
// the header of its child Deep, and the later ZETA adds no second entry; A itself has no header at
// all.
TEST_F(RegistryTest, SubkeysAreDirectChildrenOnceEachInFileOrder) {
  // Four backslashes here are two in the file, where a separator in a header is written doubled.
  // The paths passed to OpenKey have single ones.
  Write(
      "[A\\\\Zeta\\\\Deep] 1\n\n"
      "[A\\\\alpha] 1\n\n"
      "[A\\\\ZETA] 1\n\n"      // same key as Zeta, another spelling
      "[A\\\\Mid\\\\X\\\\Y] 1\n\n"
      "[B] 1\n\n"
      "[a\\\\Last] 1\n");      // the parent's name in another case
  EXPECT_EQ(Subkeys("A"), (std::vector<std::string>{"Zeta", "alpha", "Mid", "Last"}));
  EXPECT_EQ(Subkeys("a\\zeta"), (std::vector<std::string>{"Deep"}));
  // The empty path stands for the root. The header with the lower-case parent falls under A and
  // makes no third key.
  EXPECT_EQ(Subkeys(""), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(Subkeys("B").empty());

  std::unique_ptr<RegistryKey> key = Open("A");
  std::string name = "untouched";
  // Four subkeys have the indexes 0 to 3, so 4 is the first one past the end. The output string
  // must keep its contents then.
  EXPECT_EQ(key->EnumSubkey(4, 256, name), RegistryStatus::kNoMoreItems);
  EXPECT_EQ(name, "untouched");
}

TEST_F(RegistryTest, SubkeyNameMustFitTheBufferWithItsNul) {
  // The size passed to EnumSubkey counts the closing NUL: 255 characters need 256 bytes and fit,
  // 256 characters need 257 and don't.
  const std::string fits(255, 'f');
  const std::string tooLong(256, 't');
  Write("[K\\\\" + fits + "] 1\n\n[K\\\\" + tooLong + "] 1\n");
  std::unique_ptr<RegistryKey> key = Open("K");
  std::string name;
  EXPECT_EQ(key->EnumSubkey(0, 256, name), RegistryStatus::kOk);
  EXPECT_EQ(name, fits);
  EXPECT_EQ(key->EnumSubkey(1, 256, name), RegistryStatus::kMoreData);
  // The same index can be asked again with a larger buffer after kMoreData; the refusal doesn't
  // skip the subkey.
  EXPECT_EQ(key->EnumSubkey(1, 257, name), RegistryStatus::kOk);
  EXPECT_EQ(name, tooLong);
}

TEST_F(RegistryTest, OpenFindsKeysWithoutRegardToCaseAndOnlyExistingOnes) {
  Write("[Software\\\\Orvalis\\\\Stack] 1\n\"v\"=\"1\"\n");
  std::unique_ptr<RegistryKey> key;
  auto registry = Fresh();
  EXPECT_EQ(registry->OpenKey("SOFTWARE\\orvalis", RegistryAccess::kRead, key), RegistryStatus::kOk);
  EXPECT_EQ(registry->OpenKey("software\\orvalis\\stack", RegistryAccess::kRead, key), RegistryStatus::kOk);
  // Besides absent keys, these are near misses: a mere beginning of a name, a doubled separator
  // inside the path, and a separator at the start or the end. None of them may be tidied up into a
  // key that exists.
  for (const char* missing : {"Software\\Other", "Software\\Orvalis\\Stack\\Below", "Soft", "Software\\\\Orvalis",
                              "\\Software", "Software\\"}) {
    EXPECT_EQ(registry->OpenKey(missing, RegistryAccess::kRead, key), RegistryStatus::kNotFound) << missing;
  }
}

// One stored value line and the type and bytes a query must give for it.
struct ValueCase {
  const char* name;
  const char* line;        // the value line (and continuations) in key [K]
  std::uint32_t type;
  // Text is expected as UTF-8 with its closing NUL counted in the size. It is a std::string
  // because the data may hold zero bytes anywhere.
  std::string data;        // as the query returns it
  // GoogleTest finds this overload by argument lookup and prints the case's name in place of a
  // dump of the object's bytes.
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }
};

class ValueDecodeTest : public RegistryTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ValueDecodeTest, QueryReturnsTypeAndData) {
  Write(std::string("[K] 1\n") + GetParam().line + "\n");
  const std::optional<RegistryValue> value = Query("K", "v");
  // An ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(value->type, GetParam().type);
  EXPECT_EQ(value->data, GetParam().data);
}

using namespace std::string_literals;
// The s suffix keeps zero bytes that a plain literal would lose at the first NUL. Dword 0000012c
// is 300 and comes back low byte first, as 2c 01 00 00. hex(2) data is UTF-16LE: 41,00,e9,00,00,00
// becomes 41 C3 A9 00, and the escaped pair d83d de00 becomes the four bytes F0 9F 98 80. In
// Escapes the expected literal is split after \xA9, or the compiler would take the following A's
// as more hex digits. The lambda supplies the test names, which must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueDecodeTest,
    ::testing::Values(
        ValueCase{"String", R"("v"="*vcd")", platform::kRegString, "*vcd\0"s},
        ValueCase{"Empty", R"("v"="")", platform::kRegString, "\0"s},
        ValueCase{"Escapes", R"("v"="a\"b\\c\td\x00e9\x41\101\]")", platform::kRegString,
                  "a\"b\\c\td\xC3\xA9" "AA]\0"s},
        ValueCase{"SurrogatePair", R"("v"="\xd83d\xde00")", platform::kRegString, "\xF0\x9F\x98\x80\0"s},
        ValueCase{"NameInOtherCase", R"("V"="x")", platform::kRegString, "x\0"s},
        ValueCase{"ExpandString", R"("v"=str(2):"%SystemRoot%\\x")", platform::kRegExpandString,
                  "%SystemRoot%\\x\0"s},
        ValueCase{"Dword", R"("v"=dword:0000012c)", platform::kRegDword, "\x2c\x01\0\0"s},
        ValueCase{"Binary", R"("v"=hex:00,ff,7a)", platform::kRegBinary, "\0\xff\x7a"s},
        ValueCase{"BinaryOverLines", "\"v\"=hex:01,02,\\\n  03,04,\\\n  05", platform::kRegBinary,
                  "\1\2\3\4\5"s},
        ValueCase{"StringStoredAsHex", R"("v"=hex(2):41,00,e9,00,00,00)", platform::kRegExpandString,
                  "A\xC3\xA9\0"s},
        ValueCase{"OtherType", R"("v"=hex(b):01,00,00,00,00,00,00,00)", 11u, "\1\0\0\0\0\0\0\0"s},
        ValueCase{"LaterLineWins", "\"v\"=\"old\"\n\"v\"=\"new\"", platform::kRegString, "new\0"s}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegistryTest, DefaultValueIsTheEmptyName) {
  // In the file the default value is written as @ without quotes; callers ask for it with an empty
  // name.
  Write("[K] 1\n@=\"default\"\n\"x\"=\"named\"\n");
  ASSERT_TRUE(Query("K", "").has_value());
  EXPECT_EQ(Query("K", "")->data, "default"s + '\0');
}

TEST_F(RegistryTest, UnreadableLinesAndKeysAreIgnored) {
  // Two sorts of damage are mixed here. A bad value line costs only itself, so "after" is still
  // read in the same key. A bad header, whether it lacks its bracket or has an empty name between
  // two separators, creates no key, and not even its first component can be opened.
  Write(
      "[Good] 1\n"
      "\"broken\"=dword:xyz\n"
      "\"unterminated\"=\"abc\n"
      "garbage here\n"
      "\"after\"=\"still read\"\n"
      "\n"
      "[Bad\\\\Header\n"
      "\"v\"=\"lost\"\n"
      "\n"
      "[Empty\\\\\\\\Component] 1\n"
      "\"v\"=\"lost too\"\n");
  EXPECT_FALSE(Query("Good", "broken").has_value());
  EXPECT_FALSE(Query("Good", "unterminated").has_value());
  EXPECT_EQ(Query("Good", "after")->data, "still read"s + '\0');
  std::unique_ptr<RegistryKey> key;
  EXPECT_EQ(Fresh()->OpenKey("Bad", RegistryAccess::kRead, key), RegistryStatus::kNotFound);
  EXPECT_EQ(Fresh()->OpenKey("Empty", RegistryAccess::kRead, key), RegistryStatus::kNotFound);
}

TEST_F(RegistryTest, QueryFailsWhenTheDataDoesNotFitTheBuffer) {
  // With the closing NUL these take 256 and 257 bytes, one exactly the buffer's size and one a
  // byte over it.
  Write("[K] 1\n\"fits\"=\"" + std::string(255, 'a') + "\"\n\"big\"=\"" + std::string(256, 'b') + "\"\n");
  std::unique_ptr<RegistryKey> key = Open("K");
  RegistryValue value;
  std::size_t needed = 0;
  EXPECT_EQ(key->QueryValue("fits", 256, value, &needed), RegistryStatus::kOk);
  EXPECT_EQ(value.data.size(), 256u);
  // Cleared so that the check for empty data below shows the failed query left nothing behind,
  // rather than finding the bytes of "fits".
  value = RegistryValue{};
  EXPECT_EQ(key->QueryValue("big", 256, value, &needed), RegistryStatus::kMoreData);
  EXPECT_EQ(needed, 257u);
  EXPECT_TRUE(value.data.empty());
  EXPECT_EQ(key->QueryValue("missing", 256, value), RegistryStatus::kNotFound);
}

// The set must leave the header's number, the #time line, the neighbours and the stored spelling
// CONTENTION as they were. The value of the same name under L guards against a search that runs
// past the end of the key.
TEST_F(RegistryTest, SetReplacesOnlyTheDataOfTheValue) {
  const std::string keys =
      "[K] 1700000000\n"
      "#time=1d9f0e2a6b4c000\n"
      "\"Before\"=dword:00000001\n"
      "\"CONTENTION\"=hex:2a,76,63,\\\n"
      "  64,00\n"
      "\"After\"=\"x\"\n"
      "\n"
      "[L] 1\n"
      "\"Contention\"=\"other key\"\n";
  Write(keys);
  std::unique_ptr<RegistryKey> key = Open("k", RegistryAccess::kReadWrite);
  ASSERT_EQ(key->SetStringValue("contention", "*vcdx"), RegistryStatus::kOk);

  std::string expected = keys;
  // The old data spans two lines, so the replaced stretch takes in the backslash, the line break
  // and the continuation. If the second line were left behind, it would be a stray line in the
  // key.
  expected.replace(expected.find("hex:2a"), std::string("hex:2a,76,63,\\\n  64,00").size(), "\"*vcdx\"");
  EXPECT_EQ(FileAfterPreamble(), expected);
  // The open key sees its own write, and so does a new reader.
  RegistryValue value;
  ASSERT_EQ(key->QueryValue("Contention", 256, value), RegistryStatus::kOk);
  EXPECT_EQ(value.type, platform::kRegString);
  EXPECT_EQ(value.data, "*vcdx"s + '\0');
  EXPECT_EQ(Query("K", "Contention")->data, "*vcdx"s + '\0');
}

TEST_F(RegistryTest, SetWritesEscapesThatReadBack) {
  Write("[K] 1\n\"v\"=\"\"\n");
  // One sample of each kind of character: quote and backslash, a control character, one beyond
  // ASCII, one beyond 16 bits, and 0x7F.
  const std::string text = "quote\" back\\slash tab\t \xC3\xA9 \xF0\x9F\x98\x80 \x7F end";
  ASSERT_EQ(Open("K", RegistryAccess::kReadWrite)->SetStringValue("v", text), RegistryStatus::kOk);
  // Quote and backslash get a backslash in front. The others become \x with four hex digits per
  // UTF-16 unit, so é is a single \x00e9 while the emoji takes two escapes, \xd83d\xde00.
  EXPECT_EQ(FileAfterPreamble(),
            "[K] 1\n\"v\"=\"quote\\\" back\\\\slash tab\\x0009 \\x00e9 \\xd83d\\xde00 \\x007f end\"\n");
  EXPECT_EQ(Query("K", "v")->data, text + '\0');
}

// A file before and after a value that it lacks is set in one of its keys.
struct NewValueCase {
  const char* name;
  std::string before;  // keys after the preamble
  // The path to open, which may differ in case from the header.
  const char* key;
  // The whole text expected after the preamble, with T in place of the time in a created [Parent]
  // header.
  std::string after;
  friend void PrintTo(const NewValueCase& c, std::ostream* os) { *os << c.name; }
};

class NewValueTest : public RegistryTest, public ::testing::WithParamInterface<NewValueCase> {};

TEST_P(NewValueTest, SetAddsAMissingValue) {
  Write(GetParam().before);
  // The quotes in the name make the writer escape names as well as data.
  ASSERT_EQ(Open(GetParam().key, RegistryAccess::kReadWrite)->SetStringValue("New \"one\"", "v"),
            RegistryStatus::kOk);
  std::string after = FileAfterPreamble();
  // A created header carries the time of the write.
  if (const std::size_t stamp = after.find("[Parent] "); stamp != std::string::npos) {
    // "[Parent] " is 9 characters long, so the time runs from stamp + 9 to the line end: "[Parent]
    // 1700000000" becomes "[Parent] T". The header of Parent's child doesn't match the search, as
    // a backslash follows the name there.
    const std::size_t end = after.find('\n', stamp);
    after.replace(stamp + 9, end - stamp - 9, "T");
  }
  EXPECT_EQ(after, GetParam().after);
  EXPECT_EQ(Query(GetParam().key, "new \"ONE\"")->data, "v"s + '\0');
  // The neighbour reads as before, and a second set adds no second line.
  if (const std::optional<RegistryValue> a = Query(GetParam().key, "a")) {
    // The text form of "a" reads as 1 with its NUL, the hex form as the bytes 1 and 2. More bytes
    // in the hex form would mean that the new line had been taken as its continuation.
    EXPECT_TRUE(a->data == "1"s + '\0' || a->data == "\x01\x02") << GetParam().name;
  }
  // Setting the same text again must give the same file byte for byte, preamble and created header
  // included.
  const std::optional<std::string> once = prefix_.ReadReg();
  ASSERT_EQ(Open(GetParam().key, RegistryAccess::kReadWrite)->SetStringValue("New \"one\"", "v"),
            RegistryStatus::kOk);
  EXPECT_EQ(prefix_.ReadReg(), once);
}

// The new line goes below the last line of the key's section that isn't blank, a comment included,
// and ahead of the blank line before the next key. It takes over the file's CRLF or LF, and a file
// that had no final line end still has none, even though a break is put in before the new line. A
// key known only from its child gets its header directly before that child, spelled as the child's
// header spells it.
INSTANTIATE_TEST_SUITE_P(
    Places, NewValueTest,
    ::testing::Values(
        NewValueCase{"AfterTheLastValue", "[K] 1\n\"a\"=\"1\"\n;note\n\n[M] 1\n", "K",
                     "[K] 1\n\"a\"=\"1\"\n;note\n\"New \\\"one\\\"\"=\"v\"\n\n[M] 1\n"},
        NewValueCase{"AfterALoneHeader", "[K] 1\r\n\r\n[M] 1\r\n", "K",
                     "[K] 1\r\n\"New \\\"one\\\"\"=\"v\"\r\n\r\n[M] 1\r\n"},
        NewValueCase{"AtTheEndWithoutLineEnd", "[K] 1\n\"a\"=\"1\"", "K", "[K] 1\n\"a\"=\"1\"\n\"New \\\"one\\\"\"=\"v\""},
        // Wine reads a bare CR as part of the line: the new line needs its LF first.
        NewValueCase{"AfterABareCrAtTheEnd", "[K] 1\r\n\"a\"=\"1\"\r", "K",
                     "[K] 1\r\n\"a\"=\"1\"\r\n\"New \\\"one\\\"\"=\"v\""},
        // A trailing '\' would carry the hex data on into the new line.
        NewValueCase{"AfterHexContinuedAtTheEnd", "[K] 1\n\"a\"=hex:01,02,\\\n", "K",
                     "[K] 1\n\"a\"=hex:01,02,\\\n\n\"New \\\"one\\\"\"=\"v\"\n"},
        NewValueCase{"AfterHexContinuedWithoutLineEnd", "[K] 1\n\"a\"=hex:01,02,\\", "K",
                     "[K] 1\n\"a\"=hex:01,02,\\\n\n\"New \\\"one\\\"\"=\"v\""},
        NewValueCase{"InAKeyWithoutHeader", "[Other] 1\n\n[Parent\\\\Child] 1\n", "parent",
                     "[Other] 1\n\n[Parent] T\n\"New \\\"one\\\"\"=\"v\"\n\n[Parent\\\\Child] 1\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RegistryTest, WriteAccessNeedsAWritableFile) {
  Write("[K] 1\n\"v\"=\"1\"\n");
  prefix_.MakeReadOnly();
  auto registry = Fresh();
  std::unique_ptr<RegistryKey> key;
  // Refused when the key is opened, before anything is set. Reading the same file still works, and
  // a key opened for reading refuses the set by itself.
  EXPECT_EQ(registry->OpenKey("K", RegistryAccess::kReadWrite, key), RegistryStatus::kAccessDenied);
  EXPECT_EQ(registry->OpenKey("K", RegistryAccess::kRead, key), RegistryStatus::kOk);
  EXPECT_EQ(key->SetStringValue("v", "2"), RegistryStatus::kAccessDenied);
  EXPECT_EQ(FileAfterPreamble(), "[K] 1\n\"v\"=\"1\"\n");
}

#ifndef _WIN32  // the Windows build sees no symbolic links
TEST_F(RegistryTest, WriteThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  TempPrefix elsewhere;
  elsewhere.WriteReg(std::string(kPreamble) + "[K] 1\n\"v\"=\"1\"\n");
  // The fixture's own file is deliberately not written first: create_symlink throws if the path
  // already exists.
  std::filesystem::create_symlink(elsewhere.RegPath(), prefix_.RegPath());
  ASSERT_EQ(Open("K", RegistryAccess::kReadWrite)->SetStringValue("v", "2"), RegistryStatus::kOk);
  // Renaming a new file over the link's own path would leave a plain file here and the old text in
  // the target.
  EXPECT_TRUE(std::filesystem::is_symlink(prefix_.RegPath()));
  EXPECT_EQ(elsewhere.ReadReg(), std::string(kPreamble) + "[K] 1\n\"v\"=\"2\"\n");
}
#endif

TEST_F(RegistryTest, FailedWriteChangesNothing) {
  Write("[K] 1\n\"v\"=\"1\"\n");
  // Opened while the file still exists, so that the failure comes from the set and not from the
  // open.
  std::unique_ptr<RegistryKey> key = Open("K", RegistryAccess::kReadWrite);
  std::filesystem::remove_all(prefix_.Dir());  // nowhere to write any more
  EXPECT_EQ(key->SetStringValue("v", "2"), RegistryStatus::kWriteFault);
  RegistryValue value;
  // The file is gone by now, so the answer comes from what the key holds in memory. A failed set
  // must not show up there, or the key would report a value that was never stored.
  ASSERT_EQ(key->QueryValue("v", 256, value), RegistryStatus::kOk);
  EXPECT_EQ(value.data, "1"s + '\0');
}

// Text that is not UTF-8 would be written as other characters, and a name
// would never match itself again: both are refused, the file left alone.
TEST_F(RegistryTest, SetRefusesNamesAndTextThatAreNotUtf8) {
  const std::string keys = "[K] 1\n\"v\"=\"1\"\n";
  Write(keys);
  // The cases are a lone Latin-1 byte in the name, the same in the text, a surrogate encoded as
  // three bytes, and an overlong form of the slash. The last two look like UTF-8 sequences but are
  // not valid, so a check of lead and continuation bytes alone would let them through.
  for (const auto& [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"\xE9t\xE9", "x"}, {"v", "caf\xE9"}, {"v", "\xED\xA0\x80"}, {"v", "\xC0\xAF"}}) {
    EXPECT_EQ(Open("K", RegistryAccess::kReadWrite)->SetStringValue(name, text), RegistryStatus::kInvalidParameter);
    EXPECT_EQ(FileAfterPreamble(), keys);
  }
}

// The file is read again before a set: a value another program wrote after
// the key was opened stays, and the set is made to the file as it is now.
TEST_F(RegistryTest, SetKeepsWhatChangedSinceTheFileWasRead) {
  Write("[K] 1\n\"v\"=\"1\"\n");
  std::unique_ptr<RegistryKey> key = Open("K", RegistryAccess::kReadWrite);
  // Another key now stands in front of K and another value in front of "v", so positions
  // remembered from the first read would point at the wrong text.
  Write("[Other] 1\n\"o\"=\"kept\"\n\n[K] 1\n\"w\"=\"also kept\"\n\"v\"=\"1\"\n");
  ASSERT_EQ(key->SetStringValue("v", "2"), RegistryStatus::kOk);
  EXPECT_EQ(FileAfterPreamble(), "[Other] 1\n\"o\"=\"kept\"\n\n[K] 1\n\"w\"=\"also kept\"\n\"v\"=\"2\"\n");
  RegistryValue value;
  // The key was opened before "w" existed; finding it shows that a set also brings the key's own
  // view up to date.
  ASSERT_EQ(key->QueryValue("w", 256, value), RegistryStatus::kOk);
  EXPECT_EQ(value.data, "also kept"s + '\0');

  // Written without the preamble, so the read before the set must fail on the format. The set then
  // gives up and leaves these bytes alone.
  prefix_.WriteReg("not a registry any more\n");
  EXPECT_EQ(key->SetStringValue("v", "3"), RegistryStatus::kBadFile);
  EXPECT_EQ(prefix_.ReadReg(), "not a registry any more\n");
}

TEST_F(RegistryTest, ClosedKeyRefusesEveryCall) {
  Write("[K\\\\Sub] 1\n\"v\"=\"1\"\n");
  // Opened for writing, so that the refused set below can only be due to the close.
  std::unique_ptr<RegistryKey> key = Open("K", RegistryAccess::kReadWrite);
  key->Close();
  std::string name;
  RegistryValue value;
  EXPECT_EQ(key->EnumSubkey(0, 256, name), RegistryStatus::kInvalidHandle);
  EXPECT_EQ(key->QueryValue("v", 256, value), RegistryStatus::kInvalidHandle);
  EXPECT_EQ(key->SetStringValue("v", "2"), RegistryStatus::kInvalidHandle);
}

// As a prefix made by Wine keeps it: CurrentControlSet is a link.
constexpr char kLinkedControlSet[] =
    "[System\\\\ControlSet001\\\\Services\\\\Class\\\\Ports\\\\0000] 1\n"
    "\"Contention\"=\"*vcd\"\n"
    "\n"
    "[System\\\\CurrentControlSet] 1\n"
    "#link\n"
    "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,\\\n"
    "  5c,00,4d,00,61,00,63,00,68,00,69,00,6e,00,65,00,5c,00,53,00,79,00,73,00,74,00,\\\n"
    "  65,00,6d,00,5c,00,43,00,6f,00,6e,00,74,00,72,00,6f,00,6c,00,53,00,65,00,74,00,\\\n"
    "  30,00,30,00,31,00\n";

// The path goes through the link, but the edit must land in the existing value under
// ControlSet001. Comparing the whole file also shows that no header is created below the link.
TEST_F(RegistryTest, LinkKeysLeadToTheirTarget) {
  Write(kLinkedControlSet);
  EXPECT_EQ(Subkeys("System\\CurrentControlSet\\Services\\Class\\Ports"), (std::vector<std::string>{"0000"}));
  ASSERT_EQ(Open("System\\CurrentControlSet\\Services\\Class\\Ports\\0000", RegistryAccess::kReadWrite)
                ->SetStringValue("Contention", "*vcdx"),
            RegistryStatus::kOk);
  std::string expected = kLinkedControlSet;
  // 6 is the length of "*vcd" with its two quotes.
  expected.replace(expected.find("\"*vcd\""), 6, "\"*vcdx\"");
  EXPECT_EQ(FileAfterPreamble(), expected);
}

TEST_F(RegistryTest, KeysWrittenUnderALinkAreFoundWhenTheTargetHasNone) {
  std::string keys = kLinkedControlSet;
  // Only the first match is replaced, which is the one in the header. The link's data is stored as
  // hex and stays as it was.
  keys.replace(keys.find("ControlSet001"), 13, "ControlSet002");  // the link's target has no ports now
  // This header is spelled with the link's own name in its path. Such a key has to be found as it
  // stands when following the link finds nothing.
  keys += "\n[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0007] 1\n";
  Write(keys);
  EXPECT_EQ(Subkeys("System\\CurrentControlSet\\Services\\Class\\Ports"), (std::vector<std::string>{"0007"}));
}

TEST_F(RegistryTest, LinkLoopsEndInNotFound) {
  Write(
      "[Loop] 1\n#link\n"
      "\"SymbolicLinkValue\"=hex(6):5c,00,52,00,65,00,67,00,69,00,73,00,74,00,72,00,79,00,5c,00,4d,00,61,00,"
      "63,00,68,00,69,00,6e,00,65,00,5c,00,4c,00,6f,00,6f,00,70,00\n");
  std::unique_ptr<RegistryKey> key;
  // The lookup has to pass through the link to reach Below, so a resolver without a limit would
  // never return here.
  EXPECT_EQ(Fresh()->OpenKey("Loop\\Below", RegistryAccess::kRead, key), RegistryStatus::kNotFound);
}

// The bytes of a whole file, preamble included, and what opening K in it must return.
struct FileCase {
  const char* name;
  std::optional<std::string> bytes;  // nullopt: no file
  RegistryStatus status;
  friend void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }
};

class RegistryFileTest : public RegistryTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RegistryFileTest, OnlyAFileInTheFormatOpens) {
  if (GetParam().bytes) prefix_.WriteReg(*GetParam().bytes);
  std::unique_ptr<RegistryKey> key;
  EXPECT_EQ(Fresh()->OpenKey("K", RegistryAccess::kReadWrite, key), GetParam().status);
  // Opening must not touch the file, even with write access asked for. Both sides are optionals,
  // so in the Missing case this also shows that no file was created.
  EXPECT_EQ(prefix_.ReadReg(), GetParam().bytes);
}

// The refused files that have a [K] header show that the status comes from the format and not from
// a missing key. The root must be Machine, directly or below REGISTRY; another root is refused
// even if its path ends in Machine. A file without the root line is accepted.
INSTANTIATE_TEST_SUITE_P(
    Files, RegistryFileTest,
    ::testing::Values(
        FileCase{"Missing", std::nullopt, RegistryStatus::kNotFound},
        FileCase{"Empty", "", RegistryStatus::kBadFile},
        FileCase{"ExportFormat", "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n\"v\"=\"1\"\n", RegistryStatus::kBadFile},
        FileCase{"UserHive", "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n\n[K] 1\n",
                 RegistryStatus::kBadFile},
        // Wine 8.0 names the root this way.
        FileCase{"RegistryMachineRoot", "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n[K] 1\n",
                 RegistryStatus::kOk},
        FileCase{"RegistryUserHive",
                 "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n\n[K] 1\n",
                 RegistryStatus::kBadFile},
        FileCase{"MachineBelowAnotherRoot",
                 "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Other\\\\Machine\n\n[K] 1\n",
                 RegistryStatus::kBadFile},
        FileCase{"NoRootLine", "WINE REGISTRY Version 2\n\n[K] 1\n", RegistryStatus::kOk},
        FileCase{"CrLf", "WINE REGISTRY Version 2\r\n;; All keys relative to \\\\Machine\r\n\r\n[K] 1\r\n",
                 RegistryStatus::kOk}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Holds one environment variable's state for the length of a scope. Create it before the first
// setenv or unsetenv of that name, since it puts back what it found at construction.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : name_(name) {
    // The text is copied because a later setenv may invalidate the pointer that getenv returned.
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentGuard() {
    // Unset and empty are different states: an empty value is written back as empty, and only a
    // variable that didn't exist is removed.
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> saved_;
};

#ifndef _WIN32  // the Linux build's registry file in a prefix; Windows has the live registry
TEST(RegistryFilePathTest, FollowsTheWinePrefixConvention) {
  EnvironmentGuard prefix("WINEPREFIX");
  EnvironmentGuard home("HOME");
  setenv("HOME", "/home/ann", 1);
  // The trailing slash must not be doubled in the result.
  setenv("WINEPREFIX", "/srv/prefix/", 1);
  EXPECT_EQ(platform::MachineRegistryFilePath(), "/srv/prefix/system.reg");
  // An empty WINEPREFIX counts as unset and leads to .wine in the home folder.
  setenv("WINEPREFIX", "", 1);
  EXPECT_EQ(platform::MachineRegistryFilePath(), "/home/ann/.wine/system.reg");
  unsetenv("WINEPREFIX");
  EXPECT_EQ(platform::MachineRegistryFilePath(), "/home/ann/.wine/system.reg");
  // A relative prefix is not resolved against the working directory; the answer is an empty path.
  setenv("WINEPREFIX", "relative/prefix", 1);
  EXPECT_EQ(platform::MachineRegistryFilePath(), "");
}

// WINEPREFIX is a Linux path: a '\\' in it is part of a name, not a separator.
TEST(RegistryFilePathTest, BackslashInThePrefixIsPartOfTheName) {
  EnvironmentGuard prefix("WINEPREFIX");
  orv_test::ScratchDir scratch{"portswap-bs"};
  const std::filesystem::path own = scratch.Path() / "a\\b";
  // The folder that would be reached if the backslash were turned into a separator. It holds a
  // valid file too, so a mix-up would show as the value "decoy" and not merely as a failed open.
  const std::filesystem::path decoy = scratch.Path() / "a" / "b";
  std::filesystem::create_directories(own);
  std::filesystem::create_directories(decoy);
  const std::string keys = std::string(kPreamble) + "[K] 1\n\"v\"=\"own\"\n";
  const std::string decoyKeys = std::string(kPreamble) + "[K] 1\n\"v\"=\"decoy\"\n";
  orv_test::PutFile((own / "system.reg").string(), keys);
  orv_test::PutFile((decoy / "system.reg").string(), decoyKeys);
  setenv("WINEPREFIX", own.c_str(), 1);
  EXPECT_EQ(platform::MachineRegistryFilePath(), (own / "system.reg").string());

  // Opens by way of the environment, so the read and the write below both depend on the path being
  // kept intact all the way.
  auto registry = platform::OpenMachineRegistry();
  std::unique_ptr<RegistryKey> key;
  ASSERT_EQ(registry->OpenKey("K", RegistryAccess::kReadWrite, key), RegistryStatus::kOk);
  RegistryValue value;
  ASSERT_EQ(key->QueryValue("v", 256, value), RegistryStatus::kOk);
  EXPECT_EQ(value.data, "own"s + '\0');
  ASSERT_EQ(key->SetStringValue("v", "set"), RegistryStatus::kOk);
  EXPECT_EQ(orv_test::ReadFile((own / "system.reg").string()), std::string(kPreamble) + "[K] 1\n\"v\"=\"set\"\n");
  // The write needs its own check, as it could go astray even where the read found the right file.
  EXPECT_EQ(orv_test::ReadFile((decoy / "system.reg").string()), decoyKeys);
  // The key is released before the folder that holds its file is removed.
  key.reset();
  scratch.Remove();
}

#endif

}  // namespace
