/*
 * Tests the scrolling backdrop: a column of tiles that is restacked at a chapter start and then
 * climbs by moving its lowest tile to the top as the camera rises. A test builds the tiles, hands
 * a level to the controller, moves the camera and runs frames, then reads tile positions,
 * pictures, the camera's colour and the decorations. Level changes take effect only when a frame
 * runs, so the order of setLevel(), camera moves and runFrame() decides the outcome. The last two
 * tests use the game's own tile count and size, one of them with loaded content.
 */
#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "FieldFixture.h"
#include "data/CatalogLoader.h"
#include "data/LevelTemplate.h"
#include "field/BackgroundSpawnController.h"
#include "field/FieldFeel.h"
#include "field/ModelFactory.h"
#include "platform/assets/PngIo.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"

namespace zr {
namespace {

// Size in world units is pixels divided by pixelsPerUnit, so 60 × 100 pixels at 10 per unit
// measure 6 × 10 units.
SpriteRef picture(int width, int height, float pixelsPerUnit = 10.0f) {
  auto sprite = std::make_shared<Sprite>();
  sprite->rect = {0, 0, width, height};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

// The name carries over to the spawned object, which is how the tests tell from which level or
// kind a decoration came.
ObjectModel decorationModel(const std::string& name) {
  ModelDescription d;
  d.name = name;
  d.sprite = picture(8, 8);
  return ModelFactory::build(d);
}

constexpr Color colourA = Color::fromBytes(40, 90, 160);
constexpr Color colourB = Color::fromBytes(200, 120, 30);
// Differs from both level colours, so a tile or camera that still shows it has not been dressed by
// a level.
constexpr Color untouchedColour = Color::fromBytes(1, 2, 3);

/// Which picture a tile shows: the level's two, or the plain one in the level's colour.
enum class Look { TRANSITION, MAIN, EMPTY };

/// Climbs the camera at a fixed speed; created before the backdrop so it moves first each step.
class CameraClimb final : public Component {
 public:
  explicit CameraClimb(float speed) : speed(speed) {}

 protected:
  // Moves by speed times the fixed step, so the climb does not depend on how long a rendered frame
  // lasts.
  void onFixedUpdate() override {
    Vec3 p = transform().position();
    p.y += speed * services().time.fixedDeltaTime;
    transform().setPosition(p);
  }

 private:
  float speed;
};

/// A ring of tiles 6 × 10 units (as measured from their first picture), a camera at y = 5 and
/// decorations parented under their own root. Level pictures are 1 × 1 so any re-measuring shows.
class BackdropTest : public FieldTest {
 protected:
  // Members are initialised before this body, so the camera exists although it is declared further
  // down. The start at y = 5 is the height from which the first rise is measured.
  BackdropTest() {
    camera.backgroundColor = untouchedColour;
    moveCameraTo(5.0f);
  }

  // Call this before backdrop(), which passes the collected tiles to the controller when it
  // creates it.
  void makeRing(int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& tile = scene().createObject("Tile " + std::to_string(i));
      // Deliberately out of place: a chapter start stacks the column itself.
      tile.transform().setPosition({3.0f, -50.0f + static_cast<float>(i), 7.0f});
      auto& sprite = tile.addComponent<SpriteRenderer>();
      sprite.sprite = tilePicture;
      sprite.color = untouchedColour;
      tiles.push_back(&sprite);
    }
  }

  // Creates the controller on the first call and returns the same one afterwards. The moment of
  // that call matters: components added earlier, such as the climbing camera, take their step
  // first.
  BackgroundSpawnController& backdrop() {
    if (controller == nullptr) {
      controller = &scene()
                        .createObject("Backdrop")
                        .addComponent<BackgroundSpawnController>(camera, tiles, decorations, emptyPicture);
    }
    return *controller;
  }

  // A picture that is not asked for stays unset, which is what makes a tile fall back to the plain
  // picture in the level's colour. The order of kinds is the order in which a random index picks
  // them.
  LevelTemplate makeLevel(bool withTransition, bool withMain, Color colour, std::vector<std::string> kinds) const {
    LevelTemplate level;
    if (withTransition) level.transitionBackground = transitionPicture;
    if (withMain) level.mainBackground = mainPicture;
    level.mainBackgroundColor = colour;
    for (const std::string& kind : kinds) level.backgroundObjects.push_back(decorationModel(kind));
    return level;
  }

  void moveCameraTo(float y) { camera.transform().setPosition({0.0f, y, -10.0f}); }
  Vec3 tilePosition(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().position(); }
  std::size_t decorationsAlive() const { return decorations.transform().children().size(); }
  // Uses the controller directly, so backdrop() must have been called before. When this sum equals
  // decorationsAlive(), the root holds no decoration that a tile has lost track of.
  std::size_t decorationsListed() const {
    std::size_t n = 0;
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) n += controller->getBackgroundObjects(i).size();
    return n;
  }

