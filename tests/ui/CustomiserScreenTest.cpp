// The character customiser as the game builds it, on the game's content with the character and
// jetpack lists shaped per test: browsing, buying, selecting, the info dialog and the way back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ScreenTable.h"
#include "data/Catalog.h"
#include "data/CatalogAssets.h"
#include "data/CatalogLoader.h"
#include "data/ConstUtil.h"
#include "data/GameSettings.h"
#include "data/PlayPreferences.h"
#include "data/PlayerData.h"
#include "pixelui/ColorUtil.h"
#include "platform/assets/AssetCache.h"
#include "platform/assets/PngIo.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/FrameProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestServices.h"
#include "ui/CharacterCustomiserController.h"
#include "ui/CharacterCustomiserScreen.h"
#include "ui/PurchaseReveal.h"
#include "ui/UseButtonController.h"

namespace zr {
namespace {

// Each test sets up a PlayerData, hands it to open and then works the screen by object name. The
// constructor has already shaped the catalog by then, and the screen is built from that same
// member, so a test that needs other catalog data must change it before calling open.
class CustomiserScreenTest : public ScreenFixture, public testing::Test {
 protected:
  CustomiserScreenTest() {
    // The screen needs no object models.
    catalog = CatalogLoader::load(
        env.services.assets.root(),
        CatalogAssets::fromCache(env.services.assets, [](const ModelDescription&) { return ObjectModel{}; }));
    // Three of each, priced so that a test can tell which one a button offers.
    std::vector<PlayerTemplate>& players = catalog.dataContainer.players;
    // resize cuts a longer list and fills a shorter one with copies of the second entry, so that
    // entry must exist: at(1) throws otherwise. The loop below then gives the copies their own
    // ids, names and prices.
    players.resize(3, players.at(1));
    const int playerCosts[] = {0, 200, 300};
    std::vector<JetpackTemplate>& jetpacks = catalog.dataContainer.jetpacks;
    jetpacks.resize(3, jetpacks.at(1));
    const int jetpackCosts[] = {0, 100, 400};
    const int accelarations[] = {120, 160, 200};
    // The id, the position in the list and the digit in the name are kept equal. Tests rely on
    // this when they put plain numbers in the purchased lists and expect names such as Char2.
    for (int i = 0; i < 3; ++i) {
      PlayerTemplate& player = players.at(static_cast<std::size_t>(i));
      player.id = i;
      player.playerName = "Char" + std::to_string(i);
      player.cost = playerCosts[i];
      JetpackTemplate& jetpack = jetpacks.at(static_cast<std::size_t>(i));
      jetpack.id = i;
      jetpack.jetpackName = "Pack" + std::to_string(i);
      jetpack.cost = jetpackCosts[i];
      jetpack.accelaration = accelarations[i];
    }
  }

  Catalog catalog;

  // What isn't set here keeps its PlayerData default. The tests count on those defaults to have
  // item 0 of both lists owned and in use.
  static PlayerData profile(int coins = 0) {
    PlayerData p;
    p.username = "Ada";
    p.coins = coins;
    return p;
  }

  /// Opens the customiser on a stored profile and runs until the button panels have settled.
  void open(const PlayerData& stored) {
    // The profile is stored before the screen is loaded, so that the screen opens on it.
    // Preferences that should affect the screen are likewise saved before this call.
    storeProfile(stored);
    loadOnly(ConstUtil::CHARACTER_CUSTOMISER_SCENE,
             [this](Scene& scene) { buildCharacterCustomiserScreen(scene, catalog); });
    settle();
  }
  /// Runs until a recoloured button panel shows its new colours.
  void settle() { env.runFrames(3); }

  // Looks at the whole hierarchy, so an object that is itself active but sits under a hidden
  // parent counts as hidden.
  bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
  const std::string& text(const std::string& name) { return label(name).text(); }
  Color tint(const std::string& name) { return object(name).getComponent<Image>()->color(); }

