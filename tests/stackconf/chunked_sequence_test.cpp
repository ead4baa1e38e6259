// The chunked sequence behind the host table's line order and alias order,
// checked against a plain vector after every change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "stackconf/pages/chunked_sequence.h"

namespace stackconf {
namespace {

constexpr uint32_t kMark = ChunkedSequence::kMark;

// Everything the sequence answers, compared with the model.
void ExpectSameAs(const ChunkedSequence& sequence, const std::vector<uint32_t>& model, const std::string& step) {
  SCOPED_TRACE(step);
  ASSERT_EQ(sequence.Size(), model.size());
  std::vector<uint32_t> visited;
  sequence.ForEach([&](uint32_t value) {
    visited.push_back(value);
    return true;
  });
  ASSERT_EQ(visited, model);
  std::size_t marked = 0;
  for (std::size_t position = 0; position <= model.size(); ++position) {
    ASSERT_EQ(sequence.MarkedBefore(position), marked) << "before " << position;
    if (position == model.size()) break;
    ASSERT_EQ(sequence.At(position), model[position]) << "at " << position;
    if ((model[position] & kMark) != 0) {
      ASSERT_EQ(sequence.PositionOfMarked(marked), position) << "marked " << marked;
      ++marked;
    }
  }
  ASSERT_EQ(sequence.MarkedCount(), marked);
}

// One change: insert value at position, or (value 0) erase at position.
// Positions count from the front; kEnd counts back from the end.
constexpr std::size_t kEnd = std::size_t{1} << 40;
struct Change {
  std::size_t position;
  uint32_t value;
};

struct SequenceCase {
  const char* name;
  std::size_t maxChunk;
  std::size_t start;  // values 1..start pushed first, every third marked
  std::vector<Change> changes;
};

uint32_t StartValue(std::size_t i) { return static_cast<uint32_t>(i + 1) | (i % 3 == 0 ? kMark : 0); }

class ChunkedSequenceCases : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ChunkedSequenceCases, AgreesWithAVectorAfterEveryChange) {
  const SequenceCase& c = GetParam();
  ChunkedSequence sequence(c.maxChunk);
  std::vector<uint32_t> model;
  for (std::size_t i = 0; i < c.start; ++i) {
    sequence.PushBack(StartValue(i));
    model.push_back(StartValue(i));
  }
  ExpectSameAs(sequence, model, "pushed");
  for (std::size_t step = 0; step < c.changes.size(); ++step) {
    const Change& change = c.changes[step];
    const std::size_t size = model.size();
    std::size_t position = change.position >= kEnd ? size - (change.position - kEnd) : change.position;
    const auto at = model.begin() + static_cast<std::ptrdiff_t>(position);
    if (change.value != 0) {
      sequence.Insert(position, change.value);
      model.insert(at, change.value);
    } else {
      ASSERT_EQ(sequence.Erase(position), *at);
      model.erase(at);
    }
    ExpectSameAs(sequence, model, "change " + std::to_string(step));
  }
}

// kEnd + 0 is the end itself (for an insert), kEnd + 1 the last value.
const SequenceCase kSequenceCases[] = {
    {"InsertIntoEmpty", 4, 0, {{0, 7}, {0, 8 | kMark}, {kEnd, 9}}},
    {"InsertsAtTheFrontSplitChunks", 4, 8, {{0, 100}, {0, 101 | kMark}, {0, 102}, {0, 103}, {0, 104 | kMark}}},
    {"InsertsAtTheEndOpenChunks", 4, 8, {{kEnd, 100}, {kEnd, 101 | kMark}, {kEnd, 102}, {kEnd, 103}, {kEnd, 104}}},
    {"InsertsInTheMiddle", 4, 9, {{4, 100}, {5, 101 | kMark}, {4, 102}, {6, 103}, {4, 104 | kMark}}},
    // With chunks of four, positions 4 and 8 begin chunks: an insert there
    // goes before a chunk's first value, one at 3 or 7 after a chunk's last.
    {"InsertsAtChunkBoundaries", 4, 12, {{4, 100}, {3, 101}, {8, 102 | kMark}, {7, 103}, {12, 104}}},
    {"ErasesAtTheFront", 4, 10, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {"ErasesAtTheEnd", 4, 10, {{kEnd + 1, 0}, {kEnd + 1, 0}, {kEnd + 1, 0}, {kEnd + 1, 0}, {kEnd + 1, 0}}},
    {"ErasesInTheMiddleMergeChunks", 4, 16, {{5, 0}, {5, 0}, {5, 0}, {4, 0}, {6, 0}, {5, 0}, {4, 0}}},
    {"ErasesAcrossChunkBoundaries", 4, 12, {{4, 0}, {3, 0}, {4, 0}, {3, 0}, {4, 0}, {3, 0}}},
    {"ErasesEverythingThenInserts", 3, 5, {{0, 0}, {2, 0}, {0, 0}, {1, 0}, {0, 0}, {0, 5 | kMark}, {0, 6}}},
    {"ChunksOfTwo", 2, 7, {{1, 100}, {3, 0}, {0, 101 | kMark}, {kEnd, 102}, {4, 0}, {4, 0}, {2, 103}}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChunkedSequenceCases, ::testing::ValuesIn(kSequenceCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Random inserts and erases, many of them across chunk boundaries at small
// chunk sizes, against the vector after every change.
TEST(ChunkedSequence, AgreesWithAVectorUnderRandomChanges) {
  for (const std::size_t maxChunk : {2u, 3u, 5u, 8u, 64u}) {
    SCOPED_TRACE("chunks of " + std::to_string(maxChunk));
    std::mt19937 random(static_cast<uint32_t>(maxChunk));
    ChunkedSequence sequence(maxChunk);
    std::vector<uint32_t> model;
    for (int step = 0; step < 1500; ++step) {
      // Grow for a while, then shrink, so chunks both split and merge.
      const bool growing = (step / 300) % 2 == 0;
      const bool grow = model.empty() || (growing ? random() % 4 != 0 : random() % 4 == 0);
      const std::size_t position = random() % (model.size() + (grow ? 1 : 0));
      if (grow) {
        const uint32_t value = (random() % 1000 + 1) | (random() % 2 == 0 ? kMark : 0);
        sequence.Insert(position, value);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(position), value);
      } else {
        ASSERT_EQ(sequence.Erase(position), model[position]);
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(position));
      }
      ExpectSameAs(sequence, model, "step " + std::to_string(step));
    }
  }
}

// Kept sorted by inserting at the partition point, as the alias order is:
// equal values go after those already there.
TEST(ChunkedSequence, PartitionPointKeepsASortedOrder) {
  std::mt19937 random(7);
  ChunkedSequence sequence(4);
  std::vector<uint32_t> model;
  for (int step = 0; step < 400; ++step) {
    const uint32_t value = random() % 50;
    const std::size_t upper = sequence.PartitionPoint([&](uint32_t other) { return !(value < other); });
    ASSERT_EQ(upper, static_cast<std::size_t>(std::upper_bound(model.begin(), model.end(), value) - model.begin()));
    const std::size_t lower = sequence.PartitionPoint([&](uint32_t other) { return other < value; });
    ASSERT_EQ(lower, static_cast<std::size_t>(std::lower_bound(model.begin(), model.end(), value) - model.begin()));
    if (step % 5 == 4 && lower < model.size()) {
      sequence.Erase(lower);
      model.erase(model.begin() + static_cast<std::ptrdiff_t>(lower));
    } else {
      sequence.Insert(upper, value);
      model.insert(model.begin() + static_cast<std::ptrdiff_t>(upper), value);
    }
  }
  ExpectSameAs(sequence, model, "sorted");
}

}  // namespace
}  // namespace stackconf
