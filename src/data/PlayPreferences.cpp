/*
 * Keeps the comfort switches as one JSON object under a single preference key. Loading starts from
 * the defaults and overwrites a switch only with a stored boolean, so an incomplete text still
 * gives a usable result. Saving replaces the whole text.
 */
#include "data/PlayPreferences.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace zr {

namespace {

// A member that is missing or of another type keeps its default.
void read(const nlohmann::json& stored, const char* name, bool& value) {
  const auto it = stored.find(name);
  if (it != stored.end() && it->is_boolean()) value = it->get<bool>();
}

}  // namespace

PlayPreferences PlayPreferences::load(const PreferenceStore& preferences, Log& log) {
  PlayPreferences loaded;
  const auto text = preferences.getString(storageKey);
  if (!text) return loaded;
  // With exceptions off, a syntax error gives a discarded value, which is no object; the check
  // below thus catches broken text and valid JSON of another kind alike.
  const nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
  if (!stored.is_object()) {
    log.warning("Unreadable play preferences, using the defaults: " + text->substr(0, 80));
    return loaded;
  }
  read(stored, "toggleThrust", loaded.toggleThrust);
  read(stored, "reducedMotion", loaded.reducedMotion);
  read(stored, "largerText", loaded.largerText);
  return loaded;
}

std::string PlayPreferences::toJson() const {
  return nlohmann::ordered_json{
      {"toggleThrust", toggleThrust}, {"reducedMotion", reducedMotion}, {"largerText", largerText}}
      .dump();
}

void PlayPreferences::save(PreferenceStore& preferences) const { preferences.setString(storageKey, toJson()); }

}  // namespace zr
