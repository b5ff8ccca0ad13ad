// The game's screens on screens of several shapes: every label inside its panel, every shown panel
// inside the view and every hidden one out of it, frames as thick in pixels as the screen asks,
// no blank panel on a screen's first frame and no world beside the letterboxed play field.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "MainScreenFixture.h"
#include "data/ChapterTemplate.h"
#include "data/PlayPreferences.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "platform/assets/PngIo.h"
#include "platform/render/Display.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "ui/Achievement.h"
#include "ui/AchievementPanelController.h"

namespace zr {
namespace {

struct ScreenShape {
  const char* name;
  int width;
  int height;
  bool largerText = false;
};

const ScreenShape shapes[] = {{"w540h960", 540, 960},
                              {"w1080h1920", 1080, 1920},
                              {"w720h1280", 720, 1280},
                              {"w1080h2520", 1080, 2520},
                              {"w411h960", 411, 960},
                              {"landscape1280x720", 1280, 720},
                              // The player's larger text: every label one pixel step up.
                              {"w540h960LargerText", 540, 960, true},
                              {"w720h1280LargerText", 720, 1280, true},
                              {"w411h960LargerText", 411, 960, true}};

constexpr float tolerance = 0.5f;

bool inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - tolerance && inner.y >= outer.y - tolerance &&
         inner.x + inner.width <= outer.x + outer.width + tolerance &&
         inner.y + inner.height <= outer.y + outer.height + tolerance;
}

bool overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::string str(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

/// Counts pixels of colour inside r.
int countIn(const Texture& frame, const Rect& r, Color32 colour) {
  int count = 0;
  for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
      if (x >= 0 && y >= 0 && x < frame.width() && y < frame.height() && frame.pixel(x, y) == colour) ++count;
  return count;
}

class ScreenLayoutTest : public testing::TestWithParam<ScreenShape>, public MainScreenBoot {
 protected:
  void SetUp() override {
    env.services.display.resize(GetParam().width, GetParam().height);
    if (GetParam().largerText) PlayPreferences{false, false, true}.save(env.preferences);
  }

  Canvas& canvas() { return *env.scene().findComponent<Canvas>(); }
  Rect view() { return canvas().uiScale().view; }
  Rect rectOf(const std::string& name) { return RectTransform::require(object(name)).rect(); }
  int frameThickness(float ratio) {
    return static_cast<int>(std::nearbyint(static_cast<float>(GetParam().height) * ratio));
  }

  /// Fails for every label on screen whose glyphs leave the panel it sits on (inside that
  /// panel's frame) or the view; the parts cut away by clipping elements do not count.
  void expectLabelsFit(const std::string& state) {
    canvas().layout();
    const BitmapFont& font = canvas().font();
    int checked = 0;
    for (const auto& owned : env.scene().allObjects()) {
      GameObject& o = *owned;
      Text* label = o.getComponent<Text>();
      if (!label || !label->enabled() || !o.activeInHierarchy() || label->text().empty()) continue;
      std::optional<Rect> visible = label->drawnRect(font);
      float alpha = 1.0f;
      const RectTransform* panel = nullptr;
      for (const RectTransform* e = &label->rectTransform(); e; e = e->parentElement()) {
        alpha *= e->alpha();
        if (e != &label->rectTransform() && e->clipsChildren()) visible = intersection(*visible, e->rect());
        if (!panel && e != &label->rectTransform() && e->graphic()) panel = e;
      }
      // Hidden panels slide out of the view or fade away; their labels are not shown.
      if (alpha <= 0.0f || !overlaps(*visible, view()) || visible->width <= 0.0f || visible->height <= 0.0f) continue;
      ++checked;
      const std::string where = state + ": \"" + label->text() + "\" (" + o.name() + ") drawn at " + str(*visible);
      EXPECT_TRUE(inside(*visible, view())) << where << " leaves the view " << str(view());
      if (!panel) continue;
      Rect inner = panel->rect();
      if (const auto* generator = panel->gameObject().getComponent<PixelPanelGenerator>()) {
        const auto b = static_cast<float>(frameThickness(generator->borderRatio));
        inner = {inner.x + b, inner.y + b, inner.width - 2.0f * b, inner.height - 2.0f * b};
      }
      EXPECT_TRUE(inside(*visible, inner))
          << where << " leaves its panel " << panel->gameObject().name() << " " << str(inner);
    }
    EXPECT_GT(checked, 3) << state;
  }

  /// Fails when a displayed panel is not wholly inside the view.
  void expectInView(const std::string& name) {
    EXPECT_TRUE(inside(rectOf(name), view())) << name << " " << str(rectOf(name)) << " view " << str(view());
  }

  Texture screenshot(const std::string& stem) {
    Texture frame = env.captureFrame();
    const auto path = std::filesystem::path(testing::TempDir()) / (stem + "_" + GetParam().name + ".png");
    EXPECT_TRUE(savePng(frame, path)) << path;
    return frame;
  }

  /// Pixel probes across the left edge of a pixel panel, above the shade step: outside, the
  /// frame's first and last pixel, and the fill just inside it, so the frame is exactly b pixels.
  void expectFrameAtLeftEdge(const Texture& frame, const std::string& name, const PixelPanelOptions& colours,
                             float ratio) {
    const Rect rect = rectOf(name);
    const int b = frameThickness(ratio);
    const int x = static_cast<int>(rect.x);
    // Midway between the shade step's top (3b) and the corner step (H - 2b).
    const int y = static_cast<int>(rect.y + (rect.height + static_cast<float>(b)) * 0.5f);
    ASSERT_GT(rect.height, 5.0f * static_cast<float>(b)) << name << " has no fill beside its frame";
    const Color32 border = Color32::from(colours.borderColor);
    EXPECT_NE(frame.pixel(x - 1, y), border) << name << " outside";
    EXPECT_EQ(frame.pixel(x, y), border) << name << " frame's first column";
    EXPECT_EQ(frame.pixel(x + b - 1, y), border) << name << " frame's last column, b = " << b;
    EXPECT_EQ(frame.pixel(x + b, y), Color32::from(colours.primaryColor)) << name << " fill after " << b;
  }
};

TEST_P(ScreenLayoutTest, TheUsernameDialogKeepsItsTextsInsideAndScrollsALongName) {
  bootToMain();
  ASSERT_EQ(game().getGameState(), GameState::USERNAME_DIALOG);
  env.runFrames(70);
  expectInView("UsernameDialog");
  text("UsernameStatus").setText("username cannot contain special characters");
  InputField& input = *object("UsernameInput").getComponent<InputField>();
  // A name far longer than the field, with a letter the font lacks: it stays in the value.
  const std::string name = "AVeryLongPilotNameThatRunsOnAndOnWithAn\xC3\xA9";
  input.setText(name);
  EXPECT_EQ(input.text(), name);
  canvas().select(&input);
  env.runFrame();
  expectLabelsFit("username dialog");

  const Texture frame = screenshot("username_dialog");
  expectFrameAtLeftEdge(frame, "UsernameDialog", ColorUtil::settingPanelsBackground, 0.01f);
  // The typed text ends at the caret inside the field, which shows the fallback box for the last
  // letter; nothing of it reaches the dialog beside the field.
  const Rect field = rectOf("UsernameInput");
  const Color32 white = Color32::from(ColorUtil::white);
  EXPECT_GT(countIn(frame, {field.x + field.width * 0.75f, field.y, field.width * 0.25f, field.height}, white), 20);
  const Rect dialog = rectOf("UsernameDialog");
  const float gap = (dialog.x + dialog.width - (field.x + field.width)) * 0.5f;
  EXPECT_EQ(countIn(frame, {field.x + field.width + 1.0f, field.y, gap, field.height}, white), 0);
  EXPECT_EQ(countIn(frame, {field.x - gap, field.y, gap - 1.0f, field.height}, white), 0);
  // The refusal's two lines stay between the field and the button.
  const Rect status = text("UsernameStatus").drawnRect(canvas().font());
  EXPECT_LT(status.y + status.height, field.y);
  EXPECT_GT(status.y, rectOf("UseUsernameButton").y + rectOf("UseUsernameButton").height);
}

TEST_P(ScreenLayoutTest, TheIdleMenuAndANoticeStayInsideAndTheHiddenGameOverPanelOutOfView) {
  storeProfile(registered());
  bootToMain();
  ASSERT_EQ(game().getGameState(), GameState::IDLE);
  object("AchievementPanel")
      .getComponent<AchievementPanelController>()
      ->showAchievement(Achievement(100, "For sharing your promotion-code", 2, nullptr));
  env.runFrames(70);
  expectLabelsFit("idle with a notice");
  for (const char* panel : {"MenuPanel", "AchievementPanel", "CoinPanel", "UnlockChapterPanel"}) expectInView(panel);
  EXPECT_FALSE(overlaps(rectOf("AchievementPanel"), rectOf("CoinPanel")))
      << str(rectOf("AchievementPanel")) << " covers the coin counter at " << str(rectOf("CoinPanel"));
  // The game-over panel waits wholly outside the view, clear of the menu's buttons.
  EXPECT_FALSE(overlaps(rectOf("GameoverPanel"), view())) << str(rectOf("GameoverPanel"));

  const Texture frame = screenshot("idle_notice");
  // Beside the view (a landscape window's side bars) nothing shows, not even the next chapter's
  // title page waiting in the carousel.
  const Rect v = view();
  const Color32 black{0, 0, 0, 255};
  int drawnBeside = 0;
  for (int y = 0; y < frame.height(); y += 2)
    for (int x = 0; x < frame.width(); x += 2)
      if ((static_cast<float>(x) < v.x || static_cast<float>(x) >= v.x + v.width) && frame.pixel(x, y) != black)
        ++drawnBeside;
  EXPECT_EQ(drawnBeside, 0);
  expectFrameAtLeftEdge(frame, "AchievementPanel", {Color::fromBytes(58, 50, 82), {}, ColorUtil::white}, 0.01f);
  expectFrameAtLeftEdge(frame, "StartGameButton", ColorUtil::onButton, 0.01f);
}

TEST_P(ScreenLayoutTest, TheGameOverPanelShowsWhole) {
  storeProfile(registered());
  bootToMain();
  button("StartGameButton").click();
  env.runFrames(5);
  game().gameOver();
  env.runFrames(70);
  ASSERT_TRUE(displayed("GameoverPanel"));
  expectInView("GameoverPanel");
  expectLabelsFit("game over");
  const Texture frame = screenshot("gameover");
  // The panel in the current chapter's shade.
  const ChapterTemplate& chapter = *env.scene().findComponent<WebApiClient>()->getCurrentChapter();
  expectFrameAtLeftEdge(frame, "GameoverPanel", ColorUtil::shadeOf(chapter.getPixelPanelOptions()), 0.01f);
  expectFrameAtLeftEdge(frame, "RestartButton", ColorUtil::onButton, 0.01f);
  // The title's white ink lies inside its label.
  const Rect title = text("Title").drawnRect(canvas().font());
  EXPECT_GT(countIn(frame, title, Color32::from(ColorUtil::white)), 100);
}

TEST_P(ScreenLayoutTest, SettingsScoreboardAndCustomiserKeepTheirTextsInside) {
  storeProfile(registered());
  boot();
  env.screens.loadScreen(ConstUtil::SETTINGS_SCENE);
  env.screens.endFrame();
  env.runFrames(3);
  text("EnterCodeMessage").setText("You have already entered a Promotion-Code");
  object("CodeInput").getComponent<InputField>()->setText("a-code-much-longer-than-its-field");
  env.runFrame();
  expectLabelsFit("settings");
  const Texture settingsFrame = screenshot("settings");
  expectFrameAtLeftEdge(settingsFrame, "PromotionPanel", ColorUtil::settingPanelsBackground, 0.01f);

  env.screens.loadScreen(ConstUtil::SCOREBOARD_SCENE);
  env.screens.endFrame();
  env.runFrames(3);
  expectLabelsFit("scoreboard");
  for (const char* panel : {"ScoreContainer", "YourRank", "BackButton"}) expectInView(panel);

  env.screens.loadScreen(ConstUtil::CHARACTER_CUSTOMISER_SCENE);
  env.screens.endFrame();
  env.runFrames(3);
  expectLabelsFit("customiser");
  screenshot("customiser");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

class ScreenScaleTest : public MainScreenFixture {};

TEST_F(ScreenScaleTest, TheUiDoublesOnAFullHdScreenWhileTheScreenRelativeFiguresStayInPixels) {
  storeProfile(registered());
  bootToMain();
  env.runFrames(70);
  const Rect menuSmall = RectTransform::require(object("MenuPanel")).rect();
  const Rect restartSmall = RectTransform::require(object("RestartButton")).rect();

  MainScreenBoot large;
  large.env.services.display.resize(1080, 1920);
  large.storeProfile(large.registered());
  large.bootToMain();
  large.env.runFrames(70);
  const Rect menuLarge = RectTransform::require(large.object("MenuPanel")).rect();
  EXPECT_FLOAT_EQ(menuLarge.width, menuSmall.width * 2.0f);
  EXPECT_FLOAT_EQ(menuLarge.height, menuSmall.height * 2.0f);
  EXPECT_FLOAT_EQ(RectTransform::require(large.object("RestartButton")).rect().width, restartSmall.width * 2.0f);
  // The carousel's strip still moves by whole screen widths in pixels, and a title page is one
  // screen wide.
  EXPECT_EQ(RectTransform::require(large.object("ChapterTitlePage")).rect().width, 1080.0f);
  const float start = RectTransform::require(large.object("TitleScrollContent")).anchoredPosition().x;
  int chapters = 0;
  for (const auto& o : large.env.scene().allObjects()) chapters += o->name() == "ChapterTitlePage" ? 1 : 0;
  EXPECT_EQ(start, static_cast<float>(1080 * chapters / 2 - 540));
}

TEST_F(ScreenScaleTest, NoPanelShowsBlankOnTheMainScreensFirstFrame) {
  SoftwareRenderer backend(540, 960);
  SceneRenderer renderer;
  env.engine.setRenderer(&renderer, &backend);
  boot();
  // The first frame the main screen runs is drawn before any panel has measured itself.
  for (int i = 0; i < 30 && env.screens.currentIndex() != ConstUtil::MAIN_SCENE; ++i) env.runFrame();
  ASSERT_EQ(env.screens.currentIndex(), ConstUtil::MAIN_SCENE);
  env.runFrame();
  const Texture first = backend.readFrame();
  savePng(first, std::filesystem::path(testing::TempDir()) / "main_first_frame.png");
  const Color32 white = Color32::from(ColorUtil::white);
  for (const char* panel : {"UsernameDialog", "SettingButton", "ScoreboardButton", "StartGameButton", "PricePanel"}) {
    const Rect r = RectTransform::require(object(panel)).rect();
    // A band along the panel's left part, clear of centred captions.
    const int blank = countIn(first, {r.x + 2.0f, r.y + 2.0f, r.width * 0.15f, r.height - 4.0f}, white);
    EXPECT_EQ(blank, 0) << panel << " shows white before its texture exists";
  }
}

TEST_F(ScreenScaleTest, InALandscapeWindowNothingOfTheWorldShowsBesideThePlayField) {
  env.services.display.resize(1280, 720);
  storeProfile(registered());
  bootToMain();
  button("StartGameButton").click();
  // Long enough for enemies to be on their way across from both sides.
  key(Key::Space, true);
  int enemiesSeen = 0;
  const Color32 black{0, 0, 0, 255};
  for (int i = 0; i < 300 && game().getGameState() == GameState::PLAYING; ++i) {
    env.runFrame();
    if (i % 30 != 29) continue;
    for (SpriteRenderer* sprite : env.scene().registry<SpriteRenderer>().items())
      if (sprite->gameObject().tag() == "Enemy" && sprite->isActiveAndEnabled()) ++enemiesSeen;
    const Texture frame = env.captureFrame();
    for (const int x : {0, 200, 436, 843, 1000, 1279})
      for (const int y : {0, 360, 719}) ASSERT_EQ(frame.pixel(x, y), black) << x << ", " << y << " frame " << i;
  }
  EXPECT_GT(enemiesSeen, 0) << "the run had enemies on their way";
  const Texture frame = env.captureFrame();
  savePng(frame, std::filesystem::path(testing::TempDir()) / "landscape_run.png");
  // The field itself is drawn in the column.
  EXPECT_NE(frame.pixel(640, 360), black);
}

}  // namespace
}  // namespace zr
