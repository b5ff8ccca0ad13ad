#include "ui/UsernameDialogController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "net/WebApiClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace zr {

namespace {

bool isAllowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_';
}

}  // namespace

void UsernameDialogController::onStart() {
  useUsernameButton.addListener([this] { useUsername(); });
}

void UsernameDialogController::init(RegisterCallback callback) { onRegister = std::move(callback); }

void UsernameDialogController::useUsername() {
  if (pending) return;
  const std::string username = usernameInput.text();
  if (username.empty()) {
    usernameStatus.setText("username cant be empty");
    return;
  }
  if (utf8::utf16Length(username) >= maxUsernameLength) {
    usernameStatus.setText("username too long");
    return;
  }
  if (!std::all_of(username.begin(), username.end(), isAllowed)) {
    usernameStatus.setText("username cannot contain special characters");
    return;
  }
  usernameStatus.setText("checking username...");
  // Set before the call: an offline check answers at once, inside it.
  pending = true;
  dataController.registerUsername(username, [this](WebResponse response) { onRegisterResponse(response); });
}

void UsernameDialogController::onRegisterResponse(WebResponse response) {
  // Every outcome ends the wait, so a failed request never blocks the dialog.
  pending = false;
  switch (response) {
    case WebResponse::SUCCESS:
      usernameStatus.setText("sucess");
      dataController.uploadCurrentChapterPLayerData();
      if (onRegister) onRegister(true);
      return;
    case WebResponse::USERNAME_ALREADY_EXISTS:
      usernameStatus.setText("this username is already taken");
      usernameInput.setText("");
      return;
    case WebResponse::NO_CONNECTION:
      usernameStatus.setText("please check connection.");
      return;
    default:
      // A failure on the server's side leaves "checking username..." up; the player can try again.
      return;
  }
}

}  // namespace zr
