/*
 * Creates the texts, pictures, drop-down lists and check boxes of setup pages with a shared look,
 * and later switches or removes them. Each Make function returns a new object; texts and pictures
 * have automatic deletion turned off, so the page must delete them itself. EnableControl and
 * DeleteControlShell take a control in either state: shown or hidden for the first, held by the
 * screen or not for the second.
 */
#include "Game/Screens/GameSetup/SetupPageParts.h"

#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"

namespace SetupParts
{
namespace
{
// COLORREF keeps blue in the high byte and red in the low one, so 0x973300 is a blue (red 0, green
// 0x33, blue 0x97) and 0x0000A0 a dark red.
const COLORREF kRowColour = 0x973300;
const COLORREF kSelectedColour = 0x0000A0;
const COLORREF kBoxColour = 0xA2522B;
} // namespace

AnimatedText* MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour)
{
    // An id of 0 takes the string constructor, so the text starts empty and waits for a later
    // SetText.
    TextInfo* info = textId != 0 ? new TextInfo(textId, rect, size, format, colour)
                                 : new TextInfo("", rect, size, format, colour);
    info->SetFont(size, "Arial", false, false);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    text->SetSortOrder(10);
    return text;
}

ShowAnimate* MakePicture(int bitmapId, int x, int y)
{
    auto* picture = new ShowAnimate(new SurfaceFrame(bitmapId, POINT{x, y}, 1.0f, GetBmpInstance()), 9, 1, 0);
    picture->AutoDelete(false);
    return picture;
}

ComboBoxShell* MakeComboBox(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop, int command,
                            int buttonPicture, int buttonLitPicture, int backdropPicture, int helpText)
{
    auto* info = new ComboBoxInfo("", box, drop, 12, 0, RGB(255, 255, 255), kBoxColour);
    info->SetFont(12, "Arial", false, false);
    info->SetLineOffset(15);
    info->SetTextColorOff(kRowColour, COLOUR_NONE);
    info->SetTextColorOn(kSelectedColour, COLOUR_NONE);
    auto* list = new ComboBoxShell(screen, info, command, buttonPicture, buttonLitPicture, backdropPicture,
                                   nullptr, 1.0f);
    list->SetSortOrder(11);
    list->SetHelpTextId(helpText);
    return list;
}

CheckBoxShell* MakeCheckBox(CAnimatedDisplayShell* screen, int id, const RECT& rect, int helpText,
                            ControlCell* group, int firstPicture, int secondPicture, int state)
{
    auto* label = new TextInfo(id, rect, 14, 36, RGB(0, 0, 0));
    label->SetFont(14, "Arial", false, false);
    auto* box = new CheckBoxShell(screen, id, rect, state, group, label, firstPicture, secondPicture, 1.0f);
    box->SetHelpTextId(helpText);
    return box;
}

void EnableControl(CAnimatedControlShell* control, bool enabled)
{
    if (!control)
        return;
    if (control->IsShown())
    {
        if (enabled)
            control->Enable();
        else
            control->Disable();
    }
    else
    {
        // The saved flag is the negated argument: enabled false saves true, and the control comes
        // back greyed.
        control->SetSavedDisabled(!enabled);
        if (enabled)
            control->Enable();
        else
            control->Disable();
    }
}

void DeleteControlShell(CAnimatedDisplayShell* screen, CAnimatedControlShell* control)
{
    if (!control)
        return;
    // The screen deletes a control it holds, so a delete here as well would free it twice. With a
    // null screen, or a control the screen does not hold, this function must delete it.
    if (screen && screen->HasShell(control))
        screen->RemoveControl(control, true);
    else
        delete control;
}
} // namespace SetupParts