  // Level pictures are drawn with a white tint, which leaves their own colours alone. Only the
  // plain picture is tinted with the level's colour.
  void expectLook(int i, Look look, Color levelColour) const {
    SCOPED_TRACE("tile " + std::to_string(i));
    const SpriteRenderer& tile = *tiles[static_cast<std::size_t>(i)];
    switch (look) {
      case Look::TRANSITION:
        EXPECT_EQ(tile.sprite, transitionPicture);
        EXPECT_EQ(tile.color, Color::fromBytes(255, 255, 255));
        break;
      case Look::MAIN:
        EXPECT_EQ(tile.sprite, mainPicture);
        EXPECT_EQ(tile.color, Color::fromBytes(255, 255, 255));
        break;
      case Look::EMPTY:
        EXPECT_EQ(tile.sprite, emptyPicture);
        EXPECT_EQ(tile.color, levelColour);
        break;
    }
  }

  /// Checks count, place, opacity and parent of every decoration of tile i.
  void expectDecorationsWithin(int i) const {
    SCOPED_TRACE("tile " + std::to_string(i));
    const auto list = controller->getBackgroundObjects(i);
    // The count is drawn from range(3, 10), whose upper end is excluded, so a tile has three to
    // nine decorations.
    EXPECT_GE(list.size(), 3u);
    EXPECT_LE(list.size(), 9u);
    const Vec3 centre = tilePosition(i);
    for (const GameObject* d : list) {
      const Vec3 p = d->transform().position();
      // 3 and 5 are half the width and half the height of a 6 × 10 tile.
      EXPECT_LE(std::abs(p.x - centre.x), 3.0f);
      EXPECT_LE(std::abs(p.y - centre.y), 5.0f);
      EXPECT_EQ(p.z, 0.0f);
      const SpriteRenderer& sprite = *d->getComponent<SpriteRenderer>();
      // Opacity is drawn from range(100, 220) in bytes, so 219 is the highest value that can
      // occur.
      EXPECT_GE(sprite.color.a, 100.0f / 255.0f);
      EXPECT_LE(sprite.color.a, 219.0f / 255.0f);
      EXPECT_EQ(sprite.sortingOrder, FieldFeel::decorationSortingOrder);
      EXPECT_FALSE(d->isBeingDestroyed());
      EXPECT_EQ(d->transform().parent(), &decorations.transform());
    }
  }

