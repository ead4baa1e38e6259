#pragma once
// A sequence of 32-bit values that stays quick to change at a million
// values: the values lie in chunks of at most a few thousand, beside the
// position where each chunk begins. Going to a position is a binary search
// over the chunks; an insert or erase moves values inside one chunk and
// adds one to the starts of the chunks after it, never a pass over the whole
// sequence. Values with the top bit set are "marked" and counted per chunk
// as well, so the k-th marked value and the number of marked values before a
// position are found as fast. Four bytes a value, as a plain array.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace stackconf {

class ChunkedSequence {
 public:
  static constexpr uint32_t kMark = uint32_t{1} << 31;
  static constexpr std::size_t kDefaultChunk = 1024;

  // Chunks of at most maxChunk values (at least 2).
  explicit ChunkedSequence(std::size_t maxChunk = kDefaultChunk);
  // A chunk size for about this many values: the square root, so both the
  // moves inside a chunk and the count of chunks grow as it does.
  static std::size_t ChunkSizeFor(std::size_t values);

  // Empties the sequence; later chunks hold at most maxChunk values.
  void Reset(std::size_t maxChunk);
  std::size_t Size() const { return size_; }
  std::size_t MarkedCount() const { return marked_; }
  uint32_t At(std::size_t position) const;

  // Appends at the end, filling each chunk whole: for building a sequence.
  void PushBack(uint32_t value);
  void Insert(std::size_t position, uint32_t value);
  // The value that was at position.
  uint32_t Erase(std::size_t position);

  // The position of the k-th marked value (k below MarkedCount()).
  std::size_t PositionOfMarked(std::size_t k) const;
  // How many marked values lie before position (at most Size()).
  std::size_t MarkedBefore(std::size_t position) const;

  // The first position whose value fails pred, where pred holds for every
  // value before some position and for none after it; Size() when it holds
  // for all.
  template <typename Pred>
  std::size_t PartitionPoint(Pred pred) const;

  // Calls visit(value) for each value in order until it gives false.
  template <typename Visit>
  void ForEach(Visit visit) const;

 private:
  struct Chunk {
    std::vector<uint32_t> values;
    std::size_t marked = 0;
  };
  struct Place {
    std::size_t chunk = 0;
    std::size_t offset = 0;
  };
  static bool Marked(uint32_t value) { return (value & kMark) != 0; }
  Place Locate(std::size_t position) const;
  Chunk NewChunk() const;
  void Split(std::size_t chunk);
  void MergeIfSmall(std::size_t chunk);
  // The starts of the chunks from this one on, after a change in the one
  // before it.
  void RenumberFrom(std::size_t chunk);

  std::size_t maxChunk_;
  std::vector<Chunk> chunks_;
  std::vector<std::size_t> starts_;        // position of each chunk's first value
  std::vector<std::size_t> markedStarts_;  // marked values before each chunk
  std::size_t size_ = 0;
  std::size_t marked_ = 0;
};

template <typename Pred>
std::size_t ChunkedSequence::PartitionPoint(Pred pred) const {
  // The first chunk whose last value fails holds the point.
  std::size_t low = 0, high = chunks_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (pred(chunks_[middle].values.back())) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == chunks_.size()) return size_;
  const std::vector<uint32_t>& values = chunks_[low].values;
  std::size_t from = 0, to = values.size();
  while (from < to) {
    const std::size_t middle = from + (to - from) / 2;
    if (pred(values[middle])) {
      from = middle + 1;
    } else {
      to = middle;
    }
  }
  return starts_[low] + from;
}

template <typename Visit>
void ChunkedSequence::ForEach(Visit visit) const {
  for (const Chunk& chunk : chunks_) {
    for (const uint32_t value : chunk.values) {
      if (!visit(value)) return;
    }
  }
}

}  // namespace stackconf
