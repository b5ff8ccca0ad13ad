/*
 * Drives a horizontal strip of chapter title pages, one page wide per chapter. init builds the
 * pages and places the strip; the scroll methods then move the index by one, start a timed slide
 * and report the new chapter. The index, the resting position and the scrolling flag must stay in
 * step, so a scroll asked for during a slide is refused.
 */
#include "ui/ChapterPanelController.h"

#include <algorithm>
#include <utility>

#include "pixelui/SwipeDetector.h"
#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Display.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScale.h"
#include "ui/ChapterTitleController.h"

namespace zr {

// Places the strip at startIdx without a slide, and does not call onChange for that first chapter.
void ChapterPanelController::init(std::span<const ChapterTemplate> chapterList, int startIdx, ChapterChange onChange) {
  chapters = chapterList;
  currentChapterIdx = startIdx;
  onChapterChange = std::move(onChange);
  for (const ChapterTemplate& chapter : chapters) {
    GameObject& page = scene().instantiate(titleModel, {}, {}, &titleScrollContentRect.gameObject());
    if (auto* title = page.getComponentInChildren<ChapterTitleController>())
      title->init(chapter.title);
    else
      services().log.warning("Chapter title page has no ChapterTitleController");
  }
  // The detector's event outlives the screen, so the subscription is dropped in onDestroy.
  swipeSubscription = SwipeDetector::OnSwipe.subscribe([this](SwipeData swipe) { onSwipe(swipe); });
  const int w = pageWidth();
  // Offsets are measured from the middle of the strip. With three pages 540 wide, index 0 gives
  // 810 - 270 - 0 = 540, index 1 gives 0 and index 2 gives -540.
  const int x = w * chapterCount() / 2 - w / 2 - w * currentChapterIdx;
  currentPosition = {static_cast<float>(x), 0.0f};
  titleScrollContentRect.setAnchoredPosition(currentPosition);
}

int ChapterPanelController::pageWidth() const {
  // The width of the UI's view: the screen's in portrait, the play field's column in landscape.
  return static_cast<int>(UiScale::forScreen(services().display.size()).view.width);
}

bool ChapterPanelController::scrollLeft() {
  // Returns false at the first page or during a slide, leaving the index and the strip as they
  // were.
  if (currentChapterIdx < 1 || isScrolling) return false;
  scrollBy(-1);
  return true;
}

bool ChapterPanelController::scrollRight() {
  if (currentChapterIdx >= chapterCount() - 1 || isScrolling) return false;
  scrollBy(1);
  return true;
}

void ChapterPanelController::scrollBy(int step) {
  currentChapterIdx += step;
  const float w = static_cast<float>(pageWidth());
  // The strip moves against the step: from 540 with pages 540 wide, a step of 1 targets 0.
  startRoutine(LerpObject({titleScrollContentRect.anchoredPosition().x - w * static_cast<float>(step), 0.0f}));
  // Called as the scroll begins, with the index already moved, so listeners do not wait for the
  // slide to end.
  if (onChapterChange) onChapterChange(chapters[static_cast<std::size_t>(currentChapterIdx)]);
}

Routine ChapterPanelController::LerpObject(Vec2 target) {
  if (isScrolling) co_return;
  isScrolling = true;
  const float timeOfTravel = 0.3f;
  float currentTime = 0.0f;
  // Linear in time from the resting position; the last move lands exactly on the target.
  do {
    currentTime += services().time.deltaTime;
    // With frames of 0.2 s, t is about 0.67 and then 1, clamped from 0.4 / 0.3, after which the
    // loop ends.
    const float t = std::clamp(currentTime / timeOfTravel, 0.0f, 1.0f);
    titleScrollContentRect.setAnchoredPosition(currentPosition + (target - currentPosition) * t);
    co_await nextFrame();
  } while (currentTime <= timeOfTravel);
  // The next slide interpolates from this position, so it has to match where the strip came to
  // rest.
  currentPosition = target;
  isScrolling = false;
}

void ChapterPanelController::onSwipe(SwipeData swipe) {
  // Swipes are only logged: the carousel is browsed with the arrows.
  if (swipe.Direction == SwipeDirection::Right)
    services().log.info("Swip right");
  else if (swipe.Direction == SwipeDirection::Left)
    services().log.info("Swip left");
}

void ChapterPanelController::hide() { animator.setBool(isDisplayedKey, false); }

void ChapterPanelController::onDestroy() {
  // The handler captures this, so a subscription left behind would call into a destroyed panel at
  // the next swipe.
  if (swipeSubscription != 0) SwipeDetector::OnSwipe.unsubscribe(swipeSubscription);
}

}  // namespace zr
