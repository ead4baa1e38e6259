/*
 * Keeps the values in chunks beside two running tables: the values and the marked values that lie
 * before each chunk. A lookup bisects a table, then works inside one chunk. A change alters a
 * chunk, splits it or joins two, and then renumbers the tables from the first entry that may be
 * stale, so they match the chunks again before the next lookup.
 */
#include "stackconf/pages/chunked_sequence.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace stackconf {

// No chunk is ever empty, and no two neighbours are both under a quarter
// full (such a chunk joins a neighbour it fits with), so n values lie in at
// most about 8 n / maxChunk chunks.

ChunkedSequence::ChunkedSequence(std::size_t maxChunk) { Reset(maxChunk); }

std::size_t ChunkedSequence::ChunkSizeFor(std::size_t values) {
  // A million values give a root of 1000 and chunks of 1024; four million give 2000 and 2048.
  // Smaller sequences stay at kDefaultChunk.
  const auto root = static_cast<std::size_t>(std::sqrt(static_cast<double>(values)));
  return std::max(kDefaultChunk, std::bit_ceil(root));
}

void ChunkedSequence::Reset(std::size_t maxChunk) {
  maxChunk_ = std::max<std::size_t>(maxChunk, 2);
  chunks_.clear();
  starts_.clear();
  markedStarts_.clear();
  size_ = 0;
  marked_ = 0;
}

ChunkedSequence::Place ChunkedSequence::Locate(std::size_t position) const {
  // Finds the first start beyond position and steps back one: with starts 0, 4, 9, position 4
  // gives chunk 1, offset 0. Position must be below size_; with no chunks the step back would
  // wrap.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
  const auto chunk = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return {chunk, position - starts_[chunk]};
}

uint32_t ChunkedSequence::At(std::size_t position) const {
  const Place place = Locate(position);
  return chunks_[place.chunk].values[place.offset];
}

ChunkedSequence::Chunk ChunkedSequence::NewChunk() const {
  Chunk chunk;
  chunk.values.reserve(maxChunk_);
  return chunk;
}

void ChunkedSequence::PushBack(uint32_t value) {
  if (chunks_.empty() || chunks_.back().values.size() == maxChunk_) {
    chunks_.push_back(NewChunk());
    // The totals before this value is counted are the new chunk's starts, so they are stored
    // before the counts go up.
    starts_.push_back(size_);
    markedStarts_.push_back(marked_);
  }
  Chunk& last = chunks_.back();
  last.values.push_back(value);
  ++size_;
  if (Marked(value)) {
    ++last.marked;
    ++marked_;
  }
}

void ChunkedSequence::RenumberFrom(std::size_t chunk) {
  starts_.resize(chunks_.size());
  markedStarts_.resize(chunks_.size());
  for (std::size_t i = chunk; i < chunks_.size(); ++i) {
    // Builds on the entry before, which must already be right.
    starts_[i] = i == 0 ? 0 : starts_[i - 1] + chunks_[i - 1].values.size();
    markedStarts_[i] = i == 0 ? 0 : markedStarts_[i - 1] + chunks_[i - 1].marked;
  }
}

void ChunkedSequence::Insert(std::size_t position, uint32_t value) {
  if (position >= size_) {
    PushBack(value);
    return;
  }
  const Place place = Locate(position);
  Chunk& chunk = chunks_[place.chunk];
  chunk.values.insert(chunk.values.begin() + static_cast<std::ptrdiff_t>(place.offset), value);
  if (Marked(value)) ++chunk.marked, ++marked_;
  ++size_;
  // Split may move the chunks in memory, so the reference chunk must not be used after it.
  if (chunk.values.size() > maxChunk_) Split(place.chunk);
  RenumberFrom(place.chunk + 1);
}

// A chunk one over its size becomes two halves.
void ChunkedSequence::Split(std::size_t index) {
  Chunk second = NewChunk();
  std::vector<uint32_t>& values = chunks_[index].values;
  // With 1025 values, 512 stay and 513 move. The marks that moved are counted and taken off the
  // first half's count.
  const auto half = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  second.values.assign(half, values.end());
  values.erase(half, values.end());
  second.marked = static_cast<std::size_t>(std::count_if(second.values.begin(), second.values.end(), Marked));
  chunks_[index].marked -= second.marked;
  chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(second));
}

uint32_t ChunkedSequence::Erase(std::size_t position) {
  const Place place = Locate(position);
  Chunk& chunk = chunks_[place.chunk];
  const uint32_t value = chunk.values[place.offset];
  chunk.values.erase(chunk.values.begin() + static_cast<std::ptrdiff_t>(place.offset));
  if (Marked(value)) --chunk.marked, --marked_;
  --size_;
  if (chunk.values.empty()) {
    chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
    // The next chunk has slid into this index, so its own start is stale too.
    RenumberFrom(place.chunk);
  } else {
    MergeIfSmall(place.chunk);
  }
  return value;
}

// A chunk under a quarter full joins its next neighbour (or the one before)
// when the two fit in one, so deletes leave no trail of tiny chunks.
void ChunkedSequence::MergeIfSmall(std::size_t index) {
  std::size_t first = index;
  if (chunks_[index].values.size() < maxChunk_ / 4) {
    // With maxChunk_ 1024, a chunk of 255 joins a neighbour of 700 (955 together) but not one of
    // 800 (1055).
    const auto fits = [&](std::size_t a) {
      return a + 1 < chunks_.size() && chunks_[a].values.size() + chunks_[a + 1].values.size() <= maxChunk_;
    };
    if (fits(index) || (index > 0 && fits(index - 1))) {
      first = fits(index) ? index : index - 1;
      Chunk& into = chunks_[first];
      Chunk& from = chunks_[first + 1];
      into.values.insert(into.values.end(), from.values.begin(), from.values.end());
      into.marked += from.marked;
      chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(first) + 1);
    }
  }
  // Needed without a join as well, since Erase has just taken a value out. The start of first
  // itself holds in either case.
  RenumberFrom(first + 1);
}

std::size_t ChunkedSequence::PositionOfMarked(std::size_t k) const {
  // Chunks without marks repeat the next chunk's entry, and the search passes all equal ones: with
  // 0, 2, 2, 5 and k = 2 it lands on chunk 2, not on the markless chunk 1. The loop below has no
  // end test and relies on k being below marked_.
  const auto after = std::upper_bound(markedStarts_.begin(), markedStarts_.end(), k);
  const auto index = static_cast<std::size_t>(after - markedStarts_.begin()) - 1;
  std::size_t left = k - markedStarts_[index];
  const std::vector<uint32_t>& values = chunks_[index].values;
  for (std::size_t offset = 0;; ++offset) {
    if (Marked(values[offset]) && left-- == 0) return starts_[index] + offset;
  }
}

std::size_t ChunkedSequence::MarkedBefore(std::size_t position) const {
  // Locate needs a position that holds a value, so the end is answered from the total.
  if (position >= size_) return marked_;
  const Place place = Locate(position);
  const std::vector<uint32_t>& values = chunks_[place.chunk].values;
  return markedStarts_[place.chunk] +
         static_cast<std::size_t>(
             std::count_if(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(place.offset), Marked));
}

}  // namespace stackconf
