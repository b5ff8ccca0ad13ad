#pragma once

#include <cstdint>

namespace zr {

/// Compiled-in constants. The addresses and identifiers of outside services are settings that can
/// be overridden at start-up, so they live in GameSettings instead.
struct ConstUtil {
  static constexpr float playerAccelarationFactor = 0.7f;

  static constexpr std::int16_t LOAD_MAIN_SCENE = 0;
  static constexpr std::int16_t MAIN_SCENE = 1;
  static constexpr std::int16_t SETTINGS_SCENE = 2;
  static constexpr std::int16_t CHARACTER_CUSTOMISER_SCENE = 3;
  static constexpr std::int16_t SCOREBOARD_SCENE = 4;
};

}  // namespace zr
