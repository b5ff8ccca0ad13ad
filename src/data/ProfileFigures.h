#pragma once

#include <string>
#include <vector>

#include "data/PlayerData.h"

namespace zr {

/// Brings every figure of a loaded profile into its sound range and returns one description per
/// figure changed. Counts, scores and the balance are at least 0, a chapter's sum is at least its
/// best (the sum is raised to the best), the current chapter id is at least -1 (the announced
/// chapter), the other ids at least 0, and the date of the last daily bonus is a calendar date
/// or 0 (never paid).
std::vector<std::string> clampProfileFigures(PlayerData& data);

}  // namespace zr
