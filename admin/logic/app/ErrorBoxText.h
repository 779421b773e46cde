// The text of the administration program's error box, the box in which the application object
// shows an exception that no handler caught (caption kApplicationTitle, OK button, stop icon).
//
// The message gets a period appended when its last character comes after "." in character
// order, compared as unsigned bytes: a message ending in a letter, a digit, "/" or any byte of
// 80 hex and above gets one; a message ending in ".", a blank, "-", ")" or any other character
// before "." is shown unchanged. An empty message stays empty: it has no last character to
// follow, and a lone "." would tell the operator nothing more.
#pragma once

#include <string>

namespace app {

// The application's title: the caption of the error box.
inline constexpr const char* kApplicationTitle = "Veltrask Admin";

std::string ErrorBoxText(const std::string& message);

}  // namespace app
