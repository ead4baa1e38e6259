// The port contention switch against a scripted registry: which calls it
// makes, and how their results decide the status.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "portswap/port_switch.h"
#include "portswap/switch_messages.h"

namespace {

using platform::RegistryAccess;
using platform::RegistryStatus;
using platform::RegistryValue;
using namespace std::string_literals;

// Runs the port contention switch on a registry kept in memory, where each step can be told to
// fail. A FakePort scripts the results of opening, querying and setting one port, and FakeRegistry
// hands them out through its keys while logging the calls. The tests then compare that log, the
// returned status and the number of keys still open. A port has to be entered twice, in subkeys to
// be enumerated and in ports under its full path to be opened. Later tests check the message lines
// built from a report and the handler comparison by itself.
struct FakePort {
  RegistryStatus openForWrite = RegistryStatus::kOk;
  RegistryStatus query = RegistryStatus::kOk;
  RegistryValue contention{platform::kRegString, "*vcd\0"s};
  RegistryStatus set = RegistryStatus::kOk;
};

// The class key's subkeys in order; a status other than kOk stands for an
// enumeration that fails at that index.
struct FakeSubkey {
  std::string name;
  RegistryStatus status = RegistryStatus::kOk;
};

class FakeRegistry : public platform::Registry {
 public:
  // Any value but kOk makes opening the class key fail with that status, and no key is handed out.
  RegistryStatus classOpen = RegistryStatus::kOk;
  std::vector<FakeSubkey> subkeys;
  // A name listed in subkeys but lacking an entry here is enumerated and then fails to open with
  // kNotFound.
  std::map<std::string, FakePort> ports;  // by full path

  std::vector<std::string> log;  // every call, in order
  // Raised by each successful OpenKey and lowered once per key when it closes, so zero after a run
  // means that no key was left open.
  int openKeys = 0;

  RegistryStatus OpenKey(std::string_view path, RegistryAccess access,
                         std::unique_ptr<platform::RegistryKey>& key) override {
    const std::string name(path);
    // Logged before the result is known, so refused opens appear in the log as well.
    log.push_back(std::string(access == RegistryAccess::kRead ? "open-read " : "open-write ") + name);
    RegistryStatus status = RegistryStatus::kNotFound;
    if (name == portswap::kPortsClassKey) {
      status = classOpen;
    } else if (auto port = ports.find(name); port != ports.end()) {
      status = port->second.openForWrite;
    }
    // A failed open leaves key and openKeys untouched, so no close is logged for it.
    if (status != RegistryStatus::kOk) return status;
    key = std::make_unique<Key>(*this, name);
    ++openKeys;
    return RegistryStatus::kOk;
  }

 private:
  // Holds a reference to the registry and logs to it even from the destructor, so the registry
  // must outlive its keys. Query and set find the port by path with at(), which throws for a path
  // that is not in ports, such as the class key's.
  class Key : public platform::RegistryKey {
   public:
    Key(FakeRegistry& registry, std::string path) : registry_(registry), path_(std::move(path)) {}
    // Covers keys that are dropped without an explicit Close; the open_ flag keeps a key closed by
    // hand from being logged or counted twice.
    ~Key() override { Close(); }

    // The buffer size is logged but not applied: a name that is too long is played by a subkey
    // whose status is kMoreData.
    RegistryStatus EnumSubkey(std::size_t index, std::size_t bufferSize, std::string& name) override {
      registry_.log.push_back("enum " + std::to_string(index) + " " + std::to_string(bufferSize));
      if (index >= registry_.subkeys.size()) return RegistryStatus::kNoMoreItems;
      if (registry_.subkeys[index].status != RegistryStatus::kOk) return registry_.subkeys[index].status;
      name = registry_.subkeys[index].name;
      return RegistryStatus::kOk;
    }
    RegistryStatus QueryValue(std::string_view valueName, std::size_t bufferSize, RegistryValue& value,
                              std::size_t*) override {
      registry_.log.push_back("query " + std::string(valueName) + " " + std::to_string(bufferSize));
      const FakePort& port = registry_.ports.at(path_);
      // On a failure the caller's value stays as it was, and the needed size is not reported in
      // either case.
      if (port.query == RegistryStatus::kOk) value = port.contention;
      return port.query;
    }
    // Logs the attempt and returns the scripted status. The text is not stored, so a later query
    // would still give the old contention.
    RegistryStatus SetStringValue(std::string_view valueName, std::string_view text) override {
      registry_.log.push_back("set " + std::string(valueName) + " " + std::string(text));
      return registry_.ports.at(path_).set;
    }
    void Close() override {
      if (open_) registry_.log.push_back("close " + path_);
      if (open_) --registry_.openKeys;
      open_ = false;
    }

