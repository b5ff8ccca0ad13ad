#include "app/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <vector>

#include "app/DemoRun.h"
#include "app/FrameStats.h"
#include "app/PlatformDevices.h"
#include "app/ScreenTable.h"
#include "data/BestRunStore.h"
#include "data/ContentCheck.h"
#include "data/ReplayCodec.h"
#include "game/ReplayPlayback.h"
#include "platform/assets/ContentFile.h"
#include "platform/assets/PngIo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/ServiceHost.h"
#include "platform/input/InputScript.h"
#include "platform/input/SdlEventSource.h"
#include "platform/prefs/BackgroundFlushWatch.h"
#include "platform/render/FramePacer.h"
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

// A replay takes no input: only the window's quit request is passed on.
class QuitOnlyEventSource final : public EventSource {
 public:
  explicit QuitOnlyEventSource(std::unique_ptr<EventSource> inner) : inner(std::move(inner)) {}
  void collect(long long frame, std::vector<InputEvent>& out) override {
    inner->collect(frame, out);
    out.clear();
  }
  bool quitRequested() const override { return inner->quitRequested(); }

 private:
  std::unique_ptr<EventSource> inner;
};

std::string describe(const ReplayPlayback::Outcome& end) {
  return "Replay ended: score " + std::to_string(end.score) + ", coins " + std::to_string(end.coins) + ", death step " +
         (end.deathStep >= 0 ? std::to_string(end.deathStep) : std::string("none (the record ends first)"));
}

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

void removeFolder(const std::filesystem::path& dir) {
  std::error_code ignored;
  if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

}  // namespace

// Everything a running game keeps between frames. In the browser frames run after run() has
// left (the page's main loop calls them), so this lives on the heap, never on run()'s stack.
struct Application::Session {
  std::unique_ptr<ServiceHost> host;
  std::ofstream logFile;
  std::unique_ptr<SdlWindow> window;
  SdlRenderer* windowRenderer = nullptr;  // the backend, when it is the window's
  std::unique_ptr<RenderBackend> backend;
  /// The events come from SDL's queue, which also carries the quit request.
  bool readsSdlEvents = false;
  std::optional<DemoRun> demo;
  std::unique_ptr<EventSource> events;
  std::optional<long long> frames;
  std::vector<ScreenshotRequest> screenshots;
  bool renderFrames = false;
  std::unique_ptr<FrameClock> clock;
  std::shared_ptr<ReplayPlayback> playback;
  std::shared_ptr<BestRunStore> bestRuns;
  int exitStatus = 0;
  std::unique_ptr<Engine> engine;
  SceneRenderer sceneRenderer;
  std::unique_ptr<DeviceOverlay> overlay;
  std::unique_ptr<BackgroundFlushWatch> flushWatch;
  std::optional<FramePacer> pacer;
  std::optional<FrameStats> stats;
  std::filesystem::path statsFile;

  bool headless() const { return window == nullptr; }

  // A refused replay stops the game; one that ended prints how, and a headless one stops there.
  bool playbackEnded() {
    if (!playback) return false;
    if (playback->wasRefused()) {
      exitStatus = 1;
      return true;
    }
    if (!playback->outcome() || reported) return false;
    reported = true;
    std::printf("%s\n", describe(*playback->outcome()).c_str());
    std::fflush(stdout);
    return headless();
  }
  bool reported = false;

  // Headless frames are drawn only when a screenshot wants them.
  bool wantsFrame(long long frame) const {
    if (!headless() || renderFrames) return true;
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
    if (window) window->keepOrientation(host->display.orientation());
    engine->setRenderer(wantsFrame(next) ? &sceneRenderer : nullptr, backend.get());
    if (stats) stats->beginFrame(host->screens);
    engine->runFrame();
    if (stats) stats->endFrame(host->screens);
    if (pacer) pacer->endFrame();
    return !playbackEnded();
  }
};

Application::Application(AppOptions options) : options(std::move(options)) {}

Application::~Application() = default;

