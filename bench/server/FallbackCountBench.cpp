#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "Storage.h"

namespace {

constexpr std::int64_t players = 1000000;

// Best scores spread like the load test's seed: many ties at low values.
std::int64_t seedBest(std::int64_t id) { return id * 7919 % 5000; }

// One database of a million players in chapter 0, built once for every benchmark here.
class Fixture {
 public:
  Fixture() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zrfallback-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    path = (folder / "bench.db").string();
    zr::Storage writer(path);
    writer.begin();
    for (std::int64_t id = 1; id <= players; ++id) {
      writer.insertPlayer("p" + std::to_string(id), "C" + std::to_string(id), 0);
      writer.mergeChapterStats(id, 0, seedBest(id), seedBest(id) * 3, 3, id);
    }
    writer.commit();
  }
  ~Fixture() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  std::string path;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// The player in the middle of the order: the first one whose best is the median best.
std::int64_t medianPlayer() {
  for (std::int64_t id = 1;; ++id) {
    if (seedBest(id) == 2500) {
      return id;
    }
  }
}

// The fallback's rank count on a reader connection while a writer commits batches of 64 uploads.
void BM_FallbackRankOfTheMedianPlayerWhileUploading(benchmark::State& state) {
  zr::Storage reader(fixture().path, zr::Storage::Role::reader);
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> uploads{0};
  std::thread writerThread([&] {
    zr::Storage writer(fixture().path);
    std::mt19937_64 random(5);
    std::int64_t at = players + 1;
    while (!stop) {
      writer.begin();
      for (int i = 0; i < 64; ++i) {
        const auto id = static_cast<std::int64_t>(random() % players) + 1;
        const auto best = static_cast<std::int64_t>(random() % 6000);
        writer.mergeChapterStats(id, 0, best, best + 20000, 10, ++at);
      }
      writer.commit();
      uploads += 64;
    }
  });
  const std::int64_t median = medianPlayer();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.countRank(0, median));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stop = true;
  writerThread.join();
  state.counters["uploads/s"] = static_cast<double>(uploads.load()) / seconds;
}
BENCHMARK(BM_FallbackRankOfTheMedianPlayerWhileUploading)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
