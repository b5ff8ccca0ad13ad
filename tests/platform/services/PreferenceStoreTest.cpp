#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "TempFolder.h"
#include "platform/core/AllocationCounter.h"
#include "platform/core/Log.h"
#include "platform/prefs/BackgroundFlushWatch.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/ThreadedFileWriter.h"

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

// The file store with its writer thread, as the desktop game uses it.
struct BackgroundFileStore {};

// The contract every store shares.
template <class Store>
class PreferenceStoreContract : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> makeStore() {
    if constexpr (std::is_same_v<Store, FilePreferenceStore>)
      return std::make_unique<FilePreferenceStore>(log, folder.path());
    else if constexpr (std::is_same_v<Store, BackgroundFileStore>)
      return std::make_unique<FilePreferenceStore>(log, folder.path(), FilePreferenceStore::Writing::Background);
    else
      return std::make_unique<Store>();
  }
  Log log;
  TempFolder folder;
};

using StoreTypes = ::testing::Types<MemoryPreferenceStore, FilePreferenceStore, BackgroundFileStore>;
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

// The tests that hold for both ways of writing: at once, and on the writer thread.
class FileStoreWritingTest : public FilePreferenceStoreTest,
                             public ::testing::WithParamInterface<FilePreferenceStore::Writing> {};

INSTANTIATE_TEST_SUITE_P(Writing, FileStoreWritingTest,
                         ::testing::Values(FilePreferenceStore::Writing::Synchronous,
                                           FilePreferenceStore::Writing::Background),
                         [](const auto& info) {
                           return info.param == FilePreferenceStore::Writing::Background ? "Background" : "Synchronous";
                         });

