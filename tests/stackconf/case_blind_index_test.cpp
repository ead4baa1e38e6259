// The case-blind index while its hashes are given and its table is linked a
// slice at a time: with ids added, changed and taken out among the linked,
// the hashed and the not yet hashed ones, it finds what a plain search of
// the live texts finds.
#include <gtest/gtest.h>

#include <algorithm>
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
  // The owner's hashes, of the texts as they are now, up to id end.
  void HashUpTo(uint32_t end) {
    for (auto id = static_cast<uint32_t>(index_.Hashed()); id < end; ++id) {
      const auto text = TextOf(id);
      index_.AppendHash(text ? CaseBlindHash(*text) : 0);
    }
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
  for (int round = 0; round < 400; ++round) {
    if (round % 3 == 0) HashUpTo(std::min<uint32_t>(nextId, static_cast<uint32_t>(index_.Hashed()) + 2));
    if (round % 7 == 0) {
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
    // A search comes after every id is hashed; the linking may lag.
    if (round % 5 != 4) continue;
    HashUpTo(nextId);
    for (int probe = 0; probe < 60; ++probe) {
      const std::string wanted = probe % 2 ? "host-" + std::to_string(probe) : "HOST-" + std::to_string(probe);
      ASSERT_EQ(Indexed(wanted), Plain(wanted)) << "round " << round << ", " << wanted;
    }
  }
  EXPECT_TRUE(index_.Hashed() == nextId);
}

}  // namespace
}  // namespace stackconf
