#pragma once
// The signals that ask the program to end (SIGINT from Ctrl+C, SIGTERM from kill, a logout or a
// service manager, SIGHUP when its terminal goes). The first one is noted and the program ends by
// its quit message, as a close would after the player said Yes, without asking anyone: the host
// posts the quit message when it next looks at its input. A second one ends the process at once.

namespace EndSignals
{
// Installs the handlers; false when one could not be installed.
bool Install();
// The signal that asked the program to end, else 0.
int Requested();
// True once, for the first look after a signal: the caller then posts the quit message.
bool TakeRequest();
} // namespace EndSignals
