// The script host's paints: bitmap sizes come from the bitmap file's own
// header, whichever of the two Windows headers it has.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ui/script/script_painter.h"

namespace {

// Stores the low byte first and fills any gap before the field with zeros. A height of -24 arrives
// as 0xFFFFFFE8 and is stored as E8 FF FF FF.
void PutLittle(std::string& bytes, std::size_t at, uint32_t value, std::size_t size) {
  if (bytes.size() < at + size) bytes.resize(at + size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A file header and an info header of infoSize bytes, pixels left out.
std::string Header(uint32_t infoSize, int32_t width, int32_t height) {
  std::string bytes = "BM";
  PutLittle(bytes, 14, infoSize, 4);
  // An info size of 12 selects 16-bit fields at 18 and 20; the other sizes used here take 32-bit
  // fields at 18 and 22.
  if (infoSize == 12) {
    PutLittle(bytes, 18, static_cast<uint32_t>(width), 2);
    PutLittle(bytes, 20, static_cast<uint32_t>(height), 2);
  } else {
    PutLittle(bytes, 18, static_cast<uint32_t>(width), 4);
    PutLittle(bytes, 22, static_cast<uint32_t>(height), 4);
  }
  // Pads to the full header length: 26 bytes for size 12, 54 for 40, 138 for 124.
  bytes.resize(14 + infoSize, '\0');
  return bytes;
}

struct SizeCase {
  const char* name;
  std::string bytes;
  std::optional<ui::Point> size;
};

// GoogleTest finds this by argument-dependent lookup, so a failure shows the case name.
void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.name; }

class BitmapFileSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BitmapFileSizeTest, ReadsTheHeader) {
  const auto size = ui::script::BitmapFileSize(GetParam().bytes);
  // Stops on a mismatch, so the expected size below is dereferenced only when it exists.
  ASSERT_EQ(size.has_value(), GetParam().size.has_value());
  if (size) {
    EXPECT_EQ(size->x, GetParam().size->x);
    EXPECT_EQ(size->y, GetParam().size->y);
  }
}

// A negative height must come back positive. CutShort keeps 30 of 54 bytes: both dimensions are
// still there, yet no size is expected.
INSTANTIATE_TEST_SUITE_P(
    Headers, BitmapFileSizeTest,
    ::testing::Values(SizeCase{"InfoHeader", Header(40, 148, 325), ui::Point{148, 325}},
                      SizeCase{"TopRowFirst", Header(40, 48, -24), ui::Point{48, 24}},
                      SizeCase{"Version5Header", Header(124, 2, 3), ui::Point{2, 3}},
                      SizeCase{"CoreHeader", Header(12, 32, 16), ui::Point{32, 16}},
                      SizeCase{"NoWidth", Header(40, 0, 5), std::nullopt},
                      SizeCase{"CutShort", Header(40, 4, 4).substr(0, 30), std::nullopt},
                      SizeCase{"NotABitmap", "GIF89a" + std::string(40, '\0'), std::nullopt}),
    [](const ::testing::TestParamInfo<SizeCase>& param) { return std::string(param.param.name); });

}  // namespace
