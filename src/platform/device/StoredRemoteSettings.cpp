/*
 * Keeps the settings in a map and the listeners in a list of id and callback pairs. New values are
 * in place before the first listener runs, so a listener reads the updated settings.
 */
#include "platform/device/StoredRemoteSettings.h"

#include <algorithm>

namespace zr {

int StoredRemoteSettings::getInt(std::string_view key, int defaultValue) const {
  const auto it = values.find(key);
  return it == values.end() ? defaultValue : it->second;
}

bool StoredRemoteSettings::hasKey(std::string_view key) const { return values.find(key) != values.end(); }

int StoredRemoteSettings::subscribe(Listener listener) {
  listeners.emplace_back(nextListenerId, std::move(listener));
  return nextListenerId++;
}

void StoredRemoteSettings::unsubscribe(int id) {
  std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void StoredRemoteSettings::replaceValues(Values newValues) {
  values = std::move(newValues);
  // A copy, so listeners may subscribe or unsubscribe while being notified.
  const auto current = listeners;
  // A listener removed during this round is still called once more; one added waits for the next
  // update.
  for (const auto& [id, listener] : current) listener();
}

}  // namespace zr
