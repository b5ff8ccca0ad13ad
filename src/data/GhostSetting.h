#pragma once

namespace zr {

class PreferenceStore;

/// Whether the ghost of a chapter's best run flies beside the pilot: a switch of its own in the
/// preference store, beside the profile rather than in it. On unless switched off.
class GhostSetting {
 public:
  GhostSetting() = delete;

  static constexpr const char* key = "ghostShown";

  static bool isShown(const PreferenceStore& preferences);
  static void setShown(PreferenceStore& preferences, bool shown);
};

}  // namespace zr