  Camera& camera = scene().createObject("Main Camera").addComponent<Camera>();
  GameObject& decorations = scene().createObject("Decorations");
  // Measures 6 × 10 units, from which the controller takes the spacing and width of the column.
  SpriteRef tilePicture = picture(60, 100);
  // The plain and level pictures measure 0.1, 0.2 and 0.3 units. If the column were measured again
  // after a tile changed its picture, its spacing would collapse.
  SpriteRef emptyPicture = picture(1, 1);
  SpriteRef transitionPicture = picture(2, 2);
  SpriteRef mainPicture = picture(3, 3);
  std::vector<SpriteRenderer*> tiles;
  BackgroundSpawnController* controller = nullptr;
};

TEST_F(BackdropTest, AChapterStartStacksTheColumnOnTheNextStep) {
  makeRing(3);
  const LevelTemplate level = makeLevel(true, true, colourA, {"cloud", "star"});
  backdrop();
  // A frame without a level, to show that the controller leaves the tiles alone until it is given
  // one.
  env.runFrame();
  EXPECT_EQ(backdrop().getCurrentLevel(), nullptr);
  EXPECT_EQ(tilePosition(0), (Vec3{3.0f, -50.0f, 7.0f})) << "nothing moves before a level";

  backdrop().setLevel(level, true);
  EXPECT_EQ(tiles[0]->sprite, tilePicture) << "the hand-over waits for the physics step";
  env.runFrame();

  EXPECT_FLOAT_EQ(backdrop().getOffset(), 10.0f);
  EXPECT_FLOAT_EQ(backdrop().getBackgroundWidth(), 6.0f);
  // Tile centres land at y = 0, 10 and 20, with the odd x of 3 and z of 7 set back to 0.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tilePosition(i), (Vec3{0.0f, 10.0f * static_cast<float>(i), 0.0f}));
  expectLook(0, Look::TRANSITION, colourA);
  expectLook(1, Look::MAIN, colourA);
  expectLook(2, Look::MAIN, colourA);
  EXPECT_TRUE(backdrop().getBackgroundObjects(0).empty()) << "the tile in view at the start stays bare";
  expectDecorationsWithin(1);
  expectDecorationsWithin(2);
  EXPECT_EQ(camera.backgroundColor, colourA);
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 0);
  // The transition picture was used up by tile 0, so the next lift already belongs to the main
  // part.
  EXPECT_EQ(backdrop().getBackgroundSpawnState(), BackgroundSpawnState::MAIN);
  EXPECT_EQ(decorationsAlive(), decorationsListed());
}

TEST_F(BackdropTest, AnotherChapterRebuildsTheWholeColumnWhereverItStood) {
  makeRing(3);
  const LevelTemplate first = makeLevel(true, true, colourA, {"cloud"});
  const LevelTemplate second = makeLevel(false, false, colourB, {"star"});
  backdrop().setLevel(first, true);
  env.runFrame();
  // From 5 to 15.5 is a rise of 10.5, more than one tile, so tile 0 goes from 0 to 30 before the
  // second chapter arrives.
  moveCameraTo(15.5f);
  env.runFrame();
  ASSERT_FLOAT_EQ(tilePosition(0).y, 30.0f);

  // With the flag true, the change rebuilds the whole column and does not wait for lifts. Tile 0
  // comes back down from 30 to 0.
  backdrop().setLevel(second, true);
  env.runFrame();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tilePosition(i), (Vec3{0.0f, 10.0f * static_cast<float>(i), 0.0f}));
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 0);
  for (int i = 0; i < 3; ++i) expectLook(i, Look::EMPTY, colourB);
  EXPECT_TRUE(backdrop().getBackgroundObjects(0).empty());
  for (int i = 1; i < 3; ++i)
    for (const GameObject* d : backdrop().getBackgroundObjects(i)) EXPECT_EQ(d->name(), "star");
  EXPECT_EQ(decorationsAlive(), decorationsListed()) << "every decoration of the first chapter is gone";

  // The lift mark restarts from the camera at the rebuild, not from the earlier lift.
  moveCameraTo(25.5f);
  // 25.5 is exactly 10 above the 15.5 at which the rebuild happened, and that is not yet enough.
  // The extra 0.1 below makes the lift.
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(0).y, 0.0f);
  moveCameraTo(25.6f);
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(0).y, 30.0f);
}

