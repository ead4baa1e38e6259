// The port contention switch run on real registry files.
#include "portswap/port_switch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "tests/support/temp_prefix.h"

namespace {

using portswap_test::TempPrefix;

using portswap_test::kPreamble;

// A port key section under the ports class key, as the file writes it.
std::string Port(const std::string& name, const std::string& valueLines) {
  // Four backslashes in the source are two in the file, which stand for one separator in the key's
  // path. The name goes in unescaped, so a caller who wants a deeper key writes the doubled
  // separator itself.
  return "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\" + name + "] 1700000000\n" + valueLines +
         "\n";
}
// The handler is put between the quotes as it is, so it must not hold characters that the file
// format escapes.
std::string Contention(const std::string& handler) { return "\"Contention\"=\"" + handler + "\"\n"; }

// "*vcd", its NUL, then zeros up to size bytes, as hex data over lines.
std::string VcdAsBinary(std::size_t size) {
  std::string data = "*vcd";
  // Size counts the whole value: 256 gives the 4 characters and 252 zeros. It must be above 4 for
  // the text to have its NUL.
  data.resize(size, '\0');
  std::string line = "\"Contention\"=hex:";
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    // Without the unsigned cast a byte above 0x7F could be negative as char, and the shift would
    // then index before the digit table.
    const auto byte = static_cast<unsigned char>(data[i]);
    line += kDigits[byte >> 4];
    line += kDigits[byte & 0xF];
    // Every 24th byte is followed by a comma, a backslash and a new line indented by two spaces;
    // the last byte gets no comma. At 256 bytes that makes ten breaks, the last after byte 240,
    // and leaves 16 bytes on the final line.
    if (i + 1 < data.size()) line += (i % 24 == 23) ? ",\\\n  " : ",";
  }
  return line + "\n";
}

// Opens the file anew on each call, so a second run sees what the first one wrote, and the
// registry object is gone before the test reads the file back. The result is used without a check,
// so the bad-input tests rely on getting an object even for a missing or malformed file.
int RunSwitch(const TempPrefix& prefix) {
  const auto hklm = platform::OpenRegistryFile(prefix.RegPath());
  return portswap::SwitchPortContention(*hklm);
}

struct SwitchCase {
  const char* name;
  std::string ports;     // the keys after the preamble
  std::string expected;  // the same after the run(s)
  int status;
  int runs = 1;          // the status is that of the last run
  friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }
};

class PortSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

// Compares the complete file text, so a change to a port that should have been left alone fails
// the case even when the status is right.
TEST_P(PortSwitchTest, SwitchesExactlyTheVcdPorts) {
  TempPrefix prefix;
  prefix.WriteReg(kPreamble + GetParam().ports);
  int status = 0;
  for (int run = 0; run < GetParam().runs; ++run) status = RunSwitch(prefix);
  EXPECT_EQ(status, GetParam().status);
  EXPECT_EQ(prefix.ReadReg(), kPreamble + GetParam().expected);
}

// The class key with a value of its own but no port below it, so it can be opened and the
// enumeration finds nothing.
const std::string kClassKey = "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports] 1700000000\n\"Class\"=\"Ports\"\n\n";
const std::string kLongName(250, 'p');    // the port key's path is longer than 256 characters
const std::string kTooLongName(256, 'q'); // does not fit the name buffer

