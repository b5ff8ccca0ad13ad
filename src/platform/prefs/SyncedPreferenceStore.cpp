/*
 * Forwards each change to the wrapped store, then runs the hook; deleting an absent key does
 * neither.
 */
#include "platform/prefs/SyncedPreferenceStore.h"

namespace zr {

void SyncedPreferenceStore::setString(std::string_view key, std::string_view value) {
  inner->setString(key, value);
  afterWrite();
}

void SyncedPreferenceStore::deleteKey(std::string_view key) {
  if (!inner->hasKey(key)) return;
  inner->deleteKey(key);
  afterWrite();
}

}  // namespace zr