std::string Application::usage() {
  return AppOptions::usage({defaultProfileDir().string(), defaultContentDir().string(), GameSettings::defaults().apiUrl,
                            defaultHeadlessFrames});
}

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
  if (const auto failed = readInputScript(script)) return *failed;
  std::optional<Replay> replay;
  if (!options.replayFile.empty()) {
    auto read = ReplayCodec::readFile(options.replayFile);
    if (const auto* error = std::get_if<ReplayCodec::Error>(&read)) {
      std::fprintf(stderr, "zephyrun: cannot play the replay %s: %s\n", options.replayFile.c_str(),
                   error->message.c_str());
      return 2;
    }
    replay = std::get<Replay>(std::move(read));
  }
  const Paths paths = resolvePaths();
  GameSettings settings = GameSettings::defaults();
  if (const auto failed = readSettings(settings)) return *failed;
  // The demo plays the same run every time.
  const std::uint64_t seed = options.seed.value_or(options.demo ? 1 : std::random_device{}());

  const PlatformDeviceOptions deviceOptions{paths.profile, options.offline, options.headless,
                                            settings.remoteConfigAddress(), settings.requestTimeoutSeconds};
  OverlaySources overlaySources;
  auto session = std::make_shared<Session>();
  session->host = std::make_unique<ServiceHost>(
      [&](ServiceHost& h) {
        // The outputs come first, so the devices' own first warnings are seen too.
        attachLogOutputs(h.log, *session);
        return makePlatformDevices(h, deviceOptions, overlaySources);
      },
      paths.content, seed);
  ServiceHost& host = *session->host;

  if (const auto failed = openPresentation(*session)) {
    SDL_Quit();
    removeFolder(paths.demo);
    return *failed;
  }
  makeEventSource(*session, std::move(script));
  session->flushWatch = std::make_unique<BackgroundFlushWatch>(host.services.preferences);
  if (session->headless())
    session->clock = std::make_unique<SimulatedClock>(options.frameTime);
  else
    session->clock = std::make_unique<RealClock>();
  RunRecords records;
  if (replay) {
    session->playback = std::make_shared<ReplayPlayback>(std::move(*replay), *session->clock);
    records.playback = session->playback;
  } else {
    // A replay's runs are not the player's: only live runs can become a chapter's best.
    session->bestRuns = std::make_shared<BestRunStore>(paths.profile, host.log);
    records.bestRuns = session->bestRuns;
  }
  if (!options.recordFile.empty()) {
    records.onRunRecorded = [path = std::filesystem::path(options.recordFile), &log = host.log](const Replay& run) {
      if (const std::string failed = ReplayCodec::writeFile(path, run); !failed.empty())
        log.warning("Could not write the replay " + path.string() + ": " + failed);
      else
        log.info("Replay written to " + path.string());
    };
  }
  startGame(host, buildScreenTable(host.services, settings, std::move(records)));
  session->overlay =
      std::make_unique<DeviceOverlay>(*overlaySources.ads, *overlaySources.shareNote, host.time, host.display);
  loop(session);

  host.screens.unloadAll();
  // The last change reaches storage before the process ends.
  host.services.preferences.flush();
  if (session->bestRuns) session->bestRuns->flush();
  SDL_Quit();
  removeFolder(paths.demo);
  return session->exitStatus;
}

std::optional<int> Application::readInputScript(std::optional<InputScript>& script) const {
  if (options.inputScript.empty()) return std::nullopt;
  const auto text = readContentFile(options.inputScript);
  if (!text) {
    std::fprintf(stderr, "zephyrun: cannot read input script %s\n\n%s", options.inputScript.c_str(), usage().c_str());
    return 2;
  }
  auto parsed = InputScript::parse(*text, defaultHeight);
  if (auto* error = std::get_if<InputScript::Error>(&parsed)) {
    std::fprintf(stderr, "zephyrun: %s:%d: %s\n\n%s", options.inputScript.c_str(), error->line, error->message.c_str(),
                 usage().c_str());
    return 2;
  }
  script = std::get<InputScript>(std::move(parsed));
  return std::nullopt;
}

Application::Paths Application::resolvePaths() const {
  Paths paths;
  paths.content = options.contentDir.empty() ? defaultContentDir() : std::filesystem::path(options.contentDir);
  // The demo and a replay never touch the player's own profile: they play in a folder of their own.
  if ((options.demo || !options.replayFile.empty()) && options.profileDir.empty()) {
    paths.demo = std::filesystem::temp_directory_path() / ("zephyrun-demo-" + std::to_string(getpid()));
    removeFolder(paths.demo);
    std::filesystem::create_directories(paths.demo);
  }
  paths.profile = !paths.demo.empty()          ? paths.demo
                  : options.profileDir.empty() ? defaultProfileDir()
                                               : std::filesystem::path(options.profileDir);
  return paths;
}

std::optional<int> Application::readSettings(GameSettings& settings) {
  Log bootLog;
  bootLog.addSink(Log::stderrSink());
  if (!options.settingsFile.empty()) settings.applyFile(options.settingsFile, bootLog);
  if (!options.apiUrl.empty()) {
    try {
      settings.applyOption("--api-url", options.apiUrl);
    } catch (const std::invalid_argument& bad) {
      std::fprintf(stderr, "zephyrun: %s\n\n%s", bad.what(), usage().c_str());
      return 2;
    }
  }
  if (options.devMode) settings.isDebug = true;
  // The demo plays without the network unless it is given an API address to talk to.
  if (options.demo && options.apiUrl.empty()) options.offline = true;
  // A replay's pilot is nobody's: it never talks to the web API.
  if (!options.replayFile.empty()) options.offline = true;
  return std::nullopt;
}

