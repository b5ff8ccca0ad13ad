#pragma once

#include <string>
#include <string_view>

namespace zr {

/// A closed range that a content number must lie in.
struct ContentBound {
  double low;
  double high;

  bool holds(double value) const { return value >= low && value <= high; }
  /// "low and high", as the problems write the range.
  std::string range() const;
  /// "\"name\" must be between low and high", the problem reported for a value outside.
  std::string problem(std::string_view name) const;
};

/// The sane ranges of the content numbers that reach the physics. Outside them a run breaks:
/// Box2D asserts on huge shapes, and moves more than 2 units a step (120 units/s) tunnel through
/// contacts. World units are Box2D metres; the view is about 11 × 20 units.
struct ContentBounds {
  /// A character's mass in hundredths (0.01 to 100 on the flying body).
  static constexpr ContentBound mass{1.0, 10000.0};
  /// A jetpack's thrust, × 0.7 per physics step.
  static constexpr ContentBound accelaration{1.0, 10000.0};
  /// A jetpack's top speed in units per second: half of what Box2D moves a body in one step.
  static constexpr ContentBound maxSpeed{1.0, 60.0};
  /// A box side or a circle radius in units: from a speck to about the whole view.
  static constexpr ContentBound shapeSize{0.05, 20.0};
  /// A decoration's fall speed and its spread, in units per second.
  static constexpr ContentBound driftSpeed{0.0, 60.0};
};

}  // namespace zr
