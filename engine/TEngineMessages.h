// The engine's one message to the user goes through this seam: the game shows it in a
// message box, the tests record it.
#pragma once

#include <functional>
#include <string>

namespace kel {

using TMessageHandler = std::function<void(const std::string& caption, const std::string& text)>;

// Installs the handler and answers the previous one. Without a handler the message goes
// to the standard error stream.
TMessageHandler SetFatalMessageHandler(TMessageHandler handler);
void ShowFatalMessage(const std::string& caption, const std::string& text);

constexpr const char* FatalCaption = "Fatal Error !";
constexpr const char* FatalText = "Y'a un truc qui chie en ce bas monde !";

}  // namespace kel
