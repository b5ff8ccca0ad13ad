/*
 * Paints the pad's picture from a character map, with colours taken from the current chapter.
 * onUpdate compares the current chapter with the one last drawn and calls dress only on a change,
 * so the texture is not rebuilt each frame. dress looks up each map character through colourOf and
 * hands the finished texture to the pad's renderer.
 */
#include "field/LaunchPadLook.h"

#include <array>
#include <memory>
#include <string_view>

#include "data/ChapterTemplate.h"
#include "data/DataController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace zr {

namespace {

// The pad, top row first. k outline, L lit edge of the plate, B plate (the chapter's frame colour),
// P body (its fill), S stripes (its shade), D underside, y lamps.
constexpr std::array<std::string_view, LaunchPadLook::height> padArt{
    ".kkkkkkkkkkkkkkkkkkkkkk.",  //
    "kLLLLLLLLLLLLLLLLLLLLLLk",  //
    "kBBBBBBBBBBBBBBBBBBBBBBk",  //
    "kPyPPPPPPPPPPPPPPPPPPyPk",  //
    "kSSPPSSPPSSPPSSPPSSPPSSk",  //
    "kPSSPPSSPPSSPPSSPPSSPPSk",  //
    "kDDDDDDDDDDDDDDDDDDDDDDk",  //
    ".kkkkkkkkkkkkkkkkkkkkkk.",
};

constexpr Color outline = Color::fromBytes(27, 27, 47);
constexpr Color lamp = Color::fromBytes(255, 210, 63);

// Blends linearly: t 0 gives from, t 1 gives to. The result is opaque whatever alpha the inputs
// have.
Color toward(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t, 1.0f};
}

Color32 colourOf(char c, const PixelPanelOptions& colours) {
  const Color white{1.0f, 1.0f, 1.0f, 1.0f};
  const Color black{0.0f, 0.0f, 0.0f, 1.0f};
  switch (c) {
    case 'k':
      return Color32::from(outline);
    case 'L':
      return Color32::from(toward(colours.borderColor, white, 0.5f));
    case 'B':
      return Color32::from(colours.borderColor);
    case 'P':
      return Color32::from(colours.primaryColor);
    case 'S':
      return Color32::from(colours.secondaryColor);
    case 'D':
      // Two fifths of the way to black: a channel of 0.5 becomes 0.3.
      return Color32::from(toward(colours.secondaryColor, black, 0.4f));
    case 'y':
      return Color32::from(lamp);
    default:
      return Color32{};
  }
}

}  // namespace

// Dresses the pad at once instead of leaving it bare until the first update.
void LaunchPadLook::onStart() { onUpdate(); }

void LaunchPadLook::onUpdate() {
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  // Chapters are compared by address, so new colours inside the same chapter object do not cause a
  // redraw. With no current chapter the pad keeps its last look.
  if (chapter != nullptr && chapter != dressedFor) dress(*chapter);
}

void LaunchPadLook::dress(const ChapterTemplate& chapter) {
  dressedFor = &chapter;
  const PixelPanelOptions colours = chapter.getPixelPanelOptions();
  auto texture = std::make_shared<Texture>(width, height);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      // Texture rows count from the bottom.
      texture->fill(x, height - 1 - row, 1, 1,
                    colourOf(padArt[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)], colours));
  texture->apply();
  pad.sprite = Sprite::create(std::move(texture), {0.5f, 0.5f}, 8.0f);
  pad.color = {1.0f, 1.0f, 1.0f, 1.0f};
}

}  // namespace zr