void Application::attachLogOutputs(Log& log, Session& session) const {
  log.addSink(Log::stderrSink());
  if (options.logFile.empty()) return;
  session.logFile.open(options.logFile, std::ios::app);
  if (!session.logFile) {
    log.warning("Could not open the log file " + options.logFile);
    return;
  }
  log.addSink([&logFile = session.logFile](LogLevel level, std::string_view text) {
    logFile << (level == LogLevel::Info ? "[info] " : "[warning] ") << text << '\n' << std::flush;
  });
}

std::optional<int> Application::openPresentation(Session& session) const {
  ServiceHost& host = *session.host;
  if (!options.headless) {
    // A window that nobody sees would be a game that never ends: say so and let the caller
    // (scripts/run) choose the headless demo instead.
    if (const std::string driver = SdlWindow::videoDriver(); !driver.empty() && !SdlWindow::showsWindows(driver)) {
      host.log.warning("The video driver \"" + driver +
                       "\" cannot show a window (is DISPLAY stale?); use --headless to run without one");
      return 1;
    }
    session.window = SdlWindow::open(host.log, defaultWidth, defaultHeight);
    if (session.window) {
      // Only screenshots read frames back.
      auto renderer = SdlRenderer::create(session.window->handle(), host.log, !options.screenshots.empty());
      session.windowRenderer = renderer.get();
      session.backend = std::move(renderer);
    }
    if (!session.backend) {
      host.log.info("No display: running headless");
      session.window.reset();
    }
  }
  if (session.headless()) session.backend = std::make_unique<SoftwareRenderer>(defaultWidth, defaultHeight);
  host.display.resize(session.backend->width(), session.backend->height());
  return std::nullopt;
}

void Application::makeEventSource(Session& session, std::optional<InputScript> script) {
  ServiceHost& host = *session.host;
  if (options.demo) {
    session.demo.emplace(defaultHeight);
    DemoRun::storeProfile(host.services.preferences);
    if (!script) script = session.demo->script();
    if (!options.frames) options.frames = DemoRun::frames;
    host.log.info("Demo: a scripted run of " + std::to_string(*options.frames) + " frames");
  }
  // A headless replay runs until its run has ended.
  if (session.headless() && !options.frames && options.replayFile.empty()) {
    host.log.info("Headless run without --frames: running " + std::to_string(defaultHeadlessFrames) + " frames");
    options.frames = defaultHeadlessFrames;
  }
  session.readsSdlEvents = !script && !session.headless();
  if (script)
    session.events = std::make_unique<ScriptedEventSource>(std::move(*script));
  else if (session.readsSdlEvents)
    session.events = std::make_unique<SdlEventSource>(host.display);
  else
    session.events = std::make_unique<SilentEventSource>();
  if (session.demo)
    session.events =
        std::make_unique<NarratedEventSource>(std::move(session.events), host.log, session.demo->narration());
  if (!options.replayFile.empty()) session.events = std::make_unique<QuitOnlyEventSource>(std::move(session.events));
}

void Application::loop(std::shared_ptr<Session> session) const {
  Session& s = *session;
  ServiceHost& host = *s.host;
  s.frames = options.frames;
  s.screenshots = options.screenshots;
  s.renderFrames = options.renderFrames;
  FrameClock& clock = s.playback ? static_cast<FrameClock&>(*s.playback) : *s.clock;
  s.engine = std::make_unique<Engine>(host.services, host.time, clock, *s.events);
  s.engine->setOverlay(s.overlay.get());
  // The session owns the engine and so outlives this hook.
  s.engine->setAfterRender([&s](long long frame) { s.saveScreenshots(frame); });
  // Without vsync a window would draw as fast as it can: the display's frame rate caps it.
  if (s.windowRenderer && !s.windowRenderer->waitsForVsync()) s.pacer.emplace(host.display);
  if (!options.statsFile.empty()) {
    s.stats.emplace(static_cast<std::size_t>(options.frames.value_or(0)));
    s.statsFile = options.statsFile;
  }

  runMainLoop([session] { return session->runFrame(); });

  if (s.stats && !s.stats->write(s.statsFile))
    host.log.warning("Could not write the frame statistics " + s.statsFile.string());
}

}  // namespace zr
