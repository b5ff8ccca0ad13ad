/*
 * Pins the JSON text of a player profile and the way such text is read back. A blank profile and a
 * filled-in one are compared with literal strings, so a renamed, reordered or retyped member shows
 * up here. The direct writer is then held to the same bytes as the JSON value's own dump. Reading
 * is tried with complete, partial and malformed objects, and the caller's list of problems tells a
 * member that is merely absent from one that is there in the wrong form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "data/PlayerData.h"

namespace zr {
namespace {

// Member order counts, because the comparison is between strings and not between JSON values. The
// 2 in newUnlockItemType is ItemType::NONE.
constexpr const char* newProfileText =
    R"({"username":"","promoCode":"","purchasedPlayers":[0],"currentPlayer":0,"purchasedJetpacks":[0],)"
    R"("currentChapterId":0,"purchasedChapters":[0],"currentJetpack":0,"archievements":[],"highScore":0,)"
    R"("respawns":0,"totalScore":0,"promotionCount":0,"hasEnteredPromotion":false,"hasNewUnlock":false,)"
    R"("newUnlockItemType":2,"newUnlockItemIndex":0,"hasCheckedSettings":false,"chapterPlayerData":[],"coins":0,)"
    R"("musicState":true,"soundState":true,"lastPlayedYear":0,"lastPlayedMonth":0,"lastPlayedDay":0})";

// highScore, totalScore and soundState are not set, so the expected text also shows untouched
// values standing beside changed ones.
PlayerData playedProfile() {
  PlayerData data;
  // Non-zero, so that a 0 after the round trip proves the id was left out of the text.
  data.setId(9);
  data.username = "skyler";
  data.promoCode = "SKY-42";
  data.purchasedPlayers = {0, 1};
  data.currentPlayer = 1;
  data.purchasedJetpacks = {0, 1};
  data.currentChapterId = 1;
  data.purchasedChapters = {0, 1};
  data.currentJetpack = 1;
  data.archievements = {3};
  data.respawns = 15;
  data.promotionCount = 2;
  data.hasEnteredPromotion = true;
  data.hasNewUnlock = true;
  data.newUnlockItemType = ItemType::JETPACK;
  data.newUnlockItemIndex = 1;
  data.hasCheckedSettings = true;
  data.chapterPlayerData = {{0, 15, 120, 900}, {1, 3, 37, 57}};
  data.coins = 250;
  data.musicState = false;
  data.lastPlayedYear = 2026;
  data.lastPlayedMonth = 12;
  data.lastPlayedDay = 23;
  return data;
}

TEST(PlayerDataTest, NewProfileStoredForm) { EXPECT_EQ(PlayerData{}.toJson().dump(), newProfileText); }

// The text a save writes is the JSON library's text of the stored form, byte for byte.
TEST(PlayerDataTest, WrittenTextIsTheStoredFormsText) {
  PlayerData odd = playedProfile();
  // Mixes characters that need an escape, a control character that has no short escape and a
  // two-byte UTF-8 letter that must pass through unchanged.
  odd.username = "quote \" back \\ tab \t \x01 caf\xc3\xa9";
  odd.purchasedPlayers.clear();
  odd.chapterPlayerData = {{0, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1}};
  // Starts filled and is reused for the three profiles, so a writer that appended to the text
  // would fail the comparison.
  std::string text = "earlier contents";
  for (const PlayerData& data : {PlayerData{}, playedProfile(), odd}) {
    data.writeJson(text);
    EXPECT_EQ(text, data.toJson().dump());
  }
  // Text that is not UTF-8 has its bad sequences replaced instead of failing the save.
  odd.promoCode = "AB\xff\xc3";
  // 0xff cannot occur in UTF-8 and 0xc3 is a lead byte with nothing after it. A plain dump()
  // throws on such text, hence the replace handler in the expected value.
  odd.writeJson(text);
  EXPECT_EQ(text, odd.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character.
  EXPECT_NE(text.find("AB\xef\xbf\xbd"), std::string::npos);
}

TEST(PlayerDataTest, PlayedProfileStoredFormAndRoundTrip) {
  const PlayerData data = playedProfile();
  const std::string text = data.toJson().dump();
  EXPECT_EQ(text,
            R"({"username":"skyler","promoCode":"SKY-42","purchasedPlayers":[0,1],"currentPlayer":1,)"
            R"("purchasedJetpacks":[0,1],"currentChapterId":1,"purchasedChapters":[0,1],"currentJetpack":1,)"
            R"("archievements":[3],"highScore":0,"respawns":15,"totalScore":0,"promotionCount":2,)"
            R"("hasEnteredPromotion":true,"hasNewUnlock":true,"newUnlockItemType":1,"newUnlockItemIndex":1,)"
            R"("hasCheckedSettings":true,"chapterPlayerData":[{"chapterId":0,"respawns":15,"highScore":120,)"
            R"("totalScore":900},{"chapterId":1,"respawns":3,"highScore":37,"totalScore":57}],"coins":250,)"
            R"("musicState":false,"soundState":true,"lastPlayedYear":2026,"lastPlayedMonth":12,"lastPlayedDay":23})");

  std::vector<std::string> problems;
  const PlayerData read = PlayerData::fromJson(nlohmann::json::parse(text), problems);
  EXPECT_TRUE(problems.empty());
  // Writing the read profile out again compares all stored members at once, whatever the profile
  // holds.
  EXPECT_EQ(read.toJson().dump(), text);
  EXPECT_EQ(read.getId(), 0);  // the id is never stored
}

TEST(PlayerDataTest, MissingMembersTakeNewProfileDefaults) {
  std::vector<std::string> problems;
  const PlayerData read = PlayerData::fromJson(nlohmann::json::parse(R"({"username":"old","coins":12})"), problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.username, "old");
  EXPECT_EQ(read.coins, 12);
  PlayerData expected;
  expected.username = "old";
  expected.coins = 12;
  EXPECT_EQ(read.toJson(), expected.toJson());
}

TEST(PlayerDataTest, MembersOfTheWrongFormKeepTheDefaultAndAreNamed) {
  struct Case {
    const char* member;
    const char* value;
  };
  // 1.5 is not whole, 99999999999 does not fit a 32-bit int and 3 lies one past ItemType::NONE. In
  // the two array cases a single bad element makes the whole member fall back to its default.
  for (const auto& [member, value] :
       {Case{"coins", R"("lots")"}, Case{"coins", "1.5"}, Case{"coins", "99999999999"}, Case{"musicState", "1"},
        Case{"purchasedChapters", R"([0,"1"])"}, Case{"newUnlockItemType", "3"}, Case{"username", "null"},
        Case{"chapterPlayerData", R"([{"chapterId":0,"respawns":"x"}])"}, Case{"chapterPlayerData", "{}"}}) {
    std::vector<std::string> problems;
    // For coins and 1.5 this builds {"currentPlayer":1,"coins":1.5}. The good member in front
    // shows that one bad member does not spoil its neighbours.
    const auto stored = nlohmann::json::parse(std::string(R"({"currentPlayer":1,")") + member + "\":" + value + "}");
    const PlayerData read = PlayerData::fromJson(stored, problems);
    // Fatal on a mismatch, because problems[0] is read next.
    ASSERT_EQ(problems.size(), 1u) << member << " " << value;
    EXPECT_THAT(problems[0], ::testing::StartsWith(std::string("\"") + member + "\" is not readable"));
    EXPECT_EQ(read.currentPlayer, 1);
    auto expected = PlayerData{}.toJson();
    expected["currentPlayer"] = 1;
    EXPECT_EQ(read.toJson(), expected) << member << " " << value;
  }
}

}  // namespace
}  // namespace zr
