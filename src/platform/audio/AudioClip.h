#pragma once

#include <memory>
#include <string>

namespace zr {

/// A loaded sound. Backends attach their own sample data; the length is known either way.
struct AudioClip {
  std::string name;
  float lengthSeconds = 0.0f;
  std::shared_ptr<void> backendData;
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace zr
