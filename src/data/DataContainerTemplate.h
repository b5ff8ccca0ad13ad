#pragma once

#include <vector>

#include "data/ChapterTemplate.h"
#include "data/JetpackTemplate.h"
#include "data/PlayerTemplate.h"

namespace zr {

/// The catalog root: characters, jetpacks and chapters in catalog order.
struct DataContainerTemplate {
  std::vector<PlayerTemplate> players;
  std::vector<JetpackTemplate> jetpacks;
  std::vector<ChapterTemplate> chapters;
};

}  // namespace zr
