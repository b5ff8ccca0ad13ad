#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace zr {

namespace {

constexpr long long pruneInterval = 300;  // frames between sweeps of dead textures

struct Placement {
  SDL_FRect dst{};
  double angle = 0.0;  // degrees, clockwise on screen (SDL's sense)
  SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// Splits the quad into a rotation, a size and at most one mirror. SDL flips the picture first
// and then rotates it, clockwise in its y-down space.
Placement place(const Affine2& q, float screenHeight) {
  const float sx = std::hypot(q.a, q.b), sy = std::hypot(q.c, q.d);
  float theta = std::atan2(q.b, q.a);
  bool mirrorX = false, mirrorY = false;
  if (q.determinant() < 0.0f) {
    // Either mirror works; take the one that needs the smaller turn (none for mirrored sprites).
    const float thetaX = std::atan2(-q.b, -q.a);
    if (std::fabs(thetaX) <= std::fabs(theta)) {
      theta = thetaX;
      mirrorX = true;
    } else {
      mirrorY = true;
    }
  }
  const Vec2 centre = q.apply({0.5f, 0.5f});
  Placement p;
  p.dst = {centre.x - 0.5f * sx, screenHeight - centre.y - 0.5f * sy, sx, sy};
  p.angle = -static_cast<double>(theta) * 180.0 / 3.14159265358979323846;
  p.flip = static_cast<SDL_RendererFlip>((mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0));
  return p;
}

std::uint8_t byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::create(SDL_Window* window, Log& log, bool keepFrames) {
  if (!window) {
    log.warning("No window to draw in");
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // SDL's software renderer draws into the window's surface. Left alone, SDL may show that surface
  // through an OpenGL texture, which on a software OpenGL (a virtual display, a machine without a
  // GPU: where the software renderer is used) costs more than the drawing itself; the window
  // system's own path (MIT-SHM on X11) takes 8 ms a frame there instead of 20. Accelerated
  // renderers never use the window surface. An environment setting still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    log.info(std::string("No accelerated renderer (") + SDL_GetError() + "); using the software renderer");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer) {
    log.warning(std::string("Could not create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, log, keepFrames));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log& log, bool keepFrames)
    : renderer(renderer), log(log), keepFrames(keepFrames) {
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
}

bool SdlRenderer::waitsForVsync() const {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, entry] : cache)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  if (frameTarget) SDL_DestroyTexture(frameTarget);
  SDL_DestroyRenderer(renderer);
}

void SdlRenderer::ensureFrameTarget() {
  if (!SDL_RenderTargetSupported(renderer)) return;
  int w = 0, h = 0;
  if (frameTarget && SDL_QueryTexture(frameTarget, nullptr, nullptr, &w, &h) == 0 && w == outputWidth &&
      h == outputHeight)
    return;
  if (frameTarget) SDL_DestroyTexture(frameTarget);
  frameTarget =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, outputWidth, outputHeight);
  if (frameTarget) SDL_SetTextureBlendMode(frameTarget, SDL_BLENDMODE_NONE);
}

void SdlRenderer::beginFrame(Color clear) {
  // The drawable follows the window, so a resize changes the frame size here.
  SDL_SetRenderTarget(renderer, nullptr);
  SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
  if (keepFrames) {
    ensureFrameTarget();
    SDL_SetRenderTarget(renderer, frameTarget);
  }
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawColor(renderer, byte(clear.r), byte(clear.g), byte(clear.b), byte(clear.a));
  SDL_RenderClear(renderer);
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<Texture>& texture) {
  CachedTexture& entry = cache[texture.get()];
  const bool sameTexture = !entry.source.owner_before(texture) && !texture.owner_before(entry.source);
  if (sameTexture && entry.version == texture->version()) return entry.texture;

  const int w = texture->width(), h = texture->height();
  if (entry.texture && (!sameTexture || entry.width != w || entry.height != h)) {
    SDL_DestroyTexture(entry.texture);
    entry.texture = nullptr;
  }
  entry.source = texture;
  entry.version = texture->version();
  entry.width = w;
  entry.height = h;
  if (!entry.texture && w > 0 && h > 0) {
    entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!entry.texture) {
      log.warning("Could not create a " + std::to_string(w) + "x" + std::to_string(h) + " texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeNearest);
  }
  // Engine rows run bottom-up and SDL's top-down: the rows go up in SDL's order, so that a sprite
  // that is not mirrored or turned needs no flip when it is drawn.
  if (entry.texture) {
    const std::vector<Color32>& pixels = texture->pixels();
    uploadRows.resize(pixels.size());
    for (int row = 0; row < h; ++row)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(h - 1 - row) * w, w,
                  uploadRows.begin() + static_cast<std::ptrdiff_t>(row) * w);
    SDL_UpdateTexture(entry.texture, nullptr, uploadRows.data(), w * static_cast<int>(sizeof(Color32)));
  }
  return entry.texture;
}

void SdlRenderer::drawSprite(const Sprite& sprite, const Affine2& quad, Color tint) {
  if (!sprite.texture || quad.determinant() == 0.0f || !std::isfinite(quad.determinant()) || !std::isfinite(quad.tx) ||
      !std::isfinite(quad.ty))
    return;
  const Texture& t = *sprite.texture;
  const int x0 = std::clamp(sprite.rect.x, 0, t.width()), y0 = std::clamp(sprite.rect.y, 0, t.height());
  const int x1 = std::clamp(sprite.rect.x + sprite.rect.width, 0, t.width());
  const int y1 = std::clamp(sprite.rect.y + sprite.rect.height, 0, t.height());
  if (x1 <= x0 || y1 <= y0 || tint.a <= 0.0f) return;
  SDL_Texture* texture = textureFor(sprite.texture);
  if (!texture) return;

  // The sprite's rows counted from the top, as they were uploaded.
  const SDL_Rect src{x0, t.height() - y1, x1 - x0, y1 - y0};
  const Placement p = place(quad, static_cast<float>(outputHeight));
  SDL_SetTextureColorMod(texture, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(texture, byte(tint.a));
  if (p.angle == 0.0) {
    // Unturned sprites cover whole pixels, as on the software backend: edges rounded, not
    // sizes, so sprites that meet (the backdrop's tiles) meet without a gap or an overlap.
    const float left = std::round(p.dst.x), top = std::round(p.dst.y);
    const SDL_FRect dst{left, top, std::round(p.dst.x + p.dst.w) - left, std::round(p.dst.y + p.dst.h) - top};
    // The plain copy is much cheaper than the general one in SDL's software renderer.
    if (p.flip == SDL_FLIP_NONE)
      SDL_RenderCopyF(renderer, texture, &src, &dst);
    else
      SDL_RenderCopyExF(renderer, texture, &src, &dst, 0.0, nullptr, p.flip);
    return;
  }
  SDL_RenderCopyExF(renderer, texture, &src, &p.dst, p.angle, nullptr, p.flip);
}

void SdlRenderer::fillRect(const Rect& rect, Color colour) {
  const SDL_FRect r{rect.x, static_cast<float>(outputHeight) - rect.y - rect.height, rect.width, rect.height};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a));
  SDL_RenderFillRectF(renderer, &r);
}

void SdlRenderer::setClip(const Rect& rect) {
  const int x0 = static_cast<int>(std::lround(rect.x)), x1 = static_cast<int>(std::lround(rect.x + rect.width));
  const int y0 = static_cast<int>(std::lround(rect.y)), y1 = static_cast<int>(std::lround(rect.y + rect.height));
  const SDL_Rect r{x0, outputHeight - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
  SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderer::clearClip() { SDL_RenderSetClipRect(renderer, nullptr); }

void SdlRenderer::endFrame() {
  if (frameTarget) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, frameTarget, nullptr, nullptr);
  }
  SDL_RenderPresent(renderer);
  if (++frameCount % pruneInterval == 0) dropExpiredTextures();
}

void SdlRenderer::dropExpiredTextures() {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.source.expired()) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

Texture SdlRenderer::readFrame() const {
  Texture frame(outputWidth, outputHeight);
  if (outputWidth <= 0 || outputHeight <= 0) return frame;
  std::vector<Color32> topDown(frame.pixels().size());
  // Read the finished frame even mid-frame, then hand the target back unchanged.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (frameTarget) SDL_SetRenderTarget(renderer, frameTarget);
  const int pitch = outputWidth * static_cast<int>(sizeof(Color32));
  const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer, previous);
  if (!read) {
    log.warning(std::string("Could not read the frame: ") + SDL_GetError());
    return frame;
  }
  for (int row = 0; row < outputHeight; ++row)
    frame.setPixels(0, outputHeight - 1 - row, outputWidth, 1,
                    topDown.data() + static_cast<std::ptrdiff_t>(row) * outputWidth);
  return frame;
}

}  // namespace zr
