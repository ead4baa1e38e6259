// The case-blind index while its table is linked a slice at a time: at every
// point, with ids added, changed and taken out among the linked and the
// unlinked ones, it finds what a plain search of the live texts finds.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>

#include "platform/ascii_case.h"
#include "stackconf/pages/case_blind_index.h"

namespace stackconf {
namespace {

class SlicedIndexTest : public ::testing::Test {
 protected:
  // The live texts by id, as the index's owner keeps them.
  std::map<uint32_t, std::string> live_;
  CaseBlindIndex index_;

  std::optional<std::string_view> TextOf(uint32_t id) const {
    const auto found = live_.find(id);
    if (found == live_.end()) return std::nullopt;
    return std::string_view(found->second);
  }
  bool Plain(std::string_view text) const {
    for (const auto& [id, other] : live_) {
      if (platform::ascii::EqualNoCase(other, text)) return true;
    }
    return false;
  }
  bool Indexed(std::string_view text) const {
    return index_.Contains(text, [this](uint32_t id) { return TextOf(id); });
  }
  void Put(uint32_t id, std::string text) {
    live_[id] = std::move(text);
    index_.Add(id, live_[id]);
  }
  void Take(uint32_t id) {
    index_.Remove(id);
    live_.erase(id);
  }
};

TEST_F(SlicedIndexTest, FindsWhatAPlainSearchFindsAtEverySlice) {
  std::mt19937 random(7);
  const auto text = [&random] { return "Host-" + std::to_string(random() % 60); };
  index_.Reset(40);
  for (uint32_t id = 0; id < 40; ++id) {
    if (id % 5 == 4) continue;  // a line that is no entry's: no text
    Put(id, text());
  }
  uint32_t nextId = 40;
  for (int round = 0; round < 200; ++round) {
    if (round % 10 == 0) {
      index_.LinkMore(3, live_.size(), [this](uint32_t id) { return live_.contains(id); });
    }
    const uint32_t id = static_cast<uint32_t>(random() % nextId);
    switch (random() % 4) {
      case 0:  // a change of an entry's text
        if (live_.contains(id)) {
          index_.Remove(id);
          Put(id, text());
        }
        break;
      case 1:  // a deletion, the id free for reuse
        if (live_.contains(id)) Take(id);
        break;
      case 2:  // an add: a free id or a new one
        Put(live_.contains(id) ? nextId++ : id, text());
        break;
      default:
        break;
    }
    for (int probe = 0; probe < 60; ++probe) {
      const std::string wanted = probe % 2 ? "host-" + std::to_string(probe) : "HOST-" + std::to_string(probe);
      ASSERT_EQ(Indexed(wanted), Plain(wanted)) << "round " << round << ", " << wanted;
    }
  }
}

}  // namespace
}  // namespace stackconf
