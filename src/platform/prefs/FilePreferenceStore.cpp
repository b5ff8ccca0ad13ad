#include "platform/prefs/FilePreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <variant>

#include "platform/core/Log.h"

namespace zr {
namespace {

struct Missing {};
struct Unreadable {
  std::string reason;
};
struct Loaded {
  std::map<std::string, std::string, std::less<>> values;
  std::string text;
};
using ReadResult = std::variant<Missing, Unreadable, Loaded>;

ReadResult readStoreFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Missing{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unreadable{"cannot open it"};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return Unreadable{"read error"};
  Loaded loaded;
  loaded.text = buffer.str();
  const auto json = nlohmann::json::parse(loaded.text, nullptr, false);
  if (json.is_discarded()) return Unreadable{"not valid JSON"};
  if (!json.is_object()) return Unreadable{"not a JSON object"};
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) return Unreadable{"value of \"" + key + "\" is not a string"};
    loaded.values.emplace(key, value.get<std::string>());
  }
  return loaded;
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Flushes a folder's entries so a rename inside it survives a power cut.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Replaces path with text: writes a temporary file beside it, fsyncs it, renames it over path.
// Returns an error description, empty on success.
std::string writeFileAtomically(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temp = path.string() + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return systemError("cannot create " + temp.string());
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const std::string error = systemError("cannot write " + temp.string());
      ::close(fd);
      return error;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const std::string error = systemError("cannot flush " + temp.string());
    ::close(fd);
    return error;
  }
  ::close(fd);
  if (::rename(temp.c_str(), path.c_str()) != 0) return systemError("cannot rename " + temp.string());
  syncFolder(path.parent_path());
  return {};
}

std::filesystem::path corruptPath(const std::filesystem::path& path) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return path.string() + ".corrupt-" + std::to_string(millis.count());
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(Log& log, std::filesystem::path folder)
    : log(log), folder(std::move(folder)), filePath(this->folder / fileName), values(), currentText() {
  std::error_code ec;
  std::filesystem::create_directories(this->folder, ec);
  if (ec) log.warning("Cannot create preference folder " + this->folder.string() + ": " + ec.message());
  load();
}

std::filesystem::path FilePreferenceStore::backupPath() const { return filePath.string() + ".bak"; }

void FilePreferenceStore::load() {
  ReadResult main = readStoreFile(filePath);
  if (auto* loaded = std::get_if<Loaded>(&main)) {
    values = std::move(loaded->values);
    currentText = std::move(loaded->text);
    return;
  }
  if (const auto* bad = std::get_if<Unreadable>(&main)) {
    const auto aside = corruptPath(filePath);
    std::error_code ec;
    std::filesystem::rename(filePath, aside, ec);
    log.warning("Preference file " + filePath.string() + " is unreadable (" + bad->reason + "); " +
                (ec ? "could not move it aside: " + ec.message() : "kept it as " + aside.string()));
  }
  ReadResult backup = readStoreFile(backupPath());
  if (auto* loaded = std::get_if<Loaded>(&backup)) {
    values = std::move(loaded->values);
    log.warning("Preferences restored from backup " + backupPath().string());
  } else if (const auto* bad = std::get_if<Unreadable>(&backup)) {
    log.warning("Preference backup " + backupPath().string() + " is unreadable too (" + bad->reason +
                "); starting with empty preferences");
  } else if (std::holds_alternative<Unreadable>(main)) {
    log.warning("No preference backup; starting with empty preferences");
  }
}

void FilePreferenceStore::save() {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values) json[key] = value;
  // Invalid UTF-8 is replaced rather than thrown on, so a save always completes.
  std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (currentText) {
    const std::string error = writeFileAtomically(backupPath(), *currentText);
    if (!error.empty()) log.warning("Preference backup not written: " + error);
  }
  const std::string error = writeFileAtomically(filePath, text);
  if (!error.empty()) {
    log.warning("Preferences not saved: " + error);
    return;
  }
  currentText = std::move(text);
}

std::optional<std::string> FilePreferenceStore::getString(std::string_view key) const {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

void FilePreferenceStore::setString(std::string_view key, std::string value) {
  values.insert_or_assign(std::string(key), std::move(value));
  save();
}

void FilePreferenceStore::deleteKey(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  save();
}

}  // namespace zr
