#pragma once

#include <functional>
#include <string_view>

namespace zr {

/// Integer settings by key, fetched from a configured address, with an update notification.
class RemoteSettings {
 public:
  using Listener = std::function<void()>;
  virtual ~RemoteSettings() = default;
  /// The setting under key, or defaultValue when the service has no such setting.
  virtual int getInt(std::string_view key, int defaultValue) const = 0;
  virtual bool hasKey(std::string_view key) const = 0;
  /// Adds a listener called after each successful update; returns an id for unsubscribe.
  virtual int subscribe(Listener listener) = 0;
  virtual void unsubscribe(int id) = 0;
};

}  // namespace zr
