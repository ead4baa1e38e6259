// The numbers of a dotted address.
#include "suite/address_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace suite {
namespace {

struct NumberCase {
  const char* part;
  std::optional<uint32_t> value;
};

class ParseAddressNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseAddressNumberTest, ReadsDecimalOctalAndHex) {
  EXPECT_EQ(ParseAddressNumber(GetParam().part), GetParam().value) << GetParam().part;
}

INSTANTIATE_TEST_SUITE_P(
    Bases, ParseAddressNumberTest,
    ::testing::Values(NumberCase{"", std::nullopt}, NumberCase{"0", 0u}, NumberCase{"00", 0u},
                      NumberCase{"255", 255u}, NumberCase{"010", 8u}, NumberCase{"09", 9u},
                      NumberCase{"019", 17u}, NumberCase{"0x", 0u}, NumberCase{"0X1f", 31u},
                      NumberCase{"0xFfFfFfFf", 0xFFFFFFFFu}, NumberCase{"4294967295", 0xFFFFFFFFu},
                      NumberCase{"037777777777", 0xFFFFFFFFu},
                      // A value past 32 bits is no address number.
                      NumberCase{"0x100000000", std::nullopt}, NumberCase{"4294967296", std::nullopt},
                      NumberCase{"4294967297", std::nullopt}, NumberCase{"040000000000", std::nullopt},
                      NumberCase{"0x0000000000000001", 1u}, NumberCase{"12a", std::nullopt},
                      NumberCase{"0xg", std::nullopt}, NumberCase{"0a", std::nullopt},
                      NumberCase{"+1", std::nullopt}, NumberCase{" 1", std::nullopt},
                      NumberCase{"1\xB9", std::nullopt}));

}  // namespace
}  // namespace suite