TEST_F(BackdropTest, TheLowestTileIsLiftedOnceTheCameraHasRisenMoreThanATile) {
  makeRing(3);
  const LevelTemplate level = makeLevel(true, true, colourA, {"cloud"});
  backdrop().setLevel(level, true);
  env.runFrame();

  // A rise of exactly 10 from the start at 5. Three frames pass, so a late lift would show too.
  moveCameraTo(15.0f);
  env.runFrames(3);
  EXPECT_FLOAT_EQ(tilePosition(0).y, 0.0f) << "exactly one tile up is not yet more";
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 0);

  // A lift keeps the tile's x and puts it back on the z = 0 plane.
  tiles[0]->transform().setPosition({1.5f, 0.0f, 2.0f});
  moveCameraTo(15.01f);
  env.runFrame();
  // A lift adds the height of the whole ring: three tiles of 10 units take tile 0 from 0 to 30.
  EXPECT_EQ(tilePosition(0), (Vec3{1.5f, 30.0f, 0.0f}));
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 1);
  expectLook(0, Look::MAIN, colourA);
  expectDecorationsWithin(0);

  // The next lift counts from the camera at this lift, not from the tile boundary.
  moveCameraTo(25.01f);
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(1).y, 10.0f);
  moveCameraTo(25.02f);
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(1).y, 40.0f);
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 2);

  // A jump of many tiles still lifts one tile per step and resets the mark to the camera.
  moveCameraTo(100.0f);
  env.runFrames(5);
  EXPECT_FLOAT_EQ(tilePosition(2).y, 50.0f);
  EXPECT_FLOAT_EQ(tilePosition(0).y, 30.0f);
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 0);

  // The fourth lift of a three-tile ring takes tile 0 again.
  moveCameraTo(110.5f);
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(0).y, 60.0f);
  EXPECT_EQ(backdrop().getLastBackgroundIdx(), 1);
  EXPECT_EQ(decorationsAlive(), decorationsListed()) << "a lifted tile's old decorations are destroyed";
}

// One combination of level pictures and what it should look like, both after a chapter start and
// after a change in the middle of a run.
struct LookCase {
  const char* name;
  bool withTransition;
  bool withMain;
  /// Tiles 0..2 after a chapter start with this level.
  Look start[3];
  /// The three tiles lifted after a mid-run change from a level in colourA to this one (colourB),
  /// and whether the camera shows colourB after each.
  Look lifted[3];
  bool cameraTurned[3];
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class BackdropLookTest : public BackdropTest, public testing::WithParamInterface<LookCase> {};

using L = Look;
// After a mid-run change the first lifted tile does not turn the camera. With a main picture the
// second lift turns it; without one it takes the third.
const LookCase lookCases[] = {
    {"BothPictures",
     true,
     true,
     {L::TRANSITION, L::MAIN, L::MAIN},
     {L::TRANSITION, L::MAIN, L::MAIN},
     {false, true, true}},
    {"TransitionOnly",
     true,
     false,
     {L::TRANSITION, L::EMPTY, L::EMPTY},
     {L::TRANSITION, L::EMPTY, L::EMPTY},
     {false, false, true}},
    {"MainOnly", false, true, {L::EMPTY, L::MAIN, L::MAIN}, {L::EMPTY, L::MAIN, L::MAIN}, {false, true, true}},
    {"NoPictures", false, false, {L::EMPTY, L::EMPTY, L::EMPTY}, {L::EMPTY, L::EMPTY, L::EMPTY}, {false, false, true}},
};

TEST_P(BackdropLookTest, AChapterStartDressesTheColumnAndTurnsTheCamera) {
  const LookCase& c = GetParam();
  makeRing(3);
  // No decoration kinds, since only pictures and colours are checked here.
  const LevelTemplate level = makeLevel(c.withTransition, c.withMain, colourB, {});
  backdrop().setLevel(level, true);
  env.runFrame();
  for (int i = 0; i < 3; ++i) expectLook(i, c.start[i], colourB);
  EXPECT_EQ(camera.backgroundColor, colourB);
}

TEST_P(BackdropLookTest, AMidRunChangeShowsFromTheNextLiftAndOnlyMainTilesTurnTheCamera) {
  const LookCase& c = GetParam();
  makeRing(3);
  const LevelTemplate first = makeLevel(true, true, colourA, {"cloud"});
  const LevelTemplate next = makeLevel(c.withTransition, c.withMain, colourB, {"star"});
  backdrop().setLevel(first, true);
  env.runFrame();

  // Holds copies of what a tile shows, so the state before the change can be compared with the
  // state after it.
  struct Snapshot {
    SpriteRef sprite;
    Color color;
    Vec3 position;
    std::vector<GameObject*> decorations;
  };
  const auto snapshot = [&](int i) {
    const auto list = backdrop().getBackgroundObjects(i);
    const SpriteRenderer& t = *tiles[static_cast<std::size_t>(i)];
    // Copies the list of decorations out, so later changes to the controller's own list do not
    // alter the snapshot.
    return Snapshot{t.sprite, t.color, t.transform().position(), {list.begin(), list.end()}};
  };
  std::vector<Snapshot> before;
  for (int i = 0; i < 3; ++i) before.push_back(snapshot(i));

  backdrop().setLevel(next, false);
  // The camera stands still for these frames, so no lift happens and the new level must not show
  // anywhere yet.
  env.runFrames(3);
  // The address is compared, so the controller refers to the caller's level and does not keep a
  // copy. The level has to outlive its use.
  EXPECT_EQ(backdrop().getCurrentLevel(), &next);
  EXPECT_EQ(camera.backgroundColor, colourA);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Snapshot now = snapshot(i);
    EXPECT_EQ(now.sprite, before[static_cast<std::size_t>(i)].sprite);
    EXPECT_EQ(now.color, before[static_cast<std::size_t>(i)].color);
    EXPECT_EQ(now.position, before[static_cast<std::size_t>(i)].position);
    EXPECT_EQ(now.decorations, before[static_cast<std::size_t>(i)].decorations);
  }

