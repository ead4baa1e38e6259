#pragma once
// Ids found by a text compared without regard to case: a hash table whose
// buckets are chains through the ids, so a million entries' addresses cost
// three small arrays and a search looks at the few ids of one bucket. The
// texts stay with the caller, who is asked for one only where the full
// hashes agree.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ascii_case.h"

namespace stackconf {

// The same for texts equal without regard to case (ASCII letters).
uint32_t CaseBlindHash(std::string_view text);

// Made in slices, so that no step waits for a whole index: the ids' hashes
// are kept in id order as the owner gives them (AppendHash, a slice at a
// time), and the hash table takes the hashed ids in slices (LinkMore). A
// search looks in the table for the ids linked so far and through the kept
// hashes of the rest; the owner gives the hashes of every id first.
class CaseBlindIndex {
 public:
  // Empties the index, with room for the hashes of about this many ids.
  void Reset(std::size_t ids);
  // The hash of the next id, Hashed() (any value for an id that is not in
  // the index: LinkMore and Contains ask about it).
  void AppendHash(uint32_t hash) { hashes_.push_back(hash); }
  // The ids below are hashed.
  std::size_t Hashed() const { return hashes_.size(); }
  // Puts in an id, or the id's new text after a change; an id not hashed
  // yet is left to AppendHash, which is given its text as it is then.
  void Add(uint32_t id, std::string_view text);
  // Takes the id out; one not in the index is left alone.
  void Remove(uint32_t id);
  // Links up to count more hashed ids of those not linked yet, in id order,
  // those for which live(id) holds (the table sized for about expected ids).
  template <typename Live>
  void LinkMore(std::size_t count, std::size_t expected, Live live);
  // Whether LinkMore has made the table, and whether every hashed id is linked.
  bool Started() const { return !heads_.empty(); }
  bool AllLinked() const { return linked_ >= hashes_.size(); }
  // Whether some id's text equals text without regard to case. textOf(id)
  // gives the text of an id in the index, or nullopt for an id that is not
  // (ids not linked yet are asked for when their kept hash agrees).
  template <typename TextOf>
  bool Contains(std::string_view text, TextOf textOf) const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  std::size_t Bucket(uint32_t hash) const { return hash & (heads_.size() - 1); }
  void Grow();
  void Link(uint32_t id, uint32_t hash);
  void StartTable(std::size_t expected);

  std::vector<uint32_t> heads_;   // first id of each bucket; a power of two of them
  std::vector<uint32_t> next_;    // by id: the next id of its bucket
  std::vector<uint32_t> hashes_;  // by id: the hash of its text
  std::size_t linked_ = 0;        // the ids below are in the table (when in the index)
  std::size_t count_ = 0;
};

template <typename Live>
void CaseBlindIndex::LinkMore(std::size_t count, std::size_t expected, Live live) {
  if (linked_ >= hashes_.size()) return;
  if (heads_.empty()) StartTable(expected);
  constexpr std::size_t kAhead = 16;
  const std::size_t end = std::min(hashes_.size(), linked_ + count);
  if (next_.size() < end) next_.resize(end, kNone);
  for (std::size_t id = linked_; id < end; ++id) {
    if (id + kAhead < end) __builtin_prefetch(&heads_[Bucket(hashes_[id + kAhead])], 1);
    if (live(static_cast<uint32_t>(id))) Link(static_cast<uint32_t>(id), hashes_[id]);
  }
  linked_ = end;
}

template <typename TextOf>
bool CaseBlindIndex::Contains(std::string_view text, TextOf textOf) const {
  const uint32_t hash = CaseBlindHash(text);
  const auto matches = [&](uint32_t id) {
    const auto other = textOf(id);
    return other && platform::ascii::EqualNoCase(*other, text);
  };
  if (!heads_.empty()) {
    for (uint32_t id = heads_[Bucket(hash)]; id != kNone; id = next_[id]) {
      if (hashes_[id] == hash && matches(id)) return true;
    }
  }
  for (std::size_t id = linked_; id < hashes_.size(); ++id) {
    if (hashes_[id] == hash && matches(static_cast<uint32_t>(id))) return true;
  }
  return false;
}

}  // namespace stackconf
