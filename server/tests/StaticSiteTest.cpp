/*
 * Builds a small web root on disk and asks the static site for paths in it, checking status, body
 * and headers without a network. The fixture makes the folder afresh for each test and removes it
 * afterwards. The tests cover which paths are served, the redirect of the bare prefix, the choice
 * of gzip twins, the caching and policy headers, and the refusal of a bad root.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "StaticSite.h"

namespace zr {
namespace {

namespace fs = std::filesystem;

// Gives the first header with exactly this name, case included. An absent header is nullopt, which
// differs from one that is present but empty.
std::optional<std::string> header(const HttpReply& reply, const std::string& name) {
  for (const auto& [key, value] : reply.headers)
    if (key == name) return value;
  return std::nullopt;
}

// A web root with a page, a hashed script and its gzip twin, a sub-folder, and beside the root a
// secret that traversal and links would reach.
class StaticSiteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folders.
    // Whatever an earlier process with the same id left there is removed first.
    base = fs::temp_directory_path() / ("zr-static-" + std::to_string(::getpid()));
    fs::remove_all(base);
    root = base / "play";
    fs::create_directories(root / "sub");
    write(root / "index.html", "<!doctype html>page");
    write(root / "zephyrun.0123456789ab.js", "plain script");
    write(root / "zephyrun.0123456789ab.js.gz", "gzipped script");
    write(root / "zephyrun.0123456789ab.wasm", "\0asm");
    write(root / "sub" / "index.html", "sub page");
    write(base / "secret.txt", "secret");
    fs::create_symlink(base / "secret.txt", root / "link.txt");
    fs::create_directory_symlink(base, root / "linked");
  }
  // remove_all deletes symbolic links without following them, so the link that points back to the
  // base folder causes no loop.
  void TearDown() override { fs::remove_all(base); }

  // The temporary stream is closed at the end of the statement, so the text is on disk before a
  // test reads it.
  static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  fs::path base;
  fs::path root;
};

TEST_F(StaticSiteTest, ServesFilesAndRefusesEveryWayOut) {
  const StaticSite site(root);
  struct Case {
    const char* path;
    int status;
    const char* body;
  };
  // Each way out appears plain and escaped: %2e%2e is "..", %5c a backslash and %00 a NUL. Paths
  // must therefore be judged after decoding, as %7A%65 for "ze" has to work.
  const Case cases[] = {
      {"/play/", 200, "<!doctype html>page"},
      {"/play/index.html", 200, "<!doctype html>page"},
      {"/play/sub/", 200, "sub page"},
      {"/play/zephyrun.0123456789ab.js", 200, "plain script"},
      {"/play/%7A%65phyrun.0123456789ab.js", 200, "plain script"},  // escapes are decoded
      {"/play/missing.js", 404, "not found"},
      {"/play/sub", 404, "not found"},  // a folder is not a file
      {"/play/../secret.txt", 404, "not found"},
      {"/play/sub/../../secret.txt", 404, "not found"},
      {"/play/%2e%2e/secret.txt", 404, "not found"},
      {"/play/./index.html", 404, "not found"},
      {"/play//index.html", 404, "not found"},
      {"/play/link.txt", 404, "not found"},           // a link to a file
      {"/play/linked/secret.txt", 404, "not found"},  // a link to a folder on the way
      {"/play/index.html%00.js", 404, "not found"},
      {"/play/..%5csecret.txt", 404, "not found"},  // backslash
      {"/play/%zz", 404, "not found"},              // malformed escape
      {"/play/%2", 404, "not found"},
  };
  for (const Case& c : cases) {
    // The second argument lists the encodings the client accepts. It is empty here, so the script
    // comes back plain although a gzip twin lies beside it.
    const HttpReply reply = site.serve(c.path, "");
    EXPECT_EQ(reply.status, c.status) << c.path;
    EXPECT_EQ(reply.body, c.body) << c.path;
  }
}

TEST_F(StaticSiteTest, BarePrefixRedirectsToTheFolder) {
  const HttpReply reply = StaticSite(root).serve("/play", "");
  EXPECT_EQ(reply.status, 301);
  // The final slash matters because a browser resolves relative links against the folder: from
  // /play, "x.js" would mean /x.js.
  EXPECT_EQ(header(reply, "Location"), "/play/");
  EXPECT_TRUE(StaticSite::handles("/play"));
  EXPECT_TRUE(StaticSite::handles("/play/x"));
  // The prefix counts only as a whole path segment, so a longer word that starts with it is left
  // to other handlers.
  EXPECT_FALSE(StaticSite::handles("/playground"));
  EXPECT_FALSE(StaticSite::handles("/register"));
}

TEST_F(StaticSiteTest, GzipTwinGoesOnlyToClientsThatAcceptIt) {
  const StaticSite site(root);
  const std::string script = "/play/zephyrun.0123456789ab.js";
  for (const char* accepted : {"gzip", "deflate, gzip;q=0.5", "br,gzip"}) {
    const HttpReply reply = site.serve(script, accepted);
    EXPECT_EQ(reply.body, "gzipped script") << accepted;
    EXPECT_EQ(header(reply, "Content-Encoding"), "gzip") << accepted;
    EXPECT_EQ(reply.contentType, "text/javascript; charset=utf-8");
  }
  // A weight of q=0 means "not acceptable", and x-gzip2 merely contains the word, so a plain
  // substring search would wrongly send the twin for both.
  for (const char* refused : {"", "identity", "deflate", "gzip;q=0", "x-gzip2"}) {
    const HttpReply reply = site.serve(script, refused);
    EXPECT_EQ(reply.body, "plain script") << refused;
    EXPECT_FALSE(header(reply, "Content-Encoding")) << refused;
  }
  // Without a twin the file goes as it is.
  EXPECT_FALSE(header(site.serve("/play/index.html", "gzip"), "Content-Encoding"));
}

TEST_F(StaticSiteTest, HeadersGiveTypeCachingAndPolicy) {
  const StaticSite site(root);
  const HttpReply wasm = site.serve("/play/zephyrun.0123456789ab.wasm", "");
  EXPECT_EQ(wasm.contentType, "application/wasm");
  // 31536000 s is 365 days. A name that carries a hash can be kept that long because new content
  // gets a new name, while the page that refers to it must be revalidated on each use.
  EXPECT_EQ(wasm.cacheControl, "public, max-age=31536000, immutable");
  const HttpReply page = site.serve("/play/", "");
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_EQ(page.cacheControl, "no-cache");
  const auto policy = header(page, "Content-Security-Policy");
  ASSERT_TRUE(policy);
  // This source lets the browser compile WebAssembly without allowing eval of JavaScript. The
  // semicolon in the searched text makes sure that no further script source follows.
  EXPECT_NE(policy->find("script-src 'self' 'wasm-unsafe-eval';"), std::string::npos);
  EXPECT_EQ(policy->find("unsafe-inline"), std::string::npos);
  EXPECT_EQ(header(page, "X-Content-Type-Options"), "nosniff");

  EXPECT_EQ(StaticSite::mimeType("a.css"), "text/css; charset=utf-8");
  EXPECT_EQ(StaticSite::mimeType("zephyrun.data"), "application/octet-stream");
  EXPECT_EQ(StaticSite::mimeType("noextension"), "application/octet-stream");
  // The 16 hex digits here and the 12 in the fixture's names count as a hash, while 10 are too
  // few.
  EXPECT_TRUE(StaticSite::isHashedName("shell.0123456789abcdef.js"));
  EXPECT_FALSE(StaticSite::isHashedName("shell.js"));
  EXPECT_FALSE(StaticSite::isHashedName("shell.0123456789.js"));    // too short
  EXPECT_FALSE(StaticSite::isHashedName("shell.0123456789xy.js"));  // not hex
}

TEST_F(StaticSiteTest, RootMustBeAFolder) {
  // The constructor itself throws, both for a path that is a regular file and for one that doesn't
  // exist, so a wrong root shows up before any request is served.
  EXPECT_THROW(StaticSite(base / "secret.txt"), std::runtime_error);
  EXPECT_THROW(StaticSite(base / "nothing"), std::runtime_error);
}

}  // namespace
}  // namespace zr
