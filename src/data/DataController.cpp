/*
 * Keeps the player's profile in memory and mirrors it to the preference store as one JSON text.
 * init comes first: it reads the text, brings it to the present layout, checks the selected ids
 * against the catalog and writes the result back. After that a change follows one path: make sure
 * a profile is loaded, alter playerData, save it whole. Lookups by id need no profile, while those
 * for the current selection give nullptr or 0 until init has run. Chapter statistics sit in
 * records created on demand, so even reading a figure can write to the store.
 */
#include "data/DataController.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/ProfileFigures.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/prefs/PreferenceStore.h"

namespace zr {

namespace {

// The result points into the catalog's own vector, so it stays valid only while that vector is
// neither changed nor destroyed.
template <typename Template>
const Template* findById(const std::vector<Template>& entries, int id) {
  const auto it = std::find_if(entries.begin(), entries.end(), [id](const Template& entry) { return entry.id == id; });
  return it == entries.end() ? nullptr : &*it;
}

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

DataController::DataController(Log& logTarget, PreferenceStore& store, const DataContainerTemplate& catalog)
    : log(logTarget), preferences(store), dataContainer(catalog) {}

void DataController::init() {
  // A missing key and an empty stored text are treated alike: a new profile starts, with no
  // warning and nothing kept aside.
  const std::string stored = preferences.getString(storageKey).value_or("");
  std::optional<PlayerData> loaded;
  if (!stored.empty()) {
    log.info(stored);
    loaded = readStored(stored);
  }
  if (!loaded) {
    playerData = PlayerData{};
  } else {
    playerData = std::move(loaded);
    migrateEarlierLayout(*playerData);
    // The catalog may end with an announced chapter whose id is -1. mendCurrentIds would find it
    // and accept it as known, so -1 has to become 0 before that call.
    if (playerData->currentChapterId == -1) playerData->currentChapterId = 0;
  }
  mendCurrentIds();
  savePlayerData();
}

std::optional<PlayerData> DataController::readStored(const std::string& text) {
  // With false as the third argument, parse returns a discarded value instead of throwing. That
  // value is no object, so broken text and valid JSON of another kind, such as [1], take the same
  // branch.
  const auto stored = nlohmann::json::parse(text, nullptr, false);
  if (!stored.is_object()) {
    keepUnreadable(text);
    log.warning("Stored PlayerData is not readable; it is kept under \"" + std::string(unreadableKey) +
                "\" and a new profile starts");
    return std::nullopt;
  }
  // Faults in single members do not reject the profile: they are collected here and logged below,
  // and the rest of the stored data is still used.
  std::vector<std::string> problems;
  PlayerData data = PlayerData::fromJson(stored, problems);
  const std::vector<std::string> clamped = clampProfileFigures(data);
  // The text is kept before anything else is reported: it may hold what the player owned.
  if (!problems.empty() || !clamped.empty()) keepUnreadable(text);
  for (const auto& problem : problems) log.warning("Stored PlayerData: " + problem + "; using the default");
  for (const auto& change : clamped) log.warning("Stored PlayerData: " + change);
  return data;
}

void DataController::migrateEarlierLayout(PlayerData& data) {
  // Earlier profiles kept one set of statistics for the whole game; it belongs to chapter 0. A
  // chapter-0 record that already exists takes the larger of each figure, so none is lost.
  if (data.highScore == 0 && data.totalScore == 0) return;
  auto& records = data.chapterPlayerData;
  const auto existing = std::find_if(records.begin(), records.end(),
                                     [](const ChapterPlayerData& record) { return record.chapterId == 0; });
  if (existing == records.end()) {
    records.emplace_back(0, data.respawns, data.highScore, data.totalScore);
  } else {
    // Each figure is compared on its own: a record with best 50 and sum 200 meeting earlier
    // figures 80 and 150 ends with 80 and 200.
    existing->respawns = std::max(existing->respawns, data.respawns);
    existing->highScore = std::max(existing->highScore, data.highScore);
    existing->totalScore = std::max(existing->totalScore, data.totalScore);
  }
  // Zeroing both scores makes the check at the top return on the next load, so the migration is
  // not repeated.
  data.highScore = 0;
  data.totalScore = 0;
}

void DataController::keepUnreadable(const std::string& text) {
  // Never overwrite an earlier kept text: it may hold what the player owned.
  std::string key(unreadableKey);
  // Stops at the first key that is free or already holds this very text, so loading the same bad
  // text again takes no further key. If the plain key and ".2" hold other texts, ".3" is used.
  for (int suffix = 2; preferences.hasKey(key) && preferences.getString(key) != text; ++suffix) {
    key = std::string(unreadableKey) + "." + std::to_string(suffix);
  }
  preferences.setString(key, text);
}

void DataController::mendCurrentIds() {
  PlayerData& data = *playerData;
  // Id 0 passes even if the catalog lacks it, since it is the fallback itself. With jetpacks 0 to
  // 3, a stored 7 is logged and becomes 0. Nothing is saved here; init does that afterwards.
  const auto mend = [this](int& id, bool known, const char* what) {
    if (known || id == 0) return;
    log.warning(std::string("Stored current ") + what + " id " + std::to_string(id) +
                " is not in the catalog, using 0");
    id = 0;
  };
  mend(data.currentChapterId, findById(dataContainer.chapters, data.currentChapterId) != nullptr, "chapter");
  mend(data.currentPlayer, findById(dataContainer.players, data.currentPlayer) != nullptr, "character");
  mend(data.currentJetpack, findById(dataContainer.jetpacks, data.currentJetpack) != nullptr, "jetpack");
}

bool DataController::hasProfile(std::string_view operation) {
  if (playerData) return true;
  log.warning("Could not " + std::string(operation) + ", playerData is null");
  return false;
}

void DataController::savePlayerData() {
  if (!playerData) {
    log.warning("Could not save PlayerData, playerData is null");
    return;
  }
  playerData->writeJson(saveText);
  preferences.setString(storageKey, saveText);
}

void DataController::setCurrentChapter(const ChapterTemplate& chapter) {
  if (!hasProfile("set the current chapter")) return;
  playerData->currentChapterId = chapter.id;
  savePlayerData();
}

const ChapterTemplate* DataController::getCurrentChapter() const {
  return playerData ? findById(dataContainer.chapters, playerData->currentChapterId) : nullptr;
}

const std::vector<ChapterTemplate>& DataController::getChapters() const { return dataContainer.chapters; }

int DataController::getPlayerCount() const { return static_cast<int>(dataContainer.players.size()); }

int DataController::getJetpackCount() const { return static_cast<int>(dataContainer.jetpacks.size()); }

const PlayerTemplate* DataController::getPlayerByid(int id) const { return findById(dataContainer.players, id); }

const JetpackTemplate* DataController::getJetpackById(int id) const { return findById(dataContainer.jetpacks, id); }

// nullptr has two causes: no profile is loaded, or the selected id, which usePlayer stores as
// given, is not in the catalog.
const PlayerTemplate* DataController::getCurrentPlayer() const {
  return playerData ? getPlayerByid(playerData->currentPlayer) : nullptr;
}

const JetpackTemplate* DataController::getCurrentJetpack() const {
  return playerData ? getJetpackById(playerData->currentJetpack) : nullptr;
}

void DataController::unlockChapter(const ChapterTemplate& unlockChapter) {
  // hasProfile must stay on the left, because the right side dereferences playerData. Too few
  // coins end the call silently, without a save.
  if (!hasProfile("unlock a chapter") || playerData->coins < unlockChapter.cost) return;
  // Subtracting in 64 bits keeps the step itself from overflowing before the result is brought
  // back to int: 120 coins less a cost of 100 leave 20.
  playerData->coins = saturatingInt(std::int64_t{playerData->coins} - unlockChapter.cost);
  playerData->purchasedChapters.push_back(unlockChapter.id);
  savePlayerData();
}

void DataController::lockChapter(const ChapterTemplate& lockChapter) {
  if (!hasProfile("lock a chapter")) return;
  auto& owned = playerData->purchasedChapters;
  // Only ownership goes: the coins are not paid back and the chapter's record stays, so its
  // statistics are there again after another unlock.
  if (const auto it = std::find(owned.begin(), owned.end(), lockChapter.id); it != owned.end()) owned.erase(it);
  savePlayerData();
}

void DataController::usePlayer(int id) {
  if (!hasProfile("select a character")) return;
  playerData->currentPlayer = id;
  savePlayerData();
}

void DataController::useJetpack(int id) {
  if (!hasProfile("select a jetpack")) return;
  playerData->currentJetpack = id;
  savePlayerData();
}

void DataController::addCoins(int coins) {
  if (!hasProfile("add coins")) return;
  playerData->coins = saturatingAdd(playerData->coins, coins);
  savePlayerData();
}

void DataController::saveCurrentGame(int score) {
  if (!hasProfile("record the run")) return;
  ChapterPlayerData* record = getCurrentChapterData();
  if (record == nullptr) {
    log.warning("Could not record the run: chapter " + std::to_string(playerData->currentChapterId) + " has no record");
    return;
  }
  // A record with best 40 and sum 100 that takes a score of 55 ends with best 55 and sum 155.
  record->respawns = saturatingAdd(record->respawns, 1);
  record->totalScore = saturatingAdd(record->totalScore, score);
  record->highScore = std::max(record->highScore, score);
  savePlayerData();
  // Called after the save, so the run is already stored whatever an override does.
  uploadCurrentChapterPLayerData();
}

int DataController::getCurrentChapterRespawns() {
  const ChapterPlayerData* record = getCurrentChapterData();
  return record ? record->respawns : 0;
}

int DataController::getCurrentChapterHighscore() {
  const ChapterPlayerData* record = getCurrentChapterData();
  return record ? record->highScore : 0;
}

int DataController::getCurrentChapterTotalscore() {
  const ChapterPlayerData* record = getCurrentChapterData();
  return record ? record->totalScore : 0;
}

ChapterPlayerData* DataController::getCurrentChapterDataById(int id) {
  if (!hasProfile("find chapterData")) return nullptr;
  auto& records = playerData->chapterPlayerData;
  const auto found = std::find_if(records.begin(), records.end(),
                                  [id](const ChapterPlayerData& record) { return record.chapterId == id; });
  const bool owned = contains(playerData->purchasedChapters, id);
  if (found == records.end() && owned) {
    records.emplace_back(id, 1, 0, 0);
    savePlayerData();
    // emplace_back may have moved the records, which makes found unusable, so the new record is
    // taken from the end.
    return &records.back();
  }
  if (!owned) log.info("Cannot create chapterData because chapter is not purchased");
  // Ownership is needed only to create a record; an existing one is returned even after
  // lockChapter has removed the id.
  return found == records.end() ? nullptr : &*found;
}

// Tests playerData itself, so asking before init gives nullptr without the warning from
// hasProfile.
ChapterPlayerData* DataController::getCurrentChapterData() {
  return playerData ? getCurrentChapterDataById(playerData->currentChapterId) : nullptr;
}

}  // namespace zr
