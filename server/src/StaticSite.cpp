/*
 * Answers GET requests for the web game from a folder on disk. A path accepted by handles goes to
 * serve, which has resolve decode it and walk it segment by segment down from the root, then picks
 * the plain or the gzip form and adds type, caching and security headers. Whatever resolve refuses
 * and whatever cannot be read ends in the same 404. Files are read anew for each request, and the
 * only state is the root path, so serve changes nothing in the object.
 */
#include "StaticSite.h"

#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace zr {

namespace {

HttpReply notFound() {
  HttpReply reply;
  reply.status = 404;
  reply.body = "not found";
  return reply;
}

// Returns -1 for a character that is not a hex digit; decodePath and isHashedName both test for a
// negative value.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes a path; nullopt for a malformed escape.
std::optional<std::string> decodePath(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '%') {
      out += raw[i];
      continue;
    }
    // Both digits must lie inside the text: in "a%4" the escape starts at 1 and 1 + 2 reaches the
    // size 3, so it is refused. "%41" passes and gives 4 * 16 + 1 = 65, "A".
    if (i + 2 >= raw.size()) return std::nullopt;
    const int high = hexValue(raw[i + 1]);
    const int low = hexValue(raw[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// A regular file, seen without following a final symbolic link.
bool isPlainEntry(const std::filesystem::path& path, bool wantFile) {
  struct stat info {};
  // lstat reports a link as a link, which is neither a regular file nor a directory, so both kinds
  // of check refuse it.
  if (::lstat(path.c_str(), &info) != 0) return false;
  return wantFile ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

// True when an Accept-Encoding value lists gzip without refusing it (q=0).
bool acceptsGzip(std::string_view header) {
  std::size_t start = 0;
  // The bound includes the size itself: after a trailing comma, start equals the size and substr
  // still yields a valid empty item.
  while (start <= header.size()) {
    const std::size_t comma = header.find(',', start);
    std::string_view item =
        header.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    const std::size_t semicolon = item.find(';');
    std::string_view coding = item.substr(0, semicolon);
    while (!coding.empty() && coding.back() == ' ') coding.remove_suffix(1);
    if (coding == "gzip") {
      if (semicolon == std::string_view::npos) return true;
      std::string params(item.substr(semicolon + 1));
      const std::size_t q = params.find("q=");
      // The first gzip item decides. In "br, gzip;q=0.5" the parameters are "q=0.5", giving 0.5
      // and true; "gzip;q=0" gives false, and a missing q counts as accepted.
      return q == std::string::npos || std::strtod(params.c_str() + q + 2, nullptr) > 0.0;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return false;
}

}  // namespace

StaticSite::StaticSite(const std::filesystem::path& root) : root(root) {
  // With an error code a missing folder gives false instead of a filesystem exception, so both
  // cases end in the same runtime_error.
  std::error_code ec;
  // The root itself may be reached through a link; below it nothing may be.
  if (!std::filesystem::is_directory(root, ec))
    throw std::runtime_error("web root " + root.string() + " is not a folder");
}

// The bare name is compared whole, so "/playground" is not claimed.
bool StaticSite::handles(std::string_view path) { return path == "/play" || path.starts_with(prefix); }

std::string StaticSite::mimeType(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> types{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
  }};
  for (const auto& [extension, type] : types)
    if (name.ends_with(extension)) return std::string(type);
  return "application/octet-stream";
}

// In "app.0123456789ab.js" the dots are at 3 and 16, so the hash has 16 - 3 - 1 = 12 digits and
// passes. A name with a single dot has no hash part.
bool StaticSite::isHashedName(std::string_view name) {
  const std::size_t lastDot = name.rfind('.');
  // A last dot at 0 must stop here, as lastDot - 1 would wrap around and search the whole name.
  if (lastDot == std::string_view::npos || lastDot == 0) return false;
  const std::size_t hashDot = name.rfind('.', lastDot - 1);
  if (hashDot == std::string_view::npos) return false;
  const std::string_view hash = name.substr(hashDot + 1, lastDot - hashDot - 1);
  if (hash.size() < 12) return false;
  for (const char c : hash)
    if (hexValue(c) < 0) return false;
  return true;
}

std::optional<std::filesystem::path> StaticSite::resolve(std::string_view rest) const {
  // Decoding comes before the checks, so "%2e%2e" is seen as ".." and "%2F" as a separator. It
  // happens once: "%252e" becomes the literal name "%2e".
  const auto decoded = decodePath(rest);
  if (!decoded) return std::nullopt;
  std::string relative = decoded->empty() ? "index.html" : *decoded;
  if (relative.back() == '/') relative += "index.html";
  // A NUL would end the C string given to lstat early, so a shorter name than the one checked
  // would be looked up.
  if (relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos) return std::nullopt;
  // Every segment is a plain name: no "", ".", ".." and no symbolic link on the way.
  std::filesystem::path current = root;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = relative.find('/', start);
    const std::string segment = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
    // The segment holds no slash, so it cannot be an absolute path, which would replace current
    // instead of extending it.
    current /= segment;
    const bool last = slash == std::string::npos;
    if (!isPlainEntry(current, last)) return std::nullopt;
    if (last) return current;
    start = slash + 1;
  }
}

// Call only for a path that handles accepts: substr throws when the path is shorter than the
// prefix.
HttpReply StaticSite::serve(std::string_view path, std::string_view acceptEncoding) const {
  // The redirect adds the slash so that relative links in the index page resolve below /play/.
  if (path == "/play") {
    HttpReply moved;
    moved.status = 301;
    moved.body = "see /play/";
    moved.headers.emplace_back("Location", std::string(prefix));
    return moved;
  }
  const auto file = resolve(path.substr(prefix.size()));
  if (!file) return notFound();

  HttpReply reply;
  const std::string name = file->filename().string();
  reply.contentType = mimeType(name);
  std::optional<std::string> body;
  if (acceptsGzip(acceptEncoding)) {
    // Type and caching follow the unpacked name: for app.wasm the bytes of app.wasm.gz go out as
    // application/wasm with a gzip encoding. A missing or unreadable packed file falls back to the
    // plain one.
    const std::filesystem::path packed = file->string() + ".gz";
    if (isPlainEntry(packed, true)) body = readWhole(packed);
    if (body) reply.headers.emplace_back("Content-Encoding", "gzip");
  }
  if (!body) body = readWhole(*file);
  if (!body) return notFound();
  reply.body = std::move(*body);
  // A hashed name may be kept for 365 * 86400 = 31536000 seconds, which holds only while changed
  // content gets a new name.
  reply.cacheControl = isHashedName(name) ? "public, max-age=31536000, immutable" : "no-cache";
  // Set on the plain form as well, so that a shared cache keeps the two forms apart.
  reply.headers.emplace_back("Vary", "Accept-Encoding");
  reply.headers.emplace_back("Content-Security-Policy", std::string(contentSecurityPolicy));
  reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
  return reply;
}

}  // namespace zr
