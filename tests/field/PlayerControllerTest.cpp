/*
 * Checks how a player controller turns keys and touches into thrust, sound and pictures, how it
 * limits speed and how an enemy contact ends the run. A test first calls init with a character and
 * a jetpack template, then switches the run on, queues input and runs frames. Input is sampled
 * after the physics steps of a frame, so the flying flag changes at once while the velocity
 * follows one frame later. Deaths reach the fixture through the callback given to init and are
 * counted there.
 */
#include <functional>

#include "FieldFixture.h"
#include "data/JetpackTemplate.h"
#include "data/PlayerTemplate.h"
#include "field/FieldFeel.h"
#include "field/PlayerController.h"

namespace zr {
namespace {

class PlayerControllerTest : public FieldTest {
 protected:
  PlayerControllerTest() {
    character.id = 0;
    character.player = std::make_shared<Sprite>();
    character.mass = 100;
    jetpackTemplate.id = 0;
    jetpackTemplate.jetpackIdle = std::make_shared<Sprite>();
    jetpackTemplate.jetpackFlying = std::make_shared<Sprite>();
    jetpackTemplate.accelaration = 120;
    jetpackTemplate.maxSpeed = 20;
    jetpackTemplate.jetpackSound = longClip("jetpack");

    playerObject.setTag("Player");
    // Keeps contacts from turning the box, so they can affect only its movement.
    body.setFixedRotation(true);
    // Without gravity and drag the velocity changes only by thrust, cap and contact.
    body.setGravityScale(0.0f);
    playerObject.addComponent<BoxCollider2D>().setSize(FieldFeel::characterBoxSize);
  }

  // May be called repeatedly in one test; each call reads the templates as they are at that
  // moment.
  void initDefault(bool soundOn = true) {
    controller.init(&character, &jetpackTemplate, soundOn, [this] { ++deaths; });
  }

  /// Holds or releases a key from the next frame on.
  void key(Key k, bool down) {
    env.events.push({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, 0, {}, {}});
  }
  // Touches are told apart by their finger number, so a lift must use the number of its press.
  void touch(int finger, bool down) {
    env.events.push(
        {down ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp, Key::Space, finger, {100.0f, 100.0f}, {}});
  }

  /// Runs one frame and returns the velocity change of its physics steps per step.
  float liftPerStep() {
    // Dividing by the number of steps makes the result independent of how many steps fall into the
    // frame. At least one is required, since the count is the divisor.
    const float before = body.velocity().y;
    env.runFrame();
    EXPECT_GT(env.engine.lastFixedSteps(), 0);
    return (body.velocity().y - before) / static_cast<float>(env.engine.lastFixedSteps());
  }

