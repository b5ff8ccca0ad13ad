#include "platform/core/Time.h"

#include <chrono>

namespace zr {

namespace {
long long nowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : last(nowMicroseconds()) {}

double RealClock::nextFrameDuration() {
  // Whole microseconds: a recorded run stores each frame's length in a few bytes.
  const long long now = nowMicroseconds();
  const double elapsed = first ? 1.0 / 60.0 : static_cast<double>(now - last) / 1e6;
  first = false;
  last = now;
  return elapsed;
}

}  // namespace zr