  /// What a picker's buy/use button shows: its caption (price or USE / USING) and the fill of
  /// its panel.
  std::string caption(const std::string& button) {
    // The button shows either the use text or the coin with a price. An owned item gives "USE" or
    // "USING", and one for sale gives its price with a prefix, such as "coin 200", so one string
    // tells the two states apart.
    if (shown(button + " UseText")) return text(button + " UseText");
    EXPECT_TRUE(shown(button + " CoinImage")) << button;
    return "coin " + text(button + " BuyText");
  }
  // Samples the middle pixel of the panel's texture, away from the border. The texture is redrawn
  // some frames after a colour change, so call settle first or the old fill may be read. A missing
  // sprite is recorded as a failure and gives a default colour, so the test goes on without
  // following a null pointer.
  Color32 fill(const std::string& button) {
    const Image& image = *object(button).getComponent<Image>();
    EXPECT_NE(image.sprite(), nullptr) << button;
    if (!image.sprite()) return {};
    const Texture& panel = *image.sprite()->texture;
    return panel.pixel(panel.width() / 2, panel.height() / 2);
  }
  // Converts the preset to bytes, the form in which the texture stores pixels, so that the two can
  // be compared exactly.
  static Color32 fillOf(const PixelPanelOptions& preset) { return Color32::from(preset.primaryColor); }

