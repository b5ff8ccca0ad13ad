/*
 * Times three operations of the rank index on a chapter of a million players: building it from
 * sorted keys, looking up a rank, and inserting or updating a key. makeKeys supplies the same
 * sorted data to each benchmark through a fixed seed. The lookup and update benchmarks fill their
 * index before the timed loop, while the build benchmark makes a new one in each iteration.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "RankIndex.h"

namespace {

// One chapter of n players with game-like scores: many ties at low values.
std::vector<zr::RankKey> makeKeys(std::size_t n) {
  std::mt19937_64 random(42);
  std::vector<zr::RankKey> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    keys[i] = zr::RankKey{static_cast<std::int64_t>(random() % 5000), static_cast<std::int64_t>(random() % 1000000),
                          static_cast<std::int64_t>(i + 1)};
  }
  // Callers hand the result straight to assign, so the keys are put in RankOrder here, outside the
  // timing.
  std::sort(keys.begin(), keys.end(), zr::RankOrder{});
  return keys;
}

void BM_RankIndexBuild(benchmark::State& state) {
  const auto keys = makeKeys(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // Declared inside the loop, so destroying the index is part of the measured time.
    zr::RankIndex index;
    index.assign(keys);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RankIndexBuild)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RankIndexRank(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  zr::RankIndex index;
  index.assign(makeKeys(n));
  std::mt19937_64 random(7);
  for (auto _ : state) {
    // Ids were given out as 1 to n, hence the + 1 after the remainder.
    benchmark::DoNotOptimize(index.rank(static_cast<std::int64_t>(random() % n + 1)));
  }
}
BENCHMARK(BM_RankIndexRank)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_RankIndexUpsert(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  zr::RankIndex index;
  index.assign(makeKeys(n));
  std::mt19937_64 random(9);
  // Starts above the seeded values, which stay below 1000000, and grows with each upsert.
  std::int64_t at = 2000000;
  for (auto _ : state) {
    index.upsert({static_cast<std::int64_t>(random() % 6000), ++at, static_cast<std::int64_t>(random() % n + 1)});
  }
}
BENCHMARK(BM_RankIndexUpsert)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
