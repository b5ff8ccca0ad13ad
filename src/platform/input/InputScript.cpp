/*
 * Reads a text script of input events, one per line as frame number, verb and arguments, and
 * stores them by frame. parse() stops at the first bad line and returns its number with a message,
 * so a caller gets either a whole script or an error. eventsFor() then copies out the events of
 * one frame.
 */
#include "platform/input/InputScript.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/NumberText.h"

namespace zr {

namespace {

// Case does not matter, and "return" and "enter" name the same key.
std::optional<Key> keyByName(std::string_view name) {
  static const std::pair<std::string_view, Key> keys[] = {
      {"space", Key::Space},   {"up", Key::Up},         {"down", Key::Down},    {"left", Key::Left},
      {"right", Key::Right},   {"m", Key::M},           {"p", Key::P},          {"backspace", Key::Backspace},
      {"delete", Key::Delete}, {"return", Key::Return}, {"enter", Key::Return}, {"escape", Key::Escape},
      {"home", Key::Home},     {"end", Key::End},       {"tab", Key::Tab}};
  std::string lower(name);
  // tolower is undefined for negative values, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [n, k] : keys)
    if (n == lower) return k;
  return std::nullopt;
}

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {  // the rest of the line, quoted, stays one word
      words.push_back(line.substr(i));
      break;
    }
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Reads "STRING" with \" and \\ escapes; nullopt when the quotes are not closed.
std::optional<std::string> unquote(std::string_view word) {
  if (word.size() < 2 || word.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < word.size(); ++i) {
    const char c = word[i];
    if (c == '\\' && i + 1 < word.size()) {
      // The character after a backslash is taken as it is, so \" does not end the string and \n
      // yields a plain n.
      out.push_back(word[++i]);
    } else if (c == '"') {
      // splitWords() leaves the rest of the line in this word, so anything but blanks after the
      // closing quote is an error.
      if (word.find_first_not_of(" \t", i + 1) != std::string_view::npos) return std::nullopt;
      return out;
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

}  // namespace

std::variant<InputScript, InputScript::Error> InputScript::parse(std::string_view text, int screenHeight) {
  InputScript script;
  int lineNumber = 0;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    // The last line may lack a newline: find then returns npos, and min turns that into the end of
    // the text.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    // Accepts scripts with Windows line ends.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A # starts a comment only when no quote comes before it, so 5 text "#1" keeps its #.
    if (const auto hash = line.find('#'); hash != std::string_view::npos && line.find('"') > hash)
      line = line.substr(0, hash);
    const auto words = splitWords(line);
    if (words.empty()) {
      if (end == text.size()) break;
      continue;
    }
    // Blank and comment lines count too, so the number matches what an editor shows.
    auto fail = [&](std::string message) { return Error{lineNumber, std::move(message)}; };

    long long frame = 0;
    if (!parseNumber(words[0], frame) || frame < 1 || frame > maxFrame)
      return fail("frame must be a whole number from 1 to " + std::to_string(maxFrame));
    if (words.size() < 2) return fail("missing verb");
    const std::string_view verb = words[1];
    // Lines for the same frame append to one list and keep their script order; frames need not be
    // in ascending order.
    auto& events = script.byFrame[frame];

    if (verb == "keydown" || verb == "keyup") {
      if (words.size() != 3) return fail(std::string(verb) + " takes one key name");
      const auto key = keyByName(words[2]);
      if (!key) return fail("unknown key '" + std::string(words[2]) + "'");
      InputEvent e;
      e.type = verb == "keydown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      e.key = *key;
      events.push_back(e);
    } else if (verb == "touchdown" || verb == "touchmove" || verb == "touchup" || verb == "tap") {
      double x = 0.0, y = 0.0;
      const auto coordinate = [](std::string_view word, double& value) {
        // The comparison is false for NaN, so that is refused as well as values out of range.
        return parseNumber(word, value) && std::fabs(value) <= maxCoordinate;
      };
      if (words.size() != 4 || !coordinate(words[2], x) || !coordinate(words[3], y))
        return fail(std::string(verb) + " takes X and Y in pixels, each within " +
                    std::to_string(static_cast<long long>(maxCoordinate)) + " of 0");
      // fingerId stays at its default 0, so all touches of a script belong to one finger.
      InputEvent e;
      // Scripts count y from the top, touches from the bottom: with a screen height of 800, y 100
      // becomes 700.
      e.position = {static_cast<float>(x), static_cast<float>(screenHeight - y)};
      if (verb == "tap") {
        e.type = InputEvent::Type::TouchDown;
        events.push_back(e);
        e.type = InputEvent::Type::TouchUp;
        // The finger goes up one frame later, so a tap at frame 10 is seen as Began in 10 and
        // Ended in 11.
        script.byFrame[frame + 1].push_back(e);
      } else {
        e.type = verb == "touchdown"   ? InputEvent::Type::TouchDown
                 : verb == "touchmove" ? InputEvent::Type::TouchMove
                                       : InputEvent::Type::TouchUp;
        events.push_back(e);
      }
    } else if (verb == "text") {
      if (words.size() != 3) return fail("text takes one quoted string");
      auto value = unquote(words[2]);
      if (!value) return fail("text needs a string in double quotes");
      InputEvent e;
      e.type = InputEvent::Type::Text;
      e.text = std::move(*value);
      events.push_back(e);
    } else {
      return fail("unknown verb '" + std::string(verb) + "'");
    }
    if (end == text.size()) break;
  }
  return script;
}

void InputScript::eventsFor(long long frame, std::vector<InputEvent>& out) const {
  // Adds nothing for a frame without events, and leaves the script unchanged, so a frame can be
  // asked for again.
  if (auto it = byFrame.find(frame); it != byFrame.end()) out.insert(out.end(), it->second.begin(), it->second.end());
}

}  // namespace zr
