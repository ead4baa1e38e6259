#include "stackconf/pages/case_blind_index.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace stackconf {
namespace {

// Eight characters at once with the letters A to Z made lower case.
uint64_t FoldWord(uint64_t word) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  const uint64_t low7 = word & ~kHigh;
  const uint64_t atLeastA = low7 + 0x3F3F3F3F3F3F3F3Full;  // high bit set from 'A' on
  const uint64_t aboveZ = low7 + 0x2525252525252525ull;    // high bit set from '[' on
  const uint64_t upper = atLeastA & ~aboveZ & ~word & kHigh;
  return word | (upper >> 2);  // adds 0x20 to each capital
}

constexpr std::size_t kFewestBuckets = 1024;
constexpr std::size_t kIdsPerBucket = 4;

}  // namespace

uint32_t CaseBlindHash(std::string_view text) {
  const auto mix = [](uint64_t hash, uint64_t word) {
    hash = (hash ^ FoldWord(word)) * 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 32);
  };
  uint64_t hash = text.size() * 0x9E3779B97F4A7C15ull;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, 8);
    hash = mix(hash, word);
  }
  if (at < text.size()) {
    // The last bytes in the low places of a word, the first of them lowest.
    uint64_t word = 0;
    if (text.size() >= 8) {
      std::memcpy(&word, text.data() + text.size() - 8, 8);
      if constexpr (std::endian::native == std::endian::little) {
        word >>= 8 * (8 - (text.size() - at));
      } else {
        word = 0;
        for (std::size_t i = at; i < text.size(); ++i) {
          word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
        }
      }
    } else {
      for (std::size_t i = at; i < text.size(); ++i) {
        word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i - at));
      }
    }
    hash = mix(hash, word);
  }
  return static_cast<uint32_t>(hash ^ (hash >> 29));
}

void CaseBlindIndex::Reset(std::size_t ids) {
  heads_ = {};
  next_ = {};
  hashes_ = {};
  hashes_.reserve(ids);
  linked_ = 0;
  count_ = 0;
}

void CaseBlindIndex::StartTable(std::size_t expected) {
  // Four ids a bucket: a search walks a few more links, and a million
  // entries' buckets take a megabyte, not four.
  heads_.assign(std::bit_ceil(std::max(expected / kIdsPerBucket, kFewestBuckets)), kNone);
  // Room for the ids of entries added later, so the first adds do not copy
  // the arrays.
  next_.reserve(std::max(hashes_.capacity(), hashes_.size() + hashes_.size() / 8 + kFewestBuckets));
}

void CaseBlindIndex::Link(uint32_t id, uint32_t hash) {
  if (id >= next_.size()) next_.resize(std::size_t{id} + 1, kNone);
  hashes_[id] = hash;
  uint32_t& head = heads_[Bucket(hash)];
  next_[id] = head;
  head = id;
  // Up to about four ids a bucket on average; beyond that the buckets double.
  if (++count_ > kIdsPerBucket * heads_.size() + heads_.size() / 2) Grow();
}

void CaseBlindIndex::Add(uint32_t id, std::string_view text) {
  if (id >= hashes_.size()) return;
  const uint32_t hash = CaseBlindHash(text);
  if (id < linked_) {
    Link(id, hash);
  } else {
    hashes_[id] = hash;  // a later slice links it
  }
}

void CaseBlindIndex::Remove(uint32_t id) {
  if (id >= linked_ || heads_.empty()) return;  // not in the table: the caller no longer knows its text
  for (uint32_t* link = &heads_[Bucket(hashes_[id])]; *link != kNone; link = &next_[*link]) {
    if (*link == id) {
      *link = next_[id];
      next_[id] = kNone;
      --count_;
      return;
    }
  }
}

// Every chain is walked once and its ids put into the buckets of twice as
// many; the hashes are kept, so no text is needed again.
void CaseBlindIndex::Grow() {
  std::vector<uint32_t> old(heads_.size() * 2, kNone);
  old.swap(heads_);
  for (uint32_t first : old) {
    for (uint32_t id = first; id != kNone;) {
      const uint32_t following = next_[id];
      uint32_t& head = heads_[Bucket(hashes_[id])];
      next_[id] = head;
      head = id;
      id = following;
    }
  }
}

}  // namespace stackconf
