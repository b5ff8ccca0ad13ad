/*
 * Words a bound for problem messages; for shapeSize, range gives "0.05 and 20", without trailing
 * zeros.
 */
#include "data/ContentBounds.h"

#include <sstream>

namespace zr {

std::string ContentBound::range() const {
  std::ostringstream text;
  text << low << " and " << high;
  return text.str();
}

std::string ContentBound::problem(std::string_view name) const {
  return "\"" + std::string(name) + "\" must be between " + range();
}

}  // namespace zr
