/*
 * Exercises PNG saving and loading, then the asset cache built on top of them, using real files in
 * a temporary folder that each test creates and deletes. The fixture hands that folder to the
 * service set as its content root and captures the shared log, so a test can check both the
 * returned sprite or clip and the warnings written on the way. Paths given to the cache are
 * relative to the root, while savePng and loadPng take full paths. A picture that cannot be used
 * still yields a drawable fallback sprite, but a sound that cannot be loaded yields null.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/AssetCache.h"
#include "platform/assets/PngIo.h"
#include "platform/render/RenderFixtures.h"

namespace zr {
namespace {

class AssetTest : public ::testing::Test {
 protected:
  // Runs after all members are built, so the services receive the root path before the folder
  // exists. The folder must come before the stream, because an ofstream does not create
  // directories. The bytes start with the PNG signature, so checking the first eight bytes alone
  // would accept this file.
  AssetTest() {
    std::filesystem::create_directories(root / "sprites");
    std::ofstream(root / "sprites" / "corrupt.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really a picture";
  }
  ~AssetTest() override { std::filesystem::remove_all(root); }

  // Declared first because the services below are initialised from it. The test's own name keeps
  // tests in separate folders; a parameterised name holds a slash, as in
  // "GivesTheFallbackCheckerAndWarnsOnce/missing", which becomes one more folder level.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() /
      ("zr_assets_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  test::RenderServices services{root};
  LogCapture capture{services.log};
  AssetCache& assets = services.assets;
};

// Row 0 is the bottom row here, whereas PNG stores the top row first. A flip missing on one side
// would move the red pixel from (0, 0) to (0, 1). The half transparent green must return as 255
// with alpha 128; premultiplied it would be about 128.
TEST_F(AssetTest, PngRoundTripKeepsPixelsAlphaAndRowOrder) {
  Texture original(3, 2);
  original.fill(0, 0, 3, 2, {10, 20, 30, 255});
  original.fill(0, 0, 1, 1, {255, 0, 0, 255});  // bottom-left
  original.fill(2, 1, 1, 1, {0, 255, 0, 128});  // top-right, half transparent
  original.fill(1, 1, 1, 1, {0, 0, 0, 0});      // fully transparent
  const auto path = root / "round.png";
  ASSERT_TRUE(savePng(original, path));
  const auto loaded = loadPng(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width(), 3);
  EXPECT_EQ(loaded->height(), 2);
  EXPECT_EQ(loaded->pixels(), original.pixels());
}

TEST_F(AssetTest, PngFailuresAreReported) {
  EXPECT_FALSE(loadPng(root / "missing.png").has_value());
  EXPECT_FALSE(loadPng(root / "sprites" / "corrupt.png").has_value());
  EXPECT_FALSE(savePng(Texture(0, 0), root / "empty.png"));
  // Saving does not create missing parent folders.
  EXPECT_FALSE(savePng(Texture(2, 2), root / "no" / "such" / "folder.png"));
}

TEST_F(AssetTest, SpritesAreCachedAndShareTheirTexture) {
  Texture picture(4, 2);
  picture.fill(0, 0, 4, 2, {1, 2, 3, 255});
  ASSERT_TRUE(savePng(picture, root / "sprites" / "coin.png"));

  const SpriteRef a = assets.sprite("sprites/coin.png", 16.0f, {0.5f, 0.0f});
  ASSERT_TRUE(a && a->texture);
  EXPECT_EQ(a->rect, (RectInt{0, 0, 4, 2}));
  EXPECT_EQ(a->pixelsPerUnit, 16.0f);
  EXPECT_EQ(a->pivot, (Vec2{0.5f, 0.0f}));
  EXPECT_EQ(a->texture->pixel(3, 1), (Color32{1, 2, 3, 255}));
  EXPECT_EQ(a->texture->filterMode(), FilterMode::Point);

  EXPECT_EQ(assets.sprite("sprites/coin.png", 16.0f, {0.5f, 0.0f}), a);
  // Pixels per unit is part of what identifies a cached sprite, so 32 gives a new sprite, but the
  // decoded texture is still shared.
  const SpriteRef other = assets.sprite("sprites/coin.png", 32.0f, {0.5f, 0.0f});
  EXPECT_NE(other, a);
  EXPECT_EQ(other->texture, a->texture);
  EXPECT_TRUE(assets.exists("sprites/coin.png"));
  EXPECT_TRUE(capture.lines().empty());
}

struct BadPictureCase {
  const char* name;
  const char* path;
  const char* warning;
  bool fileExists = false;
};

class BadPictureTest : public AssetTest, public ::testing::WithParamInterface<BadPictureCase> {};

TEST_P(BadPictureTest, GivesTheFallbackCheckerAndWarnsOnce) {
  const BadPictureCase& c = GetParam();
  const SpriteRef first = assets.sprite(c.path);
  // Asking with another pixels per unit needs a second sprite for the same bad path. The single
  // warning shows that a failure is remembered per path, not per sprite.
  const SpriteRef second = assets.sprite(c.path, 50.0f);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->texture, assets.fallbackSprite()->texture);
  EXPECT_EQ(second->texture, assets.fallbackSprite()->texture);
  EXPECT_EQ(second->pixelsPerUnit, 50.0f);
  EXPECT_EQ(capture.count(c.warning), 1);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(assets.exists(c.path), c.fileExists);
}

// The folder case exists on disk but does not count as an existing picture, while the corrupt file
// does. In nestedParent the first ".." returns to the root and the second one leaves it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadPictureTest,
    ::testing::Values(
        BadPictureCase{"missing", "sprites/none.png", "Could not load picture sprites/none.png"},
        BadPictureCase{"corrupt", "sprites/corrupt.png", "Could not load picture sprites/corrupt.png", true},
        BadPictureCase{"folder", "sprites", "Could not load picture sprites"},
        BadPictureCase{"parent", "../outside.png", "Picture path leaves the content folder: ../outside.png"},
        BadPictureCase{"nestedParent", "sprites/../../x.png",
                       "Picture path leaves the content folder: sprites/../../x.png"},
        BadPictureCase{"absolute", "/etc/passwd", "Picture path leaves the content folder: /etc/passwd"},
        BadPictureCase{"empty", "", "Picture path leaves the content folder: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetTest, FallbackIsAnEightByEightMagentaAndBlackChecker) {
  const SpriteRef fallback = assets.fallbackSprite();
  ASSERT_TRUE(fallback && fallback->texture);
  const Texture& t = *fallback->texture;
  ASSERT_EQ(t.width(), 8);
  ASSERT_EQ(t.height(), 8);
  const Color32 magenta{255, 0, 255, 255}, black{0, 0, 0, 255};
  int magentas = 0, blacks = 0;
  for (const Color32& p : t.pixels()) {
    magentas += p == magenta ? 1 : 0;
    blacks += p == black ? 1 : 0;
  }
  EXPECT_EQ(magentas, 32);
  EXPECT_EQ(blacks, 32);
  // Two pixels apart must differ in both directions, which fits cells of 2 x 2; cells of 1 or 4
  // pixels would give equal colours here.
  EXPECT_NE(t.pixel(0, 0), t.pixel(2, 0));
  EXPECT_NE(t.pixel(0, 0), t.pixel(0, 2));
  EXPECT_EQ(assets.fallbackSprite(), fallback);
}

TEST_F(AssetTest, BadPixelsPerUnitFallsBackWithAWarning) {
  const SpriteRef s = assets.sprite("sprites/none.png", 0.0f);
  EXPECT_EQ(s->pixelsPerUnit, 100.0f);
  // Searches for the message instead of counting lines, since the missing file causes a warning of
  // its own.
  EXPECT_TRUE(capture.contains("Picture sprites/none.png needs a positive pixels per unit; using 100"));
}

TEST_F(AssetTest, ClipsLoadThroughTheAudioDeviceAndWarnOnce) {
  EXPECT_EQ(assets.clip("sounds/jump.wav"), nullptr);
  EXPECT_EQ(assets.clip("sounds/jump.wav"), nullptr);
  EXPECT_EQ(capture.count("Could not load sound sounds/jump.wav"), 1);

  EXPECT_EQ(assets.clip("../jump.wav"), nullptr);
  EXPECT_TRUE(capture.contains("Sound path leaves the content folder: ../jump.wav"));
}

TEST_F(AssetTest, ChangingTheRootForgetsCachedPictures) {
  EXPECT_EQ(assets.sprite("sprites/late.png")->texture, assets.fallbackSprite()->texture);
  Texture picture(2, 2);
  ASSERT_TRUE(savePng(picture, root / "sprites" / "late.png"));
  // Setting the same folder again is enough: the next request reads the disk and finds the file
  // written after the first one failed.
  assets.setRoot(root);
  EXPECT_NE(assets.sprite("sprites/late.png")->texture, assets.fallbackSprite()->texture);
}

}  // namespace
}  // namespace zr
