#pragma once

// The game booted headless as the application boots it, with helpers to reach the main screen's
// objects, store a profile and move the character.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "data/ConstUtil.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "game/CalendarDate.h"
#include "game/GameService.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/Text.h"
#include "support/ScreenFixture.h"
#include "support/TestServices.h"

namespace zr {

/// The game on the fake service set, booted through its own screen table.
class MainScreenBoot : public ScreenFixture {
 public:
  static constexpr const char* apiUrl = "http://api.test";

  explicit MainScreenBoot(std::uint64_t seed = 1, const std::filesystem::path& contentRoot = ZR_TEST_BUILD_CONTENT_DIR)
      : ScreenFixture(seed, contentRoot) {}
  GameSettings settings = [] {
    GameSettings s = GameSettings::defaults();
    s.apiUrl = apiUrl;
    s.gameId = "1234567";
    return s;
  }();
  /// The date the daily bonus of registered() was last paid on.
  CalendarDate today = CalendarDate::localToday();
  bool started = false;

  /// The screens the game boots with; the application's own table unless a fixture changes it.
  virtual std::vector<ScreenManager::ScreenBuilder> screenTable() { return buildScreenTable(env.services, settings); }

  /// Starts the game as the application does: the boot loader first.
  void boot() { startGame(env.host, screenTable()); }

  /// Runs frames until screen index is current and has run a frame; false after limit frames.
  bool runUntilScreen(int index, int limit = 30) {
    for (int i = 0; i < limit; ++i) {
      env.runFrame();
      if (env.screens.currentIndex() == index && env.time.frameCount > 0 && started) return true;
      started = env.screens.currentIndex() == index;
    }
    return false;
  }
  /// Boots and waits until the main screen has started.
  void bootToMain() {
    started = false;
    boot();
    ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  }
  /// Ends the screen's life through the boot loader and waits for the next main screen.
  void restartToMain() {
    game().onMenuActionClicked(MenuAction::RESTART_GAME);
    env.runFrame();
    started = false;
    ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
  }

  PlayerData registered(const std::string& name = "Ada") const {
    PlayerData profile;
    profile.username = name;
    // Already paid today, so no notice waits in front of the ones a test looks for.
    profile.lastPlayedYear = today.year;
    profile.lastPlayedMonth = today.month;
    profile.lastPlayedDay = today.day;
    return profile;
  }

  GameService& game() { return *env.scene().findComponent<GameService>(); }
  Text& text(const std::string& name) { return label(name); }
  bool displayed(const std::string& panel) {
    return object(panel).getComponent<PanelAnimator>()->getBool("isDisplayed");
  }
  /// Runs frames until a carousel glide (0.3 seconds) has ended; a scroll during it is refused.
  void waitForCarouselGlide() { env.runFrames(24); }
  void key(Key k, bool down) {
    env.events.push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, 0, {}, {}});
  }

  /// Lifts the character by units, as a climb would.
  void climb(float units) {
    Transform& character = object("Player").transform();
    const Vec3 p = character.position();
    character.setPosition({p.x, p.y + units, p.z});
  }
  /// Runs frames until pred holds, at most limit frames; returns whether it held.
  template <class Pred>
  bool runUntil(Pred pred, int limit) {
    for (int i = 0; i < limit && !pred(); ++i) env.runFrame();
    return pred();
  }
};

/// A test on the booted game.
class MainScreenFixture : public testing::Test, public MainScreenBoot {};

}  // namespace zr