  PlayerTemplate character;
  JetpackTemplate jetpackTemplate;
  // The order of these members matters: the jetpack needs its parent, and it must have its
  // renderer before the controller receives it and before jetpackSprite looks it up.
  GameObject& playerObject = scene().createObject("Player");
  GameObject& jetpackObject = [this]() -> GameObject& {
    GameObject& j = scene().createObject("Jetpack", &playerObject);
    j.addComponent<SpriteRenderer>();
    return j;
  }();
  SpriteRenderer& playerSprite = playerObject.addComponent<SpriteRenderer>();
  Rigidbody2D& body = playerObject.addComponent<Rigidbody2D>();
  AudioSource& sound = playerObject.addComponent<AudioSource>();
  PlayerController& controller = playerObject.addComponent<PlayerController>(jetpackObject);
  SpriteRenderer& jetpackSprite = *jetpackObject.getComponent<SpriteRenderer>();
  int deaths = 0;
};

TEST_F(PlayerControllerTest, InitTakesTheMassInHundredthsAndShowsTheTemplates) {
  struct Case {
    int mass;
    float expected;
  };
  // The template mass is divided by 100, so 250 becomes 2.5. Running init again on the same
  // controller replaces the earlier mass.
  for (const Case c : {Case{100, 1.0f}, Case{250, 2.5f}, Case{1, 0.01f}}) {
    SCOPED_TRACE(c.mass);
    character.mass = c.mass;
    initDefault();
    EXPECT_FLOAT_EQ(body.mass(), c.expected);
  }
  EXPECT_EQ(playerSprite.sprite, character.player);
  EXPECT_EQ(jetpackSprite.sprite, jetpackTemplate.jetpackIdle);
  EXPECT_EQ(sound.clip(), jetpackTemplate.jetpackSound);
  EXPECT_FALSE(sound.mute());
}

TEST_F(PlayerControllerTest, InitWithoutASoundKeepsTheSourcesClipAndMutesWhenSoundIsOff) {
  const AudioClipRef previous = longClip("previous");
  sound.setClip(previous);
  // A null sound in the template is accepted: init completes, applies the mute setting and leaves
  // the source's clip in place.
  jetpackTemplate.jetpackSound = nullptr;
  initDefault(false);
  EXPECT_EQ(sound.clip(), previous);
  EXPECT_TRUE(sound.mute());
}

TEST_F(PlayerControllerTest, InitWithAnAbsentTemplateWarnsAndChangesNothing) {
  character.mass = 250;
  // Each call lacks a different template, and either gap alone must stop init before it changes
  // anything.
  controller.init(nullptr, &jetpackTemplate, false, [this] { ++deaths; });
  controller.init(&character, nullptr, false, [this] { ++deaths; });
  EXPECT_EQ(env.logs.count("Could not init Playercontroller: Template is null"), 2);
  // The body still has its initial mass of 1; an init that went partway would have set 2.5.
  EXPECT_FLOAT_EQ(body.mass(), 1.0f);
  EXPECT_EQ(playerSprite.sprite, nullptr);
  // Both calls asked for sound off, so an unmuted source shows that this setting was not applied
  // either.
  EXPECT_FALSE(sound.mute());

  // A run started without a completed init leaves the body to the physics engine.
  controller.setGameStarted(true);
  key(Key::Space, true);
  env.runFrames(3);
  EXPECT_EQ(body.velocity().y, 0.0f);
}

TEST_F(PlayerControllerTest, EachThrustInputGivesTheSameContinuousForce) {
  // 120 x 0.7 = 84 N on 1 kg: 84 / 60 units/s more per step.
  const float expected = 84.0f * dt();
  struct Case {
    const char* name;
    bool space, up;
    int fingers;
  };
  // Two fingers give the same force as one: thrust is either on or off and is not added up per
  // input.
  const Case cases[] = {{"space", true, false, 0},
                        {"up arrow", false, true, 0},
                        {"one finger", false, false, 1},
                        {"two fingers", false, false, 2}};
  initDefault();
  controller.setGameStarted(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Speed left over from the previous case would build up towards the cap of 20, which would
    // then cut the measured lift.
    body.setVelocity({0.0f, 0.0f});
    if (c.space) key(Key::Space, true);
    if (c.up) key(Key::Up, true);
    for (int f = 0; f < c.fingers; ++f) touch(f, true);
    env.runFrame();  // samples the input; its steps still saw the jetpack off
    EXPECT_TRUE(controller.flying());
    EXPECT_EQ(jetpackSprite.sprite, jetpackTemplate.jetpackFlying);
    EXPECT_TRUE(sound.isPlaying());
    // With 60 steps per second the expected gain is 84 / 60 = 1.4 units/s per step.
    EXPECT_NEAR(liftPerStep(), expected, 1e-4f);

    if (c.space) key(Key::Space, false);
    if (c.up) key(Key::Up, false);
    for (int f = 0; f < c.fingers; ++f) touch(f, false);
    env.runFrames(2);  // a lifted finger is still seen once, in the frame it ends
    EXPECT_FALSE(controller.flying());
    EXPECT_EQ(jetpackSprite.sprite, jetpackTemplate.jetpackIdle);
    EXPECT_FALSE(sound.isPlaying());
    // No lift means no change, not standstill: without gravity and drag the body keeps the speed
    // it has gained.
    EXPECT_NEAR(liftPerStep(), 0.0f, 1e-6f);
  }
}

TEST_F(PlayerControllerTest, ThrustFollowsTheMass) {
  character.mass = 250;
  initDefault();
  controller.setGameStarted(true);
  key(Key::Space, true);
  env.runFrame();
  // The force stays 84 N, so 2.5 kg gain 33.6 units/s per second, or 0.56 per step instead of 1.4.
  EXPECT_NEAR(liftPerStep(), 84.0f / 2.5f * dt(), 1e-4f);
}

TEST_F(PlayerControllerTest, SoundOffStillStartsAndStopsTheMutedSound) {
  initDefault(false);
  controller.setGameStarted(true);
  key(Key::Space, true);
  env.runFrame();
  EXPECT_TRUE(sound.isPlaying());
  // Muting silences the source without stopping it, so isPlaying still follows the thrust.
  EXPECT_TRUE(sound.mute());
  key(Key::Space, false);
  // One frame is enough for a released key, whereas a lifted finger needs two.
  env.runFrame();
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(PlayerControllerTest, SpeedIsCappedInEveryDirectionOnlyWhileTheRunIsOn) {
  struct Case {
    Vec2 velocity;
    Vec2 expected;
  };
  // The cap works on the length of the velocity, not on each axis. (30, -40) has length 50, so
  // both parts are scaled by 20 / 50 = 0.4.
  const Case cases[] = {
      {{0.0f, 20.0f}, {0.0f, 20.0f}},      // exactly the top speed: untouched
      {{12.0f, 16.0f}, {12.0f, 16.0f}},    // length 20 diagonally: untouched
      {{0.0f, -30.0f}, {0.0f, -20.0f}},    // a fast fall is cut without thrust
      {{30.0f, -40.0f}, {12.0f, -16.0f}},  // the sideways part counts and keeps its direction
  };
  initDefault();
  // Faster than the cap of 20, so a limit applied before the run would show.
  body.setVelocity({0.0f, -30.0f});
  env.runFrame();
  EXPECT_EQ(body.velocity().y, -30.0f) << "no cap before the run starts";

  controller.setGameStarted(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.velocity.x << "," << c.velocity.y);
    body.setVelocity(c.velocity);
    env.runFrame();
    EXPECT_NEAR(body.velocity().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(body.velocity().y, c.expected.y, 1e-4f);
  }
}

TEST_F(PlayerControllerTest, InputIsIgnoredBeforeTheRunStarts) {
  initDefault();
  key(Key::Space, true);
  // Key and touch are held together, so neither path may get past the check for a running game.
  touch(0, true);
  env.runFrames(3);
  EXPECT_FALSE(controller.flying());
  EXPECT_EQ(body.velocity().y, 0.0f);
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(PlayerControllerTest, OnlyAnEnemyContactKills) {
  initDefault();
  controller.setGameStarted(true);
  key(Key::Space, true);
  // Both obstacles are placed on the player, which has not moved yet, so there is contact from the
  // first step.
  makeObstacle("Untagged", {0.0f, 0.0f});
  makeObstacle("Coin", {0.0f, 0.0f});
  env.runFrames(3);
  EXPECT_EQ(deaths, 0);
  EXPECT_TRUE(controller.gameStarted());
  // Upward speed proves that the thrust still works after these contacts.
  EXPECT_GT(body.velocity().y, 0.0f);
}

TEST_F(PlayerControllerTest, EnemyContactStopsEverythingAndEachNewContactReportsAgain) {
  initDefault();
  controller.setGameStarted(true);
  key(Key::Space, true);
  // Gives the body upward speed, so that the zero velocity expected after the contact is a real
  // stop.
  env.runFrames(3);
  ASSERT_TRUE(sound.isPlaying());
  // The player has risen by now, so the obstacle goes to its current position instead of the
  // origin.
  makeObstacle("Enemy", body.position());
  ASSERT_TRUE(runUntil([&] { return deaths > 0; }, 5));
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(controller.gameStarted());
  EXPECT_EQ(body.velocity().x, 0.0f);
  EXPECT_EQ(body.velocity().y, 0.0f);
  EXPECT_FALSE(sound.isPlaying());
  // The picture and the flag stay as they were at the moment of death.
  EXPECT_TRUE(controller.flying());
  EXPECT_EQ(jetpackSprite.sprite, jetpackTemplate.jetpackFlying);

  // Thrust is still held but does nothing any more.
  env.runFrames(3);
  EXPECT_EQ(body.velocity().y, 0.0f);
  EXPECT_FALSE(sound.isPlaying());

  // The run is already over, yet a second enemy triggers the callback again. Whoever receives it
  // must cope with more than one report per run.
  makeObstacle("Enemy", body.position());
  ASSERT_TRUE(runUntil([&] { return deaths > 1; }, 5));
  // Exactly two also shows that remaining in touch with the first enemy did not report again
  // during the frames in between.
  EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerControllerTest, ToggledThrustStartsOnWithTheRunAndEachPressSwitchesIt) {
  // One input followed by one frame; flying is the state expected after it, for the flag and the
  // sound alike.
  struct Step {
    const char* what;
    std::function<void()> input;
    bool flying;
  };
  initDefault();
  // Set before the run starts, because it is the start that switches toggled thrust on.
  controller.setToggleThrust(true);
  controller.setGameStarted(true);
  // The steps build on each other, so their order matters. Only a new press switches the state:
  // space turns it off, the finger on, up off again. Holding and releasing leave it unchanged.
  const Step steps[] = {
      {"the run's start", [] {}, true},
      {"nothing held", [] {}, true},
      {"space pressed", [this] { key(Key::Space, true); }, false},
      {"space held", [] {}, false},
      {"space released", [this] { key(Key::Space, false); }, false},
      {"a finger down", [this] { touch(0, true); }, true},
      {"the finger held", [] {}, true},
      {"the finger lifted", [this] { touch(0, false); }, true},
      {"up pressed", [this] { key(Key::Up, true); }, false},
      {"up released", [this] { key(Key::Up, false); }, false},
      {"a tap within one frame",
       [this] {
         // Press and lift arrive in the same frame, and the press must still count although
         // nothing is held when the frame ends.
         touch(1, true);
         touch(1, false);
       },
       true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.input();
    env.runFrame();
    EXPECT_EQ(controller.flying(), step.flying);
    EXPECT_EQ(sound.isPlaying(), step.flying);
  }
  // The press that starts the next run (seen before the run is on) leaves its thrust on.
  controller.setGameStarted(false);
  // The press is used up in a frame in which the run is off. When the run starts the key is merely
  // held, so it does not switch off the thrust that the start has turned on.
  key(Key::Space, true);
  env.runFrame();
  controller.setGameStarted(true);
  env.runFrames(2);
  EXPECT_TRUE(controller.flying());
}

}  // namespace
}  // namespace zr
