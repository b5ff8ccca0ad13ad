#pragma once

namespace zr {

/// How a web API call ended, as its callback receives it.
enum class WebResponse {
  SUCCESS = 0,
  INTERNAL_ERROR = 1,
  USERNAME_ALREADY_EXISTS = 2,
  NO_CONNECTION = 3,
  // Never produced by the client; kept so the values line up with the rest of the game.
  MISSING_DATA = 4,
  INVALID_DATA = 5,
};

}  // namespace zr
