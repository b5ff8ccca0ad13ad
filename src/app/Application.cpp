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
#include "app/FrameStats.h"
#include "app/PlatformDevices.h"
#include "app/ScreenTable.h"
#include "data/ContentCheck.h"
#include "data/GameSettings.h"
#include "field/FieldFeel.h"
#include "platform/assets/PngIo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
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

// Everything a running game keeps between frames. In the browser frames run after run() has
// left (the page's main loop calls them), so this lives on the heap, never on run()'s stack.
struct Session {
  std::unique_ptr<ServiceHost> host;
  std::ofstream logFile;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<RenderBackend> backend;
  bool headless = false;
  bool readsSdlEvents = false;
  std::optional<DemoRun> demo;
  std::optional<long long> frames;
  std::vector<ScreenshotRequest> screenshots;
  std::unique_ptr<FrameClock> clock;
  std::unique_ptr<EventSource> events;
  std::unique_ptr<Engine> engine;
  SceneRenderer sceneRenderer;
  std::unique_ptr<DeviceOverlay> overlay;
  std::unique_ptr<BackgroundFlushWatch> flushWatch;
  std::optional<FrameStats> stats;
  std::string statsFile;
  bool renderFrames = false;
  std::filesystem::path demoDir;

  // Headless frames are drawn only when a screenshot wants them.
  bool wantsFrame(long long frame) const {
    if (!headless || renderFrames) return true;
    for (const auto& shot : screenshots)
      if (shot.frame == frame) return true;
    return false;
  }

  void saveScreenshots(long long frame) {
    for (const auto& shot : screenshots) {
      if (shot.frame != frame) continue;
      if (savePng(backend->readFrame(), shot.path))
        host->log.info("Screenshot of frame " + std::to_string(frame) + " written to " + shot.path);
      else
        host->log.warning("Could not write the screenshot " + shot.path);
    }
  }

  // One frame; false once the window closed, a quit was asked for or the frame budget is spent.
  bool runFrame() {
    const long long next = host->time.frameCount + 1;
    if (events->quitRequested() || (frames && next > *frames)) return false;
    // SDL turns SIGINT and SIGTERM into a quit event. The window's event source reads it;
    // without one the loop looks for it itself, so a headless or scripted game also ends.
    if (!readsSdlEvents && SDL_QuitRequested()) {
      host->log.info("Quit requested after frame " + std::to_string(host->time.frameCount));
      return false;
    }
    engine->setRenderer(wantsFrame(next) ? &sceneRenderer : nullptr, backend.get());
    if (stats) stats->beginFrame(host->screens);
    engine->runFrame();
    if (stats) stats->endFrame(host->screens);
    return true;
  }

