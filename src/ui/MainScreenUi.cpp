/*
 * Assembles the main screen's panels on a single canvas and returns references to their
 * controllers. Each builder creates an element, gives it its look and, where it slides or fades,
 * an animator, then adds labels and buttons and finally the controller that receives them.
 * Creation order is also drawing order, so the calls in buildMainScreenUi decide which panel
 * covers which. Places are in layout units except in the carousel, whose strip and pages are
 * measured in screen pixels.
 */
#include "ui/MainScreenUi.h"

#include <cmath>

#include "data/Catalog.h"
#include "net/WebApiClient.h"
#include "pixelui/ColorUtil.h"
#include "pixelui/PixelPanelGenerator.h"
#include "pixelui/PixelPanelUtil.h"
#include "pixelui/SpriteUtil.h"
#include "pixelui/SwipeDetector.h"
#include "platform/assets/AssetCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Services.h"
#include "platform/render/Display.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScale.h"
#include "ui/AchievementPanelController.h"
#include "ui/ButtonLook.h"
#include "ui/ChapterNameLabel.h"
#include "ui/ChapterPanelController.h"
#include "ui/ChapterTitleController.h"
#include "ui/CoinPanelController.h"
#include "ui/CounterPop.h"
#include "ui/GameoverPanelController.h"
#include "ui/MenuPanelController.h"
#include "ui/PausePanel.h"
#include "ui/RunBanner.h"
#include "ui/ScorePanelController.h"
#include "ui/UiKit.h"
#include "ui/UnlockChapterPanel.h"
#include "ui/UsernameDialogController.h"

