#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zr {

class Log;

/// Settings of the build: compiled-in defaults (CMake cache variables ZR_API_URL, ZR_LINKTREE_URL,
/// ZR_FERNLAB_URL, ZR_GAME_ID, ZR_REMOTE_CONFIG_URL), overridden by a settings file and then by
/// command-line options. Passed by reference to whatever needs them.
class GameSettings {
 public:
  /// Base address of the web API, without a trailing slash.
  std::string apiUrl;
  std::string linktreeUrl;
  std::string fernlabUrl;
  std::string gameId;
  /// Empty means apiUrl + "/remoteConfig".
  std::string remoteConfigUrl;
  /// Developer mode: test ads, the profile reset key.
  bool isDebug = false;
  /// Longest wait for one web request; it then ends as if no answer had come. Settings file
  /// member "requestTimeoutSeconds", above 0 and at most 300.
  float requestTimeoutSeconds = 10.0f;

  /// The compiled-in defaults.
  static GameSettings defaults();

  /// Applies the members of a JSON settings file ({"apiUrl": "...", "isDebug": true, ...}).
  /// A missing file changes nothing; an unreadable file, an unknown member or a bad value is
  /// logged as a warning and that setting keeps its value.
  void applyFile(const std::filesystem::path& file, Log& log);

  /// Applies a command-line option: --api-url, --linktree-url, --fernlab-url, --game-id,
  /// --remote-config-url (addresses and texts) or --debug (true / false). Returns false for an
  /// option that is not a setting; throws std::invalid_argument naming the option for a bad value.
  bool applyOption(std::string_view option, std::string_view value);

  /// Where the remote settings are fetched from.
  std::string remoteConfigAddress() const;

 private:
  // Sets the member called name; the error text when value is not acceptable.
  std::string set(std::string_view name, std::string_view value);
};

}  // namespace zr
