#include "ui/ChapterPanelController.h"

#include <utility>

#include "data/ChapterTemplate.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelAnimator.h"

namespace zr {

void ChapterPanelController::init(const std::vector<ChapterTemplate>& chapterList, int startIdx,
                                  ChapterChange onChange) {
  chapters = &chapterList;
  currentChapterIdx = startIdx;
  onChapterChange = std::move(onChange);
  // The carousel starts on screen; only a run takes it away.
  animator.setBool(PanelAnimator::displayedParameter, true);
  if (startIdx >= 0 && startIdx < chapterCount())
    titleImage.setSprite((*chapters)[static_cast<std::size_t>(startIdx)].title);
}

bool ChapterPanelController::scrollLeft() {
  if (currentChapterIdx < 1) return false;
  select(currentChapterIdx - 1);
  return true;
}

bool ChapterPanelController::scrollRight() {
  if (currentChapterIdx >= chapterCount() - 1) return false;
  select(currentChapterIdx + 1);
  return true;
}

void ChapterPanelController::select(int index) {
  currentChapterIdx = index;
  const ChapterTemplate& chapter = (*chapters)[static_cast<std::size_t>(index)];
  titleImage.setSprite(chapter.title);
  if (onChapterChange) onChapterChange(chapter);
}

void ChapterPanelController::hide() { animator.setBool(PanelAnimator::displayedParameter, false); }

}  // namespace zr
