/*
 * Drives the chapter carousel and the unlock panel apart from the rest of the menu, with real
 * frames but stand-alone test data. The carousel tests build a strip of pages, call the scroll
 * methods and follow three results: the strip's position, the ids reported to the callback and
 * whether the first or last chapter is selected. A scroll reports at once and then glides over
 * several frames, during which further scrolls are refused, so frames have to run between two
 * scrolls. The unlock tests show an offer, click the buy button and look at the label, the drawn
 * colour, the audio clip and the purchase callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "data/ChapterTemplate.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "pixelui/SwipeDetector.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelAnimator.h"
#include "platform/ui/RectTransform.h"
#include "support/TestServices.h"
#include "ui/ChapterPanelController.h"
#include "ui/ChapterTitleController.h"
#include "ui/UiKit.h"
#include "ui/UnlockChapterPanel.h"

namespace zr {
namespace {

// Ids equal positions, so a reported id also tells which page was selected. Each title is a sprite
// of its own, which lets the order of the pages be checked by comparing pointers.
std::vector<ChapterTemplate> chaptersOf(int count) {
  std::vector<ChapterTemplate> chapters(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    chapters[static_cast<std::size_t>(i)].id = i;
    chapters[static_cast<std::size_t>(i)].title = std::make_shared<Sprite>();
  }
  return chapters;
}

// The carousel alone on a screen of the given width, with pages that only carry their picture.
class CarouselTest : public testing::Test {
 protected:
  explicit CarouselTest(double frameTime = 1.0 / 60.0) : env(frameTime) {}

  // The display is resized before anything is built, since the pages are one screen wide. A frame
  // runs between adding the controller and init(), so that it has started by then. init() reports
  // nothing for the starting page; the list of reported ids is not emptied here, so it carries
  // over when a test builds twice.
  ChapterPanelController& build(int screenWidth, int chapterCount, int startIdx) {
    env.host.display.resize(screenWidth, 1920);
    chapters = chaptersOf(chapterCount);
    Scene& scene = env.scene();
    GameObject& carousel = UiKit::element(scene, UiKit::canvas(scene, "Canvas"), "Carousel", {});
    strip = &RectTransform::require(scene.createObject("Strip", &carousel));
    ObjectModel page{
        "Page", [](GameObject& object) { object.addComponent<ChapterTitleController>(object.addComponent<Image>()); }};
    carouselController =
        &carousel.addComponent<ChapterPanelController>(carousel.addComponent<PanelAnimator>(), *strip, page);
    env.runFrame();
    carouselController->init(chapters, startIdx, [this](const ChapterTemplate& c) { reported.push_back(c.id); });
    return *carouselController;
  }
  float stripX() const { return strip->anchoredPosition().x; }

  TestServices env;
  std::vector<ChapterTemplate> chapters;
  RectTransform* strip = nullptr;
  ChapterPanelController* carouselController = nullptr;
  std::vector<int> reported;
};

TEST_F(CarouselTest, StartsWithTheSelectedPageInTheMiddleOfTheScreen) {
  struct Case {
    int width;
    int chapters;
    int start;
    float x;
  };
  // The strip is centred, so x = ((chapters - 1) / 2 - start) * width. With 4 chapters and start 0
  // that is 1.5 * 1080 = 1620, and with start 2 it is -0.5 * 1080 = -540. The odd width of 1081
  // must still put the middle page of three at exactly 0.
  const Case cases[] = {{1080, 4, 0, 1620.0f}, {1080, 4, 2, -540.0f}, {1080, 4, 3, -1620.0f}, {1081, 3, 1, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " px, " << c.chapters << " chapters, position " << c.start);
    // Clears away the carousel of the previous case before the next one is built; build() then
    // replaces the strip and controller pointers, which would otherwise refer to the old screen.
    env.loadEmptyScreen();
    env.runFrame();
    build(c.width, c.chapters, c.start);
    EXPECT_EQ(stripX(), c.x);
    ASSERT_EQ(strip->transform().children().size(), static_cast<std::size_t>(c.chapters));
    for (int i = 0; i < c.chapters; ++i) {
      const Image* picture =
          strip->transform().children()[static_cast<std::size_t>(i)]->gameObject().getComponent<Image>();
      EXPECT_EQ(picture->sprite(), chapters[static_cast<std::size_t>(i)].title) << "pages in chapter order";
    }
  }
}

TEST_F(CarouselTest, ASingleChapterIsFirstAndLastAndNeverScrolls) {
  ChapterPanelController& carousel = build(1080, 1, 0);
  EXPECT_EQ(stripX(), 0.0f);
  EXPECT_FALSE(carousel.scrollLeft());
  EXPECT_FALSE(carousel.scrollRight());
  EXPECT_TRUE(carousel.isFirstChapterSelected());
  EXPECT_TRUE(carousel.isLastChapterSelected());
  EXPECT_TRUE(reported.empty());
}

TEST_F(CarouselTest, RefusesToScrollPastEitherEnd) {
  ChapterPanelController& carousel = build(1080, 3, 0);
  EXPECT_FALSE(carousel.scrollLeft());
  EXPECT_TRUE(carousel.scrollRight());
  // 24 frames of 1/60 s are 0.4 s, enough for the 0.3-second glide and the extra frame of its
  // lock. Without them the next scroll would be refused for the wrong reason.
  env.runFrames(24);
  EXPECT_TRUE(carousel.scrollRight());
  env.runFrames(24);
  EXPECT_FALSE(carousel.scrollRight());
  EXPECT_TRUE(carousel.isLastChapterSelected());
  EXPECT_EQ(reported, (std::vector<int>{1, 2}));
  // Three chapters start at x = 1080, and two scrolls of one screen each end at -1080. The refused
  // scrolls at both ends have moved nothing.
  EXPECT_EQ(stripX(), 1080.0f - 2.0f * 1080.0f);
}

TEST_F(CarouselTest, ScrollingLeftGlidesTheStripRightByOneScreen) {
  ChapterPanelController& carousel = build(1080, 4, 3);
  EXPECT_TRUE(carousel.scrollLeft());
  env.runFrames(24);
  EXPECT_EQ(reported, (std::vector<int>{2}));
  EXPECT_EQ(stripX(), -540.0f);
}

TEST_F(CarouselTest, SwipesAreLoggedAndLeaveTheSelection) {
  // The event is shared by the whole program, so handlers are counted relative to what was there
  // before the carousel was built.
  const int handlersBefore = SwipeDetector::OnSwipe.handlerCount();
  ChapterPanelController& carousel = build(1080, 4, 2);
  EXPECT_EQ(SwipeDetector::OnSwipe.handlerCount(), handlersBefore + 1);
  for (const SwipeDirection direction :
       {SwipeDirection::Left, SwipeDirection::Right, SwipeDirection::Up, SwipeDirection::Down})
    SwipeDetector::OnSwipe.raise({{}, {}, direction});
  // The spelling has to match the logged text exactly.
  EXPECT_EQ(env.logs.count("Swip left"), 1);
  EXPECT_EQ(env.logs.count("Swip right"), 1);
  EXPECT_EQ(env.logs.lines().size(), 2u) << "vertical swipes say nothing";
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(stripX(), -540.0f);
  EXPECT_FALSE(carousel.isFirstChapterSelected() || carousel.isLastChapterSelected());
  // The event outlives the screen; a handler left behind would call into a destroyed carousel.
  env.loadEmptyScreen();
  // Gives the old screen time to be torn down, which is when the handler is removed.
  env.runFrames(2);
  EXPECT_EQ(SwipeDetector::OnSwipe.handlerCount(), handlersBefore);
}

// Frames of 0.08 seconds: the 0.3-second glide takes four moves, the last one clamped onto the
// target.
class SlowFrameCarouselTest : public CarouselTest {
 protected:
  SlowFrameCarouselTest() : CarouselTest(0.08) {}
};

// From -540 the strip moves 288 per frame, as 1080 * 0.08 / 0.3 = 288: to -828 within the call, to
// -1404 after two more frames, and in the fourth move, at 0.32 s, onto -1620 and not beyond. One
// further frame releases the lock. The refused scrolls in between leave no trace in the reported
// ids.
TEST_F(SlowFrameCarouselTest, GlidesLinearlyAndRefusesScrollsUntilTheGlideHasEnded) {
  ChapterPanelController& carousel = build(1080, 4, 2);
  const float start = stripX();
  EXPECT_TRUE(carousel.scrollRight());
  EXPECT_EQ(reported, (std::vector<int>{3})) << "reported at once, before the glide";
  EXPECT_TRUE(carousel.isLastChapterSelected());
  EXPECT_NEAR(stripX(), start - 1080.0f * 0.08f / 0.3f, 0.01f) << "the first move runs within the call";
  EXPECT_FALSE(carousel.scrollLeft());
  env.runFrames(2);
  EXPECT_NEAR(stripX(), start - 1080.0f * 0.24f / 0.3f, 0.01f);
  env.runFrame();
  EXPECT_EQ(stripX(), start - 1080.0f);
  EXPECT_FALSE(carousel.scrollLeft()) << "the lock holds one frame past the target";
  env.runFrame();
  EXPECT_EQ(reported, (std::vector<int>{3}));
  EXPECT_TRUE(carousel.scrollLeft());
  EXPECT_EQ(reported, (std::vector<int>{3, 2}));
}

// The unlock panel with a price label, a buy button and a pixel panel that is measured and drawn.
class UnlockPanelTest : public testing::Test {
 protected:
  // The panel's parts are created before the controller, which takes references to them. The clips
  // are already set at this point, because member initialisers run before the constructor's body.
  UnlockPanelTest() {
    Scene& scene = env.scene();
    GameObject& canvas = UiKit::canvas(scene, "Canvas");
    GameObject& panel = UiKit::element(scene, canvas, "Unlock", {{0.5f, 0.5f}, {}, {320.0f, 120.0f}});
    PixelPanelGenerator& price = UiKit::pixelPanel(panel, ColorUtil::settingPanelsBackground);
    priceImage = panel.getComponent<Image>();
    neededCoins = &UiKit::label(scene, panel, "Needed", "", 3, {});
    buy = &UiKit::button(scene, panel, "Buy", "UNLOCK", ColorUtil::onButton, {});
    audio = &panel.addComponent<AudioSource>();
    unlock = &panel.addComponent<UnlockChapterPanel>(*audio, notEnough, enough, *neededCoins, *buy, price);
    env.runFrame();
  }
  /// The fill colour the price panel was last drawn in, read from its middle.
  Color32 drawnFill() {
    // Showing an offer only changes the colours; the texture follows when the panel is redrawn, so
    // frames have to run before it is read.
    env.runFrames(3);
    const Texture& texture = *priceImage->sprite()->texture;
    return texture.pixel(texture.width() / 2, texture.height() / 2);
  }

  TestServices env;
  // The two clips are empty and told apart by pointer alone, so each needs an object of its own.
  AudioClipRef notEnough = std::make_shared<AudioClip>();
  AudioClipRef enough = std::make_shared<AudioClip>();
  Image* priceImage = nullptr;
  Text* neededCoins = nullptr;
  Button* buy = nullptr;
  AudioSource* audio = nullptr;
  UnlockChapterPanel* unlock = nullptr;
};

TEST_F(UnlockPanelTest, PriceColourSoundAndPurchaseFollowTheBalanceOfTheShow) {
  struct Case {
    const char* name;
    int id;
    int cost;
    int balance;
    const char* label;
    const PixelPanelOptions& colours;
    bool enoughSound;
    bool bought;
  };
  // A balance equal to the cost is enough: 100 buys at 100, 90 does not. The chapter with id -1 is
  // marked "soon" and cannot be bought, yet it gets the affordable colours and sound, as its cost
  // of 0 is covered by 5 coins.
  const Case cases[] = {
      {"affordable", 1, 100, 150, "100", ColorUtil::canBuyChapter, true, true},
      {"exactly affordable", 1, 100, 100, "100", ColorUtil::canBuyChapter, true, true},
      {"too dear", 1, 100, 90, "100", ColorUtil::canNotBuyChapter, false, false},
      {"announced", -1, 0, 5, "soon", ColorUtil::canBuyChapter, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChapterTemplate chapter;
    chapter.id = c.id;
    chapter.cost = c.cost;
    // The callback refers to this round's variable. The next show() replaces the callback before
    // the button is clicked again, so it is not called after the variable has gone.
    std::optional<int> bought;
    unlock->show(
        chapter, c.balance, [&bought](const ChapterTemplate& b) { bought = b.id; }, true);
    EXPECT_EQ(neededCoins->text(), c.label);
    EXPECT_EQ(drawnFill(), Color32::from(c.colours.primaryColor));
    audio->stop();
    buy->click();
    EXPECT_EQ(audio->clip(), c.enoughSound ? enough : notEnough);
    EXPECT_EQ(bought.has_value(), c.bought);
  }
}

TEST_F(UnlockPanelTest, ALaterShowReplacesTheOfferAndSoundOffIsSilent) {
  ChapterTemplate chapter;
  chapter.id = 2;
  chapter.cost = 100;
  int boughtCount = 0;
  const auto count = [&boughtCount](const ChapterTemplate&) { ++boughtCount; };
  unlock->show(chapter, 90, count, false);
  buy->click();
  EXPECT_EQ(audio->clip(), nullptr) << "no sound with sound off";
  EXPECT_EQ(boughtCount, 0);
  // Coins credited while the panel stays up count only once it is shown again.
  unlock->show(chapter, 140, count, false);
  buy->click();
  EXPECT_EQ(boughtCount, 1);
  // Repeated shows must not pile up listeners: with two on the button, a single click would play
  // and buy twice.
  EXPECT_EQ(buy->listenerCount(), 1);
}

}  // namespace
}  // namespace zr
