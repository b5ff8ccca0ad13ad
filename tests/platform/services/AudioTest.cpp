/*
 * Tests the audio layer from clip loading up to music crossfades, on small WAV files written into
 * a temporary folder. The silent backend times voices by the game clock, so tests move time.time
 * by hand and need no real waiting. RecordingAudioDevice wraps that backend and notes volumes,
 * which lets the AudioSource and MusicPlayer tests see what reached the device. One test uses the
 * real mixer and is skipped where no output device opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioDeviceFactory.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/audio/SilentAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/device/FakeAdService.h"
#include "platform/device/FakeBrowserService.h"
#include "platform/device/FakeReachability.h"
#include "platform/device/FakeRemoteSettings.h"
#include "platform/device/FakeShareService.h"
#include "platform/engine/ScreenManager.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace zr {
namespace {

// Writes the lowest bytes of value, least significant first, as WAV headers require whatever the
// host's byte order. For example, 8000 (0x1F40) in 4 bytes becomes 40 1F 00 00.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A PCM WAV of silence with the given layout.
std::filesystem::path writeWav(const std::filesystem::path& path, std::uint32_t rate, std::uint16_t channels,
                               std::uint16_t bits, std::uint32_t frames) {
  // A frame holds one sample per channel, so 4000 frames of 16-bit mono take 4000 * 1 * 2 = 8000
  // bytes.
  const std::uint32_t dataBytes = frames * channels * (bits / 8u);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk with
  // its header and 8 for the data header make 36, plus the samples.
  put(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  put(out, 16, 4);
  put(out, 1, 2);  // PCM
  put(out, channels, 2);
  put(out, rate, 4);
  // Bytes per second, followed by bytes per frame; both must agree with the rate, channels and
  // bits around them.
  put(out, rate * channels * (bits / 8u), 4);
  put(out, channels * (bits / 8u), 2);
  put(out, bits, 2);
  out << "data";
  put(out, dataBytes, 4);
  // Silence depends on the sample format: 8-bit WAV samples are unsigned with their midpoint at
  // 0x80, while 16-bit samples are signed and rest at 0.
  out << std::string(dataBytes, bits == 8 ? '\x80' : '\0');
  return path;
}

class SilentAudioDeviceTest : public ::testing::Test {
 protected:
  // Makes a mono clip at 8000 Hz, so 0.5 seconds become 4000 frames.
  AudioClipRef clipOf(float seconds) {
    return audio.loadClip(
        writeWav(folder.path() / "clip.wav", 8000, 1, 16, static_cast<std::uint32_t>(seconds * 8000)));
  }

  TempFolder folder;
  Time time;
  // Reads the clock declared above it, so assigning time.time is enough to move playback along.
  SilentAudioDevice audio{time};
};

TEST_F(SilentAudioDeviceTest, LengthComesFromTheWavHeader) {
  // The expected length is frames divided by rate, for example 11025 / 44100 = 0.25. Channels and
  // bits vary so that a length taken wrongly from the byte count would show.
  struct Case {
    std::uint32_t rate;
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint32_t frames;
    float seconds;
  };
  for (const Case c :
       {Case{8000, 1, 16, 4000, 0.5f}, Case{22050, 2, 8, 22050, 1.0f}, Case{44100, 2, 16, 11025, 0.25f}}) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch, " + std::to_string(c.bits) +
                 " bit");
    const auto clip = audio.loadClip(writeWav(folder.path() / "c.wav", c.rate, c.channels, c.bits, c.frames));
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->lengthSeconds, c.seconds, 1e-4f);
    EXPECT_EQ(clip->name, "c.wav");
  }
}

// Recorded sounds may be Ogg Vorbis (the music is): their length comes from the stream.
TEST_F(SilentAudioDeviceTest, LengthOfAnOggVorbisRecording) {
  // 22050 * 3 / 2 is 33075 frames, or 1.5 seconds at this rate.
  const auto wav = writeWav(folder.path() / "tone.wav", 22050, 1, 16, 22050 * 3 / 2);
  const auto ogg = folder.path() / "tone.ogg";
  // The encoder is a separate program named by the ZR_TEST_OGGENC macro. The quotes keep paths
  // with spaces in one piece for the shell.
  const std::string encode =
      std::string(ZR_TEST_OGGENC) + " --quiet --output '" + ogg.string() + "' '" + wav.string() + "'";
  ASSERT_EQ(std::system(encode.c_str()), 0) << encode;
  const auto clip = audio.loadClip(ogg);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->lengthSeconds, 1.5f, 1e-3f);
  EXPECT_EQ(clip->name, "tone.ogg");
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // loadClip opens the file.
  std::ofstream(folder.path() / "broken.ogg") << "OggS but nothing after it";
  EXPECT_FALSE(audio.loadClip(folder.path() / "broken.ogg"));
}

TEST_F(SilentAudioDeviceTest, MissingOrBrokenFilesGiveNoClip) {
  std::ofstream(folder.path() / "broken.wav") << "RIFF not really";
  EXPECT_FALSE(audio.loadClip(folder.path() / "missing.wav"));
  EXPECT_FALSE(audio.loadClip(folder.path() / "broken.wav"));
}

// The first voice runs from 10.0 to 10.5 and the second from 10.25 to 10.75. The end is exclusive:
// at exactly 10.5 the first has finished. Both play the same clip, yet have their own handles and
// end times.
TEST_F(SilentAudioDeviceTest, PlaysForTheClipLengthOnTheGameClock) {
  const auto clip = clipOf(0.5f);
  ASSERT_TRUE(clip);
  time.time = 10.0f;
  const auto voice = audio.play(*clip, 1.0f, false);
  time.time = 10.25f;
  const auto later = audio.play(*clip, 1.0f, false);
  EXPECT_NE(voice, later);
  time.time = 10.49f;
  EXPECT_TRUE(audio.isPlaying(voice));
  time.time = 10.5f;
  EXPECT_FALSE(audio.isPlaying(voice));
  EXPECT_TRUE(audio.isPlaying(later));
  time.time = 10.75f;
  EXPECT_FALSE(audio.isPlaying(later));
  EXPECT_FALSE(audio.isPlaying(AudioDevice::noVoice));
  EXPECT_TRUE(audio.isSilent());
}

// The clip lasts 0.1 seconds, so by time 100 the one-shot voice is long over and only the loop can
// still be playing.
TEST_F(SilentAudioDeviceTest, LoopPlaysUntilStopped) {
  const auto clip = clipOf(0.1f);
  const auto looped = audio.play(*clip, 1.0f, true);
  const auto once = audio.play(*clip, 1.0f, false);
  time.time = 100.0f;
  EXPECT_TRUE(audio.isPlaying(looped));
  audio.play(*clip, 1.0f, false);  // clears finished voices, never a playing loop
  EXPECT_TRUE(audio.isPlaying(looped));
  audio.stop(looped);
  EXPECT_FALSE(audio.isPlaying(looped));
  EXPECT_FALSE(audio.isPlaying(once));
}

TEST(AudioDeviceFactoryTest, NoSoundWantedGivesTheSilentBackend) {
  Log log;
  LogCapture captured(log);
  Time time;
  const auto audio = createAudioDevice(log, time, false);
  EXPECT_TRUE(audio->isSilent());
  EXPECT_TRUE(captured.contains("Audio is silent"));
}

// Runs wherever SDL opens an output device (the test environment selects the dummy driver).
TEST(MixerAudioDeviceTest, PlaysStopsAndIgnoresStaleVoices) {
  Log log;
  auto mixer = MixerAudioDevice::open(log);
  if (!mixer) GTEST_SKIP() << "no audio device";
  TempFolder folder;
  // Five seconds is long enough for the one-shot voices below to be still playing when they are
  // checked.
  const auto clip = mixer->loadClip(writeWav(folder.path() / "tone.wav", 22050, 1, 16, 22050 * 5));
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->lengthSeconds, 5.0f, 0.01f);
  EXPECT_FALSE(mixer->isSilent());

  std::vector<AudioDevice::Voice> voices;
  // Even indices loop and odd ones play once, so stopping is tested on both kinds.
  for (int i = 0; i < 8; ++i) voices.push_back(mixer->play(*clip, 0.5f, i % 2 == 0));
  for (const auto voice : voices) EXPECT_TRUE(mixer->isPlaying(voice));
  for (const auto voice : voices) mixer->stop(voice);
  for (const auto voice : voices) EXPECT_FALSE(mixer->isPlaying(voice));

  // New voices reuse the channels; the old handles must not reach them.
  const auto fresh = mixer->play(*clip, 1.0f, false);
  ASSERT_NE(fresh, AudioDevice::noVoice);
  for (const auto voice : voices) mixer->stop(voice);
  EXPECT_TRUE(mixer->isPlaying(fresh));

  // This clip was built by hand, not loaded by the mixer, and ends in a null field; play must
  // refuse it by returning noVoice.
  const AudioClip foreign{"foreign", 1.0f, nullptr};
  EXPECT_EQ(mixer->play(foreign, 1.0f, false), AudioDevice::noVoice);
}

// Silent backend that also records the volume each voice was last given.
class RecordingAudioDevice final : public AudioDevice {
 public:
  explicit RecordingAudioDevice(const Time& time) : silent(time) {}
  AudioClipRef loadClip(const std::filesystem::path& path) override { return silent.loadClip(path); }
  // Notes the starting volume under the new handle, so volumes gains an entry for each voice
  // started.
  Voice play(const AudioClip& clip, float volume, bool loop) override {
    const Voice voice = silent.play(clip, volume, loop);
    volumes[voice] = volume;
    return voice;
  }
  void stop(Voice voice) override { silent.stop(voice); }
  bool isPlaying(Voice voice) const override { return silent.isPlaying(voice); }
  // Only recorded, not passed on to the silent device; it overwrites the voice's previous value.
  void setVolume(Voice voice, float volume) override { volumes[voice] = volume; }
  void setPaused(bool paused) override { silent.setPaused(paused); }
  void pauseVoice(Voice voice) override { silent.pauseVoice(voice); }
  void resumeVoice(Voice voice) override { silent.resumeVoice(voice); }
  // Not part of the overridden interface: it lets tests tell a voice that is paused on its own
  // from one that has stopped.
  bool isHeld(Voice voice) const { return silent.isHeld(voice); }
  bool isSilent() const override { return true; }

  // Entries stay after a voice stops, so the size counts the voices ever started, not those
  // playing now.
  std::map<Voice, float> volumes;

 private:
  SilentAudioDevice silent;
};

class AudioSourceTest : public ::testing::Test {
 protected:
  // Creates a source that has its clip but is not started, leaving volume, loop and mute to the
  // test.
  AudioSource& makeSource(float clipSeconds) {
    auto& source = scene.createObject("speaker").addComponent<AudioSource>();
    source.setClip(
        audio.loadClip(writeWav(folder.path() / "s.wav", 8000, 1, 16, static_cast<std::uint32_t>(clipSeconds * 8000))));
    return source;
  }

  TempFolder folder;
  Log log;
  Random random;
  Time time;
  Input input;
  Display display;
  RecordingAudioDevice audio{time};
  MemoryPreferenceStore preferences;
  FakeHttpClient http;
  FakeReachability reachability;
  FakeRemoteSettings remoteSettings;
  FakeAdService ads;
  FakeShareService share;
  FakeBrowserService browser;
  ScreenManager screens;
  AssetCache assets{log, audio, folder.path()};
  MusicPlayer music{audio};
  Services services{log,  random,       time,           input, display, audio,   music,   preferences,
                    http, reachability, remoteSettings, ads,   share,   browser, screens, assets};
  // Declared last so that it is destroyed first: a source stops its voice when destroyed, and the
  // audio device must still exist then.
  Scene scene{services, 0};
};

// Muting sets the voice's volume to 0 without stopping it, so unmuting brings the same voice back
// to the kept 0.8. A volume above the range is clamped, 7.0 becoming 1.0.
TEST_F(AudioSourceTest, MutedSourceStillPlaysAtVolumeZero) {
  auto& source = makeSource(1.0f);
  source.setVolume(0.8f);
  source.setMute(true);
  source.play();
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(audio.volumes.size(), 1u);
  EXPECT_EQ(audio.volumes.begin()->second, 0.0f);
  source.setMute(false);
  EXPECT_EQ(audio.volumes.begin()->second, 0.8f);
  source.setVolume(7.0f);
  EXPECT_EQ(source.volume(), 1.0f);
  time.time = 1.0f;
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndLoopHolds) {
  auto& source = makeSource(0.5f);
  EXPECT_FALSE(source.playOnAwake());
  source.play();
  time.time = 0.4f;
  // Restarting at 0.4 moves the end of the 0.5 second clip to 0.9. At 0.8 the source is therefore
  // still playing, though the first run would have ended at 0.5.
  source.play();  // from the beginning again
  time.time = 0.8f;
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
  source.setLoop(true);
  source.play();
  time.time = 50.0f;
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, WithoutAClipItStaysSilent) {
  auto& source = scene.createObject("mute").addComponent<AudioSource>();
  source.setClip(assets.clip("missing.wav"));
  source.setPlayOnAwake(true);
  // Gives play-on-awake its chance to start; neither this nor the explicit play below may reach
  // the device, as the empty volumes map shows.
  scene.update();
  source.play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(audio.volumes.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAndDestroyStops) {
  auto& object = scene.createObject("music");
  auto& source = object.addComponent<AudioSource>();
  // 800 frames at 8000 Hz last 0.1 seconds; looping keeps the voice alive until the object is
  // destroyed.
  source.setClip(audio.loadClip(writeWav(folder.path() / "m.wav", 8000, 1, 16, 800)));
  source.setLoop(true);
  source.setPlayOnAwake(true);
  scene.update();
  ASSERT_TRUE(source.isPlaying());
  // The handle is taken now because the source cannot be asked once its object is gone.
  const auto voice = audio.volumes.begin()->first;
  scene.destroy(object);
  // Carries out the deferred destruction directly, without running a whole frame.
  scene.flushDestroyed();
  EXPECT_FALSE(audio.isPlaying(voice));
}

// The game clock stands still in this test, so no voice runs out; the fades advance only through
// player.update. The number of recorded volumes tells whether a track got a new voice or kept its
// old one.
TEST_F(AudioSourceTest, TheMusicCrossfadesResumesALeftTrackAndRestartsAStoppedOne) {
  MusicPlayer& player = music;
  const AudioClipRef first = audio.loadClip(writeWav(folder.path() / "a.wav", 8000, 1, 16, 8000 * 30));
  const AudioClipRef second = audio.loadClip(writeWav(folder.path() / "b.wav", 8000, 1, 16, 8000 * 30));
  // Advances the player in steps of 0.05 seconds. The small tolerance stops float rounding from
  // adding a step, so 0.25 seconds take exactly five updates.
  auto fade = [&player](float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) player.update(0.05f);
  };
  player.play(first, 0.5f);
  ASSERT_EQ(audio.volumes.size(), 1u);
  const AudioDevice::Voice firstVoice = audio.volumes.begin()->first;
  fade(0.25f);
  EXPECT_NEAR(audio.volumes[firstVoice], 0.25f, 1e-4f);  // half way through the fade-in
  fade(0.25f);
  EXPECT_NEAR(player.currentLevel(), 0.5f, 1e-4f);
  player.play(first, 0.5f);  // the same track goes on
  EXPECT_EQ(audio.volumes.size(), 1u);

  // Another track fades in while the first fades out, then waits where it was.
  player.play(second, 0.3f);
  EXPECT_EQ(player.currentTrack(), second);
  fade(0.5f);
  EXPECT_NEAR(player.currentLevel(), 0.3f, 1e-4f);
  // The faded-out track is at volume 0 and held, not stopped, which is what allows it to resume
  // later.
  EXPECT_EQ(audio.volumes[firstVoice], 0.0f);
  EXPECT_TRUE(audio.isHeld(firstVoice));

  // Asked for again, the first resumes on its own voice, not from its beginning.
  player.play(first, 0.5f);
  EXPECT_FALSE(audio.isHeld(firstVoice));
  EXPECT_EQ(audio.volumes.size(), 2u);
  fade(0.5f);
  EXPECT_NEAR(audio.volumes[firstVoice], 0.5f, 1e-4f);
  // A volume change on the current track is faded too, so the new level is checked only after
  // another half second.
  player.setVolume(0.1f);
  fade(0.5f);
  EXPECT_NEAR(player.currentLevel(), 0.1f, 1e-4f);

  // A stopped track starts from its beginning on a new voice.
  player.stop();
  EXPECT_FALSE(audio.isPlaying(firstVoice));
  player.play(first, 0.5f);
  // A third entry proves that the stopped track did not get its old voice back.
  EXPECT_EQ(audio.volumes.size(), 3u);
}

}  // namespace
}  // namespace zr
