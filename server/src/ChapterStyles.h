#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zr {

/// How a chapter looks on the web boards: its name and the colours of its scoreboard panel and
/// backdrop, as "#rrggbb".
struct ChapterStyle {
  std::string name;
  std::string primary = "#3b4a6b";     ///< panel fill
  std::string secondary = "#2b3650";   ///< shade band along the panel's bottom edge
  std::string border = "#e8ecf4";      ///< panel frame
  std::string background = "#161b2b";  ///< page backdrop: the chapter's first level colour
};

/// Chapter names and colours, read once from the game's content catalog.
class ChapterStyles {
 public:
  /// Reads `catalogPath`; an empty path gives plain colours. A catalog that cannot be read, or an
  /// entry with a malformed colour, is reported on stderr and falls back to the plain look.
  static ChapterStyles load(const std::string& catalogPath);

  /// The chapter's style; one not in the catalog is called "Chapter N" in plain colours.
  ChapterStyle style(std::int64_t chapterId) const;

  /// The catalog's playable chapters, ascending.
  std::vector<std::int64_t> chapterIds() const;

 private:
  std::map<std::int64_t, ChapterStyle> chapters;
};

}  // namespace zr
