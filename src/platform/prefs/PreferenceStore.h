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
  /// Stores value under key and persists the whole store: before returning, or handed to a
  /// background writer that keeps the order of changes (see flush).
  virtual void setString(std::string_view key, std::string_view value) = 0;
  /// Removes key (and persists) if it exists.
  virtual void deleteKey(std::string_view key) = 0;
  /// Returns once every change has reached storage (stores that persist in the background wait
  /// for their writer; the others have nothing to do). Called on quit and when the app goes to
  /// the background, possibly from another thread than the one making changes.
  virtual void flush() {}
  bool hasKey(std::string_view key) const { return getString(key).has_value(); }
};

}  // namespace zr
