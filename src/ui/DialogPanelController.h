#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace zr {

class Button;
class Text;

/// A message dialog: a title, a text and a close button. Its owner activates the dialog's
/// object before filling it; the close button deactivates it again.
class DialogPanelController final : public Component {
 public:
  DialogPanelController(Text& dialogTitle, Text& dialogText, Button& closeButton)
      : dialogTitle(dialogTitle), dialogText(dialogText), closeButton(closeButton) {}

  /// Shows title and text and makes closing the close button's only listener.
  void init(const std::string& title, const std::string& text);

 private:
  Text& dialogTitle;
  Text& dialogText;
  Button& closeButton;
};

}  // namespace zr