namespace zr {

namespace {

using Place = UiKit::Place;

// Panels that slide out of view go a little more than their own height past the screen edge.
constexpr Vec2 slideUp{0.0f, 400.0f};
// Takes the game-over panel out of view: it rests near the middle of the canvas, so it has to
// cross about half the view as well as its own height of 560 units.
constexpr Vec2 slideDown{0.0f, -1100.0f};

// The rim of the HUD's numbers: near-black navy, legible over snow and over a coin passing behind.
constexpr Color hudOutline = Color::fromBytes(20, 22, 40);

// The game-over face and its scoreboard button only start in these colours, as each show repaints
// both in the chapter's. The username dialog and the menu's lower buttons are built with them too.
constexpr PixelPanelOptions dialogColours = ColorUtil::settingPanelsBackground;
// Shared by the coin counter, the run banner and the share button, so a change here recolours all
// three.
constexpr PixelPanelOptions coinColours{Color::fromBytes(58, 50, 82), Color::fromBytes(38, 32, 58), ColorUtil::white};
constexpr PixelPanelOptions newBestColours{ColorUtil::newBest, Color::fromBytes(196, 92, 24), ColorUtil::white};
constexpr PixelPanelOptions arrowColours{Color::fromBytes(70, 90, 140), Color::fromBytes(48, 62, 104),
                                         ColorUtil::white};

// The carousel arrows show their on/off state by the tint of their image. A panel component
// would reset that tint to white whenever it draws, so the arrows get their pixel panel drawn
// once here, at their fixed size, as a plain sprite.
Button& arrowButton(Scene& scene, GameObject& menu, const std::string& name, const std::string& caption,
                    const Place& place) {
  GameObject& object = UiKit::element(scene, menu, name, place);
  const Vec2 screen = scene.services().display.size();
  const int thickness = static_cast<int>(std::nearbyint(screen.y * 0.01f));
  // Drawn at the size the button has on screen, so the frame keeps its thickness in pixels.
  const Vec2 pixels = place.size * UiScale::forScreen(screen).factor;
  // With a scale factor of 1.5, the 80 × 96 arrow is drawn as 120 × 144 pixels; the casts drop any
  // fraction. The colours are part of the sprite, which leaves the image's tint free for the
  // on/off state.
  object.addComponent<Image>().setSprite(SpriteUtil::texture2DToSprite(PixelPanelUtil::generatePixelPanelTexture(
      arrowColours, static_cast<int>(pixels.x), static_cast<int>(pixels.y), thickness)));
  Button& button = object.addComponent<Button>();
  UiKit::label(scene, object, name + " Caption", caption, 5, {{0.5f, 0.5f}, {0.0f, 2.0f}, place.size});
  object.addComponent<ButtonLook>(button, *object.getComponent<Image>(), nullptr);
  return button;
}

// scoreboardBackground is an output: it receives the panel behind the scoreboard button, since the
// return value is already taken by the controller.
MenuPanelController& buildMenu(Scene& scene, GameObject& canvas, PixelPanelGenerator*& scoreboardBackground) {
  GameObject& menu = UiKit::element(scene, canvas, "MenuPanel", {{0.5f, 0.0f}, {0.0f, 40.0f}, {520.0f, 300.0f}});
  // The 400-unit drop is more than the panel's height of 300 plus its 40-unit gap, so nothing of
  // the menu stays in view.
  PanelAnimator& animator = UiKit::animator(menu, PanelTransition::Slide, {0.0f, -400.0f});
  Button& start = UiKit::button(scene, menu, "StartGameButton", "START", ColorUtil::onButton,
                                {{0.5f, 1.0f}, {0.0f, -20.0f}, {300.0f, 96.0f}}, 5);
  Button& left = arrowButton(scene, menu, "ScrollLeftButton", "<", {{0.0f, 1.0f}, {10.0f, -20.0f}, {80.0f, 96.0f}});
  Button& right = arrowButton(scene, menu, "ScrollRightButton", ">", {{1.0f, 1.0f}, {-10.0f, -20.0f}, {80.0f, 96.0f}});
  Button& settings = UiKit::button(scene, menu, "SettingButton", "SETTINGS", dialogColours,
                                   {{0.0f, 0.0f}, {10.0f, 40.0f}, {160.0f, 80.0f}}, 2);
  Button& customiser = UiKit::button(scene, menu, "CharacterCustomiserButton", "CHARACTER", dialogColours,
                                     {{0.5f, 0.0f}, {0.0f, 40.0f}, {160.0f, 80.0f}}, 2);
  Button& scoreboard = UiKit::button(scene, menu, "ScoreboardButton", "SCORES", dialogColours,
                                     {{1.0f, 0.0f}, {-10.0f, 40.0f}, {160.0f, 80.0f}}, 2);
  scoreboardBackground = &UiKit::panelOf(scoreboard);
  // A child of the settings button, so it sits on that button's corner and slides away with the
  // menu. The controller gets the whole object rather than the text.
  Text& hint = UiKit::label(scene, settings.gameObject(), "SettingsHint", "!", 3,
                            {{1.0f, 1.0f}, {-12.0f, -12.0f}, {18.0f, 30.0f}});
  hint.setColor(ColorUtil::newBest);
  return menu.addComponent<MenuPanelController>(animator, settings, customiser, scoreboard, start, left, right,
                                                hint.gameObject());
}

// The carousel's height in layout units; its strip and pages measure in screen pixels.
constexpr float carouselHeight = 300.0f;

// A title page one view wide, in screen pixels. Each new page stands right of the ones before it
// and widens the strip by its own width; the strip's centre pivot keeps it centred while it grows.
ObjectModel titlePageModel(Scene& scene, float pageWidth, float pageHeight) {
  // Runs for a new page once it is already a child of the strip. The scene is captured by
  // reference and must outlive the model, while the sizes are copied.
  return {"ChapterTitlePage", [&scene, pageWidth, pageHeight](GameObject& page) {
            Transform& stripTransform = *page.transform().parent();
            // The count includes this page, hence the minus one. For the third page of a view 1080
            // pixels wide the index is 2: the strip grows to 3 × 1080 = 3240 and the page starts
            // at 2160.
            const float index = static_cast<float>(stripTransform.children().size() - 1);
            RectTransform::require(stripTransform.gameObject()).setSizeDelta({pageWidth * (index + 1.0f), pageHeight});
            RectTransform& rect = RectTransform::require(page);
            rect.setScreenPixelUnits(true);
            // Anchor and pivot both lie on the left edge, which makes the x position below the
            // distance from the strip's left edge to the page's. Pages already placed keep that
            // distance when the strip widens.
            rect.setAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
            rect.setPivot({0.0f, 0.5f});
            rect.setAnchoredPosition({pageWidth * index, 0.0f});
            rect.setSizeDelta({pageWidth, pageHeight});
            // This element is in layout units again: its 300 units times the scale factor are just
            // the page's height in pixels.
            Image& title = UiKit::element(scene, page, "ChapterTitle", {{0.5f, 0.5f}, {}, {480.0f, carouselHeight}})
                               .addComponent<Image>();
            title.setPreserveAspect(true);
            title.setRaycastTarget(false);
            page.addComponent<ChapterTitleController>(title);
          }};
}

ChapterPanelController& buildCarousel(Scene& scene, GameObject& canvas, const WebApiClient& dataController) {
  const UiScale scale = UiScale::forScreen(scene.services().display.size());
  const float width = scale.view.width;
  const float height = carouselHeight * scale.factor;
  GameObject& carousel = UiKit::element(scene, canvas, "ChapterPanel", {{0.5f, 0.62f}, {}, {width, height}});
  // Width and height are pixels already; in canvas units they would be enlarged by the scale
  // factor a second time.
  RectTransform::require(carousel).setScreenPixelUnits(true);
  PanelAnimator& animator = UiKit::animator(carousel, PanelTransition::Fade);
  // The carousel has no show operation: it is displayed from the start until a run hides it.
  animator.setBool(ChapterPanelController::isDisplayedKey, true);
  carousel.addComponent<SwipeDetector>();
  // The chapter's name just above the title pages, in the canvas's units.
  Text& name = UiKit::label(scene, canvas, "ChapterName", "", 4, {{0.5f, 0.62f}, {0.0f, 182.0f}, {480.0f, 40.0f}});
  name.setOutline(hudOutline);
  // The name hangs on the canvas and not on the carousel, so it is handed the carousel's animator
  // instead of sharing it through its parent.
  name.gameObject().addComponent<ChapterNameLabel>(name, dataController, animator);
  // The strip starts with no width and no pages; each page made from the model below adds its own
  // view width.
  GameObject& strip = UiKit::element(scene, carousel, "TitleScrollContent", {{0.5f, 0.5f}, {}, {0.0f, height}});
  RectTransform::require(strip).setScreenPixelUnits(true);
  return carousel.addComponent<ChapterPanelController>(animator, RectTransform::require(strip),
                                                       titlePageModel(scene, width, height));
}

UnlockChapterPanel& buildUnlockPanel(Scene& scene, GameObject& canvas, const Catalog& catalog) {
  GameObject& panel =
      UiKit::element(scene, canvas, "UnlockChapterPanel", {{0.5f, 0.0f}, {0.0f, 230.0f}, {320.0f, 120.0f}});
  GameObject& price = UiKit::element(scene, panel, "PricePanel", {{0.5f, 1.0f}, {}, {320.0f, 56.0f}});
  PixelPanelGenerator& pricePanel = UiKit::pixelPanel(price, ColorUtil::canNotBuyChapter);
  UiKit::coinIcon(scene, price, "CoinIcon", {{0.0f, 0.5f}, {16.0f, 0.0f}, {32.0f, 32.0f}});
  Text& needed = UiKit::label(scene, price, "NeededCoinsText", "", 3, {{0.5f, 0.5f}, {16.0f, 2.0f}, {240.0f, 40.0f}});
  Button& buy =
      UiKit::button(scene, panel, "BuyButton", "UNLOCK", ColorUtil::onButton, {{0.5f, 0.0f}, {}, {200.0f, 56.0f}});
  // A purchase sounds its coins instead of the click.
  buy.setSoundsItself(true);
  auto& audio = panel.addComponent<AudioSource>();
  // The coinNotEnough sound goes first and coinEnough second; both arguments have the same type,
  // so swapping them would still compile.
  return panel.addComponent<UnlockChapterPanel>(audio, catalog.sound("coinNotEnough"), catalog.sound("coinEnough"),
                                                needed, buy, pricePanel);
}

// pop is an output, like the menu's background: the coin controller is returned and the counter's
// pop goes out through the reference.
CoinPanelController& buildCoinPanel(Scene& scene, GameObject& canvas, CounterPop*& pop) {
  GameObject& panel = UiKit::element(scene, canvas, "CoinPanel", {{1.0f, 1.0f}, {-16.0f, -16.0f}, {170.0f, 56.0f}});
  UiKit::pixelPanel(panel, coinColours);
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide, slideUp);
  UiKit::coinIcon(scene, panel, "CoinIcon", {{0.0f, 0.5f}, {14.0f, 0.0f}, {32.0f, 32.0f}});
  // The icon takes 14 + 32 units and the label 100 + 24, together the panel's whole 170. Right
  // alignment makes longer amounts grow towards the icon while the last digit stays in place.
  Text& coins = UiKit::label(scene, panel, "CoinsText", "0", 3, {{1.0f, 0.5f}, {-24.0f, 2.0f}, {100.0f, 30.0f}},
                             TextAnchor::MiddleRight);
  coins.setOutline(hudOutline);
  pop = &panel.addComponent<CounterPop>(animator, coins, ColorUtil::newBest);
  return panel.addComponent<CoinPanelController>(coins, animator);
}

ScorePanelController& buildScorePanel(Scene& scene, GameObject& canvas) {
  GameObject& panel = UiKit::element(scene, canvas, "ScorePanel", {{0.5f, 1.0f}, {0.0f, -24.0f}, {240.0f, 90.0f}});
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide, slideUp);
  Text& score = UiKit::label(scene, panel, "ScoreText", "0", 8, {{0.5f, 0.5f}, {}, {240.0f, 90.0f}});
  score.setOutline(hudOutline);
  // The new-best colour hangs on the animator's bool, so whatever sets that key recolours the
  // score. The listener keeps a reference to the label, which belongs to the same panel as the
  // animator.
  animator.addBoolListener(std::string(ScorePanelController::isNewBestKey), [&score](bool isNewBest) {
    score.setColor(isNewBest ? ColorUtil::newBest : ColorUtil::white);
  });
  return panel.addComponent<ScorePanelController>(score, animator);
}

