// Little-endian 32-bit encoding of signed values.
#include "base/le32.h"

#include <gtest/gtest.h>

#include <array>

namespace vantora {
namespace {

// Both directions are checked against fixed bytes, not just against each other, so a byte-order
// mistake shared by writer and reader cannot cancel out.
TEST(Le32, SignedValuesRoundTripInLittleEndianOrder) {
  struct Case {
    std::int32_t value;
    std::array<std::uint8_t, 4> bytes;
  };
  // The last value is the int32 minimum, spelled as a subtraction because 2147483648 does not fit
  // a 32-bit int; only its top bit is set, hence 0x80 in the last byte.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {1, 0, 0, 0}},
      {0x12345678, {0x78, 0x56, 0x34, 0x12}},
      {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
      {2147483647, {0xFF, 0xFF, 0xFF, 0x7F}},
      {-2147483647 - 1, {0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 4> out{};
    PutLe32Signed(out.data(), c.value);
    EXPECT_EQ(out, c.bytes) << c.value;
    EXPECT_EQ(GetLe32Signed(c.bytes.data()), c.value);
  }
}

}  // namespace
}  // namespace vantora