  void removeDemoDir() const {
    std::error_code ignored;
    if (!demoDir.empty()) std::filesystem::remove_all(demoDir, ignored);
  }
};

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

  PlatformDeviceOptions deviceOptions{profileDir, options.offline, options.headless, settings.remoteConfigAddress(),
                                      settings.requestTimeoutSeconds};
  OverlaySources overlaySources;
  auto session = std::make_shared<Session>();
  Session& s = *session;
  s.demoDir = demoDir;
  // The outputs are attached before any device is built, so the first warnings (an unreadable
  // preference file, no audio device) are seen too.
  const auto attachLogOutputs = [&](Log& log) {
    log.addSink(Log::stderrSink());
    if (options.logFile.empty()) return;
    s.logFile.open(options.logFile, std::ios::app);
    if (s.logFile) {
      log.addSink([&logFile = s.logFile](LogLevel level, std::string_view text) {
        logFile << (level == LogLevel::Info ? "[info] " : "[warning] ") << text << '\n' << std::flush;
      });
    } else {
      log.warning("Could not open the log file " + options.logFile);
    }
  };
  s.host = std::make_unique<ServiceHost>(
      [&](ServiceHost& h) {
        attachLogOutputs(h.log);
        return makePlatformDevices(h, deviceOptions, overlaySources);
      },
      contentDir, seed);
  ServiceHost& host = *s.host;

  // A window when there is a display; otherwise the headless renderer.
  if (!options.headless) {
    // A window that nobody sees would be a game that never ends: say so and let the caller
    // (scripts/run) choose the headless demo instead.
    if (const std::string driver = SdlWindow::videoDriver(); !driver.empty() && !SdlWindow::showsWindows(driver)) {
      host.log.warning("The video driver \"" + driver +
                       "\" cannot show a window (is DISPLAY stale?); use --headless to run without one");
      SDL_Quit();
      s.removeDemoDir();
      return 1;
    }
    s.window = SdlWindow::open(host.log, defaultWidth, defaultHeight);
    // Only screenshots (the demo takes one) read frames back.
    const bool readsFrames = !options.screenshots.empty() || options.demo;
    if (s.window) s.backend = SdlRenderer::create(s.window->handle(), host.log, readsFrames);
    if (!s.backend) {
      host.log.info("No display: running headless");
      s.window.reset();
    }
  }
  s.headless = !s.backend;
  if (s.headless) s.backend = std::make_unique<SoftwareRenderer>(defaultWidth, defaultHeight);
  host.display.resize(s.backend->width(), s.backend->height());
  // The play field's feel (thrust, caps, spawn pacing) is tuned at its physics step.
  host.time.fixedDeltaTime = FieldFeel::fixedDeltaTime;

  if (options.demo) {
    s.demo.emplace(defaultHeight);
    DemoRun::storeProfile(host.services.preferences);
    if (!script) script = s.demo->script();
    if (!options.frames) options.frames = DemoRun::frames;
    if (options.screenshots.empty()) options.screenshots.push_back({DemoRun::screenshotFrame, "zephyrun-demo.png"});
    host.log.info("Demo: a scripted run of " + std::to_string(*options.frames) + " frames");
  }
  if (s.headless && !options.frames) {
    host.log.info("Headless run without --frames: running " + std::to_string(defaultHeadlessFrames) + " frames");
    options.frames = defaultHeadlessFrames;
  }
  s.frames = options.frames;
  s.screenshots = options.screenshots;
  s.renderFrames = options.renderFrames;

  if (s.headless)
    s.clock = std::make_unique<SimulatedClock>(options.frameTime);
  else
    s.clock = std::make_unique<RealClock>();

  s.readsSdlEvents = !script && !s.headless;
  if (script)
    s.events = std::make_unique<ScriptedEventSource>(std::move(*script));
  else if (!s.headless)
    s.events = std::make_unique<SdlEventSource>(host.display);
  else
    s.events = std::make_unique<SilentEventSource>();
  if (s.demo) s.events = std::make_unique<NarratedEventSource>(std::move(s.events), host.log, s.demo->narration());

  s.flushWatch = std::make_unique<BackgroundFlushWatch>(host.services.preferences);
  host.screens.setTable(buildScreenTable(host.services, settings));
  host.screens.loadScreen(0);
  host.screens.endFrame();

  s.engine = std::make_unique<Engine>(host.services, host.time, *s.clock, *s.events);
  s.overlay = std::make_unique<DeviceOverlay>(*overlaySources.ads, *overlaySources.shareNote, host.time, host.display);
  s.engine->setOverlay(s.overlay.get());
  // The session owns the engine and so outlives this hook.
  s.engine->setAfterRender([&s](long long frame) { s.saveScreenshots(frame); });

  if (!options.statsFile.empty()) {
    s.stats.emplace(static_cast<std::size_t>(options.frames.value_or(0)));
    s.statsFile = options.statsFile;
  }

  runMainLoop([session] { return session->runFrame(); });

  if (s.stats && !s.stats->write(s.statsFile))
    host.log.warning("Could not write the frame statistics " + s.statsFile);
  host.screens.unloadAll();
  // The last change reaches storage before the process ends.
  host.services.preferences.flush();
  SDL_Quit();
  s.removeDemoDir();
  return 0;
}

}  // namespace zr
