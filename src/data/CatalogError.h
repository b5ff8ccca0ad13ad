#pragma once

#include <stdexcept>

#include "data/ContentProblem.h"

namespace zr {

/// The catalog file cannot be used at all (unreadable, not JSON, not an object).
class CatalogError : public std::runtime_error {
 public:
  explicit CatalogError(ContentProblem what) : std::runtime_error(what.toString()), problem(std::move(what)) {}
  const ContentProblem problem;
};

}  // namespace zr
