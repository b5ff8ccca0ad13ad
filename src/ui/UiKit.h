#pragma once

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/PixelPanelOptions.h"
#include "platform/ui/Text.h"

namespace zr {

class Image;

class AchievementPanelController;
class ButtonClickSound;
class DataController;
class MenuMusic;

class Button;
class InputField;
class GameObject;
class PixelPanelGenerator;
class RectTransform;
class Scene;

/// Building blocks of the screen layouts: elements pinned to a point of their parent, labels,
/// pixel panels and buttons in the game's look.
class UiKit {
 public:
  UiKit() = delete;

  /// Where an element sits: a normalised point of the parent (also the element's pivot), an
  /// offset from it in pixels and a size in pixels.
  struct Place {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100.0f, 100.0f};
  };

  /// A canvas object covering the screen, laid out for the game's reference screen and scaled to the real one.
  static GameObject& canvas(Scene& scene, const std::string& name);
  /// An empty element under parent.
  static GameObject& element(Scene& scene, GameObject& parent, const std::string& name, const Place& place);
  /// An element under parent that fills it.
  static GameObject& fill(Scene& scene, GameObject& parent, const std::string& name);
  /// A label in the pixel font.
  static Text& label(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int scale,
                     const Place& place, TextAnchor alignment = TextAnchor::MiddleCenter);
  /// A single-line text input on a dark field: typed text and placeholder in a clipping text
  /// area inset from the field's edges, the text scrolling to keep its caret in view.
  static InputField& inputField(Scene& scene, GameObject& parent, const std::string& name, const Place& place,
                                const std::string& placeholder);
  /// Makes object a pixel panel in these colours (an image drawn by a PixelPanelGenerator).
  static PixelPanelGenerator& pixelPanel(GameObject& object, const PixelPanelOptions& colours);
  /// The pixel-panel face of a button that button() made.
  static PixelPanelGenerator& panelOf(const Button& button);
  /// A pixel-panel button with a centred caption.
  static Button& button(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                        const PixelPanelOptions& colours, const Place& place, int captionScale = 3);
  /// The coin picture as an image under parent, which takes no clicks.
  static Image& coinIcon(Scene& scene, GameObject& parent, const std::string& name, const Place& place);
  /// A show/hide animation for a panel; sliding panels hide at slideOffset from their place.
  static PanelAnimator& animator(GameObject& panel, PanelTransition transition, Vec2 slideOffset = {});
  /// The screen's button click: clip played for each click while the profile's sound is on.
  static ButtonClickSound& clickSound(Scene& scene, const DataController& dataController, AudioClipRef clip);
  /// A secondary screen's quiet menu track, following the profile's music switch.
  static MenuMusic& menuMusic(Scene& scene, const DataController& dataController, AudioClipRef track);
  /// The pop-up reward notice at the top of a screen: coin icon, title and amount, sliding in.
  static AchievementPanelController& achievementPanel(Scene& scene, GameObject& canvas);
};

}  // namespace zr
