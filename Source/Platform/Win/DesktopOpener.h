#pragma once
// Hands a web address to the desktop, which opens it in the user's browser (xdg-open). Only plain
// web addresses are handed on: "http://" or "https://", printable characters without spaces or
// quotes, at most kMaxAddress characters. Nothing here waits for the browser.

#include <functional>
#include <string>

namespace DesktopOpener
{
constexpr size_t kMaxAddress = 299;

bool IsWebAddress(const std::string& address);
// False when the address is refused or the opener could not be started.
bool Open(const std::string& address);
// Tests put an opener of their own in place of the desktop's (null puts it back).
using Opener = std::function<bool(const std::string&)>;
void SetOpener(Opener opener);
} // namespace DesktopOpener
