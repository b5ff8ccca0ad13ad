#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Component.h"

namespace zr {

class ChapterTemplate;
class Image;
class PanelAnimator;

/// The chapter carousel: shows the title picture of the selected chapter and steps through the
/// catalog's chapters, reporting each newly selected one.
class ChapterPanelController final : public Component {
 public:
  using ChapterChange = std::function<void(const ChapterTemplate&)>;

  ChapterPanelController(PanelAnimator& animator, Image& titleImage) : animator(animator), titleImage(titleImage) {}

  /// Starts at position currentChapterIdx of chapters (owned by the catalog, which outlives the
  /// screen); onChapterChange hears of every later selection.
  void init(const std::vector<ChapterTemplate>& chapters, int currentChapterIdx, ChapterChange onChapterChange);
  /// Selects the previous chapter; false (and nothing reported) at the first one.
  bool scrollLeft();
  /// Selects the next chapter; false (and nothing reported) at the last one.
  bool scrollRight();
  /// Slides the carousel out.
  void hide();
  bool isFirstChapterSelected() const { return currentChapterIdx == 0; }
  bool isLastChapterSelected() const { return currentChapterIdx == chapterCount() - 1; }
  int getCurrentChapterIdx() const { return currentChapterIdx; }

 private:
  int chapterCount() const { return chapters ? static_cast<int>(chapters->size()) : 0; }
  void select(int index);

  PanelAnimator& animator;
  Image& titleImage;
  int currentChapterIdx = 0;
  const std::vector<ChapterTemplate>* chapters = nullptr;
  ChapterChange onChapterChange;
};

}  // namespace zr
