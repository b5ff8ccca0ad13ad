#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace zr {

class Image;

/// One page of the chapter carousel: the title picture of one chapter.
class ChapterTitleController final : public Component {
 public:
  explicit ChapterTitleController(Image& titleImage) : titleImage(titleImage) {}

  /// Makes titleSprite the picture of the page.
  void init(SpriteRef titleSprite);

 private:
  Image& titleImage;
};

}  // namespace zr
