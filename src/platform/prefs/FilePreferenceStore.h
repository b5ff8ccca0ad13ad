#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/prefs/PreferenceStore.h"

namespace zr {

class Log;

/// Preference store kept in one JSON object file ("preferences.json") in a folder. Every change
/// rewrites the file atomically (temporary file, fsync, rename, fsync of the folder), so a kill
/// mid-save leaves either the old or the new file. The previous good file is kept as
/// "preferences.json.bak". An unreadable file is moved aside and the backup is used instead.
class FilePreferenceStore final : public PreferenceStore {
 public:
  static constexpr const char* fileName = "preferences.json";

  /// Loads the store from folder (created if missing). Problems are logged, never thrown.
  FilePreferenceStore(Log& log, std::filesystem::path folder);

  std::optional<std::string> getString(std::string_view key) const override;
  void setString(std::string_view key, std::string value) override;
  void deleteKey(std::string_view key) override;

  const std::filesystem::path& path() const { return filePath; }
  std::filesystem::path backupPath() const;

 private:
  using Values = std::map<std::string, std::string, std::less<>>;

  void load();
  void save();

  Log& log;
  std::filesystem::path folder;
  std::filesystem::path filePath;
  Values values;
  // Contents of the file currently at filePath, when it is known to be good; it becomes the backup.
  std::optional<std::string> currentText;
};

}  // namespace zr
