#pragma once

#include "platform/scene/Component.h"

namespace zr {

class DataController;
class MusicSource;

/// The quiet menu track of a secondary screen: asked for once the screen's profile is loaded,
/// muted and unmuted with the profile's music switch, also while the screen is open.
class MenuMusic final : public Component {
 public:
  static constexpr float volume = 0.3f;

  MenuMusic(const DataController& dataController, MusicSource& source)
      : dataController(dataController), source(source) {}

 protected:
  void onUpdate() override;

 private:
  const DataController& dataController;
  MusicSource& source;
  bool asked = false;
  bool shownOn = false;
};

}  // namespace zr
