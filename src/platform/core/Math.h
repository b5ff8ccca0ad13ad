/*
 * Small value types for 2D geometry, transforms and colour, mostly usable at compile time.
 * Transforms act on column vectors, so a product applies its right-hand map first and inverse()
 * undoes a whole chain. Color holds floats for calculation, Color32 bytes for storage, and
 * Color32::from clamps and rounds between them. Equality is exact, with no tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace zr {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

/// Integer rectangle in pixels, origin at the bottom-left.
struct RectInt {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

/// Float rectangle (position of the lower-left corner and size).
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  // The left and bottom edges belong to the rectangle, the right and top ones do not, so a point
  // on the border shared by two adjacent rectangles falls in just one. A rectangle of zero width
  // or height contains nothing.
  constexpr bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  constexpr bool operator==(const Rect&) const = default;
};

/// 2D affine map: p' = linear * p + translation, with linear = [a c; b d].
struct Affine2 {
  // The order matters to every brace initialiser below: the matrix is stored column by column,
  // then the translation. The defaults form the identity.
  float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
  float tx = 0.0f, ty = 0.0f;

  constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves the translation out, as suits directions and offsets, which do not depend on where the
  // origin lies.
  constexpr Vec2 applyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // Applies o first, then this map: translation({1, 0}) * scaling({2, 2}) takes (3, 0) to (6, 0)
  // and then to (7, 0).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr float determinant() const { return a * d - b * c; }
  Affine2 inverse() const;
  static constexpr Affine2 translation(Vec2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
  static constexpr Affine2 scaling(Vec2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
};

inline Affine2 Affine2::inverse() const {
  const float det = determinant();
  // A map that flattens the plane has no inverse; the identity is returned instead of dividing by
  // zero.
  if (det == 0.0f) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one sent through the inverted linear part and negated. For x' =
  // 2x + 4, ia is 0.5 and the translation -2, so 10 goes back to 3.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

/// RGBA colour with float channels 0..1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  constexpr bool operator==(const Color&) const = default;
  /// Builds a colour from 8-bit channels, each divided by 255 in single precision.
  static constexpr Color fromBytes(int r8, int g8, int b8, int a8 = 255) {
    return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f, static_cast<float>(b8) / 255.0f,
            static_cast<float>(a8) / 255.0f};
  }
};

/// 8-bit RGBA pixel as stored in textures.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 from(Color c) {
    auto q = [](float v) {
      // Clamping comes before the cast, so the result fits in a byte; fmax also turns NaN into 0.
      // A channel of 0.5 gives 127.5, which lround takes to 128.
      return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
};

constexpr float degToRad = 3.14159265358979323846f / 180.0f;

}  // namespace zr
