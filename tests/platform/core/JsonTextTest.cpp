/*
 * Checks the JSON text writers against nlohmann::json, whose dump() serves as the reference for
 * accepted strings, refused strings and integers. The writers append to a buffer supplied by the
 * caller, so the string tests start with text already in it to show that it survives.
 */
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/JsonText.h"

namespace zr {
namespace {

TEST(JsonTextTest, StringsAreWrittenWithTheJsonLibrarysBytes) {
  using namespace std::string_literals;
  // The s suffix matters for the entry with the nul: a plain literal would end at that character
  // and the rest would go untested.
  const std::string texts[] = {"",
                               "Bench pilot",
                               "quote \" and backslash \\",
                               "\b\t\n\f\r",
                               "\x01\x1f\x7f"s,
                               "nul \0 inside"s,
                               "/slash/",
                               "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x80",
                               "\xed\x9f\xbf \xee\x80\x80 \xf4\x8f\xbf\xbf"};
  for (const std::string& text : texts) {
    std::string out = "prefix";
    ASSERT_TRUE(appendJsonString(out, text)) << text;
    EXPECT_EQ(out, "prefix" + nlohmann::json(text).dump()) << text;
  }
}

TEST(JsonTextTest, TextThatIsNotUtf8IsRefusedAndLeavesTheBufferAlone) {
  // Some entries put valid characters before the bad bytes, so a writer that copies as it goes
  // must also undo what it has already appended.
  const std::string_view bad[] = {"\x80",         "ab\xc3",           "\xc0\xaf",         "\xe0\x80\xaf",
                                  "\xed\xa0\x80", "\xf0\x80\x80\x80", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
                                  "\xe2\x82",     "ok \xff"};
  for (const std::string_view text : bad) {
    std::string out = "kept";
    EXPECT_FALSE(appendJsonString(out, text)) << text;
    EXPECT_EQ(out, "kept");
    // The JSON library refuses the same texts.
    EXPECT_THROW(static_cast<void>(nlohmann::json(std::string(text)).dump()), nlohmann::json::type_error) << text;
  }
}

TEST(JsonTextTest, IntegersAreDecimal) {
  // The values include both ends of the int range, widened to long long.
  for (const long long value : {0LL, 7LL, -42LL, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)}) {
    std::string out;
    appendJsonInteger(out, value);
    EXPECT_EQ(out, nlohmann::json(value).dump());
  }
}

}  // namespace
}  // namespace zr
