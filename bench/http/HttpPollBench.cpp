// Worst single poll() of the HTTP client with 10 requests in flight against a loopback server.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "LoopbackHttpServer.h"
#include "platform/http/CurlHttpClient.h"

namespace {

// CPU time of this thread: what poll() itself costs, without the machine preempting it.
double threadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void pollWithTenInFlight(benchmark::State& state) {
  zr::LoopbackHttpServer server;
  server.serve("/settings", {200, "{\"adsModoloCount\":12}", 0});
  server.serve("/scores", {200, std::string(16 * 1024, 's'), 2});
  zr::CurlHttpClient client;
  double worstCpuSeconds = 0.0;
  std::vector<double> pollSeconds;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i)
      client.get(server.url(i % 2 == 0 ? "/settings" : "/scores"),
                 [](const zr::HttpResponse& r) { benchmark::DoNotOptimize(r.body.size()); });
    double iterationSeconds = 0.0;
    while (client.pendingCount() > 0) {
      const double cpuStart = threadCpuSeconds();
      const auto start = std::chrono::steady_clock::now();
      client.poll();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      worstCpuSeconds = std::max(worstCpuSeconds, threadCpuSeconds() - cpuStart);
      iterationSeconds += seconds;
      pollSeconds.push_back(seconds);
      // Frames are apart in the game; let the transfers progress between polls.
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    state.SetIterationTime(iterationSeconds);
  }
  std::sort(pollSeconds.begin(), pollSeconds.end());
  state.counters["worst_poll_us"] = pollSeconds.back() * 1e6;
  state.counters["p99_poll_us"] = pollSeconds[pollSeconds.size() * 99 / 100] * 1e6;
  state.counters["worst_poll_cpu_us"] = worstCpuSeconds * 1e6;
  state.counters["polls"] = static_cast<double>(pollSeconds.size());
}
BENCHMARK(pollWithTenInFlight)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
