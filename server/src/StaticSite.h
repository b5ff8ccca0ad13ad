#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "HttpReply.h"

namespace zr {

/// Serves the files of one folder (the built web game) under /play/. A path that leaves the
/// folder, names a symbolic link, holds a NUL or a backslash, or is not a regular file gets 404.
/// Files whose names carry a content hash ("name.0123456789ab.ext") may be cached for good;
/// the rest must be revalidated. A "FILE.gz" beside a file is sent to clients that accept gzip.
class StaticSite {
 public:
  static constexpr std::string_view prefix = "/play/";
  static constexpr std::string_view contentSecurityPolicy =
      "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data: blob:; "
      "connect-src 'self'; media-src 'self' blob:; object-src 'none'; base-uri 'none'; form-action 'none'; "
      "frame-ancestors 'none'";

  /// Serves root; throws std::runtime_error when it is not a folder.
  explicit StaticSite(const std::filesystem::path& root);

  /// True for the paths this site answers: /play and everything under /play/.
  static bool handles(std::string_view path);
  /// The reply to a GET of path (raw, percent-encoded) with the request's Accept-Encoding.
  HttpReply serve(std::string_view path, std::string_view acceptEncoding) const;
  /// The MIME type served for a file name.
  static std::string mimeType(std::string_view name);
  /// True when name carries a content hash of 12 or more hex digits before its extension.
  static bool isHashedName(std::string_view name);

 private:
  /// The file under root that rest (decoded, below the prefix) names, when it is one to serve.
  std::optional<std::filesystem::path> resolve(std::string_view rest) const;

  std::filesystem::path root;
};

}  // namespace zr
