#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "data/ChapterTemplate.h"
#include "pixelui/SwipeData.h"
#include "pixelui/SwipeEvent.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectModel.h"

namespace zr {

class PanelAnimator;
class RectTransform;

/// The chapter carousel: a strip of title pages, one screen wide each, that glides one page left
/// or right and reports each newly selected chapter at once, before the glide has ended.
/// The strip's pivot and anchor sit at its horizontal centre and its pages stand side by side.
class ChapterPanelController final : public Component {
 public:
  using ChapterChange = std::function<void(const ChapterTemplate&)>;

  static constexpr std::string_view isDisplayedKey = "isDisplayed";

  /// titleModel builds one page carrying a ChapterTitleController.
  ChapterPanelController(PanelAnimator& animator, RectTransform& titleScrollContentRect, ObjectModel titleModel)
      : titleScrollContentRect(titleScrollContentRect), titleModel(std::move(titleModel)), animator(animator) {}

  /// Builds one page per chapter (chapters are owned by the catalog, which outlives the screen),
  /// puts the page of currentChapterIdx in the middle and starts listening to swipes.
  void init(std::span<const ChapterTemplate> chapters, int currentChapterIdx, ChapterChange onChapterChange);
  /// Glides to the previous chapter; false (and nothing reported) at the first one or mid-glide.
  bool scrollLeft();
  /// Glides to the next chapter; false (and nothing reported) at the last one or mid-glide.
  bool scrollRight();
  /// Takes the carousel out of view.
  void hide();
  bool isFirstChapterSelected() const { return currentChapterIdx == 0; }
  bool isLastChapterSelected() const { return currentChapterIdx == chapterCount() - 1; }

 protected:
  void onDestroy() override;

 private:
  int chapterCount() const { return static_cast<int>(chapters.size()); }
  /// Moves the selection by step (±1) and glides the strip the opposite way by one screen width.
  void scrollBy(int step);
  // One title page's width in screen pixels: the width of the UI's view.
  int pageWidth() const;
  Routine LerpObject(Vec2 target);
  void onSwipe(SwipeData swipe);

  RectTransform& titleScrollContentRect;
  ObjectModel titleModel;
  int currentChapterIdx = 0;
  PanelAnimator& animator;
  bool isScrolling = false;
  std::span<const ChapterTemplate> chapters;
  Vec2 currentPosition{};
  ChapterChange onChapterChange;
  SwipeEvent::SubscriptionId swipeSubscription = 0;
};

}  // namespace zr
