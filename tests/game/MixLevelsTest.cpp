// The mix of a run as SDL_mixer puts it out: SDL's disk driver writes the output to a file, and
// each source (and all of them together, with coins picked up while thrusting) is measured there.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/MixerAudioDevice.h"
#include "platform/core/Log.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

const fs::path sounds = fs::path(ZR_TEST_BUILD_CONTENT_DIR) / "sounds";

struct Level {
  double rmsDb = -200.0;
  double peakDb = -200.0;
  bool clipped = false;
};

double toDb(double amplitude) { return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -200.0; }

// Samples are 16-bit stereo; the level covers both channels.
Level measure(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
  double sum = 0.0;
  int peak = 0;
  bool clipped = false;
  to = std::min(to, pcm.size());
  for (std::size_t i = from; i < to; ++i) {
    const int s = pcm[i];
    sum += static_cast<double>(s) * s;
    peak = std::max(peak, std::abs(s));
    if (s >= 32767 || s <= -32768) clipped = true;
  }
  const double count = static_cast<double>(std::max<std::size_t>(1, to - from));
  return {toDb(std::sqrt(sum / count) / 32768.0), toDb(peak / 32768.0), clipped};
}

/// One take: opens the mixer on SDL's disk driver, lets play start its voices, waits, closes the
/// device and reads back what it wrote. The level is taken over the middle of the sounding part,
/// so the driver's start and the machine's load do not move it.
class Take {
 public:
  using Player = std::function<void(MixerAudioDevice&, const std::function<AudioClipRef(const char*)>&)>;

  static Level record(const Player& play, double seconds) {
    const fs::path output = fs::temp_directory_path() / ("zr-mix-" + std::to_string(::getpid()) + ".raw");
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    Log log;
    auto mixer = MixerAudioDevice::open(log);
    EXPECT_NE(mixer, nullptr) << "the disk audio driver did not open";
    if (!mixer) return {};
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    EXPECT_EQ(format, AUDIO_S16SYS);
    std::vector<AudioClipRef> clips;
    play(*mixer, [&](const char* file) {
      clips.push_back(mixer->loadClip(sounds / file));
      EXPECT_NE(clips.back(), nullptr) << file;
      return clips.back();
    });
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    clips.clear();
    mixer.reset();  // closes the device and its file

    std::ifstream in(output, std::ios::binary);
    std::vector<std::int16_t> pcm(fs::file_size(output) / sizeof(std::int16_t));
    in.read(reinterpret_cast<char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * sizeof(std::int16_t)));
    std::error_code ignored;
    fs::remove(output, ignored);
    const auto first = std::find_if(pcm.begin(), pcm.end(), [](std::int16_t s) { return s != 0; });
    const auto last = std::find_if(pcm.rbegin(), pcm.rend(), [](std::int16_t s) { return s != 0; }).base();
    if (first >= last) return {};
    const auto from = static_cast<std::size_t>(first - pcm.begin());
    const auto length = static_cast<std::size_t>(last - first);
    return measure(pcm, from + length / 5, from + length * 4 / 5);
  }
};

void loop(MixerAudioDevice& mixer, const AudioClipRef& clip, float volume) {
  if (clip) mixer.play(*clip, volume, true);
}

TEST(MixLevelsTest, TheMusicOfARunIsHeardOverWindAndJetpackAndNothingClips) {
  // The volumes of a run: music at 0.1 under everything else at full volume.
  struct Source {
    const char* name;
    Take::Player play;
  };
  const Source sources[] = {
      {"music at 0.1", [](auto& mixer, const auto& load) { loop(mixer, load("music.ogg"), 0.1f); }},
      {"wind", [](auto& mixer, const auto& load) { loop(mixer, load("ambient.wav"), 1.0f); }},
      {"jetpack", [](auto& mixer, const auto& load) { loop(mixer, load("jetpack.wav"), 1.0f); }},
      {"coins", [](auto& mixer, const auto& load) { loop(mixer, load("coin.wav"), 1.0f); }},
      // Everything at once: coins picked up while thrusting, over the wind and the music.
      {"all, coins while thrusting", [](auto& mixer, const auto& load) {
         loop(mixer, load("music.ogg"), 0.1f);
         loop(mixer, load("ambient.wav"), 1.0f);
         loop(mixer, load("jetpack.wav"), 1.0f);
         const AudioClipRef coin = load("coin.wav");
         // Overlapping pickups, as a row of coins gives them.
         loop(mixer, coin, 1.0f);
         loop(mixer, coin, 1.0f);
       }}};
  std::vector<Level> levels;
  for (const Source& source : sources) {
    levels.push_back(Take::record(source.play, 0.8));
    std::cout << source.name << ": loudness " << levels.back().rmsDb << " dBFS RMS, peak " << levels.back().peakDb
              << " dBFS\n";
  }
  const Level& music = levels[0];
  EXPECT_GT(music.rmsDb, levels[1].rmsDb) << "the wind covers the music";
  EXPECT_GT(music.rmsDb, levels[2].rmsDb) << "the jetpack covers the music";
  EXPECT_GT(music.rmsDb, -40.0) << "the music is too quiet to hear";
  for (std::size_t i = 0; i < levels.size(); ++i) {
    EXPECT_FALSE(levels[i].clipped) << sources[i].name << " reaches full scale";
    EXPECT_LT(levels[i].peakDb, -1.0) << sources[i].name << " leaves no headroom";
  }
}

}  // namespace
}  // namespace zr
