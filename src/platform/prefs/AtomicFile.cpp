#include "platform/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zr {
namespace {

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// Flushes a folder's entries so the renames inside it survive a power cut.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string writeAndFlush(const std::filesystem::path& temp, std::string_view text) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return systemError("cannot create " + temp.string());
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      const std::string error = systemError("cannot write " + temp.string());
      ::close(fd);
      return error;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) {
    const std::string error = systemError("cannot flush " + temp.string());
    ::close(fd);
    return error;
  }
  ::close(fd);
  return {};
}

// Gives the current file the backup's name as well. Where the file system has no hard links it
// is renamed instead, which leaves no file at path until the new one is renamed in.
void keepBackup(const std::filesystem::path& path, const std::filesystem::path& backup) {
  if (::access(path.c_str(), F_OK) != 0) return;
  ::unlink(backup.c_str());
  if (::link(path.c_str(), backup.c_str()) != 0) std::rename(path.c_str(), backup.c_str());
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path path, std::filesystem::path backup)
    : path(std::move(path)),
      backup(std::move(backup)),
      temp(this->path.string() + ".tmp"),
      folder(this->path.parent_path()) {}

std::string AtomicFile::replace(std::string_view text) const {
  if (std::string error = writeAndFlush(temp, text); !error.empty()) return error;
  keepBackup(path, backup);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return systemError("cannot rename " + temp.string());
  syncFolder(folder);
  return {};
}

}  // namespace zr