   private:
    FakeRegistry& registry_;
    std::string path_;
    bool open_ = true;
  };
};

const std::string kClass(portswap::kPortsClassKey);

// Port 0000 holds "*vcd" and is set; port 0001 already holds "*vcdx" and is only queried. The
// exact log also fixes the order: each port key is closed before the next enumeration, and the
// class key last, after index 2 has returned kNoMoreItems.
TEST(PortSwitchCallsTest, FollowsTheRegistryStepsAndClosesEveryKey) {
  FakeRegistry registry;
  registry.subkeys = {{"0000"}, {"0001"}};
  registry.ports[kClass + "\\0000"] = FakePort{};
  registry.ports[kClass + "\\0001"] = FakePort{.contention = {platform::kRegString, "*vcdx\0"s}};

  EXPECT_EQ(portswap::SwitchPortContention(registry), 0);
  EXPECT_EQ(registry.log, (std::vector<std::string>{
                              "open-read " + kClass,
                              "enum 0 256",
                              "open-write " + kClass + "\\0000",
                              "query Contention 256",
                              "set Contention *vcdx",
                              "close " + kClass + "\\0000",
                              "enum 1 256",
                              "open-write " + kClass + "\\0001",
                              "query Contention 256",
                              "close " + kClass + "\\0001",
                              "enum 2 256",
                              "close " + kClass,
                          }));
  EXPECT_EQ(registry.openKeys, 0);
}

struct StatusCase {
  const char* name;
  std::vector<FakePort> ports;  // ports "0", "1", ... in enumeration order
  int status;
  int writes;                   // set calls made
  friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class PortSwitchStatusTest : public ::testing::TestWithParam<StatusCase> {};

// One successful write is enough for status 0, whatever happens to the other ports; without one
// the status is -1.
TEST_P(PortSwitchStatusTest, StatusComesFromSuccessfulWritesOnly) {
  FakeRegistry registry;
  for (std::size_t i = 0; i < GetParam().ports.size(); ++i) {
    registry.subkeys.push_back({std::to_string(i)});
    registry.ports[kClass + "\\" + std::to_string(i)] = GetParam().ports[i];
  }
  EXPECT_EQ(portswap::SwitchPortContention(registry), GetParam().status);
  int writes = 0;
  // rfind with position 0 can match only at the start of the call, so this counts the "set "
  // entries, including writes that failed.
  for (const std::string& call : registry.log) writes += call.rfind("set ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(writes, GetParam().writes);
  EXPECT_EQ(registry.openKeys, 0);
}

const FakePort kWriteFails{.set = RegistryStatus::kWriteFault};
const FakePort kNotWritable{.openForWrite = RegistryStatus::kAccessDenied};
const FakePort kTooLarge{.query = RegistryStatus::kMoreData};
const FakePort kNoValue{.query = RegistryStatus::kNotFound};
// The defaults alone: the port opens, holds "*vcd" and takes the write.
const FakePort kVcd{};

// In OneSuccessAmongFailures the port that cannot be opened never reaches a set call, so four
// ports make 3 writes, and the second port's success gives 0. TypeIsNotLookedAt holds "*VCD" as
// binary data and is switched all the same.
INSTANTIATE_TEST_SUITE_P(
    Results, PortSwitchStatusTest,
    ::testing::Values(
        StatusCase{"OneSuccessAmongFailures", {kWriteFails, kVcd, kNotWritable, kWriteFails}, 0, 3},
        StatusCase{"EveryWriteFails", {kWriteFails, kWriteFails}, -1, 2},
        StatusCase{"NoPortCanBeOpened", {kNotWritable, kNotWritable}, -1, 0},
        StatusCase{"QueriesFail", {kTooLarge, kNoValue}, -1, 0},
        StatusCase{"TypeIsNotLookedAt", {FakePort{.contention = {platform::kRegBinary, "*VCD\0"s}}}, 0, 1},
        StatusCase{"NoPorts", {}, -1, 0}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Write failures cannot be made with a real file; the fake tells of them.
struct MessageCase {
  const char* name;
  std::vector<FakePort> ports;
  std::vector<std::string> lines;
  friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }
};

class SwitchMessagesTest : public ::testing::TestWithParam<MessageCase> {};

// The fake registry reads no file; the path given to DescribeSwitch is there to appear in the
// lines.
TEST_P(SwitchMessagesTest, EachWriteThatFailedIsNamed) {
  FakeRegistry registry;
  for (std::size_t i = 0; i < GetParam().ports.size(); ++i) {
    registry.subkeys.push_back({"000" + std::to_string(i)});
    registry.ports[kClass + "\\000" + std::to_string(i)] = GetParam().ports[i];
  }
  portswap::SwitchReport report;
  portswap::SwitchPortContention(registry, &report);
  EXPECT_EQ(portswap::DescribeSwitch(report, "/p/system.reg", registry), GetParam().lines);
}

// A failed write is reported under its port's name, and "wrote" follows only where some write
// succeeded. In the second case port 0001 already holds "*vcdx", so it gets no line and the text
// ends with "nothing switched".
INSTANTIATE_TEST_SUITE_P(
    Failures, SwitchMessagesTest,
    ::testing::Values(
        MessageCase{"OneOfTwoWritesFails",
                    {kWriteFails, FakePort{.contention = {platform::kRegString, "*Vcd\0"s}}},
                    {"port 0000 not switched: writing /p/system.reg failed",
                     "switched port 0001: Contention \"*Vcd\" -> \"*vcdx\"", "wrote /p/system.reg"}},
        MessageCase{"EveryWriteFails",
                    {kWriteFails, FakePort{.contention = {platform::kRegString, "*vcdx\0"s}}},
                    {"port 0000 not switched: writing /p/system.reg failed", "nothing switched"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A switchable port is set up on purpose: if the run went on after the failed open, its calls
// would show in the log.
TEST(PortSwitchCallsTest, ClassKeyThatCannotBeOpenedEndsTheRun) {
  FakeRegistry registry;
  registry.classOpen = RegistryStatus::kNotFound;
  registry.subkeys = {{"0000"}};
  registry.ports[kClass + "\\0000"] = FakePort{};
  EXPECT_EQ(portswap::SwitchPortContention(registry), -1);
  EXPECT_EQ(registry.log, (std::vector<std::string>{"open-read " + kClass}));
}

// Index 1 fails with kMoreData, so the switchable port 0002 behind it must never be opened. The
// status is still 0, from the write to 0000.
TEST(PortSwitchCallsTest, AnyEnumerationFailureEndsTheEnumeration) {
  FakeRegistry registry;
  registry.subkeys = {{"0000"}, {"", RegistryStatus::kMoreData}, {"0002"}};
  registry.ports[kClass + "\\0000"] = FakePort{};
  registry.ports[kClass + "\\0002"] = FakePort{};
  EXPECT_EQ(portswap::SwitchPortContention(registry), 0);
  for (const std::string& call : registry.log) EXPECT_EQ(call.find("0002"), std::string::npos) << call;
}

struct HandlerCase {
  std::string data;
  bool vcd;
};

class VcdHandlerTest : public ::testing::TestWithParam<HandlerCase> {};

TEST_P(VcdHandlerTest, ComparesTheTextUpToItsNulWithoutRegardToCase) {
  EXPECT_EQ(portswap::IsVcdHandler(GetParam().data), GetParam().vcd);
}

// The s suffix keeps the NULs inside the data. "*vcd\0rest" matches because the comparison stops
// at the NUL, and "*vcd" without a NUL is compared whole; "*vcd \0" fails on its trailing space.
INSTANTIATE_TEST_SUITE_P(Handlers, VcdHandlerTest,
                         ::testing::Values(HandlerCase{"*vcd\0"s, true}, HandlerCase{"*VcD\0"s, true},
                                           HandlerCase{"*vcd"s, true}, HandlerCase{"*vcd\0rest"s, true},
                                           HandlerCase{"*vcdx\0"s, false}, HandlerCase{"*vcd2\0"s, false},
                                           HandlerCase{"vcd\0"s, false}, HandlerCase{"\0"s, false},
                                           HandlerCase{""s, false}, HandlerCase{"*vcd \0"s, false}));

}  // namespace