// Most cases write no section for the class key itself; it is there through the port sections
// below it. In SecondRun the first run switches both ports, so the second finds nothing to write
// and returns -1. ValueTooLargeForBuffer shows a binary value becoming a plain string once it is
// switched. In NameTooLongEndsTheEnumeration port 0002 keeps "*vcd" because the enumeration stops
// before it, while the write to 0000 still gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortSwitchTest,
    ::testing::Values(
        SwitchCase{"TwoPorts", Port("0000", Contention("*vcd")) + Port("0001", Contention("*vcd")),
                   Port("0000", Contention("*vcdx")) + Port("0001", Contention("*vcdx")), 0},
        SwitchCase{"UpperCaseValue", Port("0000", Contention("*VCD")) + Port("0001", Contention("*vcdx")),
                   Port("0000", Contention("*vcdx")) + Port("0001", Contention("*vcdx")), 0},
        SwitchCase{"NothingToSwitch",
                   Port("0000", Contention("*vcd2")) + Port("0001", Contention("*serial")) +
                       Port("0002", Contention("")) + Port("0003", Contention(" *vcd")) +
                       Port("0004", "\"Contention\"=dword:00000001\n"),
                   Port("0000", Contention("*vcd2")) + Port("0001", Contention("*serial")) +
                       Port("0002", Contention("")) + Port("0003", Contention(" *vcd")) +
                       Port("0004", "\"Contention\"=dword:00000001\n"),
                   -1},
        SwitchCase{"NoSubkeys", kClassKey, kClassKey, -1},
        // Both hold "*vcd" and its NUL; only the one that fits the 256-byte buffer is read.
        SwitchCase{"ValueTooLargeForBuffer", Port("0000", VcdAsBinary(257)) + Port("0001", VcdAsBinary(256)),
                   Port("0000", VcdAsBinary(257)) + Port("0001", Contention("*vcdx")), 0},
        SwitchCase{"AlreadySwitched", Port("0000", Contention("*vcdx")), Port("0000", Contention("*vcdx")), -1},
        SwitchCase{"SecondRun", Port("0000", Contention("*vcd")) + Port("0001", Contention("*VcD")),
                   Port("0000", Contention("*vcdx")) + Port("0001", Contention("*vcdx")), -1, 2},
        SwitchCase{"PortWithoutContention",
                   Port("0000", "\"PortName\"=\"COM1\"\n") + Port("0001", Contention("*vcd")),
                   Port("0000", "\"PortName\"=\"COM1\"\n") + Port("0001", Contention("*vcdx")), 0},
        SwitchCase{"OnlyDirectSubkeysArePorts", Port("0000\\\\Settings", Contention("*vcd")),
                   Port("0000\\\\Settings", Contention("*vcd")), -1},
        SwitchCase{"KeyNamesInAnyCase",
                   "[system\\\\currentcontrolset\\\\SERVICES\\\\class\\\\ports\\\\0000] 1\n\"CONTENTION\"=\"*vcd\"\n",
                   "[system\\\\currentcontrolset\\\\SERVICES\\\\class\\\\ports\\\\0000] 1\n\"CONTENTION\"=\"*vcdx\"\n",
                   0},
        SwitchCase{"LongPortName", Port(kLongName, Contention("*vcd")), Port(kLongName, Contention("*vcdx")), 0},
        // The enumeration ends at the first name that does not fit its buffer.
        SwitchCase{"NameTooLongEndsTheEnumeration",
                   Port("0000", Contention("*vcd")) + Port(kTooLongName, Contention("*vcd")) +
                       Port("0002", Contention("*vcd")),
                   Port("0000", Contention("*vcdx")) + Port(kTooLongName, Contention("*vcd")) +
                       Port("0002", Contention("*vcd")),
                   0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A system.reg as a prefix holds it: other keys, metadata, every value form,
// a comment and a line in no known form.
std::string SampleRegistry() {
  // Ports 0000 and 0001 are the two to switch, the second with its value name in lower case and
  // its data in upper case. Port 0002 has another handler, and the VCOMM key holds the same
  // Contention line outside the ports class, so both must stay as they are.
  return std::string(kPreamble) +
         "[Hardware\\\\Description\\\\System] 1700000000\n"
         "#time=1da1b2c3d4e5f60\n"
         "\"Identifier\"=\"AT compatible\"\n"
         "\"SystemBiosVersion\"=hex(7):42,00,49,00,4f,00,53,00,00,00,00,00\n"
         "\n"
         "[Software\\\\Halvern\\\\Orvalis] 1700000001\n"
         "#time=1da1b2c3d4e5f61\n"
         "#class=\"Orvalis\"\n"
         "@=\"TCP/IP suite\"\n"
         "\"Path\"=str(2):\"%SystemRoot%\\\\orvalis\"\n"
         "\"Retries\"=dword:00000003\n"
         "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
         "  16,17,18,19\n"
         ";; left here by hand\n"
         "this line is in no known form\n"
         "\"Quoted \\\"name\\\"\"=\"caf\\x00e9\"\n"
         "\n"
         "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports] 1700000002\n"
         "#time=1da1b2c3d4e5f62\n"
         "\"Class\"=\"Ports\"\n"
         "\n"
         "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0000] 1700000003\n"
         "#time=1da1b2c3d4e5f63\n"
         "\"Contention\"=\"*vcd\"\n"
         "\"DeviceDesc\"=\"Communications Port (COM1)\"\n"
         "\"PortName\"=\"COM1\"\n"
         "\n"
         "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0001] 1700000004\n"
         "\"PortName\"=\"COM2\"\n"
         "\"contention\"=\"*VCD\"\n"
         "\"Flags\"=dword:00000010\n"
         "\n"
         "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Ports\\\\0002] 1700000005\n"
         "\"Contention\"=\"*serial\"\n"
         "\n"
         "[System\\\\CurrentControlSet\\\\Services\\\\VxD\\\\VCOMM] 1700000006\n"
         "\"Contention\"=\"*vcd\"\n";
}

// Expects exactly one match, so that an expected text cannot be built from the wrong place when
// the sample changes. If from is missing, the check reports it first, and replace then throws
// std::out_of_range because at is npos.
std::string ReplaceOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

class PortSwitchFileTest : public ::testing::TestWithParam<bool> {};

// Line ends are converted on the input and on the finished expectation, so the replacements below
// can be written with plain "\n" for both parameters.
TEST_P(PortSwitchFileTest, EveryOtherByteStays) {
  const bool crLf = GetParam();
  const auto lineEnds = [crLf](const std::string& text) { return crLf ? portswap_test::WithCrLf(text) : text; };
  TempPrefix prefix;
  prefix.WriteReg(lineEnds(SampleRegistry()));

  EXPECT_EQ(RunSwitch(prefix), 0);

  std::string expected = SampleRegistry();
  // The DeviceDesc line is part of the pattern because the Contention line alone occurs twice, in
  // port 0000 and in the VCOMM key, and ReplaceOnce would reject it.
  expected = ReplaceOnce(expected, "\"Contention\"=\"*vcd\"\n\"DeviceDesc\"", "\"Contention\"=\"*vcdx\"\n\"DeviceDesc\"");
  // Only the data changes; the value name keeps the lower-case spelling it has in the file.
  expected = ReplaceOnce(expected, "\"contention\"=\"*VCD\"", "\"contention\"=\"*vcdx\"");
  EXPECT_EQ(prefix.ReadReg(), lineEnds(expected));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, PortSwitchFileTest, ::testing::Values(false, true),
                         [](const auto& testCase) { return testCase.param ? "CrLf" : "Lf"; });

struct BadInputCase {
  const char* name;
  std::optional<std::string> file;  // nullopt: no system.reg
  bool readOnly = false;
  friend void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }
};

class PortSwitchBadInputTest : public ::testing::TestWithParam<BadInputCase> {};

// The file is compared as an optional: for MissingFile the result must still be no file, so a run
// that created one would fail, while an empty file must stay present and empty.
TEST_P(PortSwitchBadInputTest, NothingIsWrittenAndNoPortSwitched) {
  TempPrefix prefix;
  if (GetParam().file) prefix.WriteReg(*GetParam().file);
  if (GetParam().readOnly) prefix.MakeReadOnly();
  EXPECT_EQ(RunSwitch(prefix), -1);
  EXPECT_EQ(prefix.ReadReg(), GetParam().file);
}

// Names a port with "*vcd" in another registry text format, with single backslashes and the root
// key spelled out. A reader that overlooked the different header might find something to switch
// here.
const std::string kNotInFormat =
    "REGEDIT4\n\n"
    "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\Class\\Ports\\0000]\n"
    "\"Contention\"=\"*vcd\"\n";

// ReadOnlyFile uses the sample with two switchable ports, so its -1 comes from writing and not
// from a lack of candidates. MissingClassKey has "*vcd" under the Net class, which must not be
// taken for a port.
INSTANTIATE_TEST_SUITE_P(
    Inputs, PortSwitchBadInputTest,
    ::testing::Values(
        BadInputCase{"MissingFile", std::nullopt},
        BadInputCase{"MissingClassKey",
                     std::string(kPreamble) + "[System\\\\CurrentControlSet\\\\Services\\\\Class\\\\Net\\\\0000] 1\n" +
                         Contention("*vcd")},
        BadInputCase{"NotInTheFormat", kNotInFormat},
        BadInputCase{"EmptyFile", ""},
        BadInputCase{"ReadOnlyFile", SampleRegistry(), true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
