#pragma once

#include <string>
#include <vector>

#include "synth/Synth.h"

namespace zr {

/// Names of every sound recipe, e.g. "coin" for coin.wav.
std::vector<std::string> recipeNames();

/// Renders the recipe `name`; returns false when there is no such recipe.
bool renderRecipe(const std::string& name, int sampleRate, std::vector<float>& out);

}  // namespace zr