ino_t inodeOf(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST_P(FileStoreWritingTest, ValuesSurviveReopeningAndOddTextRoundTrips) {
  const std::string odd = std::string("quote \" backslash \\ newline \n nul ") + '\0' + " end \xc3\xa9";
  {
    // Destroying the store right after the change must still leave it on storage.
    FilePreferenceStore store(log, folder.path() / "nested" / "profile", GetParam());
    store.setString("a", "1");
    store.setString("odd", odd);
  }
  FilePreferenceStore reopened(log, folder.path() / "nested" / "profile");
  EXPECT_EQ(reopened.getString("a"), "1");
  EXPECT_EQ(reopened.getString("odd"), odd);
  EXPECT_TRUE(captured.lines().empty());
}

TEST_P(FileStoreWritingTest, BackupIsThePreviousFileItselfNotARewrite) {
  FilePreferenceStore store(log, folder.path(), GetParam());
  store.setString("k", "first");
  store.flush();
  EXPECT_FALSE(std::filesystem::exists(backupFile()));
  store.setString("k", "second");
  store.flush();
  const ino_t secondFile = inodeOf(mainFile());
  store.setString("k", "third");
  store.flush();
  EXPECT_EQ(readText(backupFile()), "{\"k\":\"second\"}");
  EXPECT_EQ(readText(mainFile()), "{\"k\":\"third\"}");
  EXPECT_EQ(inodeOf(backupFile()), secondFile) << "the backup is the previous file, kept under a second name";
  EXPECT_FALSE(std::filesystem::exists(mainFile().string() + ".tmp"));
}

TEST_P(FileStoreWritingTest, AFailedWriteIsLoggedAndTheNextOneSucceeds) {
  const auto profile = folder.path() / "profile";
  FilePreferenceStore store(log, profile, GetParam());
  store.setString("k", "kept");
  store.flush();
  // The folder disappears under the store: the temporary file cannot be created.
  std::filesystem::remove_all(profile);
  store.setString("k", "lost");
  store.flush();
  EXPECT_EQ(store.getString("k"), "lost") << "the value stays in memory";
  // A background write's problem is logged at the next change, on the caller's thread.
  std::filesystem::create_directories(profile);
  store.setString("k", "again");
  store.flush();
  EXPECT_TRUE(captured.containsPrefix(LogLevel::Warning, "Preferences not saved: cannot create "));
  EXPECT_EQ(FilePreferenceStore(log, profile).getString("k"), "again");
}

TEST_P(FileStoreWritingTest, TheFileHoldsTheJsonLibrarysTextOfTheStore) {
  using namespace std::string_literals;
  const std::vector<std::pair<std::string, std::string>> stores[] = {
      {},
      {{"playerData", R"({"username":"Bench pilot","coins":3})"}, {"empty", ""}, {"caf\xc3\xa9", "\x01\t\x7f"}},
      {{"nul", "a\0b"s}, {"not utf-8", "ab\xff\xc3"}}};  // the last is replaced, not refused
  for (const auto& entries : stores) {
    std::filesystem::remove_all(folder.path() / "store");
    FilePreferenceStore store(log, folder.path() / "store", GetParam());
    nlohmann::json expected = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
      store.setString(key, value);
      expected[key] = value;
    }
    if (entries.empty()) {  // an emptied store
      store.setString("gone", "soon");
      store.deleteKey("gone");
    }
    store.flush();
    EXPECT_EQ(readText(folder.path() / "store" / FilePreferenceStore::fileName),
              expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
}

// Saves in play hand over texts of the same size: neither the store nor its writer allocates then.
TEST_P(FileStoreWritingTest, SavesOfAnUnchangedSizeAllocateNothing) {
  FilePreferenceStore store(log, folder.path(), GetParam());
  store.setString("other", "kept");
  // The writer thread swaps two buffers: each one has seen a text of this size after two saves.
  for (const char* text : {R"({"coins":99})", R"({"coins":100})", R"({"coins":100})"}) {
    store.setString("playerData", text);
    store.flush();
  }
  std::vector<std::string> texts;
  for (int coins = 101; coins < 150; ++coins) texts.push_back(R"({"coins":)" + std::to_string(coins) + "}");
  const std::size_t before = allocationCount();
  for (const std::string& text : texts) store.setString("playerData", text);
  store.flush();
  EXPECT_EQ(allocationCount() - before, 0u);
  EXPECT_EQ(FilePreferenceStore(log, folder.path()).getString("playerData"), R"({"coins":149})");
}

TEST_F(FilePreferenceStoreTest, TheWriterThreadWritesOnlyTheLatestOfTheTextsThatWaited) {
  constexpr int handedOver = 1000;
  ThreadedFileWriter writer(mainFile(), backupFile());
  for (int i = 0; i < handedOver; ++i) writer.write("{\"k\":\"" + std::to_string(i) + "\"}");
  writer.flush();
  EXPECT_EQ(readText(mainFile()), "{\"k\":\"999\"}");
  // Each write syncs the disk, far slower than handing a text over: the texts pile up and merge.
  EXPECT_GE(writer.writesDone(), 1u);
  EXPECT_LT(writer.writesDone(), static_cast<std::uint64_t>(handedOver));
  EXPECT_TRUE(writer.takeProblems().empty());
}

// SDL's background and termination events flush the writer before SDL_PushEvent returns, so the
// last change is on storage when the system may stop the app.
TEST_F(FilePreferenceStoreTest, GoingToTheBackgroundPutsTheLastChangeOnStorage) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (const Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND, SDL_APP_TERMINATING}) {
    SCOPED_TRACE(type);
    TempFolder profile;
    FilePreferenceStore store(log, profile.path(), FilePreferenceStore::Writing::Background);
    const BackgroundFlushWatch watch(store);
    const std::string value(512 * 1024, static_cast<char>('a' + type % 26));
    store.setString("k", value);
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
    EXPECT_EQ(readText(profile.path() / FilePreferenceStore::fileName), "{\"k\":\"" + value + "\"}");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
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
// With the writer thread the child hands changes over faster than they are written, and reports
// after every eighth change once a flush has put it on storage.
TEST_P(FileStoreWritingTest, KillDuringWriteNeverTearsTheFile) {
  const bool background = GetParam() == FilePreferenceStore::Writing::Background;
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
      FilePreferenceStore store(quiet, folder.path(), GetParam());
      long index = 0;
      if (const auto value = store.getString("k")) index = std::stol(value->substr(valueSize + 1)) + 1;
      for (;; ++index) {
        store.setString("k", std::string(valueSize, static_cast<char>('a' + index % 26)) + ":" + std::to_string(index));
        if (background) {
          if (index % 8 != 7) continue;
          store.flush();
        }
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
