/*
 * Polls the current chapter at each update, setting the text only when the chapter pointer changes
 * and the alpha every time.
 */
#include "ui/ChapterNameLabel.h"

#include "data/ChapterTemplate.h"
#include "data/DataController.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr {

void ChapterNameLabel::onUpdate() {
  const ChapterTemplate* chapter = dataController.getCurrentChapter();
  if (chapter != shown) {
    shown = chapter;
    label.setText(chapter != nullptr ? chapter->chapterName : "");
  }
  // Smoothstep, as the carousel's own fade.
  const float p = carousel.progress();
  // Progress 0.25 gives an alpha of about 0.16, and 0.5 gives 0.5.
  label.rectTransform().setAlpha(p * p * (3.0f - 2.0f * p));
}

}  // namespace zr
