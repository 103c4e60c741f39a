/*
 * Builds the widgets around a lobby's channel pages and takes the pages down again. The functions
 * keep no state: the lobby owns the pointers and passes them in, by reference where they must
 * change. The order of release matters in both directions of use: a picture is stopped on the
 * screen before it is deleted, and a page is closed before it leaves the lobby.
 */
#include "Game/Screens/Lobby/LobbyChannels.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/DisplayableShell.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"

namespace LobbyChannels
{
AnimatedText* MakeTitle(CAnimatedDisplayShell* screen, int textId)
{
    AnimatedText* title = SetupParts::MakeText(textId, RECT{68, 30, 747, 60}, 20, 36, RGB(0, 0, 0));
    screen->ShowAnimation(title);
    title->Show();
    return title;
}

ShowAnimate* MakeChannelPicture(CAnimatedDisplayShell* screen, int bitmapId, int value)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(bitmapId, POINT{41, 68}, 1.0f, GetBmpInstance()), 9, 1,
                                    static_cast<uint16_t>(value));
    // SetChannelPicture and the lobby delete this picture themselves, so it must not delete itself
    // as well.
    picture->AutoDelete(false);
    screen->ShowAnimation(picture);
    picture->Show();
    return picture;
}

void SetChannelPicture(CAnimatedDisplayShell* screen, ShowAnimate*& picture, int bitmapId, int value)
{
    if (picture)
    {
        // The screen has to let go of the picture before the delete, or it would still refer to a
        // freed object.
        screen->StopAnimation(picture);
        delete picture;
    }
    picture = MakeChannelPicture(screen, bitmapId, value);
}

void MakeRadioButtons(CAnimatedDisplayShell* screen, CRadioButtonShell** buttons, int count, int firstId,
                      ControlCell* cell)
{
    for (int i = 0; i < count; ++i)
    {
        // For i = 2 this gives {330, 68, 444, 90}: each label is 114 wide with 12 pixels to the
        // next.
        const RECT r{78 + 126 * i, 68, 192 + 126 * i, 90};
        // No button art: the label alone, red while its channel is on.
        ButtonInfo info(nullptr, firstId + i, POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        i == 0 ? BUTTON_ON : BUTTON_OFF);
        auto* label = new TextInfo(firstId + i, r, 14, 37, RGB(0, 51, 151));
        label->SetFont(14, "Arial", false, false);
        label->SetTextColorOff(RGB(0, 51, 151), COLOUR_NONE);
        label->SetTextColorOn(RGB(160, 0, 0), COLOUR_NONE);
        buttons[i] = new CRadioButtonShell(screen, &info, cell, label, 1.0f);
        // The label stands on the tab's face, under the gold rim along the top of the chosen tab.
        label->SetRect(RECT{r.left, r.top + 5, r.right, r.bottom + 2});
        buttons[i]->SetOwner(screen);
        screen->ActivateControl(buttons[i]);
    }
    if (count > 0)
        buttons[0]->SetButtonState(BUTTON_ON);
}

void DropTabs(CGolfShell* lobby, TabShell** tabs, TabShell*& current)
{
    current = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        // Empty slots are skipped and used ones nulled, so a second call (Deactivate, then the
        // destructor) finds nothing to do. The array must have three entries.
        if (!tabs[i])
            continue;
        tabs[i]->Close();
        // Only a page the lobby does not hold is deleted directly here.
        if (lobby->HasShell(tabs[i]))
            lobby->RemoveShell(tabs[i]);
        else
            delete tabs[i];
        tabs[i] = nullptr;
    }
}
} // namespace LobbyChannels
