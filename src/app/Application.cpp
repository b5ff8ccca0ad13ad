#include "app/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/DemoRun.h"
#include "app/DesktopDevices.h"
#include "app/FrameStats.h"
#include "app/ScreenTable.h"
#include "data/ContentCheck.h"
#include "data/GameSettings.h"
#include "field/FieldFeel.h"
#include "platform/assets/PngIo.h"
#include "platform/device/DesktopAdService.h"
#include "platform/device/DesktopShareService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ServiceHost.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlEventSource.h"
#include "platform/prefs/BackgroundFlushWatch.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SdlWindow.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/ui/DeviceOverlay.h"

namespace zr {

namespace {

constexpr int defaultWidth = 540;
constexpr int defaultHeight = 960;
constexpr long long defaultHeadlessFrames = 900;

// No events at all: a headless run without a script.
class SilentEventSource final : public EventSource {
 public:
  void collect(long long, std::vector<InputEvent>&) override {}
};

std::filesystem::path defaultContentDir() {
  std::filesystem::path base;
  if (char* sdlBase = SDL_GetBasePath()) {
    base = sdlBase;
    SDL_free(sdlBase);
  }
  return base / "content";
}

std::filesystem::path defaultProfileDir() {
  std::filesystem::path dir;
  if (char* pref = SDL_GetPrefPath("Fernlab", "Zephyrun")) {
    dir = pref;
    SDL_free(pref);
  }
  return dir.empty() ? std::filesystem::current_path() : dir;
}

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int Application::checkContent() const {
  const std::filesystem::path dir =
      options.checkContent->empty() ? defaultContentDir() : std::filesystem::path(*options.checkContent);
  const auto problems = ContentCheck::run(dir);
  for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.toString().c_str());
  if (problems.empty())
    std::printf("Content in %s is valid.\n", dir.string().c_str());
  else
    std::fprintf(stderr, "%zu problem(s) found in %s\n", problems.size(), dir.string().c_str());
  return problems.empty() ? 0 : 1;
}

int Application::run() {
  if (options.checkContent) return checkContent();
  if (options.headless) {
    // Headless runs never touch a real display or sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "zephyrun: SDL could not start: %s\n", SDL_GetError());
    return 1;
  }

  std::optional<InputScript> script;
  if (!options.inputScript.empty()) {
    const auto text = readFile(options.inputScript);
    if (!text) {
      std::fprintf(stderr, "zephyrun: cannot read input script %s\n\n%s", options.inputScript.c_str(),
                   AppOptions::usage().c_str());
      return 2;
    }
    auto parsed = InputScript::parse(*text, defaultHeight);
    if (auto* error = std::get_if<InputScript::Error>(&parsed)) {
      std::fprintf(stderr, "zephyrun: %s:%d: %s\n\n%s", options.inputScript.c_str(), error->line,
                   error->message.c_str(), AppOptions::usage().c_str());
      return 2;
    }
    script = std::get<InputScript>(std::move(parsed));
  }

  const std::filesystem::path contentDir =
      options.contentDir.empty() ? defaultContentDir() : std::filesystem::path(options.contentDir);
  // The demo never touches the player's own profile: it plays in a folder of its own.
  std::filesystem::path demoDir;
  if (options.demo && options.profileDir.empty()) {
    demoDir = std::filesystem::temp_directory_path() / ("zephyrun-demo-" + std::to_string(getpid()));
    std::filesystem::remove_all(demoDir);
    std::filesystem::create_directories(demoDir);
  }
  const std::filesystem::path profileDir = !demoDir.empty()             ? demoDir
                                           : options.profileDir.empty() ? defaultProfileDir()
                                                                        : std::filesystem::path(options.profileDir);
  // The demo plays the same run every time.
  const std::uint64_t seed = options.seed.value_or(options.demo ? 1 : std::random_device{}());

  Log bootLog;
  bootLog.addSink(Log::stderrSink());
  GameSettings settings = GameSettings::defaults();
  if (!options.settingsFile.empty()) settings.applyFile(options.settingsFile, bootLog);
  if (!options.apiUrl.empty()) {
    try {
      settings.applyOption("--api-url", options.apiUrl);
    } catch (const std::invalid_argument& bad) {
      std::fprintf(stderr, "zephyrun: %s\n\n%s", bad.what(), AppOptions::usage().c_str());
      return 2;
    }
  }
  if (options.devMode) settings.isDebug = true;

  DesktopDeviceOptions deviceOptions{profileDir, options.offline, options.headless, settings.remoteConfigAddress(),
                                     settings.requestTimeoutSeconds};
  // The outputs are attached before any device is built, so the first warnings (an unreadable
  // preference file, no audio device) are seen too.
  std::ofstream logFile;
  const auto attachLogOutputs = [&](Log& log) {
    log.addSink(Log::stderrSink());
    if (options.logFile.empty()) return;
    logFile.open(options.logFile, std::ios::app);
    if (logFile) {
      log.addSink([&logFile](LogLevel level, std::string_view text) {
        logFile << (level == LogLevel::Info ? "[info] " : "[warning] ") << text << '\n' << std::flush;
      });
    } else {
      log.warning("Could not open the log file " + options.logFile);
    }
  };
  ServiceHost host(
      [&](ServiceHost& h) {
        attachLogOutputs(h.log);
        return makeDesktopDevices(h, deviceOptions);
      },
      contentDir, seed);
  const auto removeDemoDir = [&demoDir] {
    std::error_code ignored;
    if (!demoDir.empty()) std::filesystem::remove_all(demoDir, ignored);
  };

  // A window when there is a display; otherwise the headless renderer.
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<RenderBackend> backend;
  if (!options.headless) {
    // A window that nobody sees would be a game that never ends: say so and let the caller
    // (scripts/run) choose the headless demo instead.
    if (const std::string driver = SdlWindow::videoDriver(); !driver.empty() && !SdlWindow::showsWindows(driver)) {
      host.log.warning("The video driver \"" + driver +
                       "\" cannot show a window (is DISPLAY stale?); use --headless to run without one");
      SDL_Quit();
      removeDemoDir();
      return 1;
    }
    window = SdlWindow::open(host.log, defaultWidth, defaultHeight);
    if (window) backend = SdlRenderer::create(window->handle(), host.log);
    if (!backend) {
      host.log.info("No display: running headless");
      window.reset();
    }
  }
  const bool headless = !backend;
  if (headless) backend = std::make_unique<SoftwareRenderer>(defaultWidth, defaultHeight);
  host.display.resize(backend->width(), backend->height());
  // The play field's feel (thrust, caps, spawn pacing) is tuned at its physics step.
  host.time.fixedDeltaTime = FieldFeel::fixedDeltaTime;

  std::optional<DemoRun> demo;
  if (options.demo) {
    demo.emplace(defaultHeight);
    DemoRun::storeProfile(host.services.preferences);
    if (!script) script = demo->script();
    if (!options.frames) options.frames = DemoRun::frames;
    if (options.screenshots.empty()) options.screenshots.push_back({DemoRun::screenshotFrame, "zephyrun-demo.png"});
    host.log.info("Demo: a scripted run of " + std::to_string(*options.frames) + " frames");
  }
  if (headless && !options.frames) {
    host.log.info("Headless run without --frames: running " + std::to_string(defaultHeadlessFrames) + " frames");
    options.frames = defaultHeadlessFrames;
  }

  std::unique_ptr<FrameClock> clock;
  if (headless)
    clock = std::make_unique<SimulatedClock>(options.frameTime);
  else
    clock = std::make_unique<RealClock>();

  std::unique_ptr<EventSource> events;
  const bool readsSdlEvents = !script && !headless;
  if (script)
    events = std::make_unique<ScriptedEventSource>(std::move(*script));
  else if (!headless)
    events = std::make_unique<SdlEventSource>(host.display);
  else
    events = std::make_unique<SilentEventSource>();
  if (demo) events = std::make_unique<NarratedEventSource>(std::move(events), host.log, demo->narration());

  const BackgroundFlushWatch flushOnBackground(host.services.preferences);
  host.screens.setTable(buildScreenTable(host.services, settings));
  host.screens.loadScreen(0);
  host.screens.endFrame();

  Engine engine(host.services, host.time, *clock, *events);
  SceneRenderer sceneRenderer;
  // makeDesktopDevices built these services, so their desktop types are known here.
  DeviceOverlay overlay(static_cast<DesktopAdService&>(host.services.ads),
                        static_cast<DesktopShareService&>(host.services.share), host.time, host.display);
  engine.setOverlay(&overlay);
  engine.setAfterRender([&](long long frame) {
    for (const auto& shot : options.screenshots) {
      if (shot.frame != frame) continue;
      if (savePng(backend->readFrame(), shot.path))
        host.log.info("Screenshot of frame " + std::to_string(frame) + " written to " + shot.path);
      else
        host.log.warning("Could not write the screenshot " + shot.path);
    }
  });

  // Headless frames are drawn only when a screenshot wants them.
  auto wantsFrame = [&](long long frame) {
    if (!headless || options.renderFrames) return true;
    for (const auto& shot : options.screenshots)
      if (shot.frame == frame) return true;
    return false;
  };
  std::optional<FrameStats> stats;
  if (!options.statsFile.empty()) stats.emplace(static_cast<std::size_t>(options.frames.value_or(0)));
  // SDL turns SIGINT and SIGTERM into a quit event. The window's event source reads it; without
  // one the loop looks for it itself, so a headless or scripted game also ends after the frame.
  while (!events->quitRequested()) {
    const long long next = host.time.frameCount + 1;
    if (options.frames && next > *options.frames) break;
    if (!readsSdlEvents && SDL_QuitRequested()) {
      host.log.info("Quit requested after frame " + std::to_string(host.time.frameCount));
      break;
    }
    engine.setRenderer(wantsFrame(next) ? &sceneRenderer : nullptr, backend.get());
    if (stats) stats->beginFrame(host.screens);
    engine.runFrame();
    if (stats) stats->endFrame(host.screens);
  }
  if (stats && !stats->write(options.statsFile))
    host.log.warning("Could not write the frame statistics " + options.statsFile);

  host.screens.unloadAll();
  // The last change reaches storage before the process ends.
  host.services.preferences.flush();
  SDL_Quit();
  removeDemoDir();
  return 0;
}

}  // namespace zr
