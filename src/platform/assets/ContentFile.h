#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zr {

/// The whole file as bytes, read through SDL's file API so that content packed into an app
/// bundle (an Android APK's assets) reads like a file on disk; nullopt when it cannot be read.
std::optional<std::string> readContentFile(const std::filesystem::path& path);

}  // namespace zr
