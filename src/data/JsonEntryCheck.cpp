/*
 * Walks a JSON text with the library's event parser and keeps just the path from the root to the
 * current place, so memory grows with depth and not with the size of the text. Opening and closing
 * events push and pop frames, and finished values advance the index of the array around them. The
 * first handler that returns false ends the parse, and run turns what the tracker noted into a
 * problem.
 */
#include "data/JsonEntryCheck.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace zr {

namespace {

using nlohmann::json;

// Follows where in the document the reader is, so a fault can be named by its entry.
class EntryTracker final : public nlohmann::json_sax<json> {
 public:
  std::optional<std::string> entry;
  std::string message;

  bool null() override { return valueDone(); }
  bool boolean(bool) override { return valueDone(); }
  bool number_integer(number_integer_t) override { return valueDone(); }
  bool number_unsigned(number_unsigned_t) override { return valueDone(); }
  bool number_float(number_float_t, const string_t&) override { return valueDone(); }
  bool string(string_t&) override { return valueDone(); }
  bool binary(binary_t&) override { return valueDone(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& name) override {
    // Stays until the next key, so a fault inside this member's value is reported under its name.
    frames.back().key = name;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    entry = here();
    // out_of_range.406 is a number that no double holds; everything else is a syntax error.
    message = error.id == 406 ? std::string("holds a number beyond the range of a double")
                              : std::string("is not valid JSON: ") + error.what();
    return false;
  }

 private:
  struct Frame {
    bool isArray = false;
    std::size_t index = 0;
    std::string key;
  };

  // An object with chapters open, its second element, then levels at the first element gives
  // "chapters[1].levels[0]". At the root the path is empty.
  std::string here() const {
    std::string path;
    for (const Frame& frame : frames) {
      if (frame.isArray)
        path += "[" + std::to_string(frame.index) + "]";
      else if (!frame.key.empty())
        path += (path.empty() ? "" : ".") + frame.key;
    }
    return path;
  }

  bool open(bool isArray) {
    // Tested before the push: with 32 containers open, the 33rd is refused and the path names the
    // place it would have taken.
    if (static_cast<int>(frames.size()) >= JsonEntryCheck::maxDepth) {
      entry = here();
      message = "is nested deeper than " + std::to_string(JsonEntryCheck::maxDepth) + " levels";
      return false;
    }
    frames.push_back({isArray, 0, {}});
    return true;
  }

  bool close() {
    frames.pop_back();
    // The closed container is itself a value of its parent, so it must be counted after its own
    // frame is gone.
    return valueDone();
  }

  bool valueDone() {
    if (!frames.empty() && frames.back().isArray) ++frames.back().index;
    return true;
  }

  std::vector<Frame> frames;
};

}  // namespace

std::optional<ContentProblem> JsonEntryCheck::run(std::string_view text, const std::string& file) {
  EntryTracker tracker;
  if (json::sax_parse(text, &tracker)) return std::nullopt;
  if (!tracker.entry) return ContentProblem{file, "", "is not valid JSON"};
  return ContentProblem{file, *tracker.entry, tracker.message};
}

}  // namespace zr
