#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "net/Rank.h"

namespace zr {

class Log;

/// A chapter's scoreboard rows in display order.
struct RankWrapper {
  /// The rows in array order. A row that could not be read is empty: it is not shown, and the
  /// rows after it keep the numbers of their places.
  std::vector<std::optional<Rank>> ranks;

  /// Reads the scoreboard body (a bare JSON array of rows) as the ranks of one wrapper. A null
  /// body is an empty board. Each row that is no readable Rank is left empty with a warning on
  /// log. Throws nlohmann::json::exception when the text is no JSON (the empty text included) or
  /// neither null nor an array.
  static RankWrapper fromScoreboardText(std::string_view body, Log& log);
};

}  // namespace zr
