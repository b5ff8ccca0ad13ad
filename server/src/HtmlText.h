#pragma once

#include <string>
#include <string_view>

namespace zr {

/// Text made safe for HTML element content and quoted attribute values.
std::string escapeHtml(std::string_view text);

/// Percent-encodes everything but unreserved characters, for a query value in an address.
std::string percentEncode(std::string_view text);

}  // namespace zr
