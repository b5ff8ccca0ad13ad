#pragma once

#include "platform/scene/Component.h"

namespace zr {

class ChapterTemplate;
class DataController;
class PanelAnimator;
class Text;

/// The current chapter's name over the carousel: it follows each change of chapter and fades
/// with the carousel when a run starts.
class ChapterNameLabel final : public Component {
 public:
  /// label shows the name; carousel is the carousel's animation, whose fade the label follows.
  ChapterNameLabel(Text& label, const DataController& dataController, const PanelAnimator& carousel)
      : label(label), dataController(dataController), carousel(carousel) {}

 protected:
  void onUpdate() override;

 private:
  Text& label;
  const DataController& dataController;
  const PanelAnimator& carousel;
  const ChapterTemplate* shown = nullptr;
};

}  // namespace zr
