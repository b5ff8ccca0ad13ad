// The real game binary on a scripted ten-minute play session (space held, RESTART tapped once a
// second): headless without drawing, headless drawing every frame with the software renderer,
// and in a window with SDL's software renderer under Xvfb. Also the start-up of the main screen.
// The game writes each frame's time and allocations with --stats; wall time, CPU time and peak
// memory come from the operating system's accounting of the child process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace zr {
namespace {

// Ten minutes at 60 frames a second: 36000 frames. BM_PlaySessionHeadless divides by the same 60
// to get game time.
constexpr long long sessionFrames = 10 * 60 * 60;
// Ten seconds at 60 frames a second, 600 frames; kept short because a window run may be paced by
// real time.
constexpr long long windowFrames = 10 * 60;
// A run that takes longer than this is stopped and reported (a window run waits for real frames).
constexpr std::chrono::seconds runLimit{180};

// The binary under test; ZR_BENCH_ZEPHYRUN picks another one (an older build, for comparison).
std::string gameBinary() {
  // A variable that is set but empty counts as unset, so the path compiled in under the same name
  // is used.
  const char* other = std::getenv("ZR_BENCH_ZEPHYRUN");
  return other && *other ? other : ZR_BENCH_ZEPHYRUN;
}

// What one child process did and cost. The defaults double as the failure result: status stays -1
// when the command could not be spawned or waited for, and callers reject any status other than 0.
struct Outcome {
  int status = -1;
  bool timedOut = false;
  double wallSeconds = 0.0;
  double cpuSeconds = 0.0;
  double peakRssMb = 0.0;
};

// Runs a command to its end, or until runLimit, with extra environment entries; stdout and stderr
// go to logPath. The command gets a process group of its own, so a stopped run takes its helpers
// (xvfb-run's server) with it.
Outcome runCommand(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                   const std::filesystem::path& logPath) {
  // Has to be complete before envp is filled: growing this vector later could move the strings and
  // leave envp with dangling pointers.
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) envText.emplace_back(*e);
  envText.insert(envText.end(), extraEnv.begin(), extraEnv.end());
  // Both arrays only borrow the text held by args and envText, which outlive the spawn call. Each
  // ends in a null pointer, which is how posix_spawnp finds the end.
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : envText) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // The child performs these actions in the order they are added. Standard output must be opened
  // on the log first; duplicated before that, standard error would go to the parent's output
  // instead.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The group set on the next line is ignored without this flag. Group 0 means a new group whose
  // id is the child's own pid, and that is what lets the kill below address it as -child.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  Outcome outcome;
  const auto start = std::chrono::steady_clock::now();
  pid_t child = -1;
  // Looks the command up in PATH, which a bare name such as xvfb-run needs. Failure comes back as
  // the return value, not through errno.
  const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) return outcome;
  int status = 0;
  rusage usage{};
  for (;;) {
    // Does not block, so the time limit can be checked between calls. wait4 also returns the
    // resource usage of this one child, where getrusage(RUSAGE_CHILDREN) would add up all earlier
    // runs.
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0) return outcome;
    // After the kill the loop goes on until the child is reaped, so a stopped run still gets its
    // times and leaves no zombie. The timedOut test keeps the signal from being sent twice.
    if (std::chrono::steady_clock::now() - start > runLimit && !outcome.timedOut) {
      ::kill(-child, SIGKILL);
      outcome.timedOut = true;
    }
    // The end of the child is noticed at the next poll, so wallSeconds can include about 5 ms of
    // waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  outcome.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  outcome.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  // Linux gives ru_maxrss in kilobytes, hence one division to reach megabytes.
  outcome.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  // Follows the shell convention for death by signal: a run stopped with SIGKILL (9) gets 137, so
  // it can't be mistaken for a clean exit.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

struct FrameRow {
  double seconds = 0.0;
  unsigned long long allocations = 0;
  unsigned long long objectChanges = 0;
  unsigned long long screenChanges = 0;
};

// Reads one row per frame in file order, which reportFrames relies on when it looks at the
// previous frame. A file that can't be opened gives no rows, and checkSession then reports the
// wrong frame count.
std::vector<FrameRow> readStats(const std::filesystem::path& path) {
  std::vector<FrameRow> rows;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    // The frame number and the screen are parsed but not kept. As screen is the last field, a line
    // cut off before it fails the test below and is dropped.
    long long frame = 0;
    int screen = 0;
    FrameRow row;
    if (fields >> frame >> row.seconds >> row.allocations >> row.objectChanges >> row.screenChanges >> screen)
      rows.push_back(row);
  }
  return rows;
}

