// Both dialog programs started on a Wine prefix that is not right, run as
// programs under the script host: what they say in their box and on
// standard error, their exit status, and that no file changes.
#include <gtest/gtest.h>
#include <optional>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suite/prefix_problem.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace suite {
namespace {

namespace fs = std::filesystem;

// Each regular file below root with its bytes and permission bits.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ignored;
  // Given an error code, the iterator becomes the end iterator when root cannot be opened, so a
  // missing folder yields an empty map instead of an exception.
  for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // is_regular_file follows links, so a link to a file has to be turned away by a test of its
    // own.
    if (!it->is_regular_file(ignored) || it->is_symlink(ignored)) continue;
    const auto perms = static_cast<unsigned>(fs::status(it->path(), ignored).permissions());
    // The permission bits go in front of the bytes as a decimal number, so a changed mode shows up
    // as a difference too: mode 0644 is stored as "420:" and then the contents.
    files[fs::relative(it->path(), root).string()] =
        std::to_string(perms) + ":" + orv_test::ReadFile(it->path()).value_or("(unreadable)");
  }
  return files;
}

// chmod -R a-w: a tree marked read-only, which refuses writes even to root.
void MarkReadOnly(const fs::path& folder) {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(folder, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // fs::permissions follows links, so without this the target of a link would lose its write
    // bits, even one outside the folder.
    if (it->is_symlink(ignored)) continue;
    fs::permissions(it->path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, ignored);
  }
  // The iterator visits what is below the folder but not the folder itself, which therefore gets
  // the same treatment here.
  fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove, ignored);
}

// The transcript's quoting of a box text.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // A path such as c:\windows appears in the transcript with its backslash doubled, so the
    // expected text must be escaped in the same way before the comparison.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

struct Case {
  const char* name;
  // Changes the prefix at root (made whole) and returns WINEPREFIX's value,
  // nullptr for unset.
  std::function<std::optional<std::string>(const fs::path& root)> arrange;
  // The problem, with @ROOT@ for the scratch root.
  const char* text;
};

std::string WithRoot(std::string text, const fs::path& root) {
  // The search resumes where the last replacement was put in, so a text with two placeholders, as
  // in WindowsDirectoryReadOnly, gets both filled in. The 6 below is the length of "@ROOT@".
  for (std::size_t at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at))
    text.replace(at, 6, root.string());
  return text;
}

const Case kCases[] = {
    {"Missing", [](const fs::path& root) { return (root / "gone").string(); },
     "There is no Wine prefix at @ROOT@/gone (WINEPREFIX)."},
    {"DefaultMissing", [](const fs::path&) { return std::nullopt; },
     "There is no Wine prefix at @ROOT@/home/.wine (WINEPREFIX is not set)."},
    {"Relative", [](const fs::path&) { return std::string("prefix"); },
     "The Wine prefix \"prefix\" (WINEPREFIX) is not an absolute path, which Wine refuses too."},
    {"NotAFolder",
     [](const fs::path& root) {
       // An empty regular file gives a path that exists but is not a folder, which must be told
       // apart from a missing one.
       orv_test::PutFile(root / "prefix.tar", "");
       return (root / "prefix.tar").string();
     },
     "The Wine prefix @ROOT@/prefix.tar (WINEPREFIX) is not a folder."},
    {"WithoutWindowsDirectory",
     [](const fs::path& root) {
       // The dosdevices link is left alone, so drive c: still resolves and only the directory on
       // it is gone.
       fs::rename(root / "prefix/drive_c/windows", root / "prefix/drive_c/win31");
       return (root / "prefix").string();
     },
     "The Wine prefix @ROOT@/prefix has no Windows directory: c:\\windows (windir) is not there as "
     "@ROOT@/prefix/drive_c/windows."},
    {"WithoutDriveC",
     [](const fs::path& root) {
       // fs::remove takes away the link and not what it points to: drive_c/windows is still on
       // disk, but no drive leads to it. This sets the case apart from the one before.
       fs::remove(root / "prefix/dosdevices/c:");
       return (root / "prefix").string();
     },
     "The Wine prefix @ROOT@/prefix has no Windows directory: c:\\windows (windir) is on a drive the prefix "
     "does not have."},
    {"ReadOnly",
     [](const fs::path& root) {
       MarkReadOnly(root / "prefix");
       return (root / "prefix").string();
     },
     "The Wine prefix @ROOT@/prefix is read-only."},
    {"WindowsDirectoryReadOnly",
     [](const fs::path& root) {
       // The top of the prefix stays writable here, so the message has to name the folder that is
       // not.
       MarkReadOnly(root / "prefix/drive_c/windows");
       return (root / "prefix").string();
     },
     "The Wine prefix @ROOT@/prefix is read-only: @ROOT@/prefix/drive_c/windows cannot be written."},
};

struct Program {
  const char* name;
  const char* binary;
  // What the user would do were the program to open: each would write.
  const char* script;
};

// The first "answer ok" is for the notice shown on opening. The ones after "click 1001" and "click
// 1" are for the refusals to save on a read-only prefix.
const Program kStackconf{"stackconf", STACKCONF_PROGRAM,
                         "answer ok\nset 1107 10.0.0.9\nset 1106 nine\nclick 1102\nclick 1001\nanswer ok\n"
                         "click 1\nanswer ok\n"};
// On the prefixes of this test only the first answer is used up: the box ends the program before
// the later lines are reached.
const Program kOrvsetup{"orvsetup", ORVSETUP_PROGRAM,
                        "answer ok\nclick 1\nset 5102 \"Jane Roe\"\nclick 1\nclick 2\nanswer yes\n"};

