/*
 * Refills the dialog and rewires its close button on each opening, so repeated openings do not
 * pile up listeners.
 */
#include "ui/DialogPanelController.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace zr {

void DialogPanelController::init(const std::string& title, const std::string& text) {
  dialogTitle.setText(title);
  dialogText.setText(text);
  closeButton.removeAllListeners();
  closeButton.addListener([this] { gameObject().setActive(false); });
}

}  // namespace zr
