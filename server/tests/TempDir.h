#pragma once

// A temporary folder that is removed with everything in it at the end of a test.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace zr::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zrserver-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (path / name).string(); }
  const std::filesystem::path& folder() const { return path; }

 private:
  std::filesystem::path path;
};

}  // namespace zr::test
