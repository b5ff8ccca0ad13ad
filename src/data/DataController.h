#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ChapterPlayerData.h"
#include "data/DataContainerTemplate.h"
#include "data/PlayerData.h"
#include "platform/scene/Component.h"

namespace zr {

class Log;
class PreferenceStore;

/// The profile store of one screen: loads the player's profile from the preference store, hands
/// it out, applies the changes several screens share and writes the whole profile back after
/// each change. Also answers catalog lookups.
///
/// The web operations belong to the web client, a subclass that overrides
/// uploadCurrentChapterPLayerData and reaches the profile, the log and the preference store
/// through the members below.
class DataController : public Component {
 public:
  static constexpr std::string_view storageKey = "playerData";
  /// A stored text that is no readable profile is kept here (".2", ".3", ... when taken).
  static constexpr std::string_view unreadableKey = "playerData.unreadable";

  /// The catalog must outlive the store.
  DataController(Log& log, PreferenceStore& preferences, const DataContainerTemplate& dataContainer);

  /// The loaded profile; none before init. Components change its fields in place and then call
  /// savePlayerData.
  std::optional<PlayerData> playerData;

  /// Loads the profile (a new one when nothing is stored), migrates the earlier layout, and
  /// stores it at once.
  void init();
  /// Writes the whole profile under storageKey.
  void savePlayerData();

  /// Makes chapter the current one and saves.
  void setCurrentChapter(const ChapterTemplate& chapter);
  /// First chapter of the catalog with the current chapter id, or nullptr.
  const ChapterTemplate* getCurrentChapter() const;
  /// The catalog's chapters in carousel order.
  const std::vector<ChapterTemplate>& getChapters() const;
  /// Number of characters in the catalog.
  int getPlayerCount() const;
  /// Number of jetpacks in the catalog.
  int getJetpackCount() const;
  /// First character with that id, or nullptr.
  const PlayerTemplate* getPlayerByid(int id) const;
  /// First jetpack with that id, or nullptr.
  const JetpackTemplate* getJetpackById(int id) const;
  /// The selected character, or nullptr.
  const PlayerTemplate* getCurrentPlayer() const;
  /// The selected jetpack, or nullptr.
  const JetpackTemplate* getCurrentJetpack() const;

  /// Buys unlockChapter when the coins cover its cost (coins >= cost); otherwise does nothing.
  void unlockChapter(const ChapterTemplate& unlockChapter);
  /// Removes the first occurrence of the chapter's id from the owned chapters and saves.
  void lockChapter(const ChapterTemplate& lockChapter);
  /// Selects character id (not checked against the catalog) and saves.
  void usePlayer(int id);
  /// Selects jetpack id (not checked against the catalog) and saves.
  void useJetpack(int id);
  /// Adds coins to the balance and saves.
  void addCoins(int coins);

  /// Records a finished run of the current chapter: one more run, the score added to the sum, a
  /// new best kept; saves and uploads. A chapter without a record is skipped with a warning.
  void saveCurrentGame(int score);
  /// Runs of the current chapter; 0 when it has no record.
  int getCurrentChapterRespawns();
  /// Best score of the current chapter; 0 when it has no record.
  int getCurrentChapterHighscore();
  /// Score sum of the current chapter; 0 when it has no record.
  int getCurrentChapterTotalscore();
  /// The record of chapter id; created (and saved) when missing and the chapter is owned.
  /// nullptr when there is none. Valid until the next record is created.
  ChapterPlayerData* getCurrentChapterDataById(int id);

  /// Sends the current chapter's statistics to the web API. This store has no web client, so
  /// its statistics stay local; the web client's subclass overrides this.
  virtual void uploadCurrentChapterPLayerData() {}

 protected:
  ChapterPlayerData* getCurrentChapterData();

  Log& log;
  PreferenceStore& preferences;
  const DataContainerTemplate& dataContainer;

 private:
  std::string saveText;  // the profile's stored text, rebuilt in place on each save
  // Reads the stored text; nullopt when it is no readable profile (the text is then kept aside).
  std::optional<PlayerData> readStored(const std::string& text);
  void keepUnreadable(const std::string& text);
  // Moves the profile-wide statistics of the earlier layout into the chapter-0 record.
  static void migrateEarlierLayout(PlayerData& data);
  // Replaces a stored current id that the catalog lacks by 0.
  void mendCurrentIds();
  // False (and a warning) when no profile is loaded.
  bool hasProfile(std::string_view operation);
};

}  // namespace zr
