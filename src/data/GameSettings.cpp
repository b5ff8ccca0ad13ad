#include "data/GameSettings.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/http/UrlParts.h"

namespace zr {

namespace {

struct Member {
  std::string_view name;
  std::string_view option;
  std::string GameSettings::*field;
  bool isAddress;
};

constexpr std::array<Member, 5> textMembers{{
    {"apiUrl", "--api-url", &GameSettings::apiUrl, true},
    {"linktreeUrl", "--linktree-url", &GameSettings::linktreeUrl, true},
    {"fernlabUrl", "--fernlab-url", &GameSettings::fernlabUrl, true},
    {"gameId", "--game-id", &GameSettings::gameId, false},
    {"remoteConfigUrl", "--remote-config-url", &GameSettings::remoteConfigUrl, true},
}};

constexpr std::string_view debugName = "isDebug";
constexpr std::string_view debugOption = "--debug";
constexpr std::string_view timeoutName = "requestTimeoutSeconds";
// A request that has waited this long is not coming back while the player still watches.
constexpr double maxRequestTimeoutSeconds = 300.0;

// Plain http only to this machine: anything else would send the player's name in the clear. The
// address is read with the same parser that later sends the requests, so the host checked is the
// host reached ("http://127.0.0.1:1@elsewhere" names elsewhere). A base address carries no
// credentials, query or fragment: request paths and queries are appended to it.
bool isAcceptedAddress(const std::string& text) {
  const std::optional<UrlParts> url = parseUrl(text);
  if (!url || url->hasCredentials || !url->query.empty() || !url->fragment.empty() || url->host.empty()) return false;
  if (url->scheme == "https") return true;
  return url->scheme == "http" && (url->host == "127.0.0.1" || url->host == "localhost" || url->host == "[::1]");
}

}  // namespace

GameSettings GameSettings::defaults() {
  GameSettings settings;
  settings.apiUrl = ZR_API_URL;
  settings.linktreeUrl = ZR_LINKTREE_URL;
  settings.fernlabUrl = ZR_FERNLAB_URL;
  settings.gameId = ZR_GAME_ID;
  settings.remoteConfigUrl = ZR_REMOTE_CONFIG_URL;
  return settings;
}

std::string GameSettings::set(std::string_view name, std::string_view value) {
  if (name == debugName) {
    if (value != "true" && value != "false") return "must be true or false";
    isDebug = value == "true";
    return {};
  }
  for (const auto& member : textMembers) {
    if (member.name != name) continue;
    std::string text(value);
    if (member.isAddress) {
      // Request paths start with "/", so a base address never ends with one.
      while (text.ends_with('/')) text.pop_back();
      // An empty remote-config address means "derive it from apiUrl".
      if (!(text.empty() && member.field == &GameSettings::remoteConfigUrl) && !isAcceptedAddress(text)) {
        return "must be an https:// address (plain http only for 127.0.0.1 or localhost)";
      }
    } else if (text.empty()) {
      return "must not be empty";
    }
    this->*member.field = std::move(text);
    return {};
  }
  return "is not a setting";
}

void GameSettings::applyFile(const std::filesystem::path& file, Log& log) {
  std::ifstream in(file);
  if (!in) return;
  const auto root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) {
    log.warning("Settings file " + file.string() + " is not a JSON object; using the built-in settings");
    return;
  }
  for (const auto& item : root.items()) {
    // Named copies rather than a structured binding: older clang cannot capture bindings.
    const std::string& key = item.key();
    const auto& value = item.value();
    std::string error;
    if (key == debugName) {
      error = value.is_boolean() ? set(key, value.get<bool>() ? "true" : "false") : "must be true or false";
    } else if (key == timeoutName) {
      const bool inRange =
          value.is_number() && value.get<double>() > 0.0 && value.get<double>() <= maxRequestTimeoutSeconds;
      if (inRange)
        requestTimeoutSeconds = value.get<float>();
      else
        error = "must be a number of seconds above 0 and at most " +
                std::to_string(static_cast<int>(maxRequestTimeoutSeconds));
    } else {
      const bool known = std::any_of(textMembers.begin(), textMembers.end(),
                                     [&key](const Member& member) { return member.name == key; });
      error = value.is_string() ? set(key, value.get<std::string>()) : known ? "must be a string" : "is not a setting";
    }
    if (!error.empty()) log.warning("Settings file " + file.string() + ": \"" + key + "\" " + error + "; ignored");
  }
}

bool GameSettings::applyOption(std::string_view option, std::string_view value) {
  std::string_view name;
  if (option == debugOption) name = debugName;
  for (const auto& member : textMembers) {
    if (member.option == option) name = member.name;
  }
  if (name.empty()) return false;
  if (const auto error = set(name, value); !error.empty()) {
    throw std::invalid_argument(std::string(option) + " " + error);
  }
  return true;
}

std::string GameSettings::remoteConfigAddress() const {
  return remoteConfigUrl.empty() ? apiUrl + "/remoteConfig" : remoteConfigUrl;
}

}  // namespace zr
