/*
 * Keeps all preferences in a sorted map and writes the whole map out as one JSON object of strings
 * on each change. Construction loads the map from the main file or, failing that, its backup, and
 * then picks a synchronous or threaded writer. A change updates the map, serialises it into a
 * reused buffer, hands that to the writer and logs the problems collected so far. Reads touch only
 * the map, so they see a change even before it reaches storage.
 */
#include "platform/prefs/FilePreferenceStore.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <variant>

#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/prefs/SynchronousFileWriter.h"
#include "platform/prefs/ThreadedFileWriter.h"

namespace zr {
namespace {

struct Missing {};
struct Unreadable {
  std::string reason;
};
struct Loaded {
  std::map<std::string, std::string, std::less<>> values;
};
using ReadResult = std::variant<Missing, Unreadable, Loaded>;

// Tells an absent file from a damaged one, because only a damaged one is moved aside by load().
// One value that is not a string rejects the whole file, so a partial set of preferences is never
// loaded. An empty file is not valid JSON and counts as unreadable.
ReadResult readStoreFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return Missing{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return Unreadable{"cannot open it"};
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return Unreadable{"read error"};
  const auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (json.is_discarded()) return Unreadable{"not valid JSON"};
  if (!json.is_object()) return Unreadable{"not a JSON object"};
  Loaded loaded;
  for (const auto& [key, value] : json.items()) {
    if (!value.is_string()) return Unreadable{"value of \"" + key + "\" is not a string"};
    loaded.values.emplace(key, value.get<std::string>());
  }
  return loaded;
}

// The time in milliseconds keeps apart files set aside at different moments, so an earlier one is
// normally not overwritten.
std::filesystem::path corruptPath(const std::filesystem::path& path) {
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return path.string() + ".corrupt-" + std::to_string(millis.count());
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(Log& log, std::filesystem::path folder, Writing writing)
    : log(log), folder(std::move(folder)), filePath(this->folder / fileName), values() {
  // A failure here is only logged: the store still works in memory, and later writes report their
  // own problems.
  std::error_code ec;
  std::filesystem::create_directories(this->folder, ec);
  if (ec) log.warning("Cannot create preference folder " + this->folder.string() + ": " + ec.message());
  load();
  if (writing == Writing::Background && ThreadedFileWriter::available)
    writer = std::make_unique<ThreadedFileWriter>(filePath, backupPath());
  else
    writer = std::make_unique<SynchronousFileWriter>(filePath, backupPath());
}

// The flush comes first so that problems of the last background write are collected before they
// are logged. The log must therefore outlive the store.
FilePreferenceStore::~FilePreferenceStore() {
  flush();
  logProblems();
}

std::filesystem::path FilePreferenceStore::backupPath() const { return filePath.string() + ".bak"; }

// The backup is tried both when the main file is missing and when it is unreadable. Restored
// values stay in memory until the next change saves them. With the damaged file moved aside, that
// save finds no current file to keep, so the good backup is not replaced by the damaged text.
void FilePreferenceStore::load() {
  ReadResult main = readStoreFile(filePath);
  if (auto* loaded = std::get_if<Loaded>(&main)) {
    values = std::move(loaded->values);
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
  // The object is written into a reused buffer, so a save in play allocates nothing. The JSON
  // library writes the same bytes; it is needed only for text that is not UTF-8, which it replaces
  // rather than throwing on, so a save always completes.
  text.clear();
  // Doubles as the loop's result: once a key or value is refused, the partial text is dropped and
  // the library builds it anew.
  bool utf8 = true;
  // The opening brace serves as the first separator. Two entries give {"a":"1","b":"2"}; with no
  // entries it is still '{' after the loop, so "{}" is written.
  char separator = '{';
  for (const auto& [key, value] : values) {
    text += separator;
    separator = ',';
    utf8 = appendJsonString(text, key);
    if (utf8) {
      text += ':';
      utf8 = appendJsonString(text, value);
    }
    if (!utf8) break;
  }
  text += separator == '{' ? "{}" : "}";
  if (!utf8) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  writer->write(text);
  logProblems();
}

// Safe from any thread (SDL may report the app's background events on another): it only waits.
void FilePreferenceStore::flush() { writer->flush(); }

// Problems of background writes are logged at the next change, on the store's own thread.
void FilePreferenceStore::logProblems() {
  for (const std::string& problem : writer->takeProblems()) log.warning("Preferences not saved: " + problem);
}

std::optional<std::string> FilePreferenceStore::getString(std::string_view key) const {
  const auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

// Saves even when the value is unchanged.
void FilePreferenceStore::setString(std::string_view key, std::string_view value) {
  // A key that is there already takes the value into its own capacity: no allocation.
  if (const auto it = values.find(key); it != values.end())
    it->second.assign(value);
  else
    values.emplace(key, value);
  save();
}

// An absent key returns early, so it causes no write and leaves the backup as it was.
void FilePreferenceStore::deleteKey(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) return;
  values.erase(it);
  save();
}

}  // namespace zr
