#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace zr {

class Log;

/// Window backend on SDL_Renderer: accelerated with vsync when available, otherwise SDL's
/// software renderer. Draws at the window's output size in pixels, so the camera sees the real
/// aspect. Keeps one SDL texture per engine texture, refreshed when its version changes.
class SdlRenderer final : public RenderBackend {
 public:
  /// Creates the renderer for an open window; nullptr (and a logged warning) when SDL has none.
  /// keepFrames draws each frame into a target first, so readFrame works after it was shown;
  /// without it frames go straight to the window (one full-screen copy and target switch less,
  /// which matter in a browser) and readFrame is only good before endFrame.
  static std::unique_ptr<SdlRenderer> create(SDL_Window* window, Log& log, bool keepFrames = true);
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;
  ~SdlRenderer() override;

  int width() const override { return outputWidth; }
  int height() const override { return outputHeight; }
  void beginFrame(Color clear) override;
  void drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) override;
  void fillRect(const Rect& rect, Color colour) override;
  void setClip(const Rect& rect) override;
  void clearClip() override;
  void endFrame() override;
  Texture readFrame() const override;

  /// True when presenting a frame waits for the display's vertical sync.
  bool waitsForVsync() const;
  /// Number of SDL textures held (for tests of the cache).
  int cachedTextureCount() const { return static_cast<int>(cache.size()); }

 private:
  struct CachedTexture {
    std::weak_ptr<Texture> source;  // tells a live texture from a new one at a reused address
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    SDL_Texture* texture = nullptr;
  };

  SdlRenderer(SDL_Renderer* renderer, Log& log, bool keepFrames);
  SDL_Texture* textureFor(const std::shared_ptr<Texture>& texture);
  void dropExpiredTextures();
  void ensureFrameTarget();

  SDL_Renderer* renderer = nullptr;
  Log& log;
  bool keepFrames = true;
  // Frames are drawn into this target and copied to the window, so readFrame works after present.
  SDL_Texture* frameTarget = nullptr;
  int outputWidth = 0;
  int outputHeight = 0;
  long long frameCount = 0;
  std::unordered_map<const Texture*, CachedTexture> cache;
  std::vector<Color32> uploadRows;  // a texture's rows in SDL's order, reused between uploads
};

}  // namespace zr