// Above the pilot's climb, clear of the score; it comes in from the left and leaves that way.
RunBanner& buildRunBanner(Scene& scene, GameObject& canvas) {
  GameObject& panel = UiKit::element(scene, canvas, "RunBanner", {{0.5f, 0.72f}, {}, {420.0f, 72.0f}});
  UiKit::pixelPanel(panel, coinColours);
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide, {-720.0f, 0.0f});
  Text& text = UiKit::label(scene, panel, "RunBannerText", "", 4, {{0.5f, 0.5f}, {0.0f, 2.0f}, {400.0f, 56.0f}});
  text.setOutline(hudOutline);
  return panel.addComponent<RunBanner>(animator, text);
}

GameoverPanelController& buildGameoverPanel(Scene& scene, GameObject& canvas, const GameSettings& settings) {
  GameObject& panel = UiKit::element(scene, canvas, "GameoverPanel", {{0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 560.0f}});
  PixelPanelGenerator& face = UiKit::pixelPanel(panel, dialogColours);
  PanelAnimator& animator = UiKit::animator(panel, PanelTransition::Slide, slideDown);
  UiKit::label(scene, panel, "Title", "GAME OVER", 5, {{0.5f, 1.0f}, {0.0f, -30.0f}, {400.0f, 50.0f}});
  UiKit::label(scene, panel, "ScoreTitle", "SCORE", 2, {{0.5f, 1.0f}, {0.0f, -100.0f}, {400.0f, 24.0f}});
  Text& score = UiKit::label(scene, panel, "EndScoreField", "0", 6, {{0.5f, 1.0f}, {0.0f, -128.0f}, {400.0f, 56.0f}});
  // A gold ribbon behind the best score; drawn first so the best labels sit on it.
  GameObject& ribbon = UiKit::element(scene, panel, "NewBestImage", {{0.5f, 1.0f}, {0.0f, -190.0f}, {260.0f, 80.0f}});
  UiKit::pixelPanel(ribbon, newBestColours);
  // pixelPanel must come first, as it brings the image that is looked up here.
  Image& newBest = *ribbon.getComponent<Image>();
  newBest.setRaycastTarget(false);
  // Hidden at first; show enables it only when the run reaches the best so far.
  newBest.setEnabled(false);
  Text& bestTitle =
      UiKit::label(scene, panel, "HighScoreTitleField", "BEST", 2, {{0.5f, 1.0f}, {0.0f, -198.0f}, {400.0f, 24.0f}});
  Text& best = UiKit::label(scene, panel, "HighScoreField", "0", 4, {{0.5f, 1.0f}, {0.0f, -224.0f}, {400.0f, 40.0f}});
  Text& coins = UiKit::label(scene, panel, "NewCoinsText", "+0", 3, {{0.5f, 1.0f}, {16.0f, -272.0f}, {200.0f, 32.0f}});
  UiKit::coinIcon(scene, panel, "CoinIcon", {{0.5f, 1.0f}, {-60.0f, -272.0f}, {32.0f, 32.0f}});
  Button& restart = UiKit::button(scene, panel, "RestartButton", "RESTART", ColorUtil::onButton,
                                  {{0.5f, 0.0f}, {0.0f, 168.0f}, {300.0f, 72.0f}}, 4);
  Button& scoreboard = UiKit::button(scene, panel, "StartScoreboardButton", "SCORES", dialogColours,
                                     {{0.5f, 0.0f}, {0.0f, 100.0f}, {300.0f, 60.0f}}, 3);
  Button& share = UiKit::button(scene, panel, "ShareScoreButton", "SHARE", coinColours,
                                {{0.5f, 0.0f}, {0.0f, 24.0f}, {300.0f, 60.0f}}, 3);
  // Filled by position, in the order Fields declares. Four of the entries are texts, so swapping
  // two of them would still compile and show, say, the coins as the score.
  GameoverPanelController::Fields fields{
      face, score, best, bestTitle, coins, newBest, restart, scoreboard, UiKit::panelOf(scoreboard), share};
  return panel.addComponent<GameoverPanelController>(fields, animator, settings);
}

