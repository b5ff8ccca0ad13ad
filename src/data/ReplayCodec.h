#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "data/Replay.h"

namespace zr {

/// The replay file: a magic tag, the format version, the record's header (content version,
/// chapter, character, jetpack, seed, the recorded end), the frame-duration runs and the thrust
/// runs, then a checksum of everything before it. Integers are little-endian or LEB128 varints;
/// a duration of whole microseconds is its difference from the previous one, any other its bits.
class ReplayCodec {
 public:
  ReplayCodec() = delete;

  static constexpr int formatVersion = 2;

  /// Why a file was refused.
  struct Error {
    std::string message;
  };

  static std::string encode(const Replay& replay);
  /// The record in bytes, or why they are not one this game reads (never throws).
  static std::variant<Replay, Error> decode(std::string_view bytes);
  /// The record in a file; a file that cannot be read is refused as well.
  static std::variant<Replay, Error> readFile(const std::filesystem::path& path);
  /// Writes the record to path whole or not at all, the previous file kept beside it as path.bak.
  /// Returns what failed, empty on success.
  static std::string writeFile(const std::filesystem::path& path, const Replay& replay);
};

}  // namespace zr
