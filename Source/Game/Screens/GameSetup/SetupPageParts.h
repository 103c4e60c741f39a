#pragma once
// The parts the rule pages of the setup screen are made of, in the screen's look: texts, pictures,
// drop-down lists and check boxes, and the enabling and taking down of a page's controls.

#include "Game/Framework/ControlShell.h"
#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Mfc/Types.h"

class AnimatedText;
class CAnimatedDisplayShell;
class CheckBoxShell;
class ComboBoxShell;
class ShowAnimate;
class TextInfo;

namespace SetupParts
{
// A text the page owns (not deleted by the display); id 0 makes an empty one.
AnimatedText* MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour);
// A picture of the bitmap library the page owns.
ShowAnimate* MakePicture(int bitmapId, int x, int y);
// A drop-down list: the closed box, the open list, the command, the box button's two pictures and
// the open list's backdrop, and the help text.
ComboBoxShell* MakeComboBox(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop, int command,
                            int buttonPicture, int buttonLitPicture, int backdropPicture, int helpText);
// A check box with its label text (the box's id names both); pictures unticked and ticked.
CheckBoxShell* MakeCheckBox(CAnimatedDisplayShell* screen, int id, const RECT& rect, int helpText,
                            ControlCell* group = nullptr, int firstPicture = 1029, int secondPicture = 1028,
                            int state = 1);
// Enables or greys a control whether or not it is shown now: a hidden control takes the state
// when it is shown again.
void EnableControl(CAnimatedControlShell* control, bool enabled);
// Takes a control off the screen and deletes it (the pointer becomes null).
template <class Control> void DeleteControl(CAnimatedDisplayShell* screen, Control*& control);
void DeleteControlShell(CAnimatedDisplayShell* screen, CAnimatedControlShell* control);

template <class Control> void DeleteControl(CAnimatedDisplayShell* screen, Control*& control)
{
    DeleteControlShell(screen, control);
    control = nullptr;
}
} // namespace SetupParts
