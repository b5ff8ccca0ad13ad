#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/ChapterPlayerData.h"
#include "data/Identifiable.h"
#include "data/ItemType.h"

namespace zr {

/// Everything kept about the player between launches. A default-constructed profile is a new
/// one: it owns and selects character 0, jetpack 0 and chapter 0.
class PlayerData : public Identifiable {
 public:
  std::string username;
  std::string promoCode;  // empty until registration
  std::vector<int> purchasedPlayers{0};
  int currentPlayer = 0;
  std::vector<int> purchasedJetpacks{0};
  int currentChapterId = 0;
  std::vector<int> purchasedChapters{0};
  int currentJetpack = 0;
  std::vector<int> archievements;
  // highScore, respawns and totalScore are the profile-wide figures of the earlier layout; only
  // the load's migration reads them.
  int highScore = 0;
  int respawns = 0;
  int totalScore = 0;
  int promotionCount = 0;
  bool hasEnteredPromotion = false;
  bool hasNewUnlock = false;
  ItemType newUnlockItemType = ItemType::NONE;
  int newUnlockItemIndex = 0;
  bool hasCheckedSettings = false;
  std::vector<ChapterPlayerData> chapterPlayerData;
  int coins = 0;
  bool musicState = true;
  bool soundState = true;
  int lastPlayedYear = 0;
  int lastPlayedMonth = 0;
  int lastPlayedDay = 0;

  int getId() const override { return id; }
  void setId(int newId) override { id = newId; }

  /// The stored form: every persisted field in declaration order (id is not persisted).
  nlohmann::ordered_json toJson() const;
  /// The stored form as text, the bytes of toJson().dump(), written over out. It reuses out's
  /// capacity, so saving again into the same buffer allocates nothing. A text member that is not
  /// valid UTF-8 has its bad sequences replaced.
  void writeJson(std::string& out) const;

  /// Reads a stored object. A missing member keeps the new-profile default; a member of the wrong
  /// form keeps it too and is described in problems.
  static PlayerData fromJson(const nlohmann::json& stored, std::vector<std::string>& problems);

 private:
  int id = 0;
};

}  // namespace zr
