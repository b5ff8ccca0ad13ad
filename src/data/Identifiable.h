#pragma once

namespace zr {

/// Anything that carries an integer identity.
class Identifiable {
 public:
  virtual ~Identifiable() = default;
  /// The identity.
  virtual int getId() const = 0;
  /// Replaces the identity.
  virtual void setId(int newId) = 0;
};

}  // namespace zr
