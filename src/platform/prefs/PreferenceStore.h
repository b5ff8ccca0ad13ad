#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zr {

/// Key-value store of strings that outlives the process (the player's profile lives here).
class PreferenceStore {
 public:
  virtual ~PreferenceStore() = default;
  /// The value stored under key, if any.
  virtual std::optional<std::string> getString(std::string_view key) const = 0;
  /// Stores value under key and persists the whole store before returning.
  virtual void setString(std::string_view key, std::string value) = 0;
  /// Removes key (and persists) if it exists.
  virtual void deleteKey(std::string_view key) = 0;
  bool hasKey(std::string_view key) const { return getString(key).has_value(); }
};

}  // namespace zr
