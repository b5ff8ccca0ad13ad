/*
 * Compares the named colours and panel presets of ColorUtil with the byte values they are meant to
 * show, then checks that a preset is one shared object. Expected colours are written as 0 to 255
 * and converted by expectBytes, while the last test compares addresses with a function compiled in
 * another translation unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "pixelui/ColorUtil.h"

namespace zr {

const PixelPanelOptions* onButtonSeenFromAnotherUnit();  // ColorUtilOtherUnit.cpp

namespace {

struct Bytes {
  int r, g, b, a;
};

// The comparison is exact, without a tolerance, so a colour must equal its byte divided by 255 in
// float; 128, for example, has to be 128 / 255.0f and not a rounded 0.5.
void expectBytes(const Color& c, Bytes expected, const std::string& name) {
  EXPECT_EQ(c.r, static_cast<float>(expected.r) / 255.0f) << name;
  EXPECT_EQ(c.g, static_cast<float>(expected.g) / 255.0f) << name;
  EXPECT_EQ(c.b, static_cast<float>(expected.b) / 255.0f) << name;
  EXPECT_EQ(c.a, static_cast<float>(expected.a) / 255.0f) << name;
}

TEST(ColorUtil, NamedColours) {
  expectBytes(ColorUtil::transparent, {0, 0, 0, 0}, "transparent");
  expectBytes(ColorUtil::white, {255, 255, 255, 255}, "white");
  expectBytes(ColorUtil::newBest, {245, 128, 45, 255}, "newBest");
  expectBytes(ColorUtil::newHighscore, {242, 0, 0, 255}, "newHighscore");
  // Fixes the scale independently of the helper: full intensity is 1.0.
  EXPECT_EQ(ColorUtil::white, (Color{1.0f, 1.0f, 1.0f, 1.0f}));
}

struct Preset {
  const char* name;
  // Refers to the preset itself, so the table makes no copy of it.
  const PixelPanelOptions& options;
  Bytes primary;
  Bytes secondary;
  Bytes border;
};

TEST(ColorUtil, Presets) {
  const Bytes white{255, 255, 255, 255};
  const Preset presets[] = {
      {"unlockedUse", ColorUtil::unlockedUse, {85, 161, 34, 255}, {76, 115, 49, 255}, white},
      {"unlockedUsing", ColorUtil::unlockedUsing, {117, 201, 60, 255}, {76, 115, 49, 255}, white},
      {"offButton", ColorUtil::offButton, {195, 48, 48, 255}, {162, 45, 45, 255}, white},
      {"onButton", ColorUtil::onButton, {103, 178, 53, 255}, {131, 154, 115, 255}, white},
      {"canBuyChapter", ColorUtil::canBuyChapter, {255, 39, 49, 255}, {168, 51, 39, 255}, white},
      {"canNotBuyChapter", ColorUtil::canNotBuyChapter, {196, 155, 157, 255}, {133, 119, 120, 255}, white},
      {"settingPanelsBackground",
       ColorUtil::settingPanelsBackground,
       {91, 166, 171, 255},
       {56, 134, 140, 255},
       {39, 160, 178, 255}},
  };
  for (const Preset& p : presets) {
    expectBytes(p.options.primaryColor, p.primary, std::string(p.name) + ".primaryColor");
    expectBytes(p.options.secondaryColor, p.secondary, std::string(p.name) + ".secondaryColor");
    expectBytes(p.options.borderColor, p.border, std::string(p.name) + ".borderColor");
  }
}

// Every screen must see one instance of each preset, whichever file it is compiled in.
TEST(ColorUtil, PresetsAreOneInstanceAcrossTranslationUnits) {
  // Addresses are compared because equal contents would not reveal a copy per file.
  EXPECT_EQ(&ColorUtil::onButton, onButtonSeenFromAnotherUnit());
}

}  // namespace
}  // namespace zr