  CharacterCustomiserController& controller() { return *env.scene().findComponent<CharacterCustomiserController>(); }
  AudioSource& audio() { return *object("Canvas").getComponent<AudioSource>(); }
  const AudioClipRef& sound(const char* name) { return catalog.sounds.at(name); }
};

// The character in use is moved to 1 while the jetpack stays at its default 0, so a picker that
// ignored the profile, or read the other picker's index, would show the wrong item.
TEST_F(CustomiserScreenTest, StartsOnTheItemsInUseOverTheChaptersBackdrop) {
  PlayerData p = profile(70);
  p.purchasedPlayers = {0, 1};
  p.currentPlayer = 1;
  open(p);
  EXPECT_EQ(text("PlayerName"), "Char1");
  EXPECT_EQ(tint("PlayerImage"), ColorUtil::white);
  EXPECT_EQ(object("PlayerImage").getComponent<Image>()->sprite(), catalog.dataContainer.players.at(1).player);
  EXPECT_EQ(caption("UsePlayerButton"), "USING");
  EXPECT_EQ(fill("UsePlayerButton"), fillOf(ColorUtil::unlockedUsing));
  EXPECT_EQ(text("JetpackName"), "Pack0");
  EXPECT_EQ(object("JetpackImage").getComponent<Image>()->sprite(), catalog.dataContainer.jetpacks.at(0).jetpackIdle);
  EXPECT_EQ(caption("UseJetpackButton"), "USING");
  EXPECT_EQ(text("CoinCount"), "70");
  EXPECT_EQ(object("Background").getComponent<Image>()->sprite(),
            catalog.dataContainer.chapters.at(0).levels.at(0).transitionBackground);
  EXPECT_FALSE(shown("DialogPanel"));
  // The character's info control is hidden, the jetpack's shown.
  EXPECT_FALSE(shown("PlayerInfoPanel"));
  EXPECT_TRUE(shown("JetpackInfoPanel"));
}

TEST_F(CustomiserScreenTest, ArrowsShowOnlyWhereThereIsAnItemAndBrowsingSavesNothing) {
  open(profile());
  // The raw saved text is kept and compared at the end, so a change to any stored field while
  // browsing would show up, not just a change to the item in use.
  const std::string before = env.preferences.getString("playerData").value_or("");
  using Browse = void (CharacterCustomiserController::*)();
  struct Step {
    Browse browse;
    const char* name;
    bool prev;
    bool next;
  };
  // The operations themselves, as a hidden arrow cannot be clicked: out of range they do nothing.
  const Step steps[] = {{nullptr, "Char0", false, true},
                        {&CharacterCustomiserController::nextPlayer, "Char1", true, true},
                        {&CharacterCustomiserController::nextPlayer, "Char2", true, false},
                        {&CharacterCustomiserController::nextPlayer, "Char2", true, false},
                        {&CharacterCustomiserController::prevPlayer, "Char1", true, true},
                        {&CharacterCustomiserController::prevPlayer, "Char0", false, true},
                        {&CharacterCustomiserController::prevPlayer, "Char0", false, true}};
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const Step& s = steps[i];
    if (s.browse) (controller().*s.browse)();
    // The picture is compared, not the name, because characters that aren't owned show "?" as
    // their name. The fifth letter of the expected name gives the index: "Char2" gives 2.
    EXPECT_EQ(object("PlayerImage").getComponent<Image>()->sprite(),
              catalog.dataContainer.players.at(static_cast<std::size_t>(s.name[4] - '0')).player);
    EXPECT_EQ(shown("PlayerPrev"), s.prev);
    EXPECT_EQ(shown("PlayerNext"), s.next);
  }
  EXPECT_EQ(env.preferences.getString("playerData").value_or(""), before);
}

TEST_F(CustomiserScreenTest, TheJetpackArrowsStopAtTheEndsOfTheList) {
  open(profile());
  EXPECT_FALSE(shown("JetpackPrev"));
  // Two clicks go from item 0 to item 2, the last. The two direct calls after them try to go
  // further, and the price of 400 at the end shows that the picker is still on item 2.
  click("JetpackNext");
  click("JetpackNext");
  controller().nextJetpack();
  controller().nextJetpack();
  settle();
  EXPECT_FALSE(shown("JetpackNext"));
  EXPECT_TRUE(shown("JetpackPrev"));
  EXPECT_EQ(caption("UseJetpackButton"), "coin 400");
}

// The balance to start with, and whether it is enough for Char1, which costs 200.
struct BuyCase {
  int coins;
  bool bought;
};

class CustomiserBuyTest : public CustomiserScreenTest, public testing::WithParamInterface<BuyCase> {};

// Follows one purchase attempt through the screen, the sound and the stored profile. Both outcomes
// share the body: a refused purchase must leave the balance, the owned list and the silhouette as
// they were.
TEST_P(CustomiserBuyTest, ACharacterIsBoughtWithCoinsAtLeastItsCost) {
  const BuyCase& c = GetParam();
  open(profile(c.coins));
  click("PlayerNext");
  // The click changes the preset at once but the panel's pixels later, so fill can be trusted to
  // match only after these frames.
  settle();
  EXPECT_EQ(text("PlayerName"), "?");
  EXPECT_EQ(tint("PlayerImage"), Color::fromBytes(0, 0, 0, 255));
  EXPECT_EQ(caption("UsePlayerButton"), "coin 200");
  EXPECT_EQ(fill("UsePlayerButton"), fillOf(c.bought ? ColorUtil::canBuyChapter : ColorUtil::canNotBuyChapter));

  click("UsePlayerButton");
  settle();
  EXPECT_EQ(audio().clip(), sound(c.bought ? "coinEnough" : "coinNotEnough"));
  EXPECT_TRUE(audio().isPlaying());
  // With 250 coins a purchase leaves 50, and with 150 the balance stays 150. The label and the
  // stored profile must both agree with this number.
  const int left = c.bought ? c.coins - 200 : c.coins;
  EXPECT_EQ(text("CoinCount"), std::to_string(left));
  EXPECT_EQ(stored()["coins"], left);
  EXPECT_EQ(stored()["purchasedPlayers"], c.bought ? nlohmann::json::array({0, 1}) : nlohmann::json::array({0}));
  EXPECT_EQ(stored()["currentPlayer"], 0);
  EXPECT_EQ(text("PlayerName"), c.bought ? "Char1" : "?");
  // The picture rests in its colours once the reveal of a purchase is over.
  env.runFrames(static_cast<int>(PurchaseReveal::revealSeconds * 60.0f) + 1);
  EXPECT_EQ(tint("PlayerImage"), c.bought ? ColorUtil::white : Color::fromBytes(0, 0, 0, 255));
  // Bought means owned, not yet in use.
  EXPECT_EQ(caption("UsePlayerButton"), c.bought ? "USE" : "coin 200");
  EXPECT_EQ(fill("UsePlayerButton"), fillOf(c.bought ? ColorUtil::unlockedUse : ColorUtil::canNotBuyChapter));
}

// 199 and 200 lie on either side of the price, so they pin the comparison to "at least": having
// exactly the price is enough.
INSTANTIATE_TEST_SUITE_P(Balances, CustomiserBuyTest,
                         testing::Values(BuyCase{150, false}, BuyCase{199, false}, BuyCase{200, true},
                                         BuyCase{250, true}));

// The two pickers share one balance. 250 coins cover the jetpack's 100, but after the character's
// 200 only 50 are left, so a purchase in one picker has to refresh the button of the other as
// well.
TEST_F(CustomiserScreenTest, BuyingACharacterRecoloursTheJetpackPriceItCanNoLongerPay) {
  open(profile(250));
  click("JetpackNext");
  settle();
  EXPECT_EQ(fill("UseJetpackButton"), fillOf(ColorUtil::canBuyChapter));
  click("PlayerNext");
  click("UsePlayerButton");
  settle();
  EXPECT_EQ(text("CoinCount"), "50");
  EXPECT_EQ(caption("UseJetpackButton"), "coin 100");
  EXPECT_EQ(fill("UseJetpackButton"), fillOf(ColorUtil::canNotBuyChapter));
}

TEST_F(CustomiserScreenTest, WithSoundOffABuyAttemptIsSilent) {
  // 0 coins takes the refused path and 500 the successful one, as each has its own sound. The clip
  // must stay null too, so nothing has even been assigned to the source.
  for (const int coins : {0, 500}) {
    SCOPED_TRACE(coins);
    PlayerData p = profile(coins);
    p.soundState = false;
    open(p);
    click("PlayerNext");
    click("UsePlayerButton");
    EXPECT_FALSE(audio().isPlaying());
    EXPECT_EQ(audio().clip(), nullptr);
  }
}

TEST_F(CustomiserScreenTest, ASecondAttemptRestartsTheCoinSound) {
  // 10 coins are below the price of 200, so both presses are refused and the balance must still be
  // 10 after the second.
  open(profile(10));
  click("PlayerNext");
  click("UsePlayerButton");
  env.runFrame();
  click("UsePlayerButton");
  EXPECT_EQ(audio().clip(), sound("coinNotEnough"));
  EXPECT_TRUE(audio().isPlaying());
  EXPECT_EQ(stored()["coins"], 10);
}

// Lets one test body drive either picker. The first two strings are names of objects on the
// screen, the next two are keys in the stored profile, and the cost is that of item 1 in the
// picker's list.
struct PickerCase {
  const char* next;
  const char* button;
  const char* owned;
  const char* current;
  int cost;
};

class CustomiserUseTest : public CustomiserScreenTest, public testing::WithParamInterface<PickerCase> {};

TEST_P(CustomiserUseTest, BuyThenUseThenUsingDoesNothing) {
  const PickerCase& c = GetParam();
  // The profile holds exactly the price, so the balance is 0 after buying. Choosing the item
  // afterwards must therefore cost nothing, which the later check of the coins confirms.
  open(profile(c.cost));
  click(c.next);
  click(c.button);
  settle();
  EXPECT_EQ(caption(c.button), "USE");
  // A braced list of plain numbers becomes a JSON array here, so this compares with [0,1].
  EXPECT_EQ(stored()[c.owned], nlohmann::json({0, 1}));
  EXPECT_EQ(stored()[c.current], 0);

  click(c.button);
  settle();
  EXPECT_EQ(caption(c.button), "USING");
  EXPECT_EQ(fill(c.button), fillOf(ColorUtil::unlockedUsing));
  EXPECT_EQ(stored()[c.current], 1);
  EXPECT_EQ(stored()["coins"], 0);

  // Comparing the whole saved text shows that pressing the button of an item already in use
  // changes nothing in the profile.
  const std::string saved = env.preferences.getString("playerData").value_or("");
  click(c.button);
  EXPECT_EQ(caption(c.button), "USING");
  EXPECT_EQ(env.preferences.getString("playerData").value_or(""), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Pickers, CustomiserUseTest,
    testing::Values(PickerCase{"PlayerNext", "UsePlayerButton", "purchasedPlayers", "currentPlayer", 200},
                    PickerCase{"JetpackNext", "UseJetpackButton", "purchasedJetpacks", "currentJetpack", 100}));

// Being in use belongs to one item at a time: choosing Char1 must turn Char0 back to "USE", though
// it stays owned. Browsing between them doesn't change which one is in use, so the stored index is
// still 1 at the end.
TEST_F(CustomiserScreenTest, TheItemUsedBeforeReadsUseWhenBrowsedToAgain) {
  PlayerData p = profile();
  p.purchasedPlayers = {0, 1};
  open(p);
  click("PlayerNext");
  click("UsePlayerButton");
  click("PlayerPrev");
  EXPECT_EQ(caption("UsePlayerButton"), "USE");
  click("PlayerNext");
  EXPECT_EQ(caption("UsePlayerButton"), "USING");
  EXPECT_EQ(stored()["currentPlayer"], 1);
}

// The info control to click, how many times to step through the jetpacks first, which of them are
// owned, and what the dialog should then say.
struct DialogCase {
  const char* info;
  int steps;
  std::vector<int> ownedJetpacks;
  const char* title;
  const char* text;
};

class CustomiserDialogTest : public CustomiserScreenTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(CustomiserDialogTest, TheInfoDialogNamesOnlyOwnedItems) {
  const DialogCase& c = GetParam();
  PlayerData p = profile();
  p.purchasedJetpacks = c.ownedJetpacks;
  open(p);
  // Steps go from item 0, so they can be at most 2: after that the next arrow is hidden and can't
  // be clicked.
  for (int i = 0; i < c.steps; ++i) click("JetpackNext");
  click(c.info);
  ASSERT_TRUE(shown("DialogPanel"));
  EXPECT_EQ(text("DialogTitle"), c.title);
  EXPECT_EQ(text("DialogText"), c.text);
  click("CloseButton");
  EXPECT_FALSE(shown("DialogPanel"));
}

// The texts come from the accelerations set in the constructor: 120 for item 0 and 200 for item 2.
// Item 1 has 160, but it isn't owned, so neither its name nor its number may appear.
INSTANTIATE_TEST_SUITE_P(Items, CustomiserDialogTest,
                         testing::Values(DialogCase{"JetpackInfoPanel", 0, {0}, "Pack0", "acceleration: 120"},
                                         DialogCase{"JetpackInfoPanel", 2, {0, 2}, "Pack2", "acceleration: 200"},
                                         DialogCase{"JetpackInfoPanel", 1, {0}, "?", ""}));

TEST_F(CustomiserScreenTest, TheCharacterDialogHasATitleAndNoText) {
  PlayerData p = profile();
  p.purchasedPlayers = {0, 2};
  open(p);
  struct {
    int index;
    const char* title;
  } cases[] = {{0, "Char0"}, {1, "?"}, {2, "Char2"}};
  // The rows build on one another: index 0 is where the screen opens, and each later row takes one
  // step from the row before. Reordering them would break the match between index and item.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // Closed first, so that finding it shown below proves that this call opened it and not an
    // earlier row.
    object("DialogPanel").setActive(false);
    if (c.index > 0) click("PlayerNext");
    // The character's control is hidden on screen, so the dialog opens through the operation.
    controller().showPlayerInfoPanel();
    EXPECT_TRUE(shown("DialogPanel"));
    EXPECT_EQ(text("DialogTitle"), c.title);
    EXPECT_EQ(text("DialogText"), "");
  }
}

// The flag is set, but type and index keep their defaults, so there is no item to open on and both
// pickers fall back to what is in use. The flag in storage is still true after opening and becomes
// false with the save on leaving.
TEST_F(CustomiserScreenTest, ANewUnlockOfNoItemOpensOnTheItemsInUseAndIsClearedOnLeaving) {
  PlayerData p = profile();
  p.hasNewUnlock = true;
  open(p);
  EXPECT_EQ(text("PlayerName"), "Char0");
  EXPECT_EQ(text("JetpackName"), "Pack0");
  // Clearing is not saved by itself.
  EXPECT_EQ(stored()["hasNewUnlock"], true);
  click("BackButton");
  EXPECT_EQ(stored()["hasNewUnlock"], false);
  // The change of screen is looked for after another frame, while the saved profile can already be
  // read straight after the click.
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
}

struct UnlockCase {
  ItemType type;
  const char* playerName;
  const char* jetpackName;
  bool jetpackInfo;
};

class CustomiserNewUnlockTest : public CustomiserScreenTest, public testing::WithParamInterface<UnlockCase> {};

// Index 2 is valid and owned in both lists, so the item type alone decides which picker moves. The
// other one must stay on item 0, which is in use.
TEST_P(CustomiserNewUnlockTest, ANewUnlockOpensItsPickerOnTheItem) {
  const UnlockCase& c = GetParam();
  PlayerData p = profile();
  p.hasNewUnlock = true;
  p.newUnlockItemType = c.type;
  p.newUnlockItemIndex = 2;
  p.purchasedPlayers = {0, 2};
  p.purchasedJetpacks = {0, 2};
  open(p);
  EXPECT_EQ(text("PlayerName"), c.playerName);
  EXPECT_EQ(text("JetpackName"), c.jetpackName);
  EXPECT_FALSE(shown("PlayerInfoPanel"));
  EXPECT_EQ(shown("JetpackInfoPanel"), c.jetpackInfo);
  click("BackButton");
  EXPECT_EQ(stored()["hasNewUnlock"], false);
}

INSTANTIATE_TEST_SUITE_P(Types, CustomiserNewUnlockTest,
                         testing::Values(UnlockCase{ItemType::JETPACK, "Char0", "Pack2", true},
                                         UnlockCase{ItemType::PLAYER, "Char2", "Pack0", true}));

TEST_F(CustomiserScreenTest, AnUnlockIndexAtTheLargestNumberStepsWithoutOverflow) {
  PlayerData p = profile();
  p.hasNewUnlock = true;
  p.newUnlockItemType = ItemType::JETPACK;
  // One more than this value doesn't fit in an int, so a step that adds before it checks the range
  // would overflow. One less is still far outside a list of three.
  p.newUnlockItemIndex = std::numeric_limits<int>::max();
  open(p);
  // The index names no jetpack, so the picker keeps what it showed; a step from it must neither
  // wrap round (a signed overflow under the sanitizer build) nor land in the list.
  const std::string shownBefore = text("JetpackName");
  controller().nextJetpack();
  controller().prevJetpack();
  EXPECT_EQ(text("JetpackName"), shownBefore);
}

TEST_F(CustomiserScreenTest, LeavingSavesTheProfileAndShowsTheBootLoader) {
  open(profile(5));
  // Empties the stored profile after opening, so the 5 coins read below can only have been written
  // by the Back button.
  env.preferences.setString("playerData", "");
  click("BackButton");
  EXPECT_EQ(stored()["coins"], 5);
  env.runFrame();
  EXPECT_EQ(env.screens.currentIndex(), ConstUtil::LOAD_MAIN_SCENE);
}

TEST_F(CustomiserScreenTest, AChapterWithoutABackdropPictureIsReported) {
  // Must come before open, because the picture is taken from the catalog while the screen is being
  // built.
  catalog.dataContainer.chapters.at(0).levels.at(0).transitionBackground = nullptr;
  open(profile());
  // The line break and the run of spaces are part of the expected message, so changing the white
  // space in the logged text fails this test too.
  EXPECT_TRUE(
      env.logs.contains("Could not set background in CharacterCustomizer, \r\n"
                        "                             first level in chapter or transitionimage is missing!"));
  EXPECT_EQ(object("Background").getComponent<Image>()->sprite(), nullptr);
}

// Goes through the game's own screen table instead of the fixture's builder, so the screen doesn't
// use the three shaped items. The test therefore names no item or price and checks just the sound
// of a refused purchase.
TEST_F(CustomiserScreenTest, TheGamesScreenTableOpensTheCustomiserWithTheCatalogsCoinSounds) {
  const GameSettings settings = GameSettings::defaults();
  env.preferences.setString("playerData", profile(0).toJson().dump());
  env.screens.setTable(buildScreenTable(env.services, settings));
  env.screens.loadScreen(ConstUtil::CHARACTER_CUSTOMISER_SCENE);
  // The requested screen is loaded at the end of a frame, so without this call the scene would not
  // hold the customiser yet.
  env.screens.endFrame();
  settle();
  ASSERT_NE(env.scene().findComponent<CharacterCustomiserController>(), nullptr);
  click("PlayerNext");
  click("UsePlayerButton");
  EXPECT_EQ(audio().clip(), sound("coinNotEnough"));
  // Two null clips would pass the comparison above, so this makes sure that a sound was really
  // assigned.
  EXPECT_NE(audio().clip(), nullptr);
}

// What a picture did over the frames after a click: how far it grew and whether its tint left
// the one it had before.
struct RevealTrace {
  float largestWidth = 0.0f;
  bool tintChanged = false;
};

class CustomiserRevealTest : public CustomiserScreenTest {
 protected:
  RectTransform& picture() { return object("PlayerImage").getComponent<Image>()->rectTransform(); }
  // The reveal changes the size, and the anchored position may have to move with it to keep the
  // picture in place. The centre of the rectangle is what must stay still, so tests compare this
  // during the reveal.
  Vec2 pictureCentre() {
    const Rect r = picture().rect();
    return {r.x + r.width / 2.0f, r.y + r.height / 2.0f};
  }

