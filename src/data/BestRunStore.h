#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "data/Replay.h"

namespace zr {

class Log;
class PreferenceFileWriter;

/// The best run of each chapter, one replay file per chapter in the profile's folder (beside
/// the profile, not inside it). Files are written as the profile is: whole or not at all, with
/// the previous one kept as a backup, on a writer thread where the build has threads.
class BestRunStore {
 public:
  BestRunStore(std::filesystem::path dir, Log& log);
  BestRunStore(const BestRunStore&) = delete;
  BestRunStore& operator=(const BestRunStore&) = delete;
  ~BestRunStore();

  /// The file of a chapter's best run.
  static std::filesystem::path fileFor(const std::filesystem::path& dir, int chapterId);

  /// The kept best of the chapter; none when there is no file. A file that cannot be read, or that
  /// was recorded on other content, is refused with a warning.
  std::optional<Replay> load(int chapterId, std::uint64_t contentVersion);
  /// Keeps run as the chapter's best.
  void save(int chapterId, const Replay& run);
  /// Returns once every file handed over is on storage.
  void flush();

 private:
  void logProblems();

  std::filesystem::path dir;
  Log& log;
  std::map<int, std::unique_ptr<PreferenceFileWriter>> writers;
};

}  // namespace zr
