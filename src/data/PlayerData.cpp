/*
 * Converts the player's profile to and from its stored JSON. One member list drives three overload
 * sets: toStored builds a JSON tree, appendStored writes the same form straight into a text, and
 * fromStored reads it back with type checks. Saving takes the direct path and falls back to the
 * tree only for invalid UTF-8; loading goes member by member, so one unreadable member doesn't
 * cost the others. A new member type needs an overload in each set.
 */
#include "data/PlayerData.h"

#include <cstdint>
#include <limits>

#include "data/JsonExcerpt.h"
#include "platform/core/JsonText.h"

namespace zr {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The one list of persisted members, in stored order; writing and reading both walk it.
template <typename Data, typename Visit>
void visitMembers(Data& data, Visit&& visit) {
  // The names are the stored keys: renaming one makes existing profiles read as if the member were
  // missing. Data is deduced as const for writing and non-const for reading, so the same list
  // serves both.
  visit("username", data.username);
  visit("promoCode", data.promoCode);
  visit("purchasedPlayers", data.purchasedPlayers);
  visit("currentPlayer", data.currentPlayer);
  visit("purchasedJetpacks", data.purchasedJetpacks);
  visit("currentChapterId", data.currentChapterId);
  visit("purchasedChapters", data.purchasedChapters);
  visit("currentJetpack", data.currentJetpack);
  visit("archievements", data.archievements);
  visit("highScore", data.highScore);
  visit("respawns", data.respawns);
  visit("totalScore", data.totalScore);
  visit("promotionCount", data.promotionCount);
  visit("hasEnteredPromotion", data.hasEnteredPromotion);
  visit("hasNewUnlock", data.hasNewUnlock);
  visit("newUnlockItemType", data.newUnlockItemType);
  visit("newUnlockItemIndex", data.newUnlockItemIndex);
  visit("hasCheckedSettings", data.hasCheckedSettings);
  visit("chapterPlayerData", data.chapterPlayerData);
  visit("coins", data.coins);
  visit("musicState", data.musicState);
  visit("soundState", data.soundState);
  visit("lastPlayedYear", data.lastPlayedYear);
  visit("lastPlayedMonth", data.lastPlayedMonth);
  visit("lastPlayedDay", data.lastPlayedDay);
}

template <typename Record, typename Visit>
void visitRecordMembers(Record& record, Visit&& visit) {
  visit("chapterId", record.chapterId);
  visit("respawns", record.respawns);
  visit("highScore", record.highScore);
  visit("totalScore", record.totalScore);
}

ordered_json toStored(const std::string& value) { return value; }
ordered_json toStored(int value) { return value; }
ordered_json toStored(bool value) { return value; }
// Stored as its number, so reordering the enumerators would change the meaning of saved profiles.
ordered_json toStored(ItemType value) { return static_cast<int>(value); }
ordered_json toStored(const std::vector<int>& values) { return values; }
ordered_json toStored(const std::vector<ChapterPlayerData>& records) {
  ordered_json list = ordered_json::array();
  for (const auto& record : records) {
    ordered_json object = ordered_json::object();
    // Assigning by name into an ordered object keeps the visiting order, which the direct writer
    // also follows.
    visitRecordMembers(record, [&object](const char* name, const auto& field) { object[name] = toStored(field); });
    list.push_back(std::move(object));
  }
  return list;
}

// Appends the stored form of a member to a text; false when a text member is not valid UTF-8.
bool appendStored(std::string& out, const std::string& value) { return appendJsonString(out, value); }
bool appendStored(std::string& out, int value) {
  appendJsonInteger(out, value);
  return true;
}
bool appendStored(std::string& out, bool value) {
  out += value ? "true" : "false";
  return true;
}
// The cast picks the int overload; a scoped enum doesn't convert by itself.
bool appendStored(std::string& out, ItemType value) { return appendStored(out, static_cast<int>(value)); }
bool appendStored(std::string& out, const std::vector<int>& values) {
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    appendJsonInteger(out, values[i]);
  }
  out += ']';
  return true;
}

// Declared ahead because the two call each other: a profile written by appendObject holds records,
// and each record is written by appendObject again.
bool appendStored(std::string& out, const std::vector<ChapterPlayerData>& records);

