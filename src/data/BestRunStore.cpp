/*
 * Keeps one file writer per chapter in a map: the first save of a chapter creates its writer, and
 * later saves reuse it. A save encodes the run and hands it to that writer, while load reads the
 * chapter's file directly and never asks the writers. Call flush before loading a run that was
 * only just saved, since a threaded writer may not have finished it.
 */
#include "data/BestRunStore.h"

#include <string>
#include <variant>

#include "data/ReplayCodec.h"
#include "platform/core/Log.h"
#include "platform/prefs/SynchronousFileWriter.h"
#include "platform/prefs/ThreadedFileWriter.h"

namespace zr {

BestRunStore::BestRunStore(std::filesystem::path folder, Log& log) : dir(std::move(folder)), log(log) {}

// Flushing comes first so that problems from the last writes are still collected and logged; the
// log must therefore outlive the store.
BestRunStore::~BestRunStore() {
  flush();
  logProblems();
}

std::filesystem::path BestRunStore::fileFor(const std::filesystem::path& dir, int chapterId) {
  return dir / ("best-run-" + std::to_string(chapterId) + ".zrr");
}

std::optional<Replay> BestRunStore::load(int chapterId, std::uint64_t contentVersion) {
  const std::filesystem::path path = fileFor(dir, chapterId);
  // With an error code, a lookup that fails counts as no file instead of throwing.
  std::error_code missing;
  if (!std::filesystem::exists(path, missing)) return std::nullopt;
  auto decoded = ReplayCodec::readFile(path);
  if (const auto* error = std::get_if<ReplayCodec::Error>(&decoded)) {
    log.warning("The best run " + path.string() + " is not used: " + error->message);
    return std::nullopt;
  }
  Replay& run = std::get<Replay>(decoded);
  if (run.contentVersion != contentVersion) {
    log.warning("The best run " + path.string() + " is not used: it was recorded on other content");
    return std::nullopt;
  }
  if (run.chapterId != chapterId) {
    log.warning("The best run " + path.string() + " is not used: it is a run of chapter " +
                std::to_string(run.chapterId));
    return std::nullopt;
  }
  // run refers into the variant, so without the move the whole replay would be copied.
  return std::move(run);
}

void BestRunStore::save(int chapterId, const Replay& run) {
  auto& writer = writers[chapterId];
  if (!writer) {
    const std::filesystem::path path = fileFor(dir, chapterId);
    std::filesystem::path backup = path;
    backup += ".bak";
    if (ThreadedFileWriter::available)
      writer = std::make_unique<ThreadedFileWriter>(path, backup);
    else
      writer = std::make_unique<SynchronousFileWriter>(path, backup);
  }
  writer->write(ReplayCodec::encode(run));
  logProblems();
}

void BestRunStore::flush() {
  for (auto& [chapter, writer] : writers) writer->flush();
}

void BestRunStore::logProblems() {
  for (auto& [chapter, writer] : writers)
    for (const std::string& problem : writer->takeProblems()) log.warning(problem);
}

}  // namespace zr