UsernameDialogController& buildUsernameDialog(Scene& scene, GameObject& canvas, WebApiClient& dataController) {
  GameObject& dialog = UiKit::element(scene, canvas, "UsernameDialog", {{0.5f, 0.5f}, {0.0f, 60.0f}, {460.0f, 330.0f}});
  UiKit::pixelPanel(dialog, dialogColours);
  UiKit::label(scene, dialog, "Title", "WELCOME, PILOT!", 3, {{0.5f, 1.0f}, {0.0f, -28.0f}, {420.0f, 32.0f}});
  UiKit::label(scene, dialog, "Prompt", "Choose a username", 2, {{0.5f, 1.0f}, {0.0f, -72.0f}, {420.0f, 24.0f}});
  InputField& input =
      UiKit::inputField(scene, dialog, "UsernameInput", {{0.5f, 1.0f}, {0.0f, -110.0f}, {400.0f, 60.0f}}, "your name");
  // Room for two lines of the longest refusal between the field and the button.
  Text& status = UiKit::label(scene, dialog, "UsernameStatus", "", 2, {{0.5f, 1.0f}, {0.0f, -182.0f}, {420.0f, 44.0f}});
  // Without wrapping, a long message would run past the label's 420 units instead of using its
  // second line.
  status.setOverflow(TextOverflow::Wrap);
  // The button's top lies 28 + 72 = 100 units above the bottom, which is 230 below the top of the
  // 330-unit dialog. The status ends at 182 + 44 = 226, so it can grow by only 4 units before it
  // touches the button.
  Button& submit = UiKit::button(scene, dialog, "UseUsernameButton", "OK", ColorUtil::onButton,
                                 {{0.5f, 0.0f}, {0.0f, 28.0f}, {200.0f, 72.0f}}, 4);
  return dialog.addComponent<UsernameDialogController>(input, status, submit, dataController);
}