// Appends {"name":value,...} for the members a visit names; member names are plain ASCII.
template <typename Data, typename VisitMembers>
bool appendObject(std::string& out, const Data& data, VisitMembers&& visitAll) {
  bool valid = true;
  // The separator starts as the opening brace and turns into a comma after the first member. If it
  // is still a brace at the end, no member was visited and "{}" is written whole.
  char separator = '{';
  visitAll(data, [&](const char* name, const auto& field) {
    out += separator;
    separator = ',';
    out += '"';
    out += name;
    out += "\":";
    // The call stands left of &&, so the remaining members are still written after one has failed.
    valid = appendStored(out, field) && valid;
  });
  out += separator == '{' ? "{}" : "}";
  return valid;
}

bool appendStored(std::string& out, const std::vector<ChapterPlayerData>& records) {
  out += '[';
  bool valid = true;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i > 0) out += ',';
    valid =
        appendObject(out, records[i], [](const auto& record, auto&& visit) { visitRecordMembers(record, visit); }) &&
        valid;
  }
  out += ']';
  return valid;
}

bool fromStored(const json& value, std::string& field) {
  if (!value.is_string()) return false;
  field = value.get<std::string>();
  return true;
}

bool fromStored(const json& value, int& field) {
  // The range is tested in 64 bits before narrowing, so 2147483648 is refused rather than cut down
  // to an int. A number written as 3.0 is a float to the library and is refused too.
  if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<int>::min() ||
      value.get<std::int64_t>() > std::numeric_limits<int>::max()) {
    return false;
  }
  field = value.get<int>();
  return true;
}

bool fromStored(const json& value, bool& field) {
  if (!value.is_boolean()) return false;
  field = value.get<bool>();
  return true;
}

bool fromStored(const json& value, ItemType& field) {
  int number = 0;
  // Only 0 to 2 name an enumerator. The number is checked before the cast, and a refused one
  // leaves the field as it was.
  if (!fromStored(value, number) || number < static_cast<int>(ItemType::PLAYER) ||
      number > static_cast<int>(ItemType::NONE)) {
    return false;
  }
  field = static_cast<ItemType>(number);
  return true;
}

bool fromStored(const json& value, std::vector<int>& field) {
  if (!value.is_array()) return false;
  // Read into a separate list and moved over only when every element was readable, so a failure in
  // the middle can't leave the field half filled.
  std::vector<int> numbers(value.size(), 0);
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!fromStored(value[i], numbers[i])) return false;
  }
  field = std::move(numbers);
  return true;
}

// Reads one record of the list below. A member missing from the object keeps the record's default;
// one of the wrong form makes the whole record unreadable.
bool fromStored(const json& value, ChapterPlayerData& record) {
  if (!value.is_object()) return false;
  bool readable = true;
  visitRecordMembers(record, [&value, &readable](const char* name, int& field) {
    const auto it = value.find(name);
    // The read comes before the && so that later members are visited even after a failure.
    if (it != value.end()) readable = fromStored(*it, field) && readable;
  });
  return readable;
}

bool fromStored(const json& value, std::vector<ChapterPlayerData>& field) {
  if (!value.is_array()) return false;
  std::vector<ChapterPlayerData> records(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // One unreadable record refuses the entire list, and the field keeps its former value.
    if (!fromStored(value[i], records[i])) return false;
  }
  field = std::move(records);
  return true;
}

}  // namespace

ordered_json PlayerData::toJson() const {
  ordered_json object = ordered_json::object();
  visitMembers(*this, [&object](const char* name, const auto& field) { object[name] = toStored(field); });
  return object;
}

void PlayerData::writeJson(std::string& out) const {
  // Clearing keeps the capacity, which is what lets a reused buffer be written without allocating.
  out.clear();
  const bool written = appendObject(out, *this, [](const auto& data, auto&& visit) { visitMembers(data, visit); });
  // Only text that is not UTF-8 needs the JSON library, which replaces its bad sequences.
  if (!written) out = toJson().dump(-1, ' ', false, json::error_handler_t::replace);
}

// Walks the known members and looks each one up, so unknown members in stored are ignored. Only
// form is checked here: a negative score is a readable integer and passes, and clampProfileFigures
// deals with its range.
PlayerData PlayerData::fromJson(const json& stored, std::vector<std::string>& problems) {
  PlayerData data;
  visitMembers(data, [&stored, &problems](const char* name, auto& field) {
    const auto it = stored.find(name);
    if (it != stored.end() && !fromStored(*it, field)) {
      // The value is quoted through jsonExcerpt, so a huge or deeply nested one still gives a
      // short message. The field was not touched and holds its new-profile default.
      problems.push_back(std::string("\"") + name + "\" is not readable: " + jsonExcerpt(*it));
    }
  });
  return data;
}

}  // namespace zr
