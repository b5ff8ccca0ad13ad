#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/CurrentScreenProfile.h"
#include "data/DataController.h"
#include "net/WebResponse.h"
#include "platform/http/HttpClient.h"

namespace zr {

class GameSettings;
class Reachability;

/// The profile store with the game's web API calls: registration, statistics upload, promotion
/// rewards and codes, scoreboard and rank. Every call is a GET against settings.apiUrl; its
/// completion runs on the main thread from the HTTP client's poll, applies any profile change
/// (and saves) and then invokes the callback exactly once.
///
/// Completions that arrive after this store has gone (its screen was replaced) call nothing back:
/// the callbacks belonged to that screen. What the server has already done still reaches the
/// player: a late successful registration or redemption changes the profile of whichever screen
/// is current (CurrentScreenProfile) and saves it. A store outside any screen has none to reach.
class WebApiClient : public DataController {
 public:
  using OnResponse = std::function<void(WebResponse)>;
  using OnCountResponse = std::function<void(WebResponse, int)>;
  using OnTextResponse = std::function<void(WebResponse, const std::string&)>;

  /// The HTTP client, reachability, settings, log, preference store and catalog must outlive
  /// every request sent.
  WebApiClient(Log& log, PreferenceStore& preferences, const DataContainerTemplate& dataContainer, HttpClient& http,
               const Reachability& reachability, const GameSettings& settings);

  /// Registers username; on 200 the profile takes the name and the body as its promotion code.
  /// NO_CONNECTION at once when offline; 422 gives USERNAME_ALREADY_EXISTS. A 200 body that is
  /// not a usable code (empty, over 64 bytes, not UTF-8, or holding a control character) changes
  /// nothing and gives INTERNAL_ERROR with a warning.
  void registerUsername(const std::string& username, OnResponse onResponse);
  /// Sends the current chapter's absolute statistics (best, sum, runs); nothing when offline.
  void uploadCurrentChapterPLayerData() override;
  /// How many times other players have redeemed this player's code; -1 unless SUCCESS.
  void checkPromoReward(OnCountResponse onResponse);
  /// Redeems another player's code; on 200 marks the profile as having entered one (and, when
  /// the screen that asked has gone, pays the redeemer's reward, which that screen would have).
  /// 421 gives INVALID_DATA.
  void usePromotionCode(const std::string& enteredCode, OnResponse onResponse);
  /// The current chapter's scoreboard body as received. Sent without a connection check and the
  /// status is not looked at: a request with no answer ends in SUCCESS with an empty text, which
  /// the scoreboard screen fails to read like any other bad body.
  void getScoreboardData(OnTextResponse onDataResponse);
  /// The player's rank in the current chapter; -1 unless SUCCESS. Sent without a connection check.
  void getPlayerRankData(OnCountResponse onDataResponse);

  /// The coins a redeemer gets for another player's code.
  static constexpr int promotionReward = 100;

 protected:
  void onCreate() override;

 private:
  // The profile change an answer brings, or none (an empty function).
  using LateChange = std::function<CurrentScreenProfile::Change(const HttpResponse&)>;

  // Sends url; onDone runs with the answer only while this store still exists. An answer that
  // arrives later applies the change lateChange finds in it to the current screen's profile.
  void send(const std::string& url, HttpClient::Completion onDone, LateChange lateChange = {});
  // An empty name when no profile is loaded.
  std::string username() const;
  // 0 when no profile is loaded.
  int currentChapterId() const;

  HttpClient& http;
  const Reachability& reachability;
  const GameSettings& settings;
  // The profile late answers change; none until the store is placed on a screen.
  std::optional<CurrentScreenProfile> currentProfile;
  // Completions hold a weak reference to this, so late ones can tell the store has gone.
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace zr
