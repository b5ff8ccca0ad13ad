#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/ItemType.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "ui/InfoType.h"
#include "ui/UseButtonState.h"

namespace zr {

class AudioSource;
class DataController;
class DialogPanelController;
class GameObject;
class Image;
class JetpackTemplate;
class PlayerTemplate;
class PurchaseReveal;
class Text;
class UseButtonController;

/// Runs the character customiser: two pickers, one for the characters and one for the jetpacks,
/// each browsing the catalog by id, buying with coins and choosing what the next run flies with.
class CharacterCustomiserController final : public Component {
 public:
  /// The screen's elements. The info controls may be missing (nullptr); the rest must outlive
  /// the controller.
  struct Fields {
    Text& coinCount;
    AudioSource& audioSource;
    AudioClipRef notEnoughCoinsSound;
    AudioClipRef enoughCoinsSound;
    Image& background;
    Image& playerImage;
    Image& jetpackImage;
    PurchaseReveal& playerReveal;
    PurchaseReveal& jetpackReveal;
    Text& playerName;
    Text& jetpackName;
    GameObject& playerPrev;
    GameObject& playerNext;
    GameObject& jetpackPrev;
    GameObject& jetpackNext;
    GameObject* playerInfoPanel;
    GameObject* jetpackInfoPanel;
    DataController& dataController;
    UseButtonController& usePlayerButton;
    UseButtonController& useJetpackButton;
    DialogPanelController& dialogPanelController;
  };

  explicit CharacterCustomiserController(Fields fields) : fields(std::move(fields)) {}

  /// Shows the next character, when there is one.
  void nextPlayer();
  /// Shows the previous character, when there is one.
  void prevPlayer();
  /// Shows the next jetpack, when there is one.
  void nextJetpack();
  /// Shows the previous jetpack, when there is one.
  void prevJetpack();
  /// Opens the info dialog of the character shown.
  void showPlayerInfoPanel();
  /// Opens the info dialog of the jetpack shown.
  void showJetpackInfoPanel();
  /// Saves the profile and returns to the main screen through the boot loader.
  void startMain();
  /// Buys currentPlayer when the coins cover its cost, revealing its picture; plays the coin
  /// sound either way.
  void onBuyPlayer(const PlayerTemplate& currentPlayer);
  /// Buys currentJetpack when the coins cover its cost, revealing its picture; plays the coin
  /// sound either way.
  void onBuyJetpack(const JetpackTemplate& currentJetpack);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // The controls of one picker.
  struct Picker {
    GameObject& prev;
    GameObject& next;
    Image& image;
    PurchaseReveal& reveal;
    Text& name;
    UseButtonController& useButton;
  };

  void setPlayerData();
  void setJetpackData();
  void setInfoPanel(ItemType itemType, InfoType infoType);
  void onInfoClick(ItemType itemType, InfoType infoType);
  void playCoinsSound(bool hasEnoughCoins);
  void showCoinCount();
  void setBackgroundFromChapter();

  // Arrows, picture, name and button state of the item at index of count items.
  void showItem(const Picker& picker, int index, int count, const SpriteRef& picture, const std::string& name,
                bool owned, bool inUse, int cost);
  // The button's answer to a click in state: select (into currentId, then save) or buy.
  void onSelect(UseButtonController& useButton, UseButtonState state, int& currentId, int id,
                const std::function<void()>& buyItem);
  // Pays cost and records id as owned when the coins cover it; tells whether it did.
  bool buy(int cost, int id, std::vector<int>& purchased);
  void openDialog(const std::string& title, const std::string& text);

  Fields fields;
  int currentPlayerInd = 0;
  int currentJetpackInd = 0;
  Picker playerPicker{fields.playerPrev,   fields.playerNext, fields.playerImage,
                      fields.playerReveal, fields.playerName, fields.usePlayerButton};
  Picker jetpackPicker{fields.jetpackPrev,   fields.jetpackNext, fields.jetpackImage,
                       fields.jetpackReveal, fields.jetpackName, fields.useJetpackButton};
};

}  // namespace zr
