#pragma once

#include <functional>

namespace zr {

/// A local calendar date.
struct CalendarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // day of the month

  /// Today on the device's clock, in its time zone.
  static CalendarDate localToday();

  bool operator==(const CalendarDate&) const = default;
};

using DateSource = std::function<CalendarDate()>;

}  // namespace zr
