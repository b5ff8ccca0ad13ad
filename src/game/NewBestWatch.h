#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

namespace zr {

class DataController;
class GameService;

/// Tells its reactions once per run, in the frame the run's score passes the chapter's best as it
/// stood when the run began (the new-best sound, the "NEW BEST" banner). A chapter without a best
/// yet has nothing to pass.
class NewBestWatch final : public Component {
 public:
  NewBestWatch(const GameService& gameService, DataController& dataController)
      : gameService(gameService), dataController(dataController) {}

  /// Adds a reaction, called with nothing.
  void addReaction(std::function<void()> reaction) { reactions.push_back(std::move(reaction)); }

 protected:
  void onUpdate() override;

 private:
  const GameService& gameService;
  DataController& dataController;
  std::vector<std::function<void()>> reactions;
  bool passed = false;
};

}  // namespace zr
