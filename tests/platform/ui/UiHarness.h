#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/device/AdService.h"
#include "platform/device/Reachability.h"
#include "platform/device/RemoteSettings.h"
#include "platform/device/ShareService.h"
#include "platform/engine/Display.h"
#include "platform/engine/ScreenManager.h"
#include "platform/engine/Services.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Input.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace zr::test {

// Inert devices: the widgets only use the clock, the input and the display.
class MuteAudio final : public AudioDevice {
 public:
  AudioClipRef loadClip(const std::filesystem::path&) override { return nullptr; }
  Voice play(const AudioClip&, float, bool) override { return noVoice; }
  void stop(Voice) override {}
  bool isPlaying(Voice) const override { return false; }
  void setVolume(Voice, float) override {}
  bool isSilent() const override { return true; }
};

class IdleHttp final : public HttpClient {
 public:
  void get(std::string, Completion) override {}
  void poll() override {}
  int pendingCount() const override { return 0; }
};

class NoNetwork final : public Reachability {
 public:
  NetworkReachability reachability() const override { return NetworkReachability::NotReachable; }
};

class DefaultSettings final : public RemoteSettings {
 public:
  int getInt(std::string_view, int defaultValue) const override { return defaultValue; }
  bool hasKey(std::string_view) const override { return false; }
  int subscribe(Listener) override { return 0; }
  void unsubscribe(int) override {}
};

class NoAdService final : public AdService {
 public:
  void initialize(std::string_view, bool) override {}
  bool isReady(std::string_view) const override { return false; }
  void show(std::string_view) override {}
};

class NoShareSheet final : public ShareService {
 public:
  void shareText(std::string_view) override {}
};

class NoBrowserService final : public BrowserService {
 public:
  void openUrl(std::string_view) override {}
};

/// Remembers every draw call, in order.
class RecordingBackend final : public RenderBackend {
 public:
  struct Call {
    enum class Kind { Sprite, Fill, Clip, ClearClip } kind = Kind::Fill;
    Rect rect{};  // the screen rectangle (sprite: the quad's image of the unit square)
    Color colour{};
    RectInt source{};  // sprite rectangle in its texture
  };

  std::vector<Call> calls;

  int width() const override { return 0; }
  int height() const override { return 0; }
  void beginFrame(Color) override { calls.clear(); }
  void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) override {
    calls.push_back({Call::Kind::Sprite, {quad.tx, quad.ty, quad.a, quad.d}, tint, sprite.rect});
  }
  void fillRect(const Rect& rect, Color colour) override { calls.push_back({Call::Kind::Fill, rect, colour, {}}); }
  void setClip(const Rect& rect) override { calls.push_back({Call::Kind::Clip, rect, {}, {}}); }
  void clearClip() override { calls.push_back({Call::Kind::ClearClip, {}, {}, {}}); }
  void endFrame() override {}
  Texture readFrame() const override { return Texture(1, 1); }

  std::vector<Call> ofKind(Call::Kind kind) const;
};

/// A scene with a canvas on a 540 x 960 screen, stepped the way the engine steps a frame:
/// input snapshot and pointer handling, per-frame callbacks and routines, drawing, end of frame.
class UiHarness {
 public:
  explicit UiHarness(int screenWidth = 540, int screenHeight = 960);

  Scene& scene() { return world; }
  Canvas& canvas() { return *rootCanvas; }
  Services& services() { return serviceSet; }
  const Time& clock() const { return time; }

  /// A UI object under parent (the canvas when null) with its RectTransform.
  GameObject& element(const std::string& name, Vec2 anchoredPosition, Vec2 size, GameObject* parent = nullptr);

  void frame(std::vector<InputEvent> events = {});
  void frames(int count);
  /// A tap: the touch goes down in one frame and up in the next.
  void tap(Vec2 position);
  void press(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchDown, position, finger)}); }
  void moveTo(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchMove, position, finger)}); }
  void release(Vec2 position, int finger = 0) { frame({touch(InputEvent::Type::TouchUp, position, finger)}); }
  void type(const std::string& text);
  void key(Key k);

  static InputEvent touch(InputEvent::Type type, Vec2 position, int finger = 0);
  /// Frames are drawn into target instead of the recording backend.
  void drawInto(RenderBackend& target) { drawTarget = &target; }

  RecordingBackend backend;

 private:
  Log log;
  Random random;
  Time time;
  Input input;
  Display display;
  MuteAudio audio;
  MemoryPreferenceStore preferences;
  IdleHttp http;
  NoNetwork reachability;
  DefaultSettings remoteSettings;
  NoAdService ads;
  NoShareSheet share;
  NoBrowserService browser;
  ScreenManager screens;
  AssetCache assets{log, audio, std::filesystem::path{}};
  Services serviceSet{log,          random,         time, input, display, audio,   preferences, http,
                      reachability, remoteSettings, ads,  share, browser, screens, assets};
  Scene world{serviceSet, 0};
  Canvas* rootCanvas = nullptr;
  RenderBackend* drawTarget = &backend;
};

}  // namespace zr::test
