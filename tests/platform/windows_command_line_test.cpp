// Splitting a Windows command line into program and arguments.
#include <gtest/gtest.h>

#include "platform/windows_command_line.h"

namespace {

// Feeds command lines to SplitWindowsCommandLine and compares the words it returns, in order, with
// an expected list. Each SplitCase row becomes one parameterized test, and PrintTo shows the
// failing row's line. Blank input must give no words at all, not one empty word.
struct SplitCase {
  const char* line;
  std::vector<std::string> words;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << '[' << c.line << ']'; }

class SplitWindowsCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitWindowsCommandLineTest, SplitsAsWindowsProgramsDo) {
  EXPECT_EQ(platform::SplitWindowsCommandLine(GetParam().line), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitWindowsCommandLineTest,
    ::testing::Values(
        SplitCase{"", {}},
        SplitCase{"   ", {}},
        SplitCase{"inst95.exe", {"inst95.exe"}},
        SplitCase{"  inst95.exe   /q  ", {"inst95.exe", "/q"}},
        // The program name keeps its backslashes and may be quoted.
        SplitCase{R"("c:\program files\setup.exe" a)", {R"(c:\program files\setup.exe)", "a"}},
        SplitCase{R"(c:\orv\setup.exe\ x)", {R"(c:\orv\setup.exe\)", "x"}},
        SplitCase{R"(p "two words" three)", {"p", "two words", "three"}},
        SplitCase{R"(p a\\b c:\dir\)", {"p", R"(a\\b)", R"(c:\dir\)"}},
        SplitCase{R"(p \"quoted\")", {"p", R"("quoted")"}},
        SplitCase{R"(p "a\\" b)", {"p", R"(a\)", "b"}},
        SplitCase{R"(p "say ""hi""")", {"p", R"(say "hi")"}},
        SplitCase{R"(p ab"c d"ef)", {"p", "abc def"}},
        SplitCase{"p\ttab", {"p", "tab"}},
        SplitCase{R"(p "open)", {"p", "open"}}));

}  // namespace
