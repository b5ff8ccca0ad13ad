#pragma once

#include <string>
#include <vector>

#include "data/Identifiable.h"
#include "data/LevelTemplate.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/PixelPanelOptions.h"

namespace zr {

/// A chapter: a priced, ordered sequence of levels with its carousel picture and panel colours.
/// id -1 marks a chapter that is announced but not yet available.
class ChapterTemplate : public Identifiable {
 public:
  int id = -1;
  std::string chapterName;
  int cost = 0;
  SpriteRef title;
  std::vector<LevelTemplate> levels;
  Color scoreboardPrimaryColor{};
  Color scoreboardSecoundColor{};
  Color scoreboardBorderColor{};

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }

  /// A new record with the chapter's three panel colours (primary, secondary, border).
  PixelPanelOptions getPixelPanelOptions() const {
    return PixelPanelOptions(scoreboardPrimaryColor, scoreboardSecoundColor, scoreboardBorderColor);
  }
};

}  // namespace zr
