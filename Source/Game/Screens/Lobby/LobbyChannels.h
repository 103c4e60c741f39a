#pragma once
// The parts both lobbies make alike: the title, the channel picture, the channel radio buttons and
// the taking down of the channel pages.

#include "Game/Framework/ControlShell.h"

class AnimatedText;
class CAnimatedDisplayShell;
class CGolfShell;
class CRadioButtonShell;
class ShowAnimate;
class TabShell;

namespace LobbyChannels
{
// The lobby's title, shown.
AnimatedText* MakeTitle(CAnimatedDisplayShell* screen, int textId);
// The channel picture at its place, shown.
ShowAnimate* MakeChannelPicture(CAnimatedDisplayShell* screen, int bitmapId, int value);
// Shows another picture in its place (the old one is deleted).
void SetChannelPicture(CAnimatedDisplayShell* screen, ShowAnimate*& picture, int bitmapId, int value);
// count radio buttons of one group, labels and commands from firstId on, 126 pixels apart; the
// first is on.
void MakeRadioButtons(CAnimatedDisplayShell* screen, CRadioButtonShell** buttons, int count, int firstId,
                      ControlCell* cell);
// Closes the pages and takes them off the lobby (each takes its own controls with it).
void DropTabs(CGolfShell* lobby, TabShell** tabs, TabShell*& current);
} // namespace LobbyChannels
