#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace zr {

/// A short text of value for a warning: at most two levels of arrays and objects are written
/// (deeper ones as "[...]" and "{...}") and the text is cut at about 80 characters. Never walks
/// the whole value, so a value nested thousands deep is quoted as safely as a number.
std::string jsonExcerpt(const nlohmann::json& value);

}  // namespace zr
