#pragma once

#include <filesystem>
#include <string>

namespace zr {

/// A fresh folder under the system temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return root; }

 private:
  std::filesystem::path root;
};

}  // namespace zr