// Nearest-rank percentile without interpolation. The values are taken by copy, so sorting leaves
// the caller's order alone. For 36000 values and p = 0.99 the index is 35639.01 + 0.5, cut to
// 35639. The empty case must leave first, since size() - 1 would wrap around.
double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

// Counts matching lines, not matches: a line holding the text twice adds one. An unreadable file
// counts as 0.
std::size_t countLines(const std::filesystem::path& path, const std::string& needle) {
  std::ifstream in(path);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(needle) != std::string::npos) ++count;
  return count;
}

// A fresh profile folder holding a registered player, so every run starts from the menu.
std::filesystem::path freshProfile(const std::filesystem::path& work) {
  const auto dir = work / "profile";
  // Removes whatever an earlier run saved, as repetitions in one process share the same folder.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The value of playerData is itself JSON stored as a string, hence the escaped quotes. The
  // temporary stream closes at the end of the statement, so the file is complete before the game
  // starts.
  std::ofstream(dir / "preferences.json") << R"({"playerData":"{\"username\":\"Bench pilot\"}"})";
  return dir;
}

struct Session {
  Outcome outcome;
  std::vector<FrameRow> frames;
  std::filesystem::path log;
};

Session playSession(const std::string& name, long long frames, const std::vector<std::string>& prefix,
                    const std::vector<std::string>& extraArgs, const std::vector<std::string>& extraEnv) {
  // The process id keeps concurrent benchmark processes apart, and the name keeps the sessions of
  // one process apart. The folder stays after the run, so the log named in an error message can
  // still be read.
  const auto work =
      std::filesystem::temp_directory_path() / ("zephyrun-bench-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::create_directories(work);
  const auto profile = freshProfile(work);
  // A wrapper such as xvfb-run has to come before the game's path, because the first argument is
  // the program that gets started.
  std::vector<std::string> args = prefix;
  for (const std::string& a :
       {gameBinary(), std::string("--offline"), std::string("--seed"), std::string("1"), std::string("--frames"),
        std::to_string(frames), std::string("--input"), std::string(ZR_BENCH_SESSION_SCRIPT),
        std::string("--profile-dir"), profile.string(), std::string("--stats"), (work / "stats.txt").string()})
    args.push_back(a);
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  Session session;
  session.log = work / "game.log";
  session.outcome = runCommand(args, extraEnv, session.log);
  session.frames = readStats(work / "stats.txt");
  return session;
}

// A frame is steady when it creates or destroys no object and neither it nor the frame before
// builds or switches a screen (a new screen's first frame starts its components).
void reportFrames(benchmark::State& state, const std::vector<FrameRow>& frames) {
  // Frame times cover every frame, steady or not; only the two steady counters leave frames out.
  std::vector<double> times;
  unsigned long long steadyAllocations = 0, steadyFrames = 0, allocatingSteadyFrames = 0, allAllocations = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const FrameRow& f = frames[i];
    times.push_back(f.seconds * 1000.0);
    allAllocations += f.allocations;
    // A screen change in frame 100 rules out frames 100 and 101; frame 102 counts again if it
    // changes no objects.
    const bool screenNearby = f.screenChanges > 0 || (i > 0 && frames[i - 1].screenChanges > 0);
    if (screenNearby || f.objectChanges > 0) continue;
    ++steadyFrames;
    steadyAllocations += f.allocations;
    if (f.allocations > 0) ++allocatingSteadyFrames;
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_frame_ms"] = percentile(times, 0.5);
  state.counters["p99_frame_ms"] = percentile(times, 0.99);
  state.counters["worst_frame_ms"] = times.empty() ? 0.0 : *std::max_element(times.begin(), times.end());
  state.counters["allocs_per_frame"] =
      frames.empty() ? 0.0 : static_cast<double>(allAllocations) / static_cast<double>(frames.size());
  // Also 0 when no frame was steady, so read it together with the frame count.
  state.counters["steady_allocs_per_frame"] =
      steadyFrames == 0 ? 0.0 : static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
  // Tells one frame with many allocations from many frames with a few, which the average can't.
  state.counters["steady_frames_allocating"] = static_cast<double>(allocatingSteadyFrames);
}

void reportProcess(benchmark::State& state, const Outcome& o) {
  state.counters["wall_s"] = o.wallSeconds;
  state.counters["cpu_s"] = o.cpuSeconds;
  state.counters["peak_rss_mb"] = o.peakRssMb;
}

bool checkSession(benchmark::State& state, const Session& s, long long frames) {
  // Tested before the status, because a stopped run also ends with a non-zero status and would be
  // reported as an ordinary failure.
  if (s.outcome.timedOut) {
    state.SkipWithError(
        ("the game did not finish within " + std::to_string(runLimit.count()) + " s; see " + s.log.string()).c_str());
    return false;
  }
  if (s.outcome.status != 0) {
    state.SkipWithError(
        ("the game exited with status " + std::to_string(s.outcome.status) + "; see " + s.log.string()).c_str());
    return false;
  }
  // A zero exit is not enough: the figures are comparable only if the session ran its full length
  // and every row could be read.
  if (static_cast<long long>(s.frames.size()) != frames) {
    state.SkipWithError(
        ("the game's statistics hold " + std::to_string(s.frames.size()) + " frames; see " + s.log.string()).c_str());
    return false;
  }
  return true;
}

void BM_PlaySessionHeadless(benchmark::State& state) {
  for (auto _ : state) {
    const Session s = playSession("headless", sessionFrames, {}, {"--headless"}, {});
    if (!checkSession(state, s, sessionFrames)) return;
    state.SetIterationTime(s.outcome.wallSeconds);
    reportProcess(state, s.outcome);
    reportFrames(state, s.frames);
    // 36000 frames are 600 s of play, so a run of 12 s gives 50.
    state.counters["times_real_time"] = static_cast<double>(sessionFrames) / 60.0 / s.outcome.wallSeconds;
    // Offline, every finished run logs that its statistics could not be uploaded.
    state.counters["runs"] = static_cast<double>(countLines(s.log, "cannot upload PlayerData"));
  }
}

void BM_PlaySessionRenderedHeadless(benchmark::State& state) {
  for (auto _ : state) {
    // Same frames, seed and input script as the headless session, so the difference between the
    // two shows what drawing costs.
    const Session s = playSession("rendered", sessionFrames, {}, {"--headless", "--render-frames"}, {});
    if (!checkSession(state, s, sessionFrames)) return;
    state.SetIterationTime(s.outcome.wallSeconds);
    reportProcess(state, s.outcome);
    reportFrames(state, s.frames);
  }
}

void BM_WindowSoftwareRenderer(benchmark::State& state) {
  for (auto _ : state) {
    // xvfb-run picks a free display number with -a and hands the -s text to the server. Without
    // --headless the game opens a window there, and the dummy driver spares it a sound device.
    const Session s = playSession("window", windowFrames, {"xvfb-run", "-a", "-s", "-screen 0 540x960x24"}, {},
                                  {"SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"});
    if (!checkSession(state, s, windowFrames)) return;
    // A session without a window can still exit with 0 and a full set of frames, so only the log
    // gives it away.
    if (countLines(s.log, "running headless") > 0) {
      state.SkipWithError("no window could be opened under Xvfb");
      return;
    }
    state.SetIterationTime(s.outcome.wallSeconds);
    // Process figures are left out: the direct child is xvfb-run, so they would not describe the
    // game alone.
    reportFrames(state, s.frames);
  }
}

void BM_StartUp(benchmark::State& state) {
  const auto work = std::filesystem::temp_directory_path() / ("zephyrun-bench-" + std::to_string(getpid()) + "-start");
  std::filesystem::create_directories(work);
  for (auto _ : state) {
    const auto profile = freshProfile(work);
    // Measures from spawn to exit, five frames included. No statistics are requested, so the exit
    // status is the only check; it also catches a run stopped at the limit.
    const Outcome o =
        runCommand({gameBinary(), "--headless", "--offline", "--frames", "5", "--profile-dir", profile.string()}, {},
                   work / "game.log");
    if (o.status != 0) {
      state.SkipWithError("the game did not start");
      return;
    }
    state.SetIterationTime(o.wallSeconds);
    reportProcess(state, o);
  }
}

// One iteration is a whole session, so the count is fixed rather than left to the library to
// raise. Manual time makes the child's wall time the reported figure.
BENCHMARK(BM_PlaySessionHeadless)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySessionRenderedHeadless)
    ->Iterations(1)
    ->Repetitions(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowSoftwareRenderer)->Iterations(1)->Repetitions(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)->Iterations(1)->Repetitions(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zr

BENCHMARK_MAIN();