  /// Clicks button and follows the character's picture over a little longer than a reveal.
  RevealTrace clickAndTrace(const std::string& button) {
    const Color before = tint("PlayerImage");
    click(button);
    // Starts from the values straight after the click, so a change made at once is counted even if
    // later frames never go beyond it. The tint to compare with was read before the click.
    RevealTrace trace{picture().sizeDelta().x, tint("PlayerImage") != before};
    for (int frame = 0; frame < revealFrames; ++frame) {
      env.runFrame();
      trace.largestWidth = std::max(trace.largestWidth, picture().sizeDelta().x);
      trace.tintChanged = trace.tintChanged || tint("PlayerImage") != before;
    }
    return trace;
  }

  // The length of a reveal at 60 frames a second plus ten frames, so a loop of this many also sees
  // the picture at rest afterwards.
  static constexpr int revealFrames = static_cast<int>(PurchaseReveal::revealSeconds * 60.0f) + 10;
};

TEST_F(CustomiserRevealTest, ABuyRevealsThePictureWithAPopAndEndsExactlyAtRest) {
  open(profile(250));
  click("PlayerNext");
  settle();
  const Vec2 restSize = picture().sizeDelta();
  const Vec2 restPosition = picture().anchoredPosition();
  const Vec2 restCentre = pictureCentre();

  click("UsePlayerButton");
  // Half way through: grown about the same centre, on its way out of the silhouette.
  env.runFrames(static_cast<int>(PurchaseReveal::revealSeconds * 30.0f));
  EXPECT_GT(picture().sizeDelta().x, restSize.x * 1.2f);
  EXPECT_NEAR(pictureCentre().x, restCentre.x, 1.0f);
  EXPECT_NEAR(pictureCentre().y, restCentre.y, 1.0f);
  const Color mid = tint("PlayerImage");
  // Neither end colour is allowed here: black would mean that the reveal hasn't begun to show the
  // picture, and white that it skipped the change.
  EXPECT_NE(mid, ColorUtil::white);
  EXPECT_NE(mid, Color::fromBytes(0, 0, 0, 255));

  env.runFrames(revealFrames);
  EXPECT_EQ(tint("PlayerImage"), ColorUtil::white);
  // Size and position are compared exactly, so the resting values must be restored as they were.
  // Coming close to them isn't enough, since small errors would add up over several purchases.
  EXPECT_EQ(picture().sizeDelta(), restSize);
  EXPECT_EQ(picture().anchoredPosition(), restPosition);
  EXPECT_EQ(text("PlayerName"), "Char1");
}

TEST_F(CustomiserRevealTest, OnlyASuccessfulBuyReveals) {
  struct Case {
    const char* name;
    int coins;
    std::vector<int> owned;
    int usePresses;
    bool reveals;
  };
  const Case cases[] = {
      {"bought", 250, {0}, 1, true},
      {"too few coins", 150, {0}, 1, false},
      {"owned item chosen", 0, {0, 1}, 1, false},
      {"chosen item pressed again", 0, {0, 1}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerData p = profile(c.coins);
    p.purchasedPlayers = c.owned;
    open(p);
    click("PlayerNext");
    settle();
    const float restWidth = picture().sizeDelta().x;
    // Makes all presses but the last, so one press means no turn of this loop. The last goes
    // through clickAndTrace and is the one judged.
    for (int i = 1; i < c.usePresses; ++i) click("UsePlayerButton");
    const RevealTrace trace = clickAndTrace("UsePlayerButton");
    EXPECT_EQ(trace.largestWidth > restWidth, c.reveals);
    EXPECT_EQ(trace.tintChanged, c.reveals);
    EXPECT_EQ(picture().sizeDelta().x, restWidth);
  }
}

TEST_F(CustomiserRevealTest, WithReducedMotionTheBoughtPictureHoldsATintWithoutGrowing) {
  PlayPreferences play;
  play.reducedMotion = true;
  // Saved before open, so that the screen is built with the setting already in place.
  play.save(env.preferences);
  open(profile(250));
  click("PlayerNext");
  settle();
  const Vec2 restSize = picture().sizeDelta();
  click("UsePlayerButton");
  // Checks before running each frame, so the state right after the click is covered as well. The
  // expected tint depends on whether the reveal is still going: one steady tint during it, then
  // white, with no blend in between.
  for (int frame = 0; frame < revealFrames; ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(picture().sizeDelta(), restSize);
    const bool revealing = object("PlayerImage").getComponent<PurchaseReveal>()->revealing();
    EXPECT_EQ(tint("PlayerImage"), revealing ? PurchaseReveal::stillTint : ColorUtil::white);
    env.runFrame();
  }
  EXPECT_EQ(tint("PlayerImage"), ColorUtil::white);
}

TEST_F(CustomiserRevealTest, BrowsingAwayMidRevealShowsTheNextItemAtRest) {
  PlayerData p = profile(250);
  open(p);
  click("PlayerNext");
  settle();
  const Vec2 restSize = picture().sizeDelta();
  click("UsePlayerButton");
  // Ten frames leave the reveal unfinished when the picker moves on to Char2, which isn't owned
  // and must show as a black silhouette.
  env.runFrames(10);
  click("PlayerNext");
  // Runs for longer than a whole reveal, so one that kept going after the item changed would have
  // time to spoil the tint or size of the new picture.
  env.runFrames(revealFrames);
  EXPECT_EQ(tint("PlayerImage"), Color::fromBytes(0, 0, 0, 255));
  EXPECT_EQ(picture().sizeDelta(), restSize);
  click("PlayerPrev");
  // Going back to the bought character shows its full colours at once: the interrupted reveal
  // neither resumes nor starts again.
  EXPECT_EQ(tint("PlayerImage"), ColorUtil::white);
}

// Saves three pictures to the test's temporary folder for a person to look at, and probes the same
// frames for the parts that must be visible. The shots follow on from each other: browsing, half
// way through a purchase, then the info dialog.
TEST_F(CustomiserScreenTest, Screenshot) {
  PlayerData p = profile(250);
  p.purchasedJetpacks = {0, 1};
  open(p);
  click("PlayerNext");
  settle();
  const auto dir = std::filesystem::path(testing::TempDir());
  const Texture browsing = env.captureFrame();
  EXPECT_TRUE(savePng(browsing, dir / "customiser.png"));
  EXPECT_EQ(caption("UsePlayerButton"), "coin 200");
  {
    const FrameProbe probe(browsing);
    EXPECT_TRUE(probe.showsImage(object("UsePlayerButton")));
    EXPECT_TRUE(probe.showsText(object("CoinCount")));
    EXPECT_TRUE(probe.showsImage(object("CoinIcon")));
  }
  // Half way through the reveal of the character just bought.
  click("UsePlayerButton");
  env.runFrames(static_cast<int>(PurchaseReveal::revealSeconds * 30.0f));
  const Texture reveal = env.captureFrame();
  EXPECT_TRUE(savePng(reveal, dir / "customiser_reveal.png"));
  EXPECT_TRUE(FrameProbe(reveal).showsImage(object("PlayerImage")));
  click("JetpackInfoPanel");
  settle();
  const Texture info = env.captureFrame();
  EXPECT_TRUE(savePng(info, dir / "customiser_info.png"));
  // Jetpack 1 is owned as well, but the picker opens on item 0, which is in use, so its
  // acceleration of 120 is expected.
  EXPECT_EQ(text("DialogText"), "acceleration: 120");
  const FrameProbe probe(info);
  EXPECT_TRUE(probe.showsImage(object("DialogBox")));
  EXPECT_TRUE(probe.showsText(object("DialogText")));
  EXPECT_TRUE(probe.showsText(object("DialogTitle")));
}

}  // namespace
}  // namespace zr
