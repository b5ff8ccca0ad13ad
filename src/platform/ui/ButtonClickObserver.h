#pragma once

namespace zr {

class Button;

/// Told of every click a button of its scene takes, before the button's listeners run. Members of
/// the scene's registry of this kind; listeners can be replaced by their owners, observers stay.
class ButtonClickObserver {
 public:
  virtual ~ButtonClickObserver() = default;
  virtual void onButtonClicked(const Button& button) = 0;
};

}  // namespace zr
