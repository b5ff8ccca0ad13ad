#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/RemoteSettings.h"

namespace zr {

/// The values and listeners every remote-settings implementation keeps; subclasses decide
/// where new values come from.
class StoredRemoteSettings : public RemoteSettings {
 public:
  using Values = std::map<std::string, int, std::less<>>;

  int getInt(std::string_view key, int defaultValue) const override;
  bool hasKey(std::string_view key) const override;
  int subscribe(Listener listener) override;
  void unsubscribe(int id) override;

 protected:
  /// Replaces every value, then notifies the listeners.
  void replaceValues(Values newValues);

 private:
  Values values;
  std::vector<std::pair<int, Listener>> listeners;
  int nextListenerId = 1;
};

}  // namespace zr
