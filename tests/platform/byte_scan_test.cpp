#include "platform/byte_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace platform {
namespace {

// Every start and end inside a word, and bytes that differ from the one
// sought by a single bit or are 0x80 and above, where a word-wide test could
// borrow into a false hit.
TEST(ByteScan, FindAndCountAgreeWithAByteLoop) {
  const std::string fillers[] = {std::string(40, 'a'), std::string(40, '\x0b'), std::string(40, '\x8a'),
                                 std::string(40, '\x0a' ^ 0x01), std::string(40, '\0'), std::string(40, '\xff')};
  for (const std::string& filler : fillers) {
    for (std::size_t size = 0; size <= 24; ++size) {
      for (std::size_t hit = 0; hit <= size; ++hit) {
        std::string text = filler.substr(0, size);
        if (hit < size) text[hit] = '\n';
        if (size > 3 && hit + 3 < size) text[hit + 3] = '\n';
        const std::string_view view(text);
        for (std::size_t from = 0; from <= size; ++from) {
          EXPECT_EQ(FindByte(view, from, '\n'), view.find('\n', from)) << size << " " << hit << " " << from;
        }
        EXPECT_EQ(CountByte(view, '\n'), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
      }
    }
  }
}

// More hits than one byte lane holds before the lanes are summed.
TEST(ByteScan, CountsLongRunsOfTheByte) {
  for (const std::size_t size : {std::size_t{2039}, std::size_t{2040}, std::size_t{2041}, std::size_t{100000}}) {
    std::string text(size, '\n');
    EXPECT_EQ(CountByte(text, '\n'), size);
    for (std::size_t i = 0; i < size; i += 3) text[i] = 'x';
    EXPECT_EQ(CountByte(text, '\n'), static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    EXPECT_EQ(CountByte(text, 'x'), (size + 2) / 3);
  }
}

}  // namespace
}  // namespace platform
