/*
 * Hands the chapter's title sprite to the page's image by move.
 */
#include "ui/ChapterTitleController.h"

#include <utility>

#include "platform/ui/Image.h"

namespace zr {

void ChapterTitleController::init(SpriteRef titleSprite) { titleImage.setSprite(std::move(titleSprite)); }

}  // namespace zr
