/*
 * Drives a text input with taps, typed text and key events, and checks what it holds, shows and
 * reports. The fixture ties one input to a value label and a placeholder, and its listeners record
 * each changed text and each ended edit in two lists. Typed text reaches the input while it has
 * focus, so tests tap it before typing, whereas setText works without focus. The lists also prove
 * the negative cases: an action that should do nothing must leave no entry.
 */
#include <gtest/gtest.h>

#include "UiHarness.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace zr::test {
namespace {

// An input at (100, 100) 200 x 40 with a value label and a placeholder, and a plain image elsewhere.
class TextInput : public ::testing::Test {
 protected:
  // Both labels are children of the input's object, but the field learns which is which from
  // setTextComponent and setPlaceholder.
  TextInput() {
    GameObject& object = ui.element("input", {100, 100}, {200, 40});
    object.addComponent<Image>();
    field = &object.addComponent<InputField>();
    value = &ui.element("value", {0, 0}, {200, 40}, &object).addComponent<Text>();
    hint = &ui.element("hint", {0, 0}, {200, 40}, &object).addComponent<Text>();
    hint->setText("Your name");
    field->setTextComponent(*value);
    field->setPlaceholder(*hint);
    field->onValueChanged().addListener([this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit().addListener([this](const std::string& v) { ends.push_back(v); });
    // Covers (100, 400) to (150, 450), which gives a tap a target other than the input.
    ui.element("elsewhere", {100, 400}, {50, 50}).addComponent<Image>();
  }

  // The point lies inside the input, which spans 100 to 300 across and 100 to 140 up.
  void focus() { ui.tap({150, 120}); }

  UiHarness ui;
  InputField* field = nullptr;
  Text* value = nullptr;
  Text* hint = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(TextInput, TypingNeedsFocusWhichAClickGives) {
  ui.type("ignored");
  EXPECT_EQ(field->text(), "");
  focus();
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(ui.canvas().selected(), field);
  ui.type("Ann");
  ui.type("a");
  EXPECT_EQ(field->text(), "Anna");
  EXPECT_EQ(value->text(), "Anna");
  EXPECT_FALSE(hint->enabled());
  // One report per typed piece, carrying the whole text, not one per character. The text typed
  // before the focus left no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ann", "Anna"}));
}

TEST_F(TextInput, BackspaceDeleteAndCaretKeysEditAtTheCaret) {
  focus();
  ui.type("abcd");
  ui.key(Key::Backspace);
  EXPECT_EQ(field->text(), "abc");
  // The caret goes from 3 to 1, so "X" lands after "a" and leaves the caret at 2, where Delete
  // then takes the "b".
  ui.key(Key::Left);
  ui.key(Key::Left);
  ui.type("X");
  EXPECT_EQ(field->text(), "aXbc");
  ui.key(Key::Delete);
  EXPECT_EQ(field->text(), "aXc");
  // With the caret at 0, Backspace changes nothing and Delete takes the "a".
  ui.key(Key::Home);
  ui.key(Key::Backspace);  // nothing before the caret
  ui.key(Key::Delete);
  EXPECT_EQ(field->text(), "Xc");
  ui.key(Key::End);
  ui.type("!");
  EXPECT_EQ(field->text(), "Xc!");
  EXPECT_EQ(field->caretPosition(), 3u);
  // Six entries for six real edits: caret keys and the Backspace at the start report nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"abcd", "abc", "aXbc", "aXc", "Xc", "Xc!"}));
  // Four presses for three characters, so the last one meets an empty text.
  ui.key(Key::Backspace);
  ui.key(Key::Backspace);
  ui.key(Key::Backspace);
  ui.key(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(hint->enabled());
}

TEST_F(TextInput, EveryBackspacePressAndRepeatDeletesOneCharacter) {
  InputEvent down;
  down.type = InputEvent::Type::KeyDown;
  down.key = Key::Backspace;
  InputEvent up = down;
  up.type = InputEvent::Type::KeyUp;
  struct Case {
    const char* what;
    std::vector<InputEvent> events;
    std::string left;
  };
  // Each press is a full down and up pair, all handed over in one frame.
  const auto quickPresses = [&](int count) {
    std::vector<InputEvent> events;
    for (int i = 0; i < count; ++i) events.insert(events.end(), {down, up});
    return events;
  };
  // Starting from twelve letters, ten presses leave two; the held key has four KeyDown events and
  // leaves eight; twenty presses stop at empty.
  const Case cases[] = {
      {"ten quick presses in one frame", quickPresses(10), "ab"},
      {"held: the press and three repeats", {down, down, down, down, up}, "abcdefgh"},
      {"more presses than characters", quickPresses(20), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    focus();
    // The expected remainders need the caret at the end after setText, because Backspace deletes
    // in front of it.
    field->setText("abcdefghijkl");
    ui.frame(c.events);
    EXPECT_EQ(field->text(), c.left);
    EXPECT_EQ(field->caretPosition(), c.left.size());
  }
}

TEST_F(TextInput, TheCharacterLimitCountsCodePoints) {
  field->setCharacterLimit(5);
  focus();
  ui.type("abc");
  // Three characters are in, so there is room for two: "d" and the accented letter fit and "xyz"
  // is dropped. The result is five code points in six bytes.
  ui.type("d\xC3\xA9xyz");  // 'é' is one character of two bytes
  EXPECT_EQ(field->text(), "abcd\xC3\xA9");
  ui.key(Key::Backspace);  // removes the whole 'é'
  EXPECT_EQ(field->text(), "abcd");
  // Lowering the limit cuts the text already held, and the limit binds setText as well as typing.
  field->setCharacterLimit(2);
  EXPECT_EQ(field->text(), "ab");
  field->setText("longer text");
  EXPECT_EQ(field->text(), "lo");
}

TEST_F(TextInput, ControlCharactersNeverEnterTheText) {
  // The literals are split because a hex escape takes in all hex digits that follow: joined,
  // "\x7F" would swallow the "d".
  field->setText(
      "a\tb\nc\x7F"
      "d\x1B");
  EXPECT_EQ(field->text(), "abcd");
  focus();
  ui.type(
      "e\xC2\x85"
      "f");  // U+0085, a control character that survives the input snapshot
  EXPECT_EQ(field->text(), "abcdef");
  // Nothing remains once the control characters are removed, so no change is reported.
  ui.type("\t\r");
  EXPECT_EQ(changes, (std::vector<std::string>{"abcd", "abcdef"}));
}

TEST_F(TextInput, TouchingElsewhereOrReturnEndsTheEdit) {
  focus();
  ui.type("Bo");
  ui.tap({120, 420});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ui.canvas().selected(), nullptr);
  ui.type("b");
  EXPECT_EQ(field->text(), "Bo");

  focus();
  focus();  // clicking the focused input keeps the edit going
  // Still one entry: neither the refocus nor the click on the focused input ended an edit.
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo"}));
  ui.type("b");
  ui.key(Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Bo", "Bob"}));

  ui.tap({10, 10});  // empty screen while nothing is focused: no edit ends
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(TextInput, SetTextReportsOnlyRealChanges) {
  field->setText("Zed");
  // The repeated value must not reach the listeners.
  field->setText("Zed");
  EXPECT_EQ(changes, (std::vector<std::string>{"Zed"}));
  EXPECT_EQ(value->text(), "Zed");
  EXPECT_FALSE(hint->enabled());
}

TEST_F(TextInput, TheCaretBlinksOnlyWhileFocused) {
  focus();
  ui.type("hi");
  EXPECT_EQ(value->caretIndex(), 2);
  // Counts the frames without a caret. Hidden for about half of them is expected; the wide bounds
  // allow for where in the blink the count starts.
  int hidden = 0;
  for (int i = 0; i < 60; ++i) {
    ui.frame();
    if (value->caretIndex() < 0) ++hidden;
  }
  EXPECT_GT(hidden, 20);
  EXPECT_LT(hidden, 40);
  ui.key(Key::Return);
  ui.frames(40);
  EXPECT_EQ(value->caretIndex(), -1);
}

TEST_F(TextInput, HidingTheFocusedInputEndsTheEdit) {
  focus();
  ui.type("Al");
  // No tap or Return is involved: hiding alone ends the edit, so "x" is dropped and "Al" is
  // reported once.
  field->gameObject().setActive(false);
  ui.type("x");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "Al");
  EXPECT_EQ(ends, (std::vector<std::string>{"Al"}));
}

TEST_F(TextInput, ANonInteractableInputCannotBeFocused) {
  field->setInteractable(false);
  // The same tap that gives focus in the other tests.
  focus();
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace zr::test
