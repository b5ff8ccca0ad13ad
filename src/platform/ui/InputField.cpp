/*
 * Edits a UTF-8 string at a byte caret and mirrors it into a text and a placeholder component.
 * setText and typed input both pass through insert, which filters and limits them, and refresh
 * then pushes the state out. Clicking only asks the canvas to select the field; focus itself
 * starts and ends in onSelect and onDeselect, which also switch text entry on and off.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/TextEntry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace zr {

namespace {

// The caret shows for the first half of every second of focus.
constexpr float blinkPeriod = 1.0f;

// Newline and tab lie below 0x20, so a pasted line break is dropped and the value stays on one
// line.
bool isControl(char32_t code) { return code < 0x20u || (code >= 0x7Fu && code <= 0x9Fu); }

}  // namespace

void InputField::onCreate() {
  element = &RectTransform::require(gameObject());
  element->setPointerTarget(this);
}

void InputField::onDestroy() {
  if (focused) stopTextEntry();
  element->releasePointerTarget(*this);
}

void InputField::setText(std::string_view text) {
  // The old value is kept so that setting an equal text reports nothing; the caret still moves to
  // the end.
  const std::string before = value;
  value.clear();
  caret = 0;
  insert(text);
  if (value != before) changed();
  refresh();
}

void InputField::setCharacterLimit(int count) {
  limit = count < 0 ? 0 : count;
  // setText clears value before it reads its argument, so it must get a copy and not a view of
  // value.
  setText(std::string(value));
}

void InputField::setTextComponent(Text& text) {
  textComponent = &text;
  // A long value scrolls to its caret instead of shrinking; the owner's layout clips it.
  text.setOverflow(TextOverflow::Scroll);
  refresh();
}

void InputField::setPlaceholder(Text& placeholder) {
  placeholderComponent = &placeholder;
  refresh();
}

bool InputField::insert(std::string_view text) {
  int count = utf8::length(value);
  bool inserted = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t code = utf8::next(text, i);
    // Skipped characters are tested before the limit, so they never use up any of it.
    if (isControl(code)) continue;
    if (limit > 0 && count >= limit) break;
    // The caret counts bytes and the limit counts code points: a two-byte "é" moves caret by 2 and
    // count by 1.
    value.insert(caret, text.substr(start, i - start));
    caret += i - start;
    ++count;
    inserted = true;
  }
  return inserted;
}

void InputField::onPointerClick(Canvas& canvas) {
  if (isInteractable && isActiveAndEnabled()) canvas.select(this);
}

void InputField::onSelect() {
  focused = true;
  caret = value.size();
  // The blink is timed from here, so the caret is visible at once on focus.
  focusTime = services().time.time;
  startTextEntry();
  refresh();
}

void InputField::onDeselect() {
  focused = false;
  stopTextEntry();
  refresh();
  // Invoked last, so listeners find the field already unfocused and redrawn.
  endEdit.invoke(value);
}

void InputField::onSelectedInput(const Input& input) {
  if (!focused) return;
  // A hidden or disabled input gives the focus up rather than typing unseen.
  if (!isActiveAndEnabled()) {
    if (element->canvas()) element->canvas()->select(nullptr);
    return;
  }
  bool edited = false;
  // Every press counts, quick ones within one frame and the repeats of a held key too.
  for (int i = input.keyPressCount(Key::Backspace); i > 0 && caret > 0; --i) {
    // The whole code point before the caret goes, since erasing a single byte could leave broken
    // UTF-8.
    const std::size_t from = utf8::previousBoundary(value, caret);
    value.erase(from, caret - from);
    caret = from;
    edited = true;
  }
  for (int i = input.keyPressCount(Key::Delete); i > 0 && caret < value.size(); --i) {
    value.erase(caret, utf8::nextBoundary(value, caret) - caret);
    edited = true;
  }
  for (int i = input.keyPressCount(Key::Left); i > 0; --i) caret = utf8::previousBoundary(value, caret);
  for (int i = input.keyPressCount(Key::Right); i > 0; --i) caret = utf8::nextBoundary(value, caret);
  if (input.wasKeyPressed(Key::Home)) caret = 0;
  if (input.wasKeyPressed(Key::End)) caret = value.size();
  if (insert(input.textTyped())) edited = true;
  // One report covers all edits of the frame.
  if (edited) changed();
  refresh();
  // Return is handled after the typed text, so text from the same frame is in the value when the
  // edit ends.
  if (input.wasKeyPressed(Key::Return) && element->canvas()) element->canvas()->select(nullptr);
}

void InputField::onUpdate() { refresh(); }

void InputField::changed() { valueChanged.invoke(value); }

void InputField::refresh() {
  if (textComponent) {
    textComponent->setText(value);
    // Focused at 10.0, the caret shows at 10.3 (0.3 < 0.5) and hides at 10.7.
    const bool blinkOn = std::fmod(services().time.time - focusTime, blinkPeriod) < blinkPeriod * 0.5f;
    textComponent->setCaret(focused && blinkOn ? static_cast<int>(caret) : -1);
  }
  if (placeholderComponent) placeholderComponent->setEnabled(value.empty());
}

}  // namespace zr
