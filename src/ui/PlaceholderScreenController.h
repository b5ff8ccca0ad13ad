#pragma once

#include "platform/scene/Component.h"

namespace zr {

class DataController;

/// A secondary screen that is not built yet: it loads the profile and leads back to the main
/// screen through the boot loader (its back button or Escape).
class PlaceholderScreenController final : public Component {
 public:
  /// dataController is the screen's profile store; with none the way back saves nothing.
  explicit PlaceholderScreenController(DataController* dataController) : dataController(dataController) {}

  /// Saves the profile (when the screen has a store) and returns to the boot loader.
  void back();

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  DataController* dataController;
};

}  // namespace zr
