#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SyncedPreferenceStore.h"

namespace zr {
namespace {

// The browser build copies the profile folder out after every write, and only after writes.
TEST(SyncedPreferenceStoreTest, HookRunsAfterEachWriteOnly) {
  auto inner = std::make_unique<MemoryPreferenceStore>();
  int syncs = 0;
  std::string seenAtSync;
  MemoryPreferenceStore* view = inner.get();
  SyncedPreferenceStore store(std::move(inner), [&] {
    ++syncs;
    seenAtSync = view->getString("playerData").value_or("(none)");
  });
  EXPECT_FALSE(store.getString("playerData"));
  EXPECT_EQ(syncs, 0);
  store.setString("playerData", "{\"coins\":5}");
  EXPECT_EQ(syncs, 1);
  EXPECT_EQ(seenAtSync, "{\"coins\":5}");  // the write is done before the copy starts
  EXPECT_EQ(store.getString("playerData"), "{\"coins\":5}");
  store.deleteKey("missing");  // nothing changed, nothing to copy
  EXPECT_EQ(syncs, 1);
  store.deleteKey("playerData");
  EXPECT_EQ(syncs, 2);
  EXPECT_EQ(seenAtSync, "(none)");
}

}  // namespace
}  // namespace zr
