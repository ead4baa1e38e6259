#include "platform/text_file.h"

#include <sys/stat.h>

#include "platform/private_files.h"
#include "platform/profile.h"
#include "scratch_prefix.h"

namespace platform::testing {
namespace {

using testing::PrintTo;  // cases print as their names

using TextFileTest = ScratchPrefix;


struct LinesCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

class ReadTextLinesTest : public ScratchPrefix, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ReadTextLinesTest, SplitsAtLineEnds) {
  Put(DriveC() / "file.txt", GetParam().bytes);
  const auto lines = ReadTextLines("c:\\file.txt");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadTextLinesTest,
    ::testing::Values(
        LinesCase{"Empty", "", {}},
        LinesCase{"CrLf", "one\r\ntwo\r\n", {"one", "two"}},
        LinesCase{"Lf", "one\ntwo\n", {"one", "two"}},
        LinesCase{"Mixed", "one\r\ntwo\nthree\r\n", {"one", "two", "three"}},
        LinesCase{"LastLineWithoutEnd", "one\r\ntwo", {"one", "two"}},
        LinesCase{"BlankLinesKept", "\r\n\nx\r\n", {"", "", "x"}},
        LinesCase{"LoneCrStaysInText", "a\rb\r\n", {"a\rb"}},
        LinesCase{"NulBytes", std::string("a\0b\n", 4), {std::string("a\0b", 3)}}),
    CaseName());

TEST_F(TextFileTest, MissingFileOrDriveIsNotAnError) {
  EXPECT_FALSE(ReadTextLines("c:\\nothing.txt").has_value());
  EXPECT_FALSE(ReadFileBytes("q:\\file.txt").has_value());
  EXPECT_FALSE(ReadFileBytes("c:\\windows").has_value());  // a directory
}

TEST_F(TextFileTest, WritesLinesWithCrLf) {
  ASSERT_TRUE(WriteTextLines("c:\\out.txt", {"first", "", "third"}));
  EXPECT_EQ(Get(DriveC() / "out.txt"), "first\r\n\r\nthird\r\n");
}

TEST_F(TextFileTest, ReplacesContentAndKeepsPermissionBits) {
  Put(DriveC() / "hosts", "old\r\n");
  fs::permissions(DriveC() / "hosts", static_cast<fs::perms>(0640));
  ASSERT_TRUE(WriteFileAtomic("c:\\HOSTS", "new\r\n"));
  EXPECT_EQ(Get(DriveC() / "hosts"), "new\r\n");
  EXPECT_EQ(Mode(DriveC() / "hosts"), Kept(0640u));
  EXPECT_EQ(Names(DriveC()), (std::vector<std::string>{"hosts", "windows"}));
}

// Bytes made as they are written: pieces of every size, some larger than
// one write, come out whole and in order; a source that fails leaves the old
// file and no temporary.
TEST_F(TextFileTest, ReplacesFromPiecesOrNotAtAll) {
  Put(DriveC() / "hosts", "old\r\n");
  fs::permissions(DriveC() / "hosts", static_cast<fs::perms>(0640));
  std::string expected;
  const auto pieces = [&expected](const ByteSink& write) {
    expected.clear();
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{1000}, std::size_t{3} << 20,
                             std::size_t{5}, (std::size_t{1} << 20) - 3, std::size_t{7}}) {
      const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
      expected += piece;
      if (!write(piece)) return false;
    }
    return true;
  };
  ASSERT_TRUE(WriteFileAtomicFrom("c:\\hosts", pieces));
  EXPECT_EQ(Get(DriveC() / "hosts"), expected);
  EXPECT_EQ(Mode(DriveC() / "hosts"), Kept(0640u));

  Put(DriveC() / "hosts", "old\r\n");
  EXPECT_FALSE(WriteFileAtomicFrom("c:\\hosts", [](const ByteSink& write) {
    return write(std::string(3 << 20, 'x')) && false;
  }));
  EXPECT_EQ(Get(DriveC() / "hosts"), "old\r\n");
  EXPECT_EQ(Names(DriveC()), (std::vector<std::string>{"hosts", "windows"}));
}

TEST_F(TextFileTest, NewFilePermissions) {
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(MarkFilePrivate("c:\\private.ini"));
  ASSERT_TRUE(WriteFileAtomic("c:\\normal.ini", "x"));
  ASSERT_TRUE(WriteFileAtomic("c:\\PRIVATE.INI", "x"));
  ::umask(mask);
  EXPECT_EQ(Mode(DriveC() / "normal.ini"), Kept(0644u));
  EXPECT_EQ(Mode(DriveC() / "PRIVATE.INI"), Kept(0600u));  // DOS names: the mark ignores case
}

#ifndef _WIN32  // the Windows build sees no symbolic links
TEST_F(TextFileTest, WriteThroughSymlinkReplacesItsTarget) {
  Put(DriveD() / "real.cfg", "old");
  fs::create_symlink(DriveD() / "real.cfg", DriveC() / "link.cfg");
  ASSERT_TRUE(WriteFileAtomic("c:\\link.cfg", "new"));
  EXPECT_TRUE(fs::is_symlink(DriveC() / "link.cfg"));
  EXPECT_EQ(Get(DriveD() / "real.cfg"), "new");
}
#endif

