#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SyncedPreferenceStore.h"

namespace zr {
namespace {

// The browser build's library reads floating-point text with this fallback; it must agree with
// from_chars on what is a whole number text.
TEST(NumberTextTest, FloatingFallbackReadsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {"1.5", true, 1.5}, {"-0.25", true, -0.25}, {"3", true, 3.0},    {"1e3", true, 1000.0},
      {"", false, 0.0},   {" 1", false, 0.0},     {"1 ", false, 0.0},  {"1.5x", false, 0.0},
      {"x", false, 0.0},  {"1e999", false, 0.0},  {"--1", false, 0.0},
  };
  for (const Case& c : cases) {
    double value = -7.0;
    EXPECT_EQ(detail::parseFloatingFallback(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
    double viaFromChars = 0.0;
    EXPECT_EQ(parseNumber(c.text, viaFromChars), c.ok) << c.text;
  }
}

TEST(NumberTextTest, AppendedFloatsReadBackTheSame) {
  for (const float value : {0.0f, 0.1f, 1.0f / 3.0f, -2.5e-7f, 12345.678f}) {
    std::string text;
    appendNumber(text, value);
    float back = 0.0f;
    ASSERT_TRUE(parseNumber(text, back)) << text;
    EXPECT_EQ(back, value) << text;
  }
}

// The browser build copies the profile folder out after every write, and only after writes.
TEST(SyncedPreferenceStoreTest, HookRunsAfterEachWriteOnly) {
  auto inner = std::make_unique<MemoryPreferenceStore>();
  int syncs = 0;
  std::string seenAtSync;
  MemoryPreferenceStore* view = inner.get();
  SyncedPreferenceStore store(std::move(inner), [&] {
    ++syncs;
    seenAtSync = view->getString("playerData").value_or("(none)");
  });
  EXPECT_FALSE(store.getString("playerData"));
  EXPECT_EQ(syncs, 0);
  store.setString("playerData", "{\"coins\":5}");
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(seenAtSync, "{\"coins\":5}");  // the write is done before the copy starts
  EXPECT_EQ(store.getString("playerData"), "{\"coins\":5}");
  store.deleteKey("missing");  // nothing changed, nothing to copy
  EXPECT_EQ(syncs, 1);
  store.deleteKey("playerData");
  EXPECT_EQ(syncs, 2);
  EXPECT_EQ(seenAtSync, "(none)");
}

}  // namespace
}  // namespace zr
