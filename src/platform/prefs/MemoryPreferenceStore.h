#pragma once

#include <map>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace zr {

/// Preference store that lives only as long as the object; for tests and the headless harness.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  /// How many values have been written so far: tests count saves with it.
  int writeCount() const { return writes; }

 private:
  std::map<std::string, std::string, std::less<>> values;
  int writes = 0;
};

}  // namespace zr
