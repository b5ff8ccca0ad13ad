#pragma once

#include <functional>
#include <utility>

#include "platform/scene/Component.h"

namespace zr {

/// The play field's boundary: destroys whatever leaves its trigger area and ends the run when
/// the character leaves it.
class EnemyDestroyer final : public Component {
 public:
  /// gameOver ends the run; it must tolerate repeated calls.
  explicit EnemyDestroyer(std::function<void()> gameOver) : gameOver(std::move(gameOver)) {}

 protected:
  void onTriggerExit(const Contact& contact) override;

 private:
  std::function<void()> gameOver;
};

}  // namespace zr