// Builds a whole prefix with a Windows directory, a hosts file and a drive link; the case's
// arrange function then spoils one thing in it. The home and run folders lie beside the prefix,
// not in it, so the script and the transcript do not show in its snapshots.
class PrefixStart : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so nothing is built or started
    // without a scratch folder.
    ASSERT_TRUE(scratch_.Made());
    const fs::path prefix = Root() / "prefix";
    orv_test::PutFile(prefix / "drive_c/windows/orvmain.ini", "[Config]\r\nName=Jane Roe\r\nUName=jroe\r\n");
    orv_test::PutFile(prefix / "drive_c/etc/hosts", "127.0.0.1\tlocalhost\r\n");
    fs::create_directories(prefix / "dosdevices");
    // A relative link is resolved from the folder that holds it, so "../drive_c" leads from
    // dosdevices to the drive_c beside it.
    fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
    fs::create_directories(Root() / "home");
    fs::create_directories(Root() / "run");
    // XDG_RUNTIME_DIR is meant to belong to its owner alone, with mode 0700.
    fs::permissions(Root() / "run", fs::perms::owner_all);
  }

  fs::path Root() const { return scratch_.Path(); }

  orv_test::ChildResult Run(const Program& program, const std::optional<std::string>& winePrefix) {
    orv_test::PutFile(Root() / "run/script", program.script);
    // These entries are the child's whole environment, so a WINEPREFIX set for the test run itself
    // cannot reach the program.
    std::vector<std::string> env{"PATH=/usr/bin:/bin",
                                 "HOME=" + (Root() / "home").string(),
                                 "XDG_RUNTIME_DIR=" + (Root() / "run").string(),
                                 "windir=c:\\windows",
                                 "ETC=c:\\etc",
                                 "LANG=C.UTF-8",
                                 "ORVALIS_UI_SCRIPT=" + (Root() / "run/script").string(),
                                 "ORVALIS_UI_TRANSCRIPT=" + (Root() / "run/transcript").string()};
    // Without a value the variable is left out rather than set to nothing. The program then falls
    // back to .wine under HOME, which SetUp does not create.
    if (winePrefix) env.push_back("WINEPREFIX=" + *winePrefix);
    return orv_test::RunChild({program.binary}, env);
  }
  std::string Transcript() const { return orv_test::ReadFile(Root() / "run/transcript").value_or(""); }

  orv_test::ScratchDir scratch_{"orv-prefix-start"};
};

TEST_P(PrefixStart, EachProgramSaysWhatIsWrongOnceAndEndsWithoutWriting) {
  const Case& c = GetParam();
  const std::optional<std::string> winePrefix = c.arrange(Root());
  const std::string problem = WithRoot(c.text, Root());
  // The expectations depend on the case's name: one containing "ReadOnly" takes the read-only path
  // below, so renaming a case can change what is checked.
  const bool readOnly = std::string(c.name).find("ReadOnly") != std::string::npos;
  // Both programs run on the same spoiled prefix, one after the other, so the snapshot is taken
  // again before each run.
  for (const Program* program : {&kOrvsetup, &kStackconf}) {
    SCOPED_TRACE(program->name);
    const auto before = Snapshot(Root() / "prefix");
    const orv_test::ChildResult result = Run(*program, winePrefix);
    // Only stackconf opens on a read-only prefix; orvsetup ends there as it does on the other bad
    // prefixes.
    const bool looks = readOnly && program == &kStackconf;
    if (!looks) {
      const std::string text =
          problem + (readOnly ? " The wizard cannot save its answers there." : std::string());
      EXPECT_EQ(result.exitStatus, kUnusablePrefixStatus);
      EXPECT_EQ(result.err, std::string(program->name) + ": " + text + "\n");
      // Comparing the whole transcript instead of searching it shows that the box came alone: no
      // dialog opened and no second box followed.
      EXPECT_EQ(Transcript(), "box owner=none caption=\"Orvalis\" icon=exclamation buttons=ok default=1 text=" +
                                  Quoted(text) + " -> ok\nexit 3\n");
    } else {
      // The console opens, says it once, and refuses Save and OK's save.
      const std::string notice = problem + " The pages can be looked at, but nothing can be saved.";
      const std::string refusal = "Nothing was saved: the Wine prefix " + (Root() / "prefix").string() + " is read-only.";
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.err, "stackconf: " + notice + "\n");
      const std::string transcript = Transcript();
      const std::string box = "box owner=ORVALIS caption=\"Orvalis\" icon=exclamation buttons=ok default=1 text=";
      // rfind with position 0 can match only at the start, so this asks whether the transcript
      // begins with the dialog opening and then the notice.
      EXPECT_EQ(transcript.rfind("dialog ORVALIS open\n" + box + Quoted(notice) + " -> ok\n", 0), 0u) << transcript;
      EXPECT_NE(transcript.find("> click 1001\n" + box + Quoted(refusal) + " -> ok\n"), std::string::npos)
          << transcript;
      // The line break after the 1 keeps this from matching "> click 1001", and the refusal must
      // follow the click directly.
      EXPECT_NE(transcript.find("> click 1\n" + box + Quoted(refusal) + " -> ok\n"), std::string::npos)
          << transcript;
      EXPECT_EQ(transcript.substr(transcript.size() - 7), "exit 1\n");
    }
    EXPECT_EQ(Snapshot(Root() / "prefix"), before);
  }
}

// GoogleTest builds the test names from these, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(BadPrefixes, PrefixStart, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace suite
