// The play preferences as stored beside the profile: defaults, what is read back, and stored
// texts that are not what the game wrote.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/PlayPreferences.h"
#include "platform/core/Log.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {
namespace {

struct StoredCase {
  const char* label;
  std::optional<std::string> stored;
  PlayPreferences expected;
  bool warns;
};

class PlayPreferencesLoading : public testing::TestWithParam<StoredCase> {};

TEST_P(PlayPreferencesLoading, ReadsWhatIsStoredAndFallsBackToTheDefaults) {
  const StoredCase& c = GetParam();
  Log log;
  LogCapture logs(log);
  MemoryPreferenceStore preferences;
  if (c.stored) preferences.setString(PlayPreferences::storageKey, *c.stored);
  EXPECT_EQ(PlayPreferences::load(preferences, log), c.expected);
  EXPECT_EQ(logs.containsPrefix(LogLevel::Warning, "Unreadable play preferences"), c.warns);
}

INSTANTIATE_TEST_SUITE_P(
    Stored, PlayPreferencesLoading,
    testing::Values(StoredCase{"nothing", std::nullopt, {}, false},
                    StoredCase{"allOn",
                               R"({"toggleThrust":true,"reducedMotion":true,"largerText":true})",
                               {true, true, true},
                               false},
                    StoredCase{"oneMember", R"({"largerText":true})", {false, false, true}, false},
                    StoredCase{"wrongType", R"({"toggleThrust":"yes","reducedMotion":1})", {}, false},
                    StoredCase{"notJson", "{toggle", {}, true}, StoredCase{"notAnObject", "[true]", {}, true}),
    [](const testing::TestParamInfo<StoredCase>& param) { return std::string(param.param.label); });

TEST(PlayPreferences, WhatIsSavedIsLoadedBackAndTheProfileIsNotTouched) {
  Log log;
  MemoryPreferenceStore preferences;
  preferences.setString("playerData", "{}");
  const PlayPreferences saved{true, false, true};
  saved.save(preferences);
  EXPECT_EQ(PlayPreferences::load(preferences, log), saved);
  EXPECT_EQ(preferences.getString("playerData"), "{}");
}

}  // namespace
}  // namespace zr