PausePanel& buildPausePanel(Scene& scene, GameObject& canvas) {
  GameObject& panel = UiKit::fill(scene, canvas, "PausePanel");
  // The dimmed screen takes every touch: a tap goes on, and nothing beneath sees it.
  panel.addComponent<Image>().setColor(Color::fromBytes(8, 10, 24, 170));
  Button& tapArea = panel.addComponent<Button>();
  // Above the pilot, who stays in the middle of the view.
  Text& message = UiKit::label(scene, panel, "PauseText", "", 3, {{0.5f, 0.5f}, {0.0f, 200.0f}, {500.0f, 160.0f}});
  return panel.addComponent<PausePanel>(message, tapArea);
}

}  // namespace

MainScreenUi buildMainScreenUi(Scene& scene, const Catalog& catalog, WebApiClient& dataController,
                               const GameSettings& settings) {
  GameObject& canvas = UiKit::canvas(scene, "Canvas");
  // Built first, so the menu, the dialogs and the banner are drawn over the titles.
  ChapterPanelController& carousel = buildCarousel(scene, canvas, dataController);
  // Null only until buildMenu sets it. The return below dereferences it, so buildMenu has to set
  // it on every path; coinPop works the same way with buildCoinPanel.
  PixelPanelGenerator* scoreboardBackground = nullptr;
  MenuPanelController& menu = buildMenu(scene, canvas, scoreboardBackground);
  UnlockChapterPanel& unlock = buildUnlockPanel(scene, canvas, catalog);
  CounterPop* coinPop = nullptr;
  CoinPanelController& coins = buildCoinPanel(scene, canvas, coinPop);
  ScorePanelController& score = buildScorePanel(scene, canvas);
  GameoverPanelController& gameover = buildGameoverPanel(scene, canvas, settings);
  RunBanner& banner = buildRunBanner(scene, canvas);
  AchievementPanelController& achievements = UiKit::achievementPanel(scene, canvas);
  UsernameDialogController& username = buildUsernameDialog(scene, canvas, dataController);
  // Last, so it covers every panel.
  PausePanel& pause = buildPausePanel(scene, canvas);
  // Filled in the order MainScreenUi declares its members, which differs from the order of
  // building. The struct holds references, so it may be used only as long as the scene keeps these
  // components.
  return {
      menu, carousel, unlock, username, gameover, score, coins, *coinPop, achievements, banner, *scoreboardBackground,
      pause};
}

}  // namespace zr
