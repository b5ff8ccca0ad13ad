/*
 * Keeps a browse position for each picker, apart from the equipped ids in the player profile, and
 * redraws a picker from catalog and profile after a move or a purchase. Arrows change a position
 * through step; a click on a use button goes through onSelect, which equips an owned item or leads
 * to buy, and both outcomes save the profile. onStart initialises the data store before the
 * profile is first read. Redrawing a picker stops its reveal, so a purchase starts the reveal only
 * once buy has finished redrawing.
 */
#include "ui/CharacterCustomiserController.h"

#include <algorithm>
#include <cstdint>

#include "data/ChapterTemplate.h"
#include "data/DataController.h"
#include "data/JetpackTemplate.h"
#include "data/PlayerTemplate.h"
#include "net/GameUtil.h"
#include "pixelui/ColorUtil.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/CoinSound.h"
#include "ui/DialogPanelController.h"
#include "ui/PurchaseReveal.h"
#include "ui/UseButtonController.h"

namespace zr {

namespace {

// Opaque black tint for items not yet owned; the same colour is passed to the reveal after a
// purchase.
constexpr Color silhouette = Color::fromBytes(0, 0, 0, 255);
// Stands in for the name of a locked item, both in the picker and in the info dialog.
constexpr const char* unknownName = "?";

bool owns(const std::vector<int>& purchased, int id) {
  return std::find(purchased.begin(), purchased.end(), id) != purchased.end();
}

// Moves index by delta when the result stays within 0 .. count - 1.
bool step(int& index, int delta, int count) {
  // The saturating sum cannot wrap round, so an extreme index still fails the range test. With 5
  // items, index 4 plus 1 gives 5 and is refused, leaving index at 4; a count of 0 refuses every
  // move.
  const int moved = saturatingAdd(index, delta);
  if (moved < 0 || moved >= count) return false;
  index = moved;
  return true;
}

}  // namespace

void CharacterCustomiserController::onStart() {
  DataController& store = fields.dataController;
  store.init();
  PlayerData& profile = *store.playerData;
  fields.dialogPanelController.gameObject().setActive(false);
  currentPlayerInd = profile.currentPlayer;
  currentJetpackInd = profile.currentJetpack;
  setBackgroundFromChapter();
  setPlayerData();
  setJetpackData();
  // An unlock only moves the browse position, so the player sees the new item while the equipped
  // one stays as it was. With jetpack 0 equipped and an unlock at index 2, the picker opens on 2
  // and currentJetpack remains 0.
  if (profile.hasNewUnlock) {
    if (profile.newUnlockItemType == ItemType::PLAYER) {
      currentPlayerInd = profile.newUnlockItemIndex;
      setPlayerData();
      setInfoPanel(ItemType::PLAYER, InfoType::NONE);
    } else if (profile.newUnlockItemType == ItemType::JETPACK) {
      currentJetpackInd = profile.newUnlockItemIndex;
      setJetpackData();
      // This must follow setJetpackData, which resets the control to INFO.
      setInfoPanel(ItemType::JETPACK, InfoType::NEW_UNLOCK);
    }
    // Kept in memory only: the next save of the screen stores it.
    profile.hasNewUnlock = false;
  }
  showCoinCount();
  if (fields.playerInfoPanel) fields.playerInfoPanel->setActive(false);
}

void CharacterCustomiserController::onUpdate() {
  // Escape is the desktop's back key.
  if (services().input.wasKeyPressed(Key::Escape)) startMain();
}

void CharacterCustomiserController::setBackgroundFromChapter() {
  const ChapterTemplate* chapter = fields.dataController.getCurrentChapter();
  // The order of the tests matters: a null chapter and an empty level list are ruled out before
  // front() is used. If a test fails, the background keeps whatever it had.
  if (chapter && !chapter->levels.empty() && chapter->levels.front().transitionBackground) {
    fields.background.setSprite(chapter->levels.front().transitionBackground);
    return;
  }
  services().log.warning(
      "Could not set background in CharacterCustomizer, \r\n"
      "                             first level in chapter or transitionimage is missing!");
}

void CharacterCustomiserController::showItem(const Picker& picker, int index, int count, const SpriteRef& picture,
                                             const std::string& name, bool owned, bool inUse, int cost) {
  // With 5 items, index 0 shows only the next arrow and index 4 only the previous one; a single
  // item shows neither.
  picker.prev.setActive(index > 0);
  picker.next.setActive(index < count - 1);
  // A reveal belongs to the item it started on.
  picker.reveal.stop();
  picker.image.setSprite(picture);
  if (owned) {
    picker.image.setColor(ColorUtil::white);
    picker.name.setText(name);
    picker.useButton.setState(inUse ? UseButtonState::USING : UseButtonState::PURCHASED, false, 0);
  } else {
    // Affordability is worked out at drawing time, so a change of balance needs a redraw. Coins
    // equal to the cost count as enough, the same rule as in buy.
    picker.useButton.setState(UseButtonState::LOCKED, fields.dataController.playerData->coins >= cost, cost);
    picker.image.setColor(silhouette);
    picker.name.setText(unknownName);
  }
}

void CharacterCustomiserController::setPlayerData() {
  DataController& store = fields.dataController;
  const PlayerTemplate* player = store.getPlayerByid(currentPlayerInd);
  // An index without a catalog entry leaves the picker's previous contents and callback in place.
  if (!player) {
    services().log.warning("Character " + std::to_string(currentPlayerInd) + " is not in the catalog");
    return;
  }
  const PlayerData& profile = *store.playerData;
  showItem(playerPicker, currentPlayerInd, store.getPlayerCount(), player->player, player->playerName,
           owns(profile.purchasedPlayers, player->id), currentPlayerInd == profile.currentPlayer, player->cost);
  // The callback keeps a pointer into the catalog, so the catalog must outlive the button. The
  // profile is looked up again on each click, so onSelect receives a reference to the live
  // currentPlayer field and can write to it.
  fields.usePlayerButton.init([this, player](UseButtonState state) {
    onSelect(fields.usePlayerButton, state, fields.dataController.playerData->currentPlayer, player->id,
             [this, player] { onBuyPlayer(*player); });
  });
  setInfoPanel(ItemType::PLAYER, InfoType::NONE);
}

void CharacterCustomiserController::setJetpackData() {
  DataController& store = fields.dataController;
  const JetpackTemplate* jetpack = store.getJetpackById(currentJetpackInd);
  if (!jetpack) {
    services().log.warning("Jetpack " + std::to_string(currentJetpackInd) + " is not in the catalog");
    return;
  }
  const PlayerData& profile = *store.playerData;
  showItem(jetpackPicker, currentJetpackInd, store.getJetpackCount(), jetpack->jetpackIdle, jetpack->jetpackName,
           owns(profile.purchasedJetpacks, jetpack->id), profile.currentJetpack == jetpack->id, jetpack->cost);
  fields.useJetpackButton.init([this, jetpack](UseButtonState state) {
    onSelect(fields.useJetpackButton, state, fields.dataController.playerData->currentJetpack, jetpack->id,
             [this, jetpack] { onBuyJetpack(*jetpack); });
  });
  // Each redraw makes the info control visible again for the jetpack, whereas the character's
  // redraw hides its own.
  setInfoPanel(ItemType::JETPACK, InfoType::INFO);
}

// currentId refers to a field of the profile, so it has to be assigned before the save. Only the
// clicked button changes state: the picker shows one item at a time, and the item equipped before
// gets its new state when it is next drawn.
void CharacterCustomiserController::onSelect(UseButtonController& useButton, UseButtonState state, int& currentId,
                                             int id, const std::function<void()>& buyItem) {
  switch (state) {
    case UseButtonState::PURCHASED:
      useButton.setState(UseButtonState::USING, false, 0);
      currentId = id;
      fields.dataController.savePlayerData();
      return;
    case UseButtonState::LOCKED:
      buyItem();
      return;
    case UseButtonState::USING:
      return;
  }
}

// At the end of the list step refuses, so nothing is redrawn and a running reveal is not
// interrupted. The other three arrow methods work the same way.
void CharacterCustomiserController::nextPlayer() {
  if (step(currentPlayerInd, 1, fields.dataController.getPlayerCount())) setPlayerData();
}

void CharacterCustomiserController::prevPlayer() {
  if (step(currentPlayerInd, -1, fields.dataController.getPlayerCount())) setPlayerData();
}

void CharacterCustomiserController::nextJetpack() {
  if (step(currentJetpackInd, 1, fields.dataController.getJetpackCount())) setJetpackData();
}

void CharacterCustomiserController::prevJetpack() {
  if (step(currentJetpackInd, -1, fields.dataController.getJetpackCount())) setJetpackData();
}

// purchased must be one of the profile's own lists, or the save would miss the new item. Buying
// does not equip: the redraw finds the item owned but not in use, so a second click is needed to
// select it.
bool CharacterCustomiserController::buy(int cost, int id, std::vector<int>& purchased) {
  PlayerData& profile = *fields.dataController.playerData;
  const bool affordable = profile.coins >= cost;
  playCoinsSound(affordable);
  if (affordable) {
    // The subtraction runs in 64 bits, so it cannot overflow before saturatingInt brings it back
    // to int. With 120 coins a cost of 100 leaves 20, and a cost of 120 leaves 0.
    profile.coins = saturatingInt(std::int64_t{profile.coins} - cost);
    purchased.push_back(id);
    // Saving after both changes stores the payment and the new item together.
    fields.dataController.savePlayerData();
    // The balance changed, so the other picker's price colours may have too.
    setPlayerData();
    setJetpackData();
  }
  showCoinCount();
  return affordable;
}

void CharacterCustomiserController::onBuyPlayer(const PlayerTemplate& currentPlayer) {
  // The reveal has to start after buy returns, because the redraws inside buy stop the reveals of
  // both pickers.
  if (buy(currentPlayer.cost, currentPlayer.id, fields.dataController.playerData->purchasedPlayers))
    playerPicker.reveal.play(silhouette);
}

void CharacterCustomiserController::onBuyJetpack(const JetpackTemplate& currentJetpack) {
  if (buy(currentJetpack.cost, currentJetpack.id, fields.dataController.playerData->purchasedJetpacks))
    jetpackPicker.reveal.play(silhouette);
}

void CharacterCustomiserController::playCoinsSound(bool hasEnoughCoins) {
  // The profile's sound setting silences both clips, for successful and failed attempts alike.
  if (fields.dataController.playerData->soundState)
    playCoinSound(fields.audioSource, hasEnoughCoins ? fields.enoughCoinsSound : fields.notEnoughCoinsSound);
}

void CharacterCustomiserController::showCoinCount() {
  fields.coinCount.setText(std::to_string(fields.dataController.playerData->coins));
}

void CharacterCustomiserController::setInfoPanel(ItemType itemType, InfoType infoType) {
  GameObject* control = itemType == ItemType::JETPACK  ? fields.jetpackInfoPanel
                        : itemType == ItemType::PLAYER ? fields.playerInfoPanel
                                                       : nullptr;
  Button* button = control ? control->getComponentInChildren<Button>(true) : nullptr;
  if (!button) {
    services().log.warning("Info panel for ItemType not found");
    return;
  }
  // This runs again for every item shown; without clearing the old listeners, one click would open
  // the dialog several times.
  button->removeAllListeners();
  button->addListener([this, itemType, infoType] { onInfoClick(itemType, infoType); });
  control->setActive(infoType != InfoType::NONE);
}

void CharacterCustomiserController::onInfoClick(ItemType itemType, InfoType) {
  if (itemType == ItemType::JETPACK) showJetpackInfoPanel();
  if (itemType == ItemType::PLAYER) showPlayerInfoPanel();
}

void CharacterCustomiserController::showPlayerInfoPanel() {
  const DataController& store = fields.dataController;
  const PlayerTemplate* player = store.getPlayerByid(currentPlayerInd);
  if (!player) return;
  // The locked name stays hidden here too, so the dialog cannot give away what the picker
  // conceals.
  openDialog(owns(store.playerData->purchasedPlayers, player->id) ? player->playerName : unknownName, "");
}

void CharacterCustomiserController::showJetpackInfoPanel() {
  const DataController& store = fields.dataController;
  const JetpackTemplate* jetpack = store.getJetpackById(currentJetpackInd);
  if (!jetpack) return;
  if (owns(store.playerData->purchasedJetpacks, jetpack->id)) {
    openDialog(jetpack->jetpackName, "acceleration: " + std::to_string(jetpack->accelaration));
  } else {
    openDialog(unknownName, "");
  }
}

void CharacterCustomiserController::openDialog(const std::string& title, const std::string& text) {
  fields.dialogPanelController.gameObject().setActive(true);
  fields.dialogPanelController.init(title, text);
}

void CharacterCustomiserController::startMain() {
  // Leaving saves even if nothing was bought or selected, which also stores the cleared unlock
  // flag. The save comes before the change of screen is requested.
  fields.dataController.savePlayerData();
  GameUtil::startMain(services().screens);
}

}  // namespace zr
