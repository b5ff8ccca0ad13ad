#pragma once

#include "platform/scene/Component.h"

namespace zr {

class DataController;
class GameService;
class RunBanner;

/// Shows the level's name on the run's banner whenever a level starts: the chapter's first level
/// when the run starts, then each level the score reaches. The backdrop keeps its own pace: the
/// new level's look comes with the next lifted tile.
class LevelBanner final : public Component {
 public:
  LevelBanner(const GameService& gameService, DataController& dataController, RunBanner& banner)
      : gameService(gameService), dataController(dataController), banner(banner) {}

 protected:
  void onUpdate() override;

 private:
  const GameService& gameService;
  DataController& dataController;
  RunBanner& banner;
  // The level whose name was shown last in this run; none before the run.
  int shownLevel = -1;
};

}  // namespace zr
