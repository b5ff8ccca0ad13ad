// Players who registered names that look alike before spaces were folded keep them.
#include <gtest/gtest.h>

#include <future>
#include <string>

#include "EmbeddedStore.h"
#include "Storage.h"
#include "TempDir.h"

namespace zr {
namespace {

template <typename T, typename Call>
StoreResult<T> wait(Call call) {
  std::promise<StoreResult<T>> answered;
  call([&answered](StoreResult<T> result) { answered.set_value(std::move(result)); });
  return answered.get_future().get();
}

TEST(LookalikeNamesTest, EarlierLookalikesStayWarnedAndFoundByTheirExactName) {
  test::TempDir dir;
  const std::string path = dir.file("old.db");
  {
    Storage old(path);
    ASSERT_TRUE(old.insertPlayer("bob", "AAAAAA", 1));
    ASSERT_TRUE(old.insertPlayer("bob ", "BBBBBB", 1));
    ASSERT_TRUE(old.insertPlayer(" Bob", "CCCCCC", 1));
    ASSERT_TRUE(old.insertPlayer("carol", "DDDDDD", 1));
  }
  testing::internal::CaptureStderr();
  EmbeddedStore store(EmbeddedStore::Settings{.path = path});
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("warning: 3 players have names that differ only in spaces or case"), std::string::npos) << log;
  EXPECT_NE(log.find("\"bob \""), std::string::npos);
  EXPECT_NE(log.find("\" Bob\""), std::string::npos);
  EXPECT_EQ(log.find("carol"), std::string::npos);

  ASSERT_TRUE(wait<bool>([&](auto done) {
                store.redeem("BBBBBB", RedemptionUse{"10.0.0.1", 1, 50}, std::move(done));
              }).value());
  const auto second = wait<std::optional<std::int64_t>>([&](auto done) { store.redemptions("BOB ", std::move(done)); });
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), 1) << "\"bob \" is found by its own name";
  const auto first = wait<std::optional<std::int64_t>>([&](auto done) { store.redemptions("bob", std::move(done)); });
  EXPECT_EQ(first.value(), 0);
  const auto claim =
      wait<ScoreStore::Claim>([&](auto done) { store.registerPlayer("BOB  ", "EEEEEE", std::move(done)); });
  ASSERT_TRUE(claim.ok());
  EXPECT_EQ(claim.value(), ScoreStore::Claim::nameTaken);
}

}  // namespace
}  // namespace zr
