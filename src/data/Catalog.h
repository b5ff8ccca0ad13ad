#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/ContentProblem.h"
#include "data/DataContainerTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

/// Everything loaded from the catalog file: the template root, the named object models, sprites
/// and sounds that screens use directly (the coin, the empty background, music, ...), and the
/// problems found while loading.
struct Catalog {
  DataContainerTemplate dataContainer;
  std::map<std::string, ObjectModel, std::less<>> models;
  std::map<std::string, SpriteRef, std::less<>> sprites;
  std::map<std::string, AudioClipRef, std::less<>> sounds;
  std::vector<ContentProblem> problems;

  /// The named sound, or nullptr when the catalog has none of that name.
  AudioClipRef sound(std::string_view name) const {
    const auto it = sounds.find(name);
    return it == sounds.end() ? nullptr : it->second;
  }
};

}  // namespace zr
