/*
 * Turns kernel random bytes into promotion codes: `next` draws 16 bytes at a time and maps the
 * usable ones to letters until the code is full.
 */
#include "PromoCodeGenerator.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

#include "Validation.h"

namespace zr {

namespace {

void fillRandom(std::uint8_t* data, std::size_t size) {
  std::size_t filled = 0;
  while (filled < size) {
    const ssize_t got = getrandom(data + filled, size - filled, 0);
    if (got < 0) {
      // A signal may interrupt the call before any byte arrives, so it is simply repeated.
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error("getrandom failed");
    }
    filled += static_cast<std::size_t>(got);
  }
}

}  // namespace

std::string PromoCodeGenerator::next() {
  // Rejection sampling keeps every letter equally likely: only bytes below the
  // largest multiple of the alphabet size are used.
  constexpr unsigned alphabetSize = static_cast<unsigned>(alphabet.size());
  // With 31 letters this is 248: byte 40 gives 40 % 31 = 9, the letter B, while byte 250 is
  // dropped.
  constexpr unsigned limit = 256U - 256U % alphabetSize;
  std::string code;
  std::array<std::uint8_t, 16> buffer{};
  while (code.size() < ApiLimits::promoCodeLength) {
    fillRandom(buffer.data(), buffer.size());
    for (const std::uint8_t byte : buffer) {
      if (byte < limit && code.size() < ApiLimits::promoCodeLength) {
        code.push_back(alphabet[byte % alphabetSize]);
      }
    }
  }
  return code;
}

}  // namespace zr
