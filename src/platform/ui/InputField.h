#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/UiEvent.h"

namespace zr {

class RectTransform;
class Text;

/// A single-line text input. A click focuses it (and starts SDL text input); touching anything
/// else, or Return, ends the edit. While focused it takes typed text at the caret, Backspace,
/// Delete, Left, Right, Home and End. Control characters never enter the text, and the
/// character limit (0 = none) counts code points. The value is shown in the text component, the
/// placeholder while the value is empty.
class InputField final : public Component, public PointerTarget {
 public:
  const std::string& text() const { return value; }
  /// Replaces the value (filtered and cut to the limit) and reports a change.
  void setText(std::string_view text);
  int characterLimit() const { return limit; }
  /// Also cuts the current value to the new limit.
  void setCharacterLimit(int count);
  bool interactable() const { return isInteractable; }
  void setInteractable(bool value) { isInteractable = value; }
  bool isFocused() const { return focused; }
  /// Byte index of the caret in text().
  std::size_t caretPosition() const { return caret; }

  void setTextComponent(Text& text);
  void setPlaceholder(Text& placeholder);
  /// Called with the new value after every change.
  UiEvent<const std::string&>& onValueChanged() { return valueChanged; }
  /// Called with the value when an edit ends (focus lost or Return).
  UiEvent<const std::string&>& onEndEdit() { return endEdit; }

  bool takesClicks() const override { return true; }
  void onPointerClick(Canvas& canvas) override;
  void onSelect() override;
  void onDeselect() override;
  void onSelectedInput(const Input& input) override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  /// Inserts the printable part of text at the caret, up to the limit; true when something went in.
  bool insert(std::string_view text);
  void changed();
  void refresh();

  RectTransform* element = nullptr;
  Text* textComponent = nullptr;
  Text* placeholderComponent = nullptr;
  std::string value;
  std::size_t caret = 0;
  int limit = 0;
  bool isInteractable = true;
  bool focused = false;
  float focusTime = 0.0f;
  UiEvent<const std::string&> valueChanged;
  UiEvent<const std::string&> endEdit;
};

}  // namespace zr