  float cameraY = 5.0f;
  for (int lift = 0; lift < 3; ++lift) {
    SCOPED_TRACE("lift " + std::to_string(lift));
    // Just over one tile, so each pass of the loop causes exactly one lift, at 15.01, 25.02 and
    // 35.03.
    cameraY += 10.01f;
    moveCameraTo(cameraY);
    env.runFrame();
    // Tile 0 lands at 30, tile 1 at 40 and tile 2 at 50.
    EXPECT_FLOAT_EQ(tilePosition(lift).y, 10.0f * static_cast<float>(lift + 3));
    expectLook(lift, c.lifted[lift], colourB);
    EXPECT_EQ(camera.backgroundColor, c.cameraTurned[lift] ? colourB : colourA);
    for (const GameObject* d : backdrop().getBackgroundObjects(lift)) EXPECT_EQ(d->name(), "star");
  }
}

// The case name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Levels, BackdropLookTest, testing::ValuesIn(lookCases),
                         [](const testing::TestParamInfo<LookCase>& param) { return std::string(param.param.name); });

TEST_F(BackdropTest, ALiftInTheHandOverStepStillUsesTheOldLevel) {
  makeRing(3);
  const LevelTemplate first = makeLevel(true, true, colourA, {"cloud"});
  const LevelTemplate next = makeLevel(false, false, colourB, {"star"});
  backdrop().setLevel(first, true);
  env.runFrame();

  // Both the level change and the rise are waiting when the frame runs. The lift is handled with
  // the old level first, and the new one counts from the next lift on.
  backdrop().setLevel(next, false);
  moveCameraTo(15.5f);
  env.runFrame();
  expectLook(0, Look::MAIN, colourA);
  for (const GameObject* d : backdrop().getBackgroundObjects(0)) EXPECT_EQ(d->name(), "cloud");
  EXPECT_EQ(camera.backgroundColor, colourA);

  // 10.5 above the lift at 15.5, so tile 1 is the first to show the new level.
  moveCameraTo(26.0f);
  env.runFrame();
  expectLook(1, Look::EMPTY, colourB);
  for (const GameObject* d : backdrop().getBackgroundObjects(1)) EXPECT_EQ(d->name(), "star");
}

