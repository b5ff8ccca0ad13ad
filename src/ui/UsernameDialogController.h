#pragma once

#include <functional>

#include "net/WebResponse.h"
#include "platform/scene/Component.h"

namespace zr {

class Button;
class InputField;
class Text;
class WebApiClient;

/// Asks a first-time player for a username, checks it locally and has it registered.
class UsernameDialogController final : public Component {
 public:
  /// Told of a successful registration (always with true).
  using RegisterCallback = std::function<void(bool registered)>;

  /// The longest accepted name is one character shorter.
  static constexpr int maxUsernameLength = 50;

  /// dataController is the screen's profile store, which sends the registration.
  UsernameDialogController(InputField& usernameInput, Text& usernameStatus, Button& useUsernameButton,
                           WebApiClient& dataController)
      : usernameInput(usernameInput),
        usernameStatus(usernameStatus),
        useUsernameButton(useUsernameButton),
        dataController(dataController) {}

  /// onRegister hears of a successful registration.
  void init(RegisterCallback onRegister);
  /// Checks the typed name and sends it for registration. Ignored while a registration is
  /// pending, so two quick submits cannot register two names.
  void useUsername();
  /// A registration was sent and its outcome has not arrived yet.
  bool isPending() const { return pending; }

 protected:
  void onStart() override;

 private:
  void onRegisterResponse(WebResponse response);

  InputField& usernameInput;
  Text& usernameStatus;
  Button& useUsernameButton;
  WebApiClient& dataController;
  RegisterCallback onRegister;
  bool pending = false;
};

}  // namespace zr
