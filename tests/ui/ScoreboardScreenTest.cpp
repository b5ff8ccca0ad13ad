/*
 * Runs the whole scoreboard screen against a fake server and a stored player profile. A test
 * stores the profile and prepares the answers first, then opens the screen, which sends its
 * requests for the board and for the player's rank and fills in the rows as frames run. The two
 * answers are handled apart from each other: the board fills the list or the status text, while
 * the rank goes into the player's own row next to the highscore kept on the device. Checks go
 * through the named scene objects, the log, the requested addresses and the drawn pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/CatalogLoader.h"
#include "data/ConstUtil.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/assets/AssetCache.h"
#include "platform/assets/PngIo.h"
#include "platform/render/Display.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/FrameProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestServices.h"
#include "ui/ScoreboardScreen.h"

namespace zr {
namespace {

constexpr const char* apiUrl = "http://api.test";
// Ends in the id of the profile's current chapter, 1. A screen that asked for another chapter
// would miss the answers prepared under these addresses.
constexpr const char* boardUrl = "http://api.test/v2/getScoreboard/1";
constexpr const char* rankUrl = "http://api.test/getPlayerRank?username=Ada&chapterId=1";
// The values are picked to disagree with what must be shown: ranks 7 to 9 stand at places 1 to 3,
// and Ada's 999 differs from the 120 in the local profile.
constexpr const char* threeRows =
    R"([{"rank":7,"username":"Zed","highscore":900},{"rank":8,"username":"Ada","highscore":999},)"
    R"({"rank":9,"username":"Kim","highscore":40}])";

Color32 bytes(int r, int g, int b) {
  return {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255};
}

class ScoreboardScreenTest : public ScreenFixture, public testing::Test {
 protected:
  GameSettings settings = [] {
    GameSettings s = GameSettings::defaults();
    s.apiUrl = apiUrl;
    return s;
  }();
  // Two chapters, so a backdrop or colour taken from the first one instead of the current one shows.
  DataContainerTemplate catalog = [this] {
    DataContainerTemplate c;
    for (int id : {0, 1}) {
      ChapterTemplate chapter;
      chapter.id = id;
      // The chapter's id goes into the red part: 10 for chapter 0 and 110 for chapter 1, so one
      // pixel tells whose colour was used.
      chapter.scoreboardPrimaryColor = Color::fromBytes(10 + id * 100, 20, 30);
      chapter.scoreboardSecoundColor = Color::fromBytes(5, 5, 5);
      chapter.scoreboardBorderColor = Color::fromBytes(250, 250, 250);
      LevelTemplate level;
      level.transitionBackground =
          env.services.assets.sprite("sprites/backgrounds/ch" + std::to_string(id) + "_l0_transition.png");
      chapter.levels.push_back(level);
      c.chapters.push_back(chapter);
    }
    return c;
  }();

  // Chapter 1 is current, so its entry supplies the 120 expected in the own row; chapter 0 has 5,
  // which would show up if the wrong entry were read.
  PlayerData profile() const {
    PlayerData p;
    p.username = "Ada";
    p.currentChapterId = 1;
    p.purchasedChapters = {0, 1};
    p.chapterPlayerData = {ChapterPlayerData(0, 1, 5, 5), ChapterPlayerData(1, 3, 120, 200)};
    return p;
  }

  /// Loads the scoreboard with the stored profile; the boot loader is an empty screen here.
  void open(int frames = 4) {
    // The builder reads the fixture's catalog when the screen is loaded, so a test that changes
    // the catalog has to do so before calling open(). The same holds for the profile, the display
    // size and the prepared answers.
    loadOnly(ConstUtil::SCOREBOARD_SCENE, [this](Scene& scene) { buildScoreboardScreen(scene, catalog, settings, {}); });
    env.runFrames(frames);
  }

  // The pointers belong to the screen now loaded and must be fetched again after another open().
  std::vector<GameObject*> rows() {
    std::vector<GameObject*> found;
    for (Transform* child : object("ScoreListContainer").transform().children()) found.push_back(&child->gameObject());
    return found;
  }
  // For a row of the board the texts come in the order place, name, score; the comparisons depend
  // on that order.
  static std::vector<std::string> labels(const GameObject& row) {
    std::vector<Text*> texts;
    row.getComponentsInChildren<Text>(texts, true);
    std::vector<std::string> shown;
    for (const Text* t : texts) shown.push_back(t->text());
    return shown;
  }
  bool statusShown() { return object("StatusPanel").activeSelf(); }
  std::string status() { return object("StatusText").getComponent<Text>()->text(); }
  std::vector<std::string> ownRow() { return labels(object("YourRank")); }
};

TEST_F(ScoreboardScreenTest, ShowsLoadingUntilTheBoardAnswersAndAsksForTheCurrentChapter) {
  storeProfile(profile());
  // A single frame and no prepared answer for the board catch the screen while it is still
  // waiting. The exact list of addresses also shows that both requests go out once, the board's
  // first.
  open(1);
  EXPECT_TRUE(statusShown());
  EXPECT_EQ(status(), "Loading...");
  EXPECT_TRUE(object("ScoreContainer").activeSelf());
  EXPECT_EQ(env.http.requestedUrls(), (std::vector<std::string>{boardUrl, rankUrl}));
}

TEST_F(ScoreboardScreenTest, RowsAreNumberedByTheirPlaceNotByTheServersRank) {
  storeProfile(profile());
  env.http.respond(boardUrl, {200, "", threeRows});
  open();
  EXPECT_FALSE(statusShown());
  const std::vector<GameObject*> shown = rows();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(labels(*shown[0]), (std::vector<std::string>{"1.", "Zed", "900"}));
  EXPECT_EQ(labels(*shown[1]), (std::vector<std::string>{"2.", "Ada", "999"}));
  EXPECT_EQ(labels(*shown[2]), (std::vector<std::string>{"3.", "Kim", "40"}));
}

TEST_F(ScoreboardScreenTest, UnreadableBoardsShowTheParseErrorAndNoRows) {
  struct Case {
    const char* name;
    HttpResponse answer;
    bool answered;
  };
  // Covers an empty body, text that is not JSON, an error page, valid JSON that is not a list, and
  // no answer at all. They all end in the same message on screen, and the cause can be told only
  // from the log.
  for (const Case& c : {Case{"empty 200", {200, "", ""}, true}, Case{"not json", {200, "", "scores: none"}, true},
                        Case{"error page", {500, "", "<html>Internal Server Error</html>"}, true},
                        Case{"an object", {200, "", R"({"rank":1,"username":"Zed","highscore":3})"}, true},
                        Case{"no answer", {}, false}}) {
    SCOPED_TRACE(c.name);
    storeProfile(profile());
    // Emptied for each case, or the explanation logged by an earlier one would satisfy the check
    // at the end.
    env.logs.clear();
    if (c.answered) {
      env.http.respond(boardUrl, c.answer);
    } else {
      env.http.respondNoAnswer(boardUrl);
    }
    open();
    EXPECT_TRUE(statusShown());
    EXPECT_EQ(status(), "Error parsing Json to Data");
    EXPECT_TRUE(rows().empty());
    // The reader's own explanation goes to the log.
    EXPECT_TRUE(env.logs.containsPrefix(LogLevel::Info, "[json.exception."));
  }
}

// A list without rows is a valid answer, so the status text must go away and no error may take its
// place.
TEST_F(ScoreboardScreenTest, AnEmptyBoardHidesTheStatusAndLeavesTheListEmpty) {
  storeProfile(profile());
  env.http.respond(boardUrl, {200, "", "[]"});
  open();
  EXPECT_FALSE(statusShown());
  EXPECT_TRUE(rows().empty());
}

// A board of 100 rows is read to its end by dragging the list with a finger or the mouse, or by
// turning the wheel over it; the rows' labels and the gaps between them do not stop the pointer.
TEST_F(ScoreboardScreenTest, TheListScrollsToItsHundredthRowByTouchMouseAndWheel) {
  std::string body = "[";
  for (int i = 1; i <= 100; ++i)
    body += (i > 1 ? "," : "") + std::string(R"({"rank":)") + std::to_string(i) + R"(,"username":"p)" +
            std::to_string(i) + R"(","highscore":)" + std::to_string(1000 - i) + "}";
  body += "]";
  struct Way {
    const char* name;
    bool wheel;
    int finger;
  };
  // The finger id of -1 stands for the mouse, and 3 shows that a touch need not come from the
  // first finger.
  for (const Way way : {Way{"touch", false, 3}, Way{"mouse", false, -1}, Way{"wheel", true, 0}}) {
    SCOPED_TRACE(way.name);
    storeProfile(profile());
    env.http.respond(boardUrl, {200, "", body});
    open();
    const std::vector<GameObject*> shown = rows();
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(labels(*shown.back()).front(), "100.");
    const Rect view = object("ScoreScrollRect").getComponent<RectTransform>()->rect();
    const RectTransform& last = *shown.back()->getComponent<RectTransform>();
    const float x = view.x + view.width / 2.0f;
    // With y growing upwards, rect().y is a lower edge: the row counts as seen once its lower edge
    // is no deeper than that of the view, give or take half a pixel for rounding.
    const auto lastInView = [&] { return last.rect().y >= view.y - 0.5f; };
    // If the last row were visible from the start, the loop would not run and the test would pass
    // without scrolling.
    ASSERT_FALSE(lastInView());
    // The limit ends the test with a failure, not a hang, when the list does not move.
    for (int gesture = 0; gesture < 100 && !lastInView(); ++gesture) {
      if (way.wheel) {
        InputEvent e;
        e.type = InputEvent::Type::Wheel;
        e.position = {x, view.y + view.height / 2.0f};
        // Negative lines turn the wheel towards the rows further down.
        e.wheelLines = -3.0f;
        env.events.push(e);
        env.runFrame();
        continue;
      }
      // Up across the list (y grows upwards): the content follows and shows the rows below.
      const auto touch = [&](InputEvent::Type type, float y) {
        InputEvent e;
        e.type = type;
        e.fingerId = way.finger;
        e.position = {x, y};
        env.events.push(e);
        env.runFrame();
      };
      // One stroke stays 40 pixels inside both edges and moves in steps of 40, with a frame for
      // each event. In a view 400 high it goes down at 40, moves from 80 to 360 and lifts at 360.
      // Longer lists are reached by repeating the stroke.
      touch(InputEvent::Type::TouchDown, view.y + 40.0f);
      for (float y = view.y + 80.0f; y <= view.y + view.height - 40.0f; y += 40.0f)
        touch(InputEvent::Type::TouchMove, y);
      touch(InputEvent::Type::TouchUp, view.y + view.height - 40.0f);
    }
    env.runFrame();
    EXPECT_TRUE(lastInView()) << "the 100th row is reached";
  }
}

// The JSON value null is accepted like an empty list, unlike an empty body, which is a parse
// error.
TEST_F(ScoreboardScreenTest, ANullBodyIsAnEmptyBoard) {
  storeProfile(profile());
  env.http.respond(boardUrl, {200, "", "null"});
  open();
  EXPECT_FALSE(statusShown());
  EXPECT_TRUE(rows().empty());
}

// One bad row does not fail the board: it is left out with a warning, and every other row keeps
// the number of its place in the answer.
TEST_F(ScoreboardScreenTest, AnUnreadableRowIsSkippedWithAWarningAndTheOthersKeepTheirPlaces) {
  storeProfile(profile());
  // Row 2 has no username, row 3 gives its highscore as a string and row 4 is null. Two rows
  // remain, and the second keeps the number 5 instead of moving up to 2.
  env.http.respond(boardUrl, {200, "",
                              R"([{"rank":1,"username":"Zed","highscore":900},{"rank":2,"highscore":3},)"
                              R"({"rank":3,"username":"Kim","highscore":"40"},null,)"
                              R"({"rank":5,"username":"Lou","highscore":7}])"});
  open();
  EXPECT_FALSE(statusShown());
  const std::vector<GameObject*> shown = rows();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(labels(*shown[0]), (std::vector<std::string>{"1.", "Zed", "900"}));
  EXPECT_EQ(labels(*shown[1]), (std::vector<std::string>{"5.", "Lou", "7"}));
  for (const char* place : {"2", "3", "4"})
    EXPECT_TRUE(env.logs.containsPrefix(LogLevel::Warning, std::string("Scoreboard row ") + place + " skipped: "))
        << place;
}

TEST_F(ScoreboardScreenTest, TheOwnRowShowsTheRankAnswerWithTheLocalHighscore) {
  struct Case {
    const char* name;
    HttpResponse answer;
    const char* shownRank;
  };
  // The status counts and not just the body: 42 sent with a 500 is ignored, and the rank becomes a
  // dash as it does without an answer.
  for (const Case& c : {Case{"ranked", {200, "", "42"}, "42."}, Case{"server error", {500, "", "42"}, "-."},
                        Case{"no answer", {}, "-."}}) {
    SCOPED_TRACE(c.name);
    storeProfile(profile());
    env.http.respond(rankUrl, c.answer);
    // The server's row for the player says 999; the device's own record wins.
    env.http.respond(boardUrl, {200, "", threeRows});
    open();
    EXPECT_EQ(ownRow(), (std::vector<std::string>{c.shownRank, "Ada", "120"}));
  }
}

// The board fails while the rank succeeds. The own row must still be filled, so neither answer may
// depend on the other.
TEST_F(ScoreboardScreenTest, AFailedBoardLeavesTheOwnRowAlone) {
  storeProfile(profile());
  env.http.respond(boardUrl, {200, "", ""});
  env.http.respond(rankUrl, {200, "", "3"});
  open();
  EXPECT_EQ(status(), "Error parsing Json to Data");
  EXPECT_EQ(ownRow(), (std::vector<std::string>{"3.", "Ada", "120"}));
}

TEST_F(ScoreboardScreenTest, RowsAreEightPercentOfTheScreenTallStackedFromTheTop) {
  // Has to come before open(), since the row height is derived from the screen: 8 percent of 1920
  // is 153.6.
  env.services.display.resize(1080, 1920);
  storeProfile(profile());
  env.http.respond(boardUrl, {200, "", threeRows});
  open();
  const std::vector<GameObject*> shown = rows();
  ASSERT_EQ(shown.size(), 3u);
  const RectTransform& list = *object("ScoreListContainer").getComponent<RectTransform>();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const RectTransform& row = *shown[i]->getComponent<RectTransform>();
    EXPECT_FLOAT_EQ(row.sizeDelta().y, 153.6f);
    EXPECT_FLOAT_EQ(row.width(), list.width());
    // Compares upper edges, lower edge plus height. Row 0 touches the top of the list, and rows 1
    // and 2 lie 153.6 and 307.2 below it, so the rows have no gaps or overlaps.
    EXPECT_FLOAT_EQ(row.rect().y + row.height(), list.rect().y + list.height() - 153.6f * static_cast<float>(i));
  }
  // A freshly opened list stands at 1, its top end.
  EXPECT_FLOAT_EQ(object("ScoreScrollRect").getComponent<ScrollView>()->normalizedPosition(), 1.0f);
}

TEST_F(ScoreboardScreenTest, DressesThePanelAndBackdropInTheCurrentChapter) {
  storeProfile(profile());
  open();
  const Image& backdrop = *object("Backdrop").getComponent<Image>();
  EXPECT_EQ(backdrop.sprite(), catalog.chapters[1].levels[0].transitionBackground);
  const Image& panel = *object("ScoreContainer").getComponent<Image>();
  ASSERT_NE(panel.sprite(), nullptr);
  const Texture& texture = *panel.sprite()->texture;
  // The red of 110 is 10 + 1 * 100 and belongs to chapter 1; chapter 0 would give 10.
  EXPECT_EQ(texture.pixel(texture.width() / 2, texture.height() / 2), bytes(110, 20, 30));
  // A 960-pixel screen at the ratio 0.005 gives a frame of 5 pixels (4.8 rounded).
  EXPECT_EQ(object("ScoreContainer").getComponent<PixelPanelGenerator>()->borderRatio, 0.005f);
  // Row 2 of the texture lies inside the 5-pixel frame, so it must have the border colour.
  EXPECT_EQ(texture.pixel(texture.width() / 2, 2), bytes(250, 250, 250));
}

TEST_F(ScoreboardScreenTest, MissingChapterOrBackdropIsReportedAndTheScreenStillWorks) {
  storeProfile(profile());
  catalog.chapters[1].levels.clear();
  env.http.respond(boardUrl, {200, "", threeRows});
  open();
  // The message is compared in full, including its line break and the 29 spaces that indent the
  // second line.
  EXPECT_TRUE(env.logs.contains("Could not set background in ScoreboardScene, \r\n" + std::string(29, ' ') +
                                "first level in chapter or transitionimage is missing!"));
  EXPECT_EQ(rows().size(), 3u);

  // The second half goes further and leaves no chapter to match the profile's id. The own row must
  // still carry the player's name.
  catalog.chapters.clear();
  open();
  EXPECT_TRUE(env.logs.contains("Could not initBackground in ScoreboardScene, No CurrentChapter set!"));
  EXPECT_EQ(ownRow()[1], "Ada");
}

TEST_F(ScoreboardScreenTest, BackGoesToTheBootLoaderWithoutSaving) {
  storeProfile(profile());
  open();
  // The stored text is compared before and after, so a profile written again with different
  // content would be noticed.
  const std::string before = env.preferences.getString("playerData").value_or("");
  object("BackButton").getComponent<Button>()->click();
  // The click asks for the change of screen, which is complete after the next frame.
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
  EXPECT_EQ(env.preferences.getString("playerData").value_or(""), before);
}

// The screen as the player sees it, on the game's own catalog, written where ctest keeps its files.
TEST_F(ScoreboardScreenTest, Screenshot) {
  // Uses the shipped data but answers each model with an empty one, since this screen is judged by
  // its sprites and texts alone.
  const Catalog content = CatalogLoader::load(
      ZR_TEST_BUILD_CONTENT_DIR,
      CatalogAssets::fromCache(env.services.assets, [](const ModelDescription&) { return ObjectModel{}; }));
  catalog = content.dataContainer;
  PlayerData p = profile();
  // Chapter 0 is current here, so the answers below are prepared under addresses ending in 0 and
  // not under the constants at the top.
  p.currentChapterId = 0;
  storeProfile(p);
  std::string body = "[";
  const char* names[] = {"SkyQueen", "Ada", "jet_pilot", "Kim", "zephyr fan 99", "Bo", "LowFlyer", "Nine"};
  for (int i = 0; i < 8; ++i) {
    if (i > 0) body += ",";
    // Scores fall by 431 per row, from 4200 in the first to 1183 in the eighth, which gives the
    // picture a plausible order.
    body += R"({"rank":)" + std::to_string(i + 1) + R"(,"username":")" + names[i] + R"(","highscore":)" +
            std::to_string(4200 - i * 431) + "}";
  }
  body += "]";
  env.http.respond("http://api.test/v2/getScoreboard/0", {200, "", body});
  env.http.respond("http://api.test/getPlayerRank?username=Ada&chapterId=0", {200, "", "2"});
  open(6);
  const Texture frame = env.captureFrame();
  const auto path = std::filesystem::path(testing::TempDir()) / "scoreboard.png";
  // The picture is saved before the checks that follow, so it is there to look at even when they
  // fail.
  EXPECT_TRUE(savePng(frame, path)) << path;
  ASSERT_EQ(rows().size(), 8u);
  // The top rows show their three labels; the panel behind the list and the back button are drawn.
  const FrameProbe probe(frame);
  // Three rows are probed and not all eight, as the lower ones may lie outside the visible part of
  // the list.
  for (std::size_t i = 0; i < 3; ++i) {
    std::vector<Text*> texts;
    rows()[i]->getComponentsInChildren<Text>(texts, true);
    for (Text* label : texts) EXPECT_TRUE(probe.showsText(label->gameObject())) << "row " << i;
  }
  EXPECT_TRUE(probe.showsImage(object("BackButton")));
  EXPECT_TRUE(probe.showsText(object("BackButton Caption")));
  EXPECT_TRUE(probe.showsImage(object("YourRank")));
}

}  // namespace
}  // namespace zr
