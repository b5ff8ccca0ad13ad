/*
 * Turns scoreboard text into optional rows with two levels of failure: an unusable body throws to
 * the caller, while an unreadable row is caught inside the loop and costs only itself.
 */
#include "net/RankWrapper.h"

#include <string>

#include "platform/core/Log.h"

namespace zr {

RankWrapper RankWrapper::fromScoreboardText(std::string_view body, Log& log) {
  const nlohmann::json rows = nlohmann::json::parse(body);
  RankWrapper wrapper;
  if (rows.is_null()) return wrapper;
  if (!rows.is_array())
    throw nlohmann::json::type_error::create(302, "the scoreboard is no array but " + std::string(rows.type_name()),
                                             &rows);
  wrapper.ranks.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    try {
      wrapper.ranks.emplace_back(rows[i].get<Rank>());
    } catch (const nlohmann::json::exception& error) {
      log.warning("Scoreboard row " + std::to_string(i + 1) + " skipped: " + error.what());
      // Holds the place: if the second of three rows is bad, the third stays at index 2.
      wrapper.ranks.emplace_back(std::nullopt);
    }
  }
  return wrapper;
}

}  // namespace zr
