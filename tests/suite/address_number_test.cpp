// The numbers of a dotted address, as the console and the setup wizard read them.
#include "suite/address_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace suite {
namespace {

struct NumberCase {
  const char* part;
  std::optional<uint32_t> within32Bits;  // the console's reading
  std::optional<uint32_t> wrapping;      // the wizard's reading
};

class AddressNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(AddressNumberTest, ReadsDecimalOctalAndHex) {
  EXPECT_EQ(ParseAddressNumberWithin32Bits(GetParam().part), GetParam().within32Bits)
      << GetParam().part;
  EXPECT_EQ(ParseAddressNumberWrapping(GetParam().part), GetParam().wrapping) << GetParam().part;
}

constexpr uint32_t kMax = 0xFFFFFFFFu;

INSTANTIATE_TEST_SUITE_P(
    Bases, AddressNumberTest,
    ::testing::Values(NumberCase{"", std::nullopt, std::nullopt}, NumberCase{"0", 0u, 0u},
                      NumberCase{"00", 0u, 0u}, NumberCase{"255", 255u, 255u},
                      NumberCase{"010", 8u, 8u}, NumberCase{"09", 9u, 9u},
                      NumberCase{"019", 17u, 17u},
                      // A bare "0x" is zero to the console; the wizard wants a digit.
                      NumberCase{"0x", 0u, std::nullopt}, NumberCase{"0X1f", 31u, 31u},
                      NumberCase{"0xFfFfFfFf", kMax, kMax}, NumberCase{"4294967295", kMax, kMax},
                      NumberCase{"037777777777", kMax, kMax},
                      // Past 32 bits the console refuses; the wizard wraps.
                      NumberCase{"0x100000000", std::nullopt, 0u},
                      NumberCase{"4294967296", std::nullopt, 0u},
                      NumberCase{"4294967297", std::nullopt, 1u},
                      NumberCase{"040000000000", std::nullopt, 0u},
                      NumberCase{"0x0000000000000001", 1u, 1u},
                      NumberCase{"12a", std::nullopt, std::nullopt},
                      NumberCase{"0xg", std::nullopt, std::nullopt},
                      NumberCase{"0a", std::nullopt, std::nullopt},
                      NumberCase{"+1", std::nullopt, std::nullopt},
                      NumberCase{" 1", std::nullopt, std::nullopt},
                      NumberCase{"1\xB9", std::nullopt, std::nullopt}));

}  // namespace
}  // namespace suite
