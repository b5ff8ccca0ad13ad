/*
 * Stores the switch as the text "1" or "0"; a missing key or other text reads as on.
 */
#include "data/GhostSetting.h"

#include "platform/prefs/PreferenceStore.h"

namespace zr {

bool GhostSetting::isShown(const PreferenceStore& preferences) { return preferences.getString(key) != "0"; }

void GhostSetting::setShown(PreferenceStore& preferences, bool shown) { preferences.setString(key, shown ? "1" : "0"); }

}  // namespace zr
