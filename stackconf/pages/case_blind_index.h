#pragma once
// Ids found by a text compared without regard to case: a hash table whose
// buckets are chains through the ids, so a million entries' addresses cost
// three small arrays and a search looks at the few ids of one bucket. The
// texts stay with the caller, who is asked for one only where the full
// hashes agree.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace stackconf {

// The same for texts equal without regard to case (ASCII letters).
uint32_t CaseBlindHash(std::string_view text);

class CaseBlindIndex {
 public:
  // Empties the index, with room for about this many ids.
  void Reset(std::size_t expected);
  // Puts in an id not in the index now.
  void Add(uint32_t id, std::string_view text);
  // The same for many ids at once (texts[i] is the text of ids[i]): the
  // buckets are fetched ahead, so building the index for a million ids does
  // not wait on memory for each.
  void AddAll(std::span<const uint32_t> ids, std::span<const std::string_view> texts);
  // Takes the id out; one not in the index is left alone.
  void Remove(uint32_t id);
  // Whether some id's text, textOf(id), equals text without regard to case.
  template <typename TextOf>
  bool Contains(std::string_view text, TextOf textOf) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  std::size_t Bucket(uint32_t hash) const { return hash & (heads_.size() - 1); }
  void Grow();
  void Link(uint32_t id, uint32_t hash);

  std::vector<uint32_t> heads_;   // first id of each bucket; a power of two of them
  std::vector<uint32_t> next_;    // by id: the next id of its bucket
  std::vector<uint32_t> hashes_;  // by id: the hash of its text
  std::size_t count_ = 0;
};

template <typename TextOf>
bool CaseBlindIndex::Contains(std::string_view text, TextOf textOf) const {
  if (heads_.empty()) return false;
  const uint32_t hash = CaseBlindHash(text);
  for (uint32_t id = heads_[Bucket(hash)]; id != kNone; id = next_[id]) {
    if (hashes_[id] == hash && platform::ascii::EqualNoCase(textOf(id), text)) return true;
  }
  return false;
}

}  // namespace stackconf
