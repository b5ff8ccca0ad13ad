// The music across the screens of the game: the chapter's track on the main screen, the quiet
// menu track on the others, the main track resumed where it was, and a run's end stopping it.
#include <gtest/gtest.h>

#include <string>

#include "MainScreenFixture.h"
#include "platform/audio/MusicPlayer.h"

namespace zr {
namespace {

class MusicAcrossScreensTest : public MainScreenFixture {
 protected:
  MusicPlayer& music() { return env.services.music; }
  std::string track() { return music().currentTrack() ? music().currentTrack()->name : "none"; }
  /// Longer than a crossfade.
  void settle() { env.runFrames(40); }
  void open(int screen) {
    env.screens.loadScreen(screen);
    env.screens.endFrame();
    settle();
  }
};

TEST_F(MusicAcrossScreensTest, TheMainTrackGoesOnAcrossScreensAndARunsEndStopsIt) {
  storeProfile(registered());
  bootToMain();
  settle();
  EXPECT_EQ(track(), "music.ogg");
  EXPECT_NEAR(music().currentLevel(), 0.5f, 1e-4f);
  const AudioDevice::Voice mainVoice = music().currentVoice();

  for (const int screen :
       {ConstUtil::SETTINGS_SCENE, ConstUtil::CHARACTER_CUSTOMISER_SCENE, ConstUtil::SCOREBOARD_SCENE}) {
    SCOPED_TRACE(screen);
    open(screen);
    EXPECT_EQ(track(), "menu_music.ogg");
    EXPECT_NEAR(music().currentLevel(), 0.3f, 1e-4f);
    EXPECT_TRUE(env.audio.isHeld(mainVoice));
    // Back through the boot loader, as every way back goes: the main track resumes.
    click("BackButton");
    started = false;
    ASSERT_TRUE(runUntilScreen(ConstUtil::MAIN_SCENE));
    settle();
    EXPECT_EQ(music().currentVoice(), mainVoice);
    EXPECT_FALSE(env.audio.isHeld(mainVoice));
    EXPECT_NEAR(music().currentLevel(), 0.5f, 1e-4f);
  }

  key(Key::Space, true);
  env.runFrame();
  key(Key::Space, false);
  settle();
  EXPECT_NEAR(music().currentLevel(), 0.1f, 1e-4f);
  game().gameOver();
  EXPECT_EQ(track(), "none");
  // The next run's track starts from its beginning.
  restartToMain();
  EXPECT_EQ(track(), "music.ogg");
  EXPECT_NE(music().currentVoice(), mainVoice);
}

TEST_F(MusicAcrossScreensTest, TheMusicSwitchMutesEveryScreensTrack) {
  PlayerData profile = registered();
  profile.musicState = false;
  storeProfile(profile);
  bootToMain();
  settle();
  EXPECT_EQ(track(), "music.ogg");
  EXPECT_EQ(music().currentLevel(), 0.0f);
  open(ConstUtil::SETTINGS_SCENE);
  EXPECT_EQ(track(), "menu_music.ogg");
  EXPECT_EQ(music().currentLevel(), 0.0f);
  // Switched on in the settings, the menu track is heard at once.
  click("MusicStateButton");
  settle();
  EXPECT_NEAR(music().currentLevel(), 0.3f, 1e-4f);
}

}  // namespace
}  // namespace zr
