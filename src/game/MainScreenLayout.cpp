#include "game/MainScreenLayout.h"

#include <memory>
#include <string>
#include <vector>

#include "data/Catalog.h"
#include "data/PlayPreferences.h"
#include "field/BackgroundSpawnController.h"
#include "field/CameraFollow.h"
#include "field/CoinSpawnController.h"
#include "field/EnemyDestroyer.h"
#include "field/EnemySpawnController.h"
#include "field/FieldFeel.h"
#include "field/GhostController.h"
#include "field/HitReaction.h"
#include "field/JetpackFlame.h"
#include "field/LaunchPad.h"
#include "field/LaunchPadLook.h"
#include "field/PickupSparkle.h"
#include "field/PlayerController.h"
#include "field/ScreenFlash.h"
#include "field/ScreenShake.h"
#include "game/LevelBanner.h"
#include "game/NewBestWatch.h"
#include "game/RunPause.h"
#include "game/RunRecorder.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicSource.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "ui/CounterPop.h"
#include "ui/MainScreenUi.h"
#include "ui/RunBanner.h"
#include "ui/UiKit.h"

namespace zr {

namespace {

// The character waits on its pad in the lower part of the view until its run starts; the camera
// starts following once it climbs past the view's centre.
constexpr Vec3 characterStart{0.0f, -2.5f, 0.0f};
constexpr Vec3 jetpackOffset{-0.75f, -0.1f, 0.0f};
constexpr Vec2 padSize{3.0f, 1.0f};
constexpr Color ghostColor = Color::fromBytes(200, 230, 255, 110);
constexpr Vec2 ghostMarkerSize{0.5f, 0.25f};
// Behind the enemies and the pilot, in front of the backdrop's decorations.
constexpr int ghostSortingOrder = -5;

AudioSource& audioObject(Scene& scene, const char* name, AudioClipRef clip, bool loops) {
  auto& source = scene.createObject(name).addComponent<AudioSource>();
  source.setClip(std::move(clip));
  source.setLoop(loops);
  source.setPlayOnAwake(loops);
  return source;
}

// One white pixel, pixelsPerUnit of them to a world unit: a block to be tinted and sized.
SpriteRef whitePixel(float pixelsPerUnit) {
  auto texture = std::make_shared<Texture>(1, 1);
  texture->fill(0, 0, 1, 1, Color32{255, 255, 255, 255});
  texture->apply();
  return Sprite::create(std::move(texture), {0.5f, 0.5f}, pixelsPerUnit);
}

// A flat block of one colour, drawn at size world units.
SpriteRenderer& block(GameObject& object, Vec2 size, Color color, int order) {
  auto& sprite = object.addComponent<SpriteRenderer>();
  sprite.sprite = whitePixel(1.0f);
  sprite.size = size;
  sprite.color = color;
  sprite.sortingOrder = order;
  return sprite;
}

// A white cover over the whole screen, UI included, on a canvas of its own above the game's.
ScreenFlash& flashCover(Scene& scene) {
  constexpr int aboveTheGame = 50;
  GameObject& canvas = UiKit::canvas(scene, "FlashCanvas");
  canvas.getComponent<Canvas>()->setSortingOrder(aboveTheGame);
  GameObject& cover = UiKit::fill(scene, canvas, "Flash");
  Image& image = cover.addComponent<Image>();
  image.setColor({1.0f, 1.0f, 1.0f, 0.9f});
  image.setRaycastTarget(false);
  return cover.addComponent<ScreenFlash>(image);
}

ObjectModel coinModel(Scene& scene, const Catalog& catalog) {
  const auto it = catalog.models.find("coin");
  if (it != catalog.models.end()) return it->second;
  scene.services().log.warning("The catalog has no coin model; the run has no coins");
  return {"Coin", [](GameObject&) {}};
}

}  // namespace

GameService& buildMainScreen(Scene& scene, const MainScreenContent& content) {
  const Catalog& catalog = content.catalog;
  Services& services = scene.services();
  scene.physics().setGravity(FieldFeel::gravity);

  GameObject& cameraObject = scene.createObject("Main Camera");
  Camera& camera = cameraObject.addComponent<Camera>();
  camera.viewWidth = FieldFeel::cameraViewWidth;
  camera.minVisibleHeight = FieldFeel::cameraViewHeight;
  cameraObject.transform().setPosition({0.0f, 0.0f, -10.0f});
  GameObject& column = scene.createObject("Backgrounds");
  std::vector<SpriteRenderer*> tiles;
  for (int i = 0; i < FieldFeel::backgroundTileCount; ++i) {
    auto& tile = scene.createObject("Background " + std::to_string(i), &column).addComponent<SpriteRenderer>();
    tile.size = FieldFeel::backgroundTileSize;
    tile.sortingOrder = FieldFeel::backgroundSortingOrder;
    tiles.push_back(&tile);
  }
  GameObject& decorations = scene.createObject("BackgroundObjects");
  const auto empty = catalog.sprites.find("emptyBackground");
  auto& backdrop = scene.createObject("Backdrop")
                       .addComponent<BackgroundSpawnController>(
                           camera, tiles, decorations,
                           empty == catalog.sprites.end() ? services.assets.fallbackSprite() : empty->second);

  GameObject& player = scene.createObject("Player");
  player.setTag("Player");
  player.transform().setPosition(characterStart);
  player.addComponent<SpriteRenderer>().sortingOrder = 10;
  auto& body = player.addComponent<Rigidbody2D>();
  body.setGravityScale(FieldFeel::gravityScale);
  body.setDrag(FieldFeel::drag);
  body.setFixedRotation(true);
  player.addComponent<BoxCollider2D>().setSize(FieldFeel::characterBoxSize);
  player.addComponent<AudioSource>().setLoop(true);
  GameObject& jetpack = scene.createObject("Jetpack", &player);
  jetpack.transform().setLocalPosition(jetpackOffset);
  SpriteRenderer& jetpackSprite = jetpack.addComponent<SpriteRenderer>();
  jetpackSprite.sortingOrder = 9;
  PlayerController& playerController = player.addComponent<PlayerController>(jetpack);
  // After the character, so each step it records is the thrust the character applied.
  auto& runRecorder = scene.createObject("RunRecorder").addComponent<RunRecorder>(playerController);
  const PlayPreferences play = PlayPreferences::load(services.preferences, services.log);
  playerController.setToggleThrust(play.toggleThrust);
  cameraObject.addComponent<CameraFollow>(player.transform());
  AssetCache& assets = services.assets;
  std::vector<SpriteRef> flameFrames;
  for (const char* frame :
       {"sprites/effects/flame_0.png", "sprites/effects/flame_1.png", "sprites/effects/flame_2.png"})
    flameFrames.push_back(assets.sprite(frame, 8.0f, {0.5f, 1.0f}));
  player.addComponent<JetpackFlame>(playerController, jetpackSprite, std::move(flameFrames), whitePixel(8.0f))
      .setReducedMotion(play.reducedMotion);
  // With reduced motion the hit keeps its stop and the tumble, without the flash and the shake.
  ScreenFlash& flash = flashCover(scene);
  flash.setReducedMotion(play.reducedMotion);
  ScreenShake& shake = cameraObject.addComponent<ScreenShake>(camera);
  shake.setReducedMotion(play.reducedMotion);
  // After the controller, which ends the run on the same contact report.
  player.addComponent<HitReaction>(playerController, body, flash, shake);

  // The best run's ghost: a picture and a body like the pilot's, with no collider, behind the
  // enemies; it waits switched off until a run with a kept best starts.
  GameObject& ghostMarkerObject = scene.createObject("GhostMarker");
  SpriteRenderer& ghostMarker = block(ghostMarkerObject, ghostMarkerSize, ghostColor, ghostSortingOrder);
  ghostMarkerObject.setActive(false);
  GameObject& ghostObject = scene.createObject("Ghost");
  auto& ghostPicture = ghostObject.addComponent<SpriteRenderer>();
  ghostPicture.sortingOrder = ghostSortingOrder;
  ghostPicture.color = ghostColor;
  auto& ghostBody = ghostObject.addComponent<Rigidbody2D>();
  ghostBody.setGravityScale(FieldFeel::gravityScale);
  ghostBody.setDrag(FieldFeel::drag);
  ghostBody.setFixedRotation(true);
  GhostController& ghost = ghostObject.addComponent<GhostController>(camera, ghostMarker);
  ghostObject.setActive(false);

  GameObject& pad = scene.createObject("LaunchPad");
  pad.transform().setPosition(
      {characterStart.x, characterStart.y - FieldFeel::characterBoxSize.y / 2.0f - padSize.y / 2.0f, 0.0f});
  pad.addComponent<BoxCollider2D>().setSize(padSize);
  auto& padSprite = pad.addComponent<SpriteRenderer>();
  padSprite.size = padSize;
  padSprite.sortingOrder = 5;
  pad.addComponent<LaunchPad>(playerController);

  std::vector<Transform*> spawnPoints;
  for (int side = 0; side < 2; ++side) {
    for (const float height : FieldFeel::spawnPointHeights) {
      GameObject& point = scene.createObject("SpawnPoint " + std::to_string(spawnPoints.size()), &cameraObject);
      point.transform().setLocalPosition({side == 0 ? -FieldFeel::spawnPointX : FieldFeel::spawnPointX, height, 0.0f});
      spawnPoints.push_back(&point.transform());
    }
  }
  GameObject& enemies = scene.createObject("Enemies");
  auto& enemySpawner = scene.createObject("EnemySpawner").addComponent<EnemySpawnController>(spawnPoints, enemies);

  GameObject& coinSpawner = scene.createObject("CoinSpawner");
  auto& coinAudio = coinSpawner.addComponent<AudioSource>();
  coinAudio.setClip(catalog.sound("coin"));
  auto& coins = coinSpawner.addComponent<CoinSpawnController>(coinModel(scene, catalog), coinAudio);

  auto& dataController = scene.createObject("DataController")
                             .addComponent<WebApiClient>(services.log, services.preferences, catalog.dataContainer,
                                                         services.http, services.reachability, content.settings);
  UiKit::clickSound(scene, dataController, catalog.sound("click"));
  pad.addComponent<LaunchPadLook>(padSprite, dataController);
  // Outlives the screen in the music player; the game service asks for it once the profile is read.
  auto& music = scene.createObject("BackgroundAudio").addComponent<MusicSource>();
  music.setClip(catalog.sound("music"));
  AudioSource& ambient = audioObject(scene, "BackgroundNoise", catalog.sound("ambient"), true);
  AudioSource& gameOverSound = audioObject(scene, "GameOverAudio", catalog.sound("gameOver"), false);

  MainScreenUi ui = buildMainScreenUi(scene, catalog, dataController, content.settings);
  auto& sparkle = scene.createObject("PickupSparkle")
                      .addComponent<PickupSparkle>(services.assets.sprite("sprites/effects/sparkle.png", 8.0f),
                                                   whitePixel(4.0f));  // sparks two art pixels across
  // With reduced motion a pick-up shows as the counter's change of colour alone.
  sparkle.setReducedMotion(play.reducedMotion);
  ui.coinCounterPop.setReducedMotion(play.reducedMotion);
  // Its banners appear and go without sliding.
  ui.runBanner.setReducedMotion(play.reducedMotion);
  coins.setPickupEffect([&sparkle, &pop = ui.coinCounterPop](Vec2 at) {
    sparkle.burst(at);
    pop.pop();
  });
  GameService::Parts parts{ui.achievementPanelController,
                           music,
                           ambient,
                           gameOverSound,
                           dataController,
                           playerController,
                           ui.menuPanelController,
                           ui.gameoverPanelController,
                           ui.scorePanelController,
                           ui.chapterPanelController,
                           ui.usernameDialogController,
                           backdrop,
                           enemySpawner,
                           ui.coinPanelController,
                           ui.unlockChapterPanel,
                           coins,
                           ui.scoreboardBackground,
                           runRecorder,
                           pad,
                           ghost};
  GameService& gameService = scene.createObject("GameService").addComponent<GameService>(parts, content.options);
  // Created after the game service, so it sees each frame's score as soon as it is counted.
  AudioSource& newBest = audioObject(scene, "NewBestAudio", catalog.sound("newBest"), false);
  auto& newBestWatch = newBest.gameObject().addComponent<NewBestWatch>(gameService, dataController);
  newBestWatch.addReaction([&newBest, &dataController] {
    if (dataController.playerData->soundState) newBest.play();
  });
  newBestWatch.addReaction([&banner = ui.runBanner] { banner.show("NEW BEST", ColorUtil::newBest); });
  scene.createObject("LevelBanner").addComponent<LevelBanner>(gameService, dataController, ui.runBanner);
  scene.createObject("RunPause").addComponent<RunPause>(gameService, dataController, ui.pausePanel);

  // The boundary follows the view: what crosses it is gone, and a character sinking below it ends the run.
  GameObject& boundary = scene.createObject("Boundary", &cameraObject);
  auto& area = boundary.addComponent<BoxCollider2D>();
  area.setSize(FieldFeel::boundarySize);
  area.setTrigger(true);
  boundary.addComponent<EnemyDestroyer>([&gameService] { gameService.gameOver(); });
  return gameService;
}

}  // namespace zr
