#include "net/WebApiClient.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "data/GameSettings.h"
#include "net/GameUtil.h"
#include "platform/core/Log.h"
#include "platform/http/HttpClient.h"

namespace zr {

namespace {

// The whole body as a decimal integer; nullopt for anything else (empty, spaces, overflow).
std::optional<int> decimalBody(std::string_view body) {
  int value = 0;
  const char* end = body.data() + body.size();
  const auto [stop, error] = std::from_chars(body.data(), end, value);
  if (body.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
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

void WebApiClient::send(const std::string& url, HttpClient::Completion onDone) {
  // The address may carry a promotion code, so the dropped reply is not named in the log.
  http.get(url, [alive = std::weak_ptr<int>(lifetime), &log = log,
                 onDone = std::move(onDone)](const HttpResponse& response) {
    if (alive.expired()) {
      log.info("web reply after its screen ended, dropped");
      return;
    }
    onDone(response);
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
  send(settings.apiUrl + "/register?username=" + percentEncode(requested),
       [this, requested, onResponse = std::move(onResponse)](const HttpResponse& response) {
         if (response.statusCode == 200) {
           if (playerData) {
             playerData->username = requested;
             playerData->promoCode = response.body;
           }
           savePlayerData();
           onResponse(WebResponse::SUCCESS);
         } else if (response.statusCode == 422) {
           onResponse(WebResponse::USERNAME_ALREADY_EXISTS);
         } else {
           log.info("registerUsername() -> httpStatusCode: " + std::to_string(response.statusCode));
           onResponse(WebResponse::INTERNAL_ERROR);
         }
       });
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
  send(settings.apiUrl + "/usePromocode?promocode=" + percentEncode(enteredCode),
       [this, onResponse = std::move(onResponse)](const HttpResponse& response) {
         if (response.statusCode == 200) {
           if (playerData) {
             playerData->hasEnteredPromotion = true;
             playerData->hasNewUnlock = true;
           }
           savePlayerData();
           onResponse(WebResponse::SUCCESS);
         } else if (response.statusCode == 421) {
           onResponse(WebResponse::INVALID_DATA);
         } else {
           log.warning("checkPromotionCode() httpStatusCode: " + std::to_string(response.statusCode));
           onResponse(WebResponse::INTERNAL_ERROR);
         }
       });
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
