#pragma once

#include "platform/device/StoredRemoteSettings.h"

namespace zr {

/// Remote settings for tests: setValues stands in for a successful fetch.
class FakeRemoteSettings final : public StoredRemoteSettings {
 public:
  /// Replaces the values and notifies the listeners.
  void setValues(Values newValues) { replaceValues(std::move(newValues)); }
};

}  // namespace zr
