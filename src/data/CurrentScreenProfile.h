#pragma once

#include <functional>

#include "data/PlayerData.h"

namespace zr {

struct DataContainerTemplate;
class Log;
class PreferenceStore;
class ScreenManager;

/// The player's profile as whichever screen is current holds it. Used for changes that arrive
/// after the screen which caused them has gone (a web answer the server has already acted on):
/// they must reach the profile that the current screen will save next, or that save would undo
/// them.
class CurrentScreenProfile {
 public:
  using Change = std::function<void(PlayerData&)>;

  /// Everything passed in must outlive this holder and every copy of it.
  CurrentScreenProfile(const ScreenManager& screens, Log& log, PreferenceStore& preferences,
                       const DataContainerTemplate& dataContainer)
      : screens(screens), log(log), preferences(preferences), dataContainer(dataContainer) {}

  /// Applies change to the loaded profile of the current screen's store and saves it there.
  /// Without such a store (the boot loader, or a screen before it has loaded its profile) the
  /// stored profile takes the change, and the next screen loads it from there.
  void apply(const Change& change) const;

 private:
  const ScreenManager& screens;
  Log& log;
  PreferenceStore& preferences;
  const DataContainerTemplate& dataContainer;
};

}  // namespace zr
