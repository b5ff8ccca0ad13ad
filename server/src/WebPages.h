#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ChapterStyles.h"
#include "HttpReply.h"
#include "ScoreStore.h"

namespace zr {

/// The public scoreboards as server-rendered HTML in the game's pixel look: "/" lists the
/// chapters that have players, "/board/{chapterId}" shows a chapter's top 100 and, with
/// "?player=NAME", that player's own row highlighted even below the top 100. The pages need no
/// script; their stylesheets, panel pictures and pixel font are served under "/static/".
/// "/" lists the catalog's chapters (or chapters 0 to 9 without a catalog).
class WebPages {
 public:
  /// Receives the answer, possibly later and on the store's thread.
  using Respond = std::function<void(HttpReply)>;

  /// How many rows a board page lists.
  static constexpr std::size_t boardSize = 100;

  WebPages(ScoreStore& store, const ChapterStyles& styles);

  /// Answers `path` through `respond` and gives true, or gives false when `path` is not a page.
  bool handle(std::string_view path, std::string_view rawQuery, const Respond& respond) const;

  /// The chapter board page with its rows; `own` is the looked-up player's row, `notice` a line
  /// shown above the board (empty for none). Public so that the markup is testable on its own.
  std::string boardHtml(std::int64_t chapterId, const std::vector<BoardRow>& rows, const std::optional<PlacedRow>& own,
                        std::string_view notice) const;

 private:
  void index(const Respond& respond) const;
  void board(std::string_view chapterText, std::string_view rawQuery, const Respond& respond) const;
  std::optional<HttpReply> asset(std::string_view name) const;

  ScoreStore& store;
  const ChapterStyles& styles;
};

}  // namespace zr
