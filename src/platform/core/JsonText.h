#pragma once

#include <string>
#include <string_view>

namespace zr {

/// Appends text as a JSON string, quotes included, with the same bytes nlohmann::json's dump()
/// writes for it (non-ASCII text kept as it is). Writes into out's existing capacity, so a reused
/// buffer costs no allocation. Returns false, leaving out as it was, when text is not valid UTF-8
/// (the caller then falls back to the JSON library, which knows how to replace bad sequences).
bool appendJsonString(std::string& out, std::string_view text);

/// Appends value in decimal, as JSON writes an integer.
void appendJsonInteger(std::string& out, long long value);

}  // namespace zr
