#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "data/GameSettings.h"

namespace zr {

class EventSource;
class InputScript;
class Log;
class ServiceHost;

/// The game process: builds the services for a window or a headless run, loads the boot
/// screen and runs frames until the window closes or the frame budget is spent.
class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  /// Runs the game; returns the process exit status.
  int run();
  /// The usage text with this machine's default folders and the built-in API address.
  static std::string usage();

 private:
  /// Where the content is read and the profile is kept (the demo's own folder, if it has one).
  struct Paths {
    std::filesystem::path content;
    std::filesystem::path profile;
    std::filesystem::path demo;
  };
  /// Everything a running game keeps between frames (defined in Application.cpp).
  struct Session;

  /// --check-content: prints every problem of a catalog; non-zero when there is one.
  int checkContent() const;

  // The stages of run, in order. Each failing stage prints why and gives the exit status.
  std::optional<int> readInputScript(std::optional<InputScript>& script) const;
  Paths resolvePaths() const;
  std::optional<int> readSettings(GameSettings& settings);
  void attachLogOutputs(Log& log, Session& session) const;
  std::optional<int> openPresentation(Session& session) const;
  void makeEventSource(Session& session, std::optional<InputScript> script);
  void loop(std::shared_ptr<Session> session) const;

  AppOptions options;
};

}  // namespace zr
