#pragma once

#include "platform/scene/Component.h"

namespace zr {

class AudioSource;
class DataController;
class GameService;

/// Plays the new-best sound once per run, in the frame the run's score passes the chapter's best
/// as it stood when the run began. A chapter without a best yet has nothing to pass.
class NewBestSound final : public Component {
 public:
  NewBestSound(const GameService& gameService, DataController& dataController, AudioSource& source)
      : gameService(gameService), dataController(dataController), source(source) {}

 protected:
  void onUpdate() override;

 private:
  const GameService& gameService;
  DataController& dataController;
  AudioSource& source;
  bool passed = false;
};

}  // namespace zr
