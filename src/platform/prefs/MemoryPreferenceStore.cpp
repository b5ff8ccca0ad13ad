/*
 * Keeps preferences in a map and touches no file, with the same lookup and replace behaviour as
 * the file store.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace zr {

std::optional<std::string> MemoryPreferenceStore::getString(std::string_view key) const {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// Counts every call, even one that repeats the stored value; deletions are not counted.
void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) {
  ++writes;
  if (const auto it = values.find(key); it != values.end())
    it->second.assign(value);
  else
    values.emplace(key, value);
}

void MemoryPreferenceStore::deleteKey(std::string_view key) {
  const auto it = values.find(key);
  if (it != values.end()) values.erase(it);
}

}  // namespace zr
