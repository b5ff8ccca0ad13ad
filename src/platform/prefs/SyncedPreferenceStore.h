#pragma once

#include <functional>
#include <memory>

#include "platform/prefs/PreferenceStore.h"

namespace zr {

/// A preference store that runs a hook after every write of the store it wraps: the browser
/// build copies the profile folder to IndexedDB there. Reads go straight to the wrapped store.
class SyncedPreferenceStore final : public PreferenceStore {
 public:
  SyncedPreferenceStore(std::unique_ptr<PreferenceStore> inner, std::function<void()> afterWrite)
      : inner(std::move(inner)), afterWrite(std::move(afterWrite)) {}

  std::optional<std::string> getString(std::string_view key) const override { return inner->getString(key); }
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void flush() override { inner->flush(); }

 private:
  std::unique_ptr<PreferenceStore> inner;
  std::function<void()> afterWrite;
};

}  // namespace zr
