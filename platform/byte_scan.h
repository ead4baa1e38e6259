#pragma once
// Finding and counting one byte value in a large text, eight bytes a step.
// The C library's memchr is a byte-by-byte loop in some runtimes (the
// Windows build's, under Wine, takes about ten times glibc's over a 60 MB
// host table), and splitting a file into lines is mostly this search.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {
namespace byte_scan_detail {

inline constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7fULL;

inline std::uint64_t Load(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The top bit of every byte of word that equals the byte spread in
// pattern, and no other bit (exact, no false hits from borrows).
inline std::uint64_t MatchBits(std::uint64_t word, std::uint64_t pattern) {
  const std::uint64_t x = word ^ pattern;
  return ~(((x & kLows) + kLows) | x | kLows);
}

}  // namespace byte_scan_detail

// The position of the first `byte` in text at or after from, or npos.
inline std::size_t FindByte(std::string_view text, std::size_t from, char byte) {
  using namespace byte_scan_detail;
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t at = from;
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
    for (; at + 8 <= size; at += 8) {
      const std::uint64_t hits = MatchBits(Load(data + at), pattern);
      if (hits != 0) return at + static_cast<std::size_t>(std::countr_zero(hits)) / 8;
    }
  }
  for (; at < size; ++at) {
    if (data[at] == byte) return at;
  }
  return std::string_view::npos;
}

// How many times `byte` occurs in text.
inline std::size_t CountByte(std::string_view text, char byte) {
  using namespace byte_scan_detail;
  const char* const data = text.data();
  const std::size_t size = text.size();
  const std::uint64_t pattern = kOnes * static_cast<unsigned char>(byte);
  std::size_t count = 0;
  std::size_t at = 0;
  // Per-byte counts of at most 255 a byte lane, then summed.
  while (size - at >= 8) {
    std::uint64_t lanes = 0;
    const std::size_t words = std::min<std::size_t>((size - at) / 8, 255);
    for (std::size_t i = 0; i < words; ++i, at += 8) lanes += MatchBits(Load(data + at), pattern) >> 7;
    // Pairs of lanes into 16-bit sums, which hold the total.
    constexpr std::uint64_t kEvenBytes = 0x00ff00ff00ff00ffULL;
    const std::uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
    count += static_cast<std::size_t>((pairs * 0x0001000100010001ULL) >> 48);
  }
  for (; at < size; ++at) count += data[at] == byte ? 1 : 0;
  return count;
}

}  // namespace platform
