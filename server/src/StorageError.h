#pragma once

#include <stdexcept>

namespace zr {

/// A failure of the database itself (open, disk, corruption), never of the client's input.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zr
