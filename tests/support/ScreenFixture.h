#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "data/ConstUtil.h"
#include "data/PlayerData.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestServices.h"

namespace zr {

/// The screen tests' common ground: the fake service set on the game's own content, the stored
/// profile, a screen loaded by index, and its objects found by name. Header only: the tests that
/// use it link the game's libraries.
class ScreenFixture {
 public:
  explicit ScreenFixture(std::uint64_t seed = 1, const std::filesystem::path& contentRoot = ZR_TEST_BUILD_CONTENT_DIR)
      : env(1.0 / 60.0, seed, contentRoot) {}
  ScreenFixture(const ScreenFixture&) = delete;
  ScreenFixture& operator=(const ScreenFixture&) = delete;
  virtual ~ScreenFixture() = default;

  TestServices env;

  void storeProfile(const PlayerData& profile) { env.preferences.setString("playerData", profile.toJson().dump()); }
  /// The profile as saved, parsed.
  nlohmann::json stored() const {
    return nlohmann::json::parse(env.preferences.getString("playerData").value_or("{}"));
  }
  /// Loads the one screen at index, built by build; the other indices are empty screens.
  void loadOnly(int index, ScreenManager::ScreenBuilder build) {
    std::vector<ScreenManager::ScreenBuilder> table(ConstUtil::SCOREBOARD_SCENE + 1, [](Scene&) {});
    table[static_cast<std::size_t>(index)] = std::move(build);
    env.screens.setTable(std::move(table));
    env.screens.loadScreen(index);
    env.screens.endFrame();
  }
  /// The current screen's first object of that name; a failure when there is none.
  GameObject& object(const std::string& name) {
    GameObject* found = env.scene().find(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  Button& button(const std::string& name) { return *object(name).getComponent<Button>(); }
  Text& label(const std::string& name) { return *object(name).getComponent<Text>(); }
  void click(const std::string& name) { button(name).click(); }
};

}  // namespace zr