// Fixes the order of the random draws: the count once per tile, then kind, opacity, x and y for
// each decoration. A change in that order, or an extra draw, shifts all values after it.
TEST_F(BackdropTest, DecorationsReplayTheSharedGeneratorKindOpacityXY) {
  makeRing(3);
  const LevelTemplate level = makeLevel(true, true, colourA, {"cloud", "star", "bird"});
  backdrop();
  env.runFrame();

  // The generator is passed by reference, so its state carries on from one tile to the next just
  // as the controller's does.
  const auto expectReplayed = [&](Random& replay, int tile) {
    SCOPED_TRACE("tile " + std::to_string(tile));
    const Vec3 c = tilePosition(tile);
    const auto list = backdrop().getBackgroundObjects(tile);
    const int count = replay.range(3, 10);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
    for (const GameObject* d : list) {
      const int kind = replay.range(0, 3);
      const int opacity = replay.range(100, 220);
      // The position is drawn around the tile's centre after it was placed, half a width or height
      // to either side.
      const float x = replay.range(c.x - 3.0f, c.x + 3.0f);
      const float y = replay.range(c.y - 5.0f, c.y + 5.0f);
      EXPECT_EQ(d->name(), level.backgroundObjects[static_cast<std::size_t>(kind)].name);
      EXPECT_EQ(d->getComponent<SpriteRenderer>()->color, Color::fromBytes(255, 255, 255, opacity));
      EXPECT_FLOAT_EQ(d->transform().position().x, x);
      EXPECT_FLOAT_EQ(d->transform().position().y, y);
    }
  };

  // A copy taken just before the level is set, so it starts from the same state as the controller.
  // Tile 0 draws nothing at a chapter start, which is why the replay begins with tile 1.
  Random replay = env.services.random;
  backdrop().setLevel(level, true);
  env.runFrame();
  expectReplayed(replay, 1);
  expectReplayed(replay, 2);

  // Copied again right before the lift, so that draws made in between by others would not matter.
  replay = env.services.random;
  moveCameraTo(15.5f);
  env.runFrame();
  expectReplayed(replay, 0);
}

TEST_F(BackdropTest, DecorationsStayWithinTheirTileAndLiveUntilItIsLifted) {
  // Four tiles over 40 lifts take the ring round ten times, so each tile drops and renews its
  // decorations repeatedly.
  makeRing(4);
  const LevelTemplate level = makeLevel(true, true, colourA, {"cloud", "star"});
  backdrop().setLevel(level, true);
  env.runFrame();
  float cameraY = 5.0f;
  for (int lift = 0; lift < 40; ++lift) {
    SCOPED_TRACE("lift " + std::to_string(lift));
    // Read before the frame, because the lift moves the index on to the next tile.
    const int k = backdrop().getLastBackgroundIdx();
    cameraY += 10.5f;
    moveCameraTo(cameraY);
    env.runFrame();
    expectDecorationsWithin(k);
    // Checked after each lift, so a leak stops the test at the lift that caused it.
    ASSERT_EQ(decorationsAlive(), decorationsListed());
  }
}

TEST_F(BackdropTest, ALevelWithoutDecorationsLeavesItsTilesBareAndDrawsNothing) {
  makeRing(3);
  const LevelTemplate level = makeLevel(false, true, colourA, {});
  backdrop();
  env.runFrame();
  // The copy stays at the state before the level. One draw from each at the end agrees only if the
  // controller took none in between.
  Random replay = env.services.random;
  backdrop().setLevel(level, true);
  moveCameraTo(5.0f);
  env.runFrame();
  moveCameraTo(15.5f);
  env.runFrame();
  EXPECT_FLOAT_EQ(tilePosition(0).y, 30.0f);
  expectLook(0, Look::MAIN, colourA);
  EXPECT_EQ(decorationsAlive(), 0u);
  EXPECT_EQ(decorationsListed(), 0u);
  // The wide range makes it very unlikely that two generators in different states give the same
  // number by chance.
  EXPECT_EQ(env.services.random.range(0, 1 << 30), replay.range(0, 1 << 30)) << "no draws were made";
}