TEST_F(TextFileTest, WriteIntoMissingDirectoryFails) {
  EXPECT_FALSE(WriteFileAtomic("c:\\nodir\\file.txt", "x"));
  EXPECT_FALSE(WriteFileAtomic("q:\\file.txt", "x"));
  EXPECT_FALSE(WriteFileAtomic("c:\\windows", "x"));  // a directory is not replaced
  EXPECT_TRUE(fs::is_directory(DriveC() / "windows"));
}

struct AppendCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: the file does not exist
  std::string after;
};

class AppendTextLineTest : public ScratchPrefix, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(AppendTextLineTest, AddsOneLine) {
  if (GetParam().before) Put(DriveC() / "hosts", *GetParam().before);
  ASSERT_TRUE(AppendTextLine("c:\\hosts", "10.0.0.5\tpc"));
  EXPECT_EQ(Get(DriveC() / "hosts"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppendTextLineTest,
    ::testing::Values(AppendCase{"NewFile", std::nullopt, "10.0.0.5\tpc\r\n"},
                      AppendCase{"Empty", "", "10.0.0.5\tpc\r\n"},
                      AppendCase{"EndsWithLineEnd", "a\nb\n", "a\nb\n10.0.0.5\tpc\n"},
                      AppendCase{"LastLineWithoutEnd", "a\r\nb", "a\r\nb\r\n10.0.0.5\tpc\r\n"},
                      AppendCase{"LfLastLineWithoutEnd", "a\nb", "a\nb\n10.0.0.5\tpc\n"}),
    CaseName());

struct LineEndCase {
  const char* name;
  std::optional<std::string> before;  // nullopt: the file does not exist
  std::vector<std::string> lines;
  std::string after;
};

class WriteTextLinesTest : public ScratchPrefix, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(WriteTextLinesTest, KeepsTheFileLineEnds) {
  if (GetParam().before) Put(DriveC() / "hosts", *GetParam().before);
  ASSERT_TRUE(WriteTextLines("c:\\hosts", GetParam().lines));
  EXPECT_EQ(Get(DriveC() / "hosts"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTextLinesTest,
    ::testing::Values(
        LineEndCase{"NewFileGetsCrLf", std::nullopt, {"a", "b"}, "a\r\nb\r\n"},
        LineEndCase{"LfUnchanged", "a\nb\n", {"a", "b"}, "a\nb\n"},
        LineEndCase{"LfWithNewLineAndOneGone", "a\nb\nc\n", {"a", "new", "c"}, "a\nnew\nc\n"},
        LineEndCase{"CrLfWithNewLine", "a\r\nb\r\n", {"new", "a", "b"}, "new\r\na\r\nb\r\n"},
        // Each kept line keeps its own end, moved or not; new ones take the first line's.
        LineEndCase{"MixedKeepsEachLinesEnd", "a\nb\r\nc\n", {"c", "b", "new", "a"},
                    "c\nb\r\nnew\na\n"},
        LineEndCase{"MixedEqualLinesInFileOrder", "x\r\ny\nx\n", {"x", "x", "x"}, "x\r\nx\nx\r\n"},
        LineEndCase{"NoFinalEndUnchanged", "a\nb", {"a", "b"}, "a\nb"},
        LineEndCase{"NoFinalEndLineNoLongerLast", "a\r\nb", {"a", "b", "new"}, "a\r\nb\r\nnew\r\n"},
        LineEndCase{"OneLineWithoutEnd", "a", {"a", "b"}, "a\r\nb\r\n"},
        LineEndCase{"EmptyList", "a\nb\n", {}, ""},
        // A text that ends in CR keeps it before a CR LF, even in an LF file.
        LineEndCase{"TextEndingInCrInAnLfFile", "a\nb\n", {"a", "b\r", "c\r"}, "a\nb\r\r\nc\r\r\n"}),
    CaseName());

}  // namespace
#ifndef _WIN32  // FIFOs, devices and symbolic links of the Linux file system
// Only regular files (and links to them) are read: a device that never ends
// and a FIFO that nobody writes to both fail at once, like a file that cannot
// be opened, and no write is made over them.
TEST_F(TextFileTest, ReadersRefuseWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((DriveC() / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", DriveC() / "zero");
  std::filesystem::create_symlink(DriveC() / "fifo", DriveC() / "tofifo");
  for (const char* path : {"c:\\zero", "c:\\fifo", "c:\\tofifo"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(ReadFileBytes(path), std::nullopt);
    EXPECT_EQ(ReadTextLines(path), std::nullopt);
    EXPECT_FALSE(AppendTextLine(path, "x"));
    EXPECT_EQ(GetProfileString("s", "k", "default", path), "default");
    EXPECT_FALSE(WriteProfileString("s", "k", "v", path));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(DriveC() / "fifo"));
}

#endif

}  // namespace platform::testing
