#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <random>

#include "TempFolder.h"
#include "platform/core/Log.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {
namespace {

void writeText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::filesystem::path> filesWithPrefix(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  return found;
}

// The contract both stores share.
template <class Store>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> makeStore() {
    if constexpr (std::is_same_v<Store, FilePreferenceStore>)
      return std::make_unique<FilePreferenceStore>(log, folder.path());
    else
      return std::make_unique<Store>();
  }
  Log log;
  TempFolder folder;
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, FilePreferenceStore>;
TYPED_TEST_SUITE(PreferenceStoreContract, StoreTypes);

TYPED_TEST(PreferenceStoreContract, SetsOverwritesAndDeletes) {
  auto store = this->makeStore();
  EXPECT_FALSE(store->getString("playerData"));
  store->setString("playerData", "{\"coins\":3}");
  store->setString("empty", "");
  store->setString("playerData", "{\"coins\":4}");
  EXPECT_EQ(store->getString("playerData"), "{\"coins\":4}");
  EXPECT_TRUE(store->hasKey("empty"));
  EXPECT_EQ(store->getString("empty"), "");
  store->deleteKey("playerData");
  store->deleteKey("never-set");
  EXPECT_FALSE(store->hasKey("playerData"));
  EXPECT_TRUE(store->hasKey("empty"));
}

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path mainFile() const { return folder.path() / FilePreferenceStore::fileName; }
  std::filesystem::path backupFile() const { return mainFile().string() + ".bak"; }

  Log log;
  LogCapture captured{log};
  TempFolder folder;
};

TEST_F(FilePreferenceStoreTest, ValuesSurviveReopeningAndOddTextRoundTrips) {
  const std::string odd = std::string("quote \" backslash \\ newline \n nul ") + '\0' + " end \xc3\xa9";
  {
    FilePreferenceStore store(log, folder.path() / "nested" / "profile");
    store.setString("a", "1");
    store.setString("odd", odd);
  }
  FilePreferenceStore reopened(log, folder.path() / "nested" / "profile");
  EXPECT_EQ(reopened.getString("a"), "1");
  EXPECT_EQ(reopened.getString("odd"), odd);
  EXPECT_TRUE(captured.lines().empty());
}

TEST_F(FilePreferenceStoreTest, BackupHoldsThePreviousGoodFile) {
  FilePreferenceStore store(log, folder.path());
  store.setString("k", "first");
  EXPECT_FALSE(std::filesystem::exists(backupFile()));
  store.setString("k", "second");
  store.setString("k", "third");
  EXPECT_EQ(readText(backupFile()), "{\"k\":\"second\"}");
  EXPECT_EQ(readText(mainFile()), "{\"k\":\"third\"}");
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsKeptAsideAndBackupIsUsed) {
  struct Case {
    const char* name;
    std::string mainText;
    std::optional<std::string> backupText;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"torn JSON, good backup", "{\"k\":\"ne", "{\"k\":\"old\"}", "old"},
      {"not an object, good backup", "[1,2]", "{\"k\":\"old\"}", "old"},
      {"non-string value, good backup", "{\"k\":5}", "{\"k\":\"old\"}", "old"},
      {"garbage, no backup", "\x01\x02garbage", std::nullopt, std::nullopt},
      {"garbage, garbage backup", "garbage", "also garbage", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder profile;
    const auto mainPath = profile.path() / FilePreferenceStore::fileName;
    writeText(mainPath, c.mainText);
    if (c.backupText) writeText(mainPath.string() + ".bak", *c.backupText);
    captured.clear();

    FilePreferenceStore store(log, profile.path());
    EXPECT_EQ(store.getString("k"), c.expected);
    EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Preference file " + mainPath.string() + " is unreadable"));
    EXPECT_FALSE(std::filesystem::exists(mainPath));
    const auto aside = filesWithPrefix(profile.path(), "preferences.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside.front()), c.mainText) << "the unreadable file is kept unchanged";

    // The next save writes a fresh, readable file.
    store.setString("k", "new");
    EXPECT_EQ(FilePreferenceStore(log, profile.path()).getString("k"), "new");
  }
}

TEST_F(FilePreferenceStoreTest, MissingFileWithBackupRestoresTheBackup) {
  writeText(backupFile(), "{\"k\":\"old\"}");
  FilePreferenceStore store(log, folder.path());
  EXPECT_EQ(store.getString("k"), "old");
  EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Preferences restored from backup"));
}

// A child process saves in a loop and is killed at random moments once it has finished a save
// (it reports each one through a pipe, so a slow disk cannot leave a round without any). Each
// time, the file must load cleanly and hold one complete value, never older than the one before.
TEST_F(FilePreferenceStoreTest, KillDuringWriteNeverTearsTheFile) {
  constexpr std::size_t valueSize = 200 * 1024;
  std::mt19937 random(12345);
  long lastIndex = -1;
  for (int round = 0; round < 20; ++round) {
    int reports[2] = {-1, -1};
    ASSERT_EQ(::pipe(reports), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(reports[0]);
      Log quiet;
      FilePreferenceStore store(quiet, folder.path());
      long index = 0;
      if (const auto value = store.getString("k")) index = std::stol(value->substr(valueSize + 1)) + 1;
      for (;; ++index) {
        store.setString("k", std::string(valueSize, static_cast<char>('a' + index % 26)) + ":" + std::to_string(index));
        const char done = 1;
        if (::write(reports[1], &done, 1) != 1) ::_exit(1);
      }
    }
    ::close(reports[1]);
    pollfd firstSave{reports[0], POLLIN, 0};
    ASSERT_EQ(::poll(&firstSave, 1, 30000), 1) << "the writer never finished a save in round " << round;
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(reports[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    captured.clear();
    FilePreferenceStore store(log, folder.path());
    EXPECT_FALSE(captured.containsPrefix(LogLevel::Warning, "Preference")) << "round " << round;
    const auto value = store.getString("k");
    ASSERT_TRUE(value.has_value()) << "a saved value disappeared in round " << round;
    ASSERT_GT(value->size(), valueSize + 1);
    ASSERT_EQ((*value)[valueSize], ':');
    const long index = std::stol(value->substr(valueSize + 1));
    EXPECT_EQ(value->find_first_not_of(static_cast<char>('a' + index % 26)), valueSize) << "round " << round;
    EXPECT_GT(index, lastIndex) << "every round completes at least one more save";
    lastIndex = index;
  }
}

}  // namespace
}  // namespace zr