TEST_F(BackdropTest, NothingIsLiftedBeforeTheFirstLevel) {
  makeRing(3);
  backdrop();
  // Far more than a tile of rise, which would cause a lift at once if a level had been set.
  moveCameraTo(500.0f);
  env.runFrames(5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(tilePosition(i), (Vec3{3.0f, -50.0f + static_cast<float>(i), 7.0f}));
    EXPECT_EQ(tiles[static_cast<std::size_t>(i)]->sprite, tilePicture);
  }
  EXPECT_EQ(camera.backgroundColor, untouchedColour);
}

// The ring's size in the game: climbing at the template's top speed for a score of 2,000 the
// column always covers the view, on the tallest portrait screen as on 9:16.
TEST_F(BackdropTest, TheGameRingCoversTheViewOnALongClimb) {
  // Added before the first call of backdrop(), so in each step the camera moves first and the
  // controller reacts to its new height.
  camera.gameObject().addComponent<CameraClimb>(20.0f);
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
    auto& tile = scene().createObject("Tile").addComponent<SpriteRenderer>();
    tile.sprite = tilePicture;
    // The size is set on the tile itself and does not depend on the picture it shows.
    tile.size = FieldFeel::backgroundTileSize;
    tiles.push_back(&tile);
  }
  const LevelTemplate level = makeLevel(true, true, colourA, {"cloud"});
  backdrop().setLevel(level, true);
  const float half = FieldFeel::backgroundTileSize.y * 0.5f;
  int lifts = 0;
  int lastIdx = 0;
  while (camera.transform().position().y < 8000.0f) {
    env.runFrame();
    // Counts a lift whenever the index changes. That works because a step lifts one tile at most
    // and the ring has more than one.
    if (backdrop().getLastBackgroundIdx() != lastIdx) ++lifts;
    lastIdx = backdrop().getLastBackgroundIdx();
    // Starts from a tile's centre, which lies inside the column, so the loop can only widen the
    // span.
    float bottom = tilePosition(0).y;
    float top = bottom;
    for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
      bottom = std::min(bottom, tilePosition(i).y - half);
      top = std::max(top, tilePosition(i).y + half);
    }
    // 540 × 960 is 9:16 and 540 × 1260 is 9:21. The taller screen shows more height and so is the
    // harder one to cover.
    for (const Vec2 screen : {Vec2{540.0f, 960.0f}, Vec2{540.0f, 1260.0f}}) {
      const Rect view = camera.visibleRect(screen);
      ASSERT_LE(bottom, view.y) << "camera at " << camera.transform().position().y;
      ASSERT_GE(top, view.y + view.height) << "camera at " << camera.transform().position().y;
    }
  }
  // Guards against passing without real scrolling. The climb from 5 to 8000 is 7,995 units, so 390
  // lifts mean one for about every 20.5 units.
  EXPECT_GE(lifts, 390);
}

