/*
 * Checks that parseNumber accepts a text only if the whole of it is a number, and that
 * appendNumber writes floats which parseNumber reads back unchanged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/NumberText.h"

namespace zr {
namespace {

struct DecimalCase {
  std::string_view text;
  std::optional<double> value;  // nullopt: rejected
};

TEST(NumberTextTest, DecimalsAreReadWholeAndStrictly) {
  const DecimalCase cases[] = {
      {"0.02", 0.02},         {"-12.5", -12.5},        {".5", 0.5},           {"3", 3.0},
      {"1e2", 100.0},         {"", std::nullopt},      {" 1", std::nullopt},  {"1 ", std::nullopt},
      {"+1", std::nullopt},   {"1x", std::nullopt},    {"inf", std::nullopt}, {"nan", std::nullopt},
      {"0x10", std::nullopt}, {"1e999", std::nullopt}, {"-", std::nullopt},   {"1.2.3", std::nullopt}};
  for (const auto& c : cases) {
    // The marker -7 appears in no case, so an output written despite a rejection would be noticed.
    double out = -7.0;
    const bool read = parseNumber(c.text, out);
    EXPECT_EQ(read, c.value.has_value()) << c.text;
    // A rejected text leaves the value alone.
    EXPECT_DOUBLE_EQ(out, c.value.value_or(-7.0)) << c.text;
  }
}

TEST(NumberTextTest, WholeNumbersRejectSpacesSignsOfUnsignedAndOverflow) {
  int n = 0;
  EXPECT_TRUE(parseNumber("42", n));
  EXPECT_EQ(n, 42);
  EXPECT_TRUE(parseNumber("-3", n));
  EXPECT_EQ(n, -3);
  // The last text is too large for a 32-bit int and must fail, not wrap around or stop at the
  // limit.
  for (std::string_view bad : {"", " 1", "1 ", "1.5", "99999999999"}) EXPECT_FALSE(parseNumber(bad, n)) << bad;
  unsigned u = 0;
  EXPECT_FALSE(parseNumber("-1", u));
}

TEST(NumberTextTest, AppendedFloatsReadBackTheSame) {
  for (const float value : {0.0f, 0.1f, 1.0f / 3.0f, -2.5e-7f, 12345.678f}) {
    std::string text;
    appendNumber(text, value);
    float back = 0.0f;
    ASSERT_TRUE(parseNumber(text, back)) << text;
    // Exact equality is intended: a value such as 1/3 survives only if enough digits are written.
    EXPECT_EQ(back, value) << text;
  }
}

}  // namespace
}  // namespace zr
