#include "net/WebApiClient.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "data/GameSettings.h"
#include "net/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Saturating.h"
#include "platform/core/Services.h"
#include "platform/http/HttpClient.h"

namespace zr {

namespace {

// The whole body as a decimal integer; nullopt for anything else (empty, spaces, overflow).
std::optional<int> decimalBody(std::string_view body) {
  int value = 0;
  if (!parseNumber(body, value)) return std::nullopt;
  return value;
}

// One UTF-8 sequence starting at text[i]: its length, or 0 when it is malformed (cut short,
// overlong, a surrogate or beyond U+10FFFF). codePoint receives its value.
std::size_t utf8Sequence(std::string_view text, std::size_t i, char32_t& codePoint) {
  const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    codePoint = lead & 0x1Fu;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    codePoint = lead & 0x0Fu;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    codePoint = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

// The server chooses its codes' format; the game only needs a short, printable UTF-8 text that
// it can store in the profile and show in the share text.
bool isUsablePromoCode(std::string_view body) {
  constexpr std::size_t maxBytes = 64;
  if (body.empty() || body.size() > maxBytes) return false;
  for (std::size_t i = 0; i < body.size();) {
    char32_t codePoint = 0;
    const std::size_t length = utf8Sequence(body, i, codePoint);
    if (length == 0) return false;
    const bool isControl = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    if (isControl) return false;
    i += length;
  }
  return true;
}

// The counted outcome of a reply whose 200 body is a decimal number.
std::pair<WebResponse, int> countOutcome(const HttpResponse& response) {
  if (response.statusCode != 200) return {WebResponse::INTERNAL_ERROR, -1};
  const std::optional<int> value = decimalBody(response.body);
  if (!value) return {WebResponse::INTERNAL_ERROR, -1};
  return {WebResponse::SUCCESS, *value};
}

}  // namespace

WebApiClient::WebApiClient(Log& log, PreferenceStore& preferences, const DataContainerTemplate& dataContainer,
                           HttpClient& http, const Reachability& reachability, const GameSettings& settings)
    : DataController(log, preferences, dataContainer), http(http), reachability(reachability), settings(settings) {}

void WebApiClient::onCreate() { currentProfile.emplace(services().screens, log, preferences, dataContainer); }

void WebApiClient::send(const std::string& url, HttpClient::Completion onDone, LateChange lateChange) {
  // A late change needs a screen to find the current one from.
  if (!currentProfile) lateChange = nullptr;
  // The address may carry a promotion code, so the late reply is not named in the log.
  http.get(url, [alive = std::weak_ptr<int>(lifetime), &log = log, onDone = std::move(onDone),
                 lateChange = std::move(lateChange), late = currentProfile](const HttpResponse& response) {
    if (!alive.expired()) {
      onDone(response);
      return;
    }
    if (const CurrentScreenProfile::Change change = lateChange ? lateChange(response) : nullptr) {
      log.info("web reply after its screen ended; its profile change goes to the current screen");
      late->apply(change);
      return;
    }
    log.info("web reply after its screen ended, dropped");
  });
}

std::string WebApiClient::username() const { return playerData ? playerData->username : std::string(); }

// The current chapter is the catalog entry whose id is currentChapterId, so that id is what is sent.
int WebApiClient::currentChapterId() const { return playerData ? playerData->currentChapterId : 0; }

void WebApiClient::registerUsername(const std::string& requested, OnResponse onResponse) {
  if (!GameUtil::checkConnection(reachability, log)) {
    onResponse(WebResponse::NO_CONNECTION);
    return;
  }
  // The name is the player's from the moment the server took it, whichever screen is current then.
  const auto registered = [requested](const HttpResponse& response) -> CurrentScreenProfile::Change {
    if (response.statusCode != 200 || !isUsablePromoCode(response.body)) return {};
    return [requested, code = response.body](PlayerData& profile) {
      profile.username = requested;
      profile.promoCode = code;
    };
  };
  send(
      settings.apiUrl + "/register?username=" + percentEncode(requested),
      [this, registered, onResponse = std::move(onResponse)](const HttpResponse& response) {
        if (const CurrentScreenProfile::Change change = registered(response)) {
          if (playerData) change(*playerData);
          savePlayerData();
          onResponse(WebResponse::SUCCESS);
        } else if (response.statusCode == 422) {
          onResponse(WebResponse::USERNAME_ALREADY_EXISTS);
        } else {
          log.info("registerUsername() -> httpStatusCode: " + std::to_string(response.statusCode));
          if (response.statusCode == 200) log.warning("Unusable promotion code in the registration answer");
          onResponse(WebResponse::INTERNAL_ERROR);
        }
      },
      registered);
}

void WebApiClient::uploadCurrentChapterPLayerData() {
  if (!GameUtil::checkConnection(reachability, log)) {
    log.warning("No connection cannot upload PlayerData");
    return;
  }
  const ChapterPlayerData* record = playerData ? getCurrentChapterData() : nullptr;
  if (record == nullptr) {
    log.warning("uploadPlayerData() -> no statistics of the current chapter to send");
    return;
  }
  const std::string url =
      settings.apiUrl + "/v2/updateData?username=" + percentEncode(username()) +
      "&newScore=" + std::to_string(record->highScore) + "&newTotalScore=" + std::to_string(record->totalScore) +
      "&newRespawns=" + std::to_string(record->respawns) + "&chapterId=" + std::to_string(record->chapterId);
  // Only logs, and the log outlives the screen, so the reply is looked at even after the store went.
  http.get(url, [&log = log](const HttpResponse& response) {
    if (response.statusCode != 200) {
      log.warning("uploadPlayerData() -> httpStatusCode: " + std::to_string(response.statusCode) + ": " +
                  response.error);
    }
  });
}

void WebApiClient::checkPromoReward(OnCountResponse onResponse) {
  if (!GameUtil::checkConnection(reachability, log)) {
    onResponse(WebResponse::NO_CONNECTION, -1);
    return;
  }
  send(settings.apiUrl + "/checkReward?username=" + percentEncode(username()),
       [this, onResponse = std::move(onResponse)](const HttpResponse& response) {
         const auto [outcome, count] = countOutcome(response);
         if (response.statusCode != 200) {
           log.warning("checkPromoReward() -> httpStatusCode: " + std::to_string(response.statusCode));
         } else if (outcome != WebResponse::SUCCESS) {
           log.warning("checkPromoReward() -> body is not a number");
         }
         onResponse(outcome, count);
       });
}

void WebApiClient::usePromotionCode(const std::string& enteredCode, OnResponse onResponse) {
  if (!GameUtil::checkConnection(reachability, log)) {
    onResponse(WebResponse::NO_CONNECTION);
    return;
  }
  const auto entered = [](const HttpResponse& response) -> CurrentScreenProfile::Change {
    if (response.statusCode != 200) return {};
    return [](PlayerData& profile) {
      profile.hasEnteredPromotion = true;
      profile.hasNewUnlock = true;
    };
  };
  // The screen that asked pays the redeemer's reward; once it has gone, the late answer does.
  const auto enteredLate = [entered](const HttpResponse& response) -> CurrentScreenProfile::Change {
    CurrentScreenProfile::Change change = entered(response);
    if (!change) return {};
    return [change](PlayerData& profile) {
      change(profile);
      profile.coins = saturatingAdd(profile.coins, promotionReward);
    };
  };
  send(
      settings.apiUrl + "/usePromocode?promocode=" + percentEncode(enteredCode),
      [this, entered, onResponse = std::move(onResponse)](const HttpResponse& response) {
        if (const CurrentScreenProfile::Change change = entered(response)) {
          if (playerData) change(*playerData);
          savePlayerData();
          onResponse(WebResponse::SUCCESS);
        } else if (response.statusCode == 421) {
          onResponse(WebResponse::INVALID_DATA);
        } else {
          log.warning("checkPromotionCode() httpStatusCode: " + std::to_string(response.statusCode));
          onResponse(WebResponse::INTERNAL_ERROR);
        }
      },
      enteredLate);
}

void WebApiClient::getScoreboardData(OnTextResponse onDataResponse) {
  send(settings.apiUrl + "/v2/getScoreboard/" + std::to_string(currentChapterId()),
       [onDataResponse = std::move(onDataResponse)](const HttpResponse& response) {
         onDataResponse(WebResponse::SUCCESS, response.body);
       });
}

void WebApiClient::getPlayerRankData(OnCountResponse onDataResponse) {
  send(settings.apiUrl + "/getPlayerRank?username=" + percentEncode(username()) +
           "&chapterId=" + std::to_string(currentChapterId()),
       [onDataResponse = std::move(onDataResponse)](const HttpResponse& response) {
         const auto [outcome, rank] = countOutcome(response);
         onDataResponse(outcome, rank);
       });
}

}  // namespace zr