// The game's first chapter on the game's ring: a climb through level 0 with a hand-over to level 1,
// stopped where the view shows level 0's main picture meeting level 1's transition picture.
TEST(BackdropScreenshot, TheFirstChapterScrollsSeamlesslyIntoItsSecondLevel) {
  TestServices env(1.0 / 60.0, 3, ZR_TEST_BUILD_CONTENT_DIR);
  const Catalog catalog = CatalogLoader::load(ZR_TEST_BUILD_CONTENT_DIR,
                                              CatalogAssets::fromCache(env.services.assets, ModelFactory::build));
  // Stops here when the content has problems, since the levels and pictures taken from it below
  // would not be dependable.
  ASSERT_TRUE(catalog.problems.empty());
  const std::vector<LevelTemplate>& levels = catalog.dataContainer.chapters.at(0).levels;
  ASSERT_GE(levels.size(), 2u);

  Scene& scene = env.scene();
  auto& camera = scene.createObject("Main Camera").addComponent<Camera>();
  camera.transform().setPosition({0.0f, 5.0f, -10.0f});
  // On the camera before the backdrop is created, so that it takes its step first.
  camera.gameObject().addComponent<CameraClimb>(12.0f);
  GameObject& column = scene.createObject("Backgrounds");
  std::vector<SpriteRenderer*> tiles;
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
    auto& tile = scene.createObject("Background " + std::to_string(i), &column).addComponent<SpriteRenderer>();
    tile.sprite = levels[0].transitionBackground;
    tile.size = FieldFeel::backgroundTileSize;
    tile.sortingOrder = FieldFeel::backgroundSortingOrder;
    tiles.push_back(&tile);
  }
  GameObject& decorations = scene.createObject("BackgroundObjects");
  auto& backdrop =
      scene.createObject("Backdrop")
          .addComponent<BackgroundSpawnController>(camera, tiles, decorations, catalog.sprites.at("emptyBackground"));

  backdrop.setLevel(levels[0], true);
  int lifts = 0;
  int lastIdx = 0;
  // Two lifts within level 0 come first, so the column has moved on under the old level when the
  // new one is handed over.
  while (lifts < 2) {
    env.runFrame();
    if (backdrop.getLastBackgroundIdx() != lastIdx) ++lifts;
    lastIdx = backdrop.getLastBackgroundIdx();
  }
  // With the flag false the standing tiles stay as they are, and level 1 enters with the next
  // lift.
  backdrop.setLevel(levels[1], false);
  // Gives null until a lift has put level 1's transition picture on a tile, so the result has to
  // be checked before use.
  const auto transitionTile = [&]() -> const SpriteRenderer* {
    for (const SpriteRenderer* t : tiles)
      if (t->sprite == levels[1].transitionBackground) return t;
    return nullptr;
  };
  // Until the seam between the two levels is in the middle of the view.
  ASSERT_TRUE([&] {
    // The limit turns a transition tile that does not turn up into a failed test and not an
    // endless loop.
    for (int frame = 0; frame < 2000; ++frame) {
      env.runFrame();
      const SpriteRenderer* t = transitionTile();
      // The seam is the tile's lower edge, half a height below its centre. It reaches the camera's
      // height once the centre is no more than half a tile above the camera.
      if (t && t->transform().position().y - camera.transform().position().y <= FieldFeel::backgroundTileSize.y * 0.5f)
        return true;
    }
    return false;
  }());

  const Texture frame = env.captureFrame();
  // The picture is written for people to look at; the test itself checks only that saving worked.
  const auto path = std::filesystem::path(testing::TempDir()) / "backdrop_ring.png";
  EXPECT_TRUE(savePng(frame, path)) << path;
  // The tiles' edge bands share the chapter's sky colour, so gaps are looked for in the geometry:
  // every visible height must lie on some tile.
  const Rect view = camera.visibleRect(env.host.display.size());
  // Samples the view in steps of an eighth of a unit from its lower to its upper edge.
  for (float y = view.y; y <= view.y + view.height; y += 0.125f) {
    bool covered = false;
    for (const SpriteRenderer* t : tiles) {
      const float centre = t->transform().position().y;
      // The edge counts as covered, so a height exactly where two tiles meet belongs to both and
      // is not taken for a gap.
      covered = covered || std::abs(y - centre) <= FieldFeel::backgroundTileSize.y * 0.5f;
    }
    ASSERT_TRUE(covered) << "nothing drawn at height " << y;
  }
  EXPECT_GT(decorations.transform().children().size(), 3u);
}

}  // namespace
}  // namespace zr
