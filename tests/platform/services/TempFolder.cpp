/*
 * Creates a uniquely named folder with mkdtemp and deletes it on destruction, ignoring removal
 * errors so the destructor does not throw.
 */
#include "TempFolder.h"

#include <cstdlib>
#include <stdexcept>

namespace zr {

TempFolder::TempFolder() : root() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zr-services-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // mkdtemp has replaced the X's in place.
  root = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace zr
