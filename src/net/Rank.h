#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zr {

/// One row of a chapter's online scoreboard.
struct Rank {
  int rank = 0;
  std::string username;
  int highscore = 0;

  bool operator==(const Rank&) const = default;
};

// Read and written by member name; a missing member is a read error.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rank, rank, username, highscore)

}  // namespace zr
