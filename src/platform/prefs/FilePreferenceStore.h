#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PreferenceFileWriter.h"
#include "platform/prefs/PreferenceStore.h"

namespace zr {

class Log;

/// Preference store kept in one JSON object file ("preferences.json") in a folder. Every change
/// replaces the file atomically (AtomicFile), so a kill mid-save leaves either the old or the new
/// file; the previous file is kept as "preferences.json.bak". An unreadable file is moved aside
/// and the backup is used instead. With background writing the file is written on a writer
/// thread and a change returns at once; flush() waits for it.
class FilePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* fileName = "preferences.json";
  enum class Writing { Synchronous, Background };

  /// Loads the store from folder (created if missing). Problems are logged, never thrown.
  /// Background writing falls back to synchronous in builds without threads.
  FilePreferenceStore(Log& log, std::filesystem::path folder, Writing writing = Writing::Synchronous);
  FilePreferenceStore(const FilePreferenceStore&) = delete;
  FilePreferenceStore& operator=(const FilePreferenceStore&) = delete;
  /// Flushes the writer and logs its last problems.
  ~FilePreferenceStore() override;

  std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string_view value) override;
  void deleteKey(std::string_view key) override;
  void flush() override;

  const std::filesystem::path& path() const { return filePath; }
  std::filesystem::path backupPath() const;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;

  void load();
  void save();
  void logProblems();

  Log& log;
  std::filesystem::path folder;
  std::filesystem::path filePath;
  Values values;
  std::string text;  // the file's text, rebuilt in place on each save
  std::unique_ptr<PreferenceFileWriter> writer;
};

}  // namespace zr
