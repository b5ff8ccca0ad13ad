/*
 * Reads chapter names and scoreboard colours from a JSON catalog and hands them out by chapter id.
 * load starts each entry from the default colours and replaces those for which the catalog has a
 * well-formed value. An error in the structure drops the whole catalog, after which style answers
 * with the plain look for any id and chapterIds returns an empty list.
 */
#include "ChapterStyles.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace zr {

namespace {

// Accepts "#3b4a6b" but not the short form "#fff", which has 4 characters instead of 7.
bool isHexColour(const std::string& text) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char may hold.
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

// Takes the member when it is a well-formed colour; the fallback stays otherwise.
void readColour(const nlohmann::json& entry, const char* member, std::string& colour) {
  const auto it = entry.find(member);
  // A missing colour is normal and stays silent; a malformed one is warned about.
  if (it == entry.end()) return;
  if (it->is_string() && isHexColour(it->get<std::string>())) {
    colour = it->get<std::string>();
  } else {
    std::fprintf(stderr, "warning: catalog colour %s is not #rrggbb, using the plain one\n", member);
  }
}

}  // namespace

ChapterStyles ChapterStyles::load(const std::string& catalogPath) {
  ChapterStyles styles;
  if (catalogPath.empty()) return styles;
  try {
    std::ifstream in(catalogPath);
    // Thrown so that a file that cannot be opened ends in the same warning as broken JSON.
    if (!in) throw std::runtime_error("cannot open the file");
    const nlohmann::json catalog = nlohmann::json::parse(in);
    for (const nlohmann::json& entry : catalog.at("chapters")) {
      const std::int64_t id = entry.at("id").get<std::int64_t>();
      if (id < 0) continue;  // announced, not playable
      ChapterStyle style;
      // The default covers a missing name; a name of another type throws and so rejects the
      // catalog.
      style.name = entry.value("chapterName", "Chapter " + std::to_string(id));
      readColour(entry, "scoreboardPrimaryColor", style.primary);
      readColour(entry, "scoreboardSecoundColor", style.secondary);
      readColour(entry, "scoreboardBorderColor", style.border);
      const auto levels = entry.find("levels");
      // The backdrop comes from the first level; without levels the default stays.
      if (levels != entry.end() && levels->is_array() && !levels->empty()) {
        readColour(levels->front(), "mainBackgroundColor", style.background);
      }
      // When an id occurs twice, the later entry wins.
      styles.chapters[id] = std::move(style);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "warning: catalog %s not used for the web boards: %s\n", catalogPath.c_str(), error.what());
    // Drops chapters read before the error, so a half-read catalog is never used.
    styles.chapters.clear();
  }
  return styles;
}

ChapterStyle ChapterStyles::style(std::int64_t chapterId) const {
  const auto it = chapters.find(chapterId);
  if (it != chapters.end()) return it->second;
  ChapterStyle plain;
  plain.name = "Chapter " + std::to_string(chapterId);
  return plain;
}

std::vector<std::int64_t> ChapterStyles::chapterIds() const {
  std::vector<std::int64_t> ids;
  // The map is ordered by id, which makes the list ascending without a sort.
  for (const auto& [id, style] : chapters) ids.push_back(id);
  return ids;
}

}  // namespace zr
