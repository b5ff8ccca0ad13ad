#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace zr {

class Button;
class InputField;
class Text;

/// Asks a first-time player for a username, checks it locally and has it registered.
class UsernameDialogController final : public Component {
 public:
  /// Reports whether the name was registered.
  using RegisterCallback = std::function<void(bool registered)>;
  /// Sends a registration for the name and reports its outcome; empty when no web client is there.
  using Registration = std::function<void(const std::string& username, RegisterCallback onResponse)>;

  /// The longest accepted name is one character shorter.
  static constexpr int maxUsernameLength = 50;

  UsernameDialogController(InputField& usernameInput, Text& usernameStatus, Button& useUsernameButton,
                           Registration registration)
      : usernameInput(usernameInput),
        usernameStatus(usernameStatus),
        useUsernameButton(useUsernameButton),
        registration(std::move(registration)) {}

  /// onRegister hears of a successful registration.
  void init(RegisterCallback onRegister);
  /// Checks the typed name and sends it for registration.
  void useUsername();

 protected:
  void onStart() override;

 private:
  void onRegisterResponse(bool registered);

  InputField& usernameInput;
  Text& usernameStatus;
  Button& useUsernameButton;
  Registration registration;
  RegisterCallback onRegister;
};

}  // namespace zr
