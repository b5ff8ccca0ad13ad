#include "platform/core/Time.h"

#include <chrono>

namespace zr {

namespace {
double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : last(nowSeconds()) {}

double RealClock::nextFrameDuration() {
  const double now = nowSeconds();
  const double elapsed = first ? 1.0 / 60.0 : now - last;
  first = false;
  last = now;
  return elapsed;
}

}  // namespace zr
