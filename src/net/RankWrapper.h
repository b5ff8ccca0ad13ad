#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "net/Rank.h"

namespace zr {

/// A chapter's scoreboard rows in display order.
struct RankWrapper {
  std::vector<Rank> ranks;

  /// Reads the scoreboard body (a bare JSON array of rows) as the ranks of one wrapper. Throws
  /// nlohmann::json::exception when the text is not such an array, an empty text included.
  static RankWrapper fromScoreboardText(std::string_view body);
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(RankWrapper, ranks)

}  // namespace zr
