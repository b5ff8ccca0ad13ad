/*
 * Exercises two text parsers: one for input scripts, which yields events by frame number, and one
 * for command-line options. Both return a variant holding either the parsed value or an Error, so
 * the tests first establish which of the two came back and then look inside. Accepted input is
 * checked field by field, rejected input by its error and, for scripts, by the line it names.
 */
#include <gtest/gtest.h>

#include "app/AppOptions.h"
#include "platform/input/InputScript.h"

namespace zr {
namespace {

// Script Y counts from the top, so parsing needs the height: the tap at Y 100 becomes 960 - 100 =
// 860.
constexpr int screenHeight = 960;

// For scripts that must parse. On an error the failure is recorded with its line first; std::get
// then throws and ends the test, so no caller works on a missing script.
InputScript parseOk(std::string_view text) {
  auto result = InputScript::parse(text, screenHeight);
  if (auto* error = std::get_if<InputScript::Error>(&result))
    ADD_FAILURE() << "line " << error->line << ": " << error->message;
  return std::get<InputScript>(std::move(result));
}

// Starts from an empty vector each time, so its size is the number of events on that frame alone.
std::vector<InputEvent> eventsAt(const InputScript& script, long long frame) {
  std::vector<InputEvent> out;
  script.eventsFor(frame, out);
  return out;
}

TEST(InputScriptTest, ParsesEveryVerbWithCommentsAndBlankLines) {
  const auto script = parseOk(
      "# hold space for a second\n"
      "1 keydown space\n"
      "\n"
      "61 keyup SPACE   # case does not matter\n"
      "70 tap 270 100\n"
      "80 touchdown 10 20\n"
      "81 touchmove 30 20\n"
      "82 touchup 30 20\n"
      "90 text \"Ada Lovelace # 1\"\n");
  ASSERT_EQ(eventsAt(script, 1).size(), 1u);
  EXPECT_EQ(eventsAt(script, 1)[0].type, InputEvent::Type::KeyDown);
  EXPECT_EQ(eventsAt(script, 1)[0].key, Key::Space);
  EXPECT_EQ(eventsAt(script, 61)[0].type, InputEvent::Type::KeyUp);

  // A tap is down on its frame and up on the next; Y is flipped to the engine's bottom-left origin.
  ASSERT_EQ(eventsAt(script, 70).size(), 1u);
  EXPECT_EQ(eventsAt(script, 70)[0].type, InputEvent::Type::TouchDown);
  EXPECT_EQ(eventsAt(script, 70)[0].position, (Vec2{270.0f, 860.0f}));
  EXPECT_EQ(eventsAt(script, 71)[0].type, InputEvent::Type::TouchUp);

  EXPECT_EQ(eventsAt(script, 81)[0].type, InputEvent::Type::TouchMove);
  EXPECT_EQ(eventsAt(script, 82)[0].type, InputEvent::Type::TouchUp);
  // A # inside quotes belongs to the text; only one outside them starts a comment.
  EXPECT_EQ(eventsAt(script, 90)[0].text, "Ada Lovelace # 1");
  // Space is held from frame 1 to 61, yet frame 2 is empty: events mark changes, not a key staying
  // down.
  EXPECT_TRUE(eventsAt(script, 2).empty());
}

TEST(InputScriptTest, RejectsBadLinesWithTheirLineNumber) {
  struct Case {
    const char* text;
    int line;
  };
  const Case cases[] = {
      {"0 keydown space", 1},
      {"1 keydown space\nx keyup space", 2},
      {"1 keydown", 1},
      {"1 keydown hyperspace", 1},
      {"1 jump", 1},
      {"1 tap 10", 1},
      {"1 tap 10 abc", 1},
      {"# ok\n\n3 text unquoted", 3},
      {"1 text \"unterminated", 1},
      {"1 touchdown 1 2 3", 1},
      // Numbers out of range: a tap on the last frame would need one more for its release.
      {"1 keydown space\n9223372036854775807 tap 10 10", 2},
      {"9223372036854775807 keyup space", 1},
      {"1000000001 keyup space", 1},
      {"99999999999999999999 keyup space", 1},
      {"1 tap 1e39 10", 1},
      {"1 tap inf 10", 1},
      {"1 touchdown 10 nan", 1},
      {"1 touchmove -100001 10", 1},
  };
  for (const Case& c : cases) {
    auto result = InputScript::parse(c.text, screenHeight);
    auto* error = std::get_if<InputScript::Error>(&result);
    // Stops the test here, because the checks below dereference error.
    ASSERT_NE(error, nullptr) << c.text;
    EXPECT_EQ(error->line, c.line) << c.text;
    EXPECT_FALSE(error->message.empty());
  }
  // The largest frame and coordinates still pass.
  EXPECT_TRUE(std::holds_alternative<InputScript>(InputScript::parse("1000000000 tap -100000 100000", screenHeight)));
}

TEST(AppOptionsTest, ParsesTheDocumentedOptions) {
  // An option given twice adds up: the two --screenshot values become two entries in the order
  // given, each split at the colon into a frame and a path.
  auto result = AppOptions::parse(
      {"--headless",   "--frames",      "120",          "--frame-time",  "0.02",          "--seed", "7",
       "--screenshot", "60:/tmp/f.png", "--screenshot", "90:/tmp/g.png", "--profile-dir", "/tmp/p", "--log",
       "/tmp/l",       "--input",       "s.txt",        "--offline",     "--stats",       "/tmp/s", "--render-frames"});
  ASSERT_TRUE(std::holds_alternative<AppOptions>(result));
  const auto& o = std::get<AppOptions>(result);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
  EXPECT_EQ(o.seed, 7u);
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_EQ(o.screenshots[0].frame, 60);
  EXPECT_EQ(o.screenshots[1].path, "/tmp/g.png");
  EXPECT_EQ(o.profileDir, "/tmp/p");
  EXPECT_TRUE(o.offline);
  EXPECT_EQ(o.statsFile, "/tmp/s");
  EXPECT_TRUE(o.renderFrames);
}

TEST(AppOptionsTest, RejectsUnknownAndMalformedOptions) {
  // Covers an unknown option, options that lack their value, and values of the wrong form or
  // range, such as zero frames or a negative seed.
  const std::vector<std::vector<std::string>> bad{
      {"--fly"},
      {"--frames"},
      {"--frames", "0"},
      {"--frames", "ten"},
      {"--frame-time", "-1"},
      {"--screenshot", "60"},
      {"--screenshot", "x:/tmp/a.png"},
      {"--seed", "-3"},
      {"--input"},
      {"--stats"},
  };
  for (const auto& args : bad)
    EXPECT_TRUE(std::holds_alternative<AppOptions::Error>(AppOptions::parse(args))) << args[0];
}

TEST(AppOptionsTest, CheckContentTakesAnOptionalFolder) {
  auto withDir = std::get<AppOptions>(AppOptions::parse({"--check-content", "content"}));
  EXPECT_EQ(withDir.checkContent, "content");
  // The folder is optional, so a following argument that is itself an option must not be swallowed
  // as its value: checkContent stays empty and --headless still takes effect.
  auto bare = std::get<AppOptions>(AppOptions::parse({"--check-content", "--headless"}));
  EXPECT_EQ(bare.checkContent, "");
  EXPECT_TRUE(bare.headless);
}

}  // namespace
}  // namespace zr
