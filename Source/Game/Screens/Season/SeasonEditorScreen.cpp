/*
 * Gives the season screens their common frame: fixed button ids and pictures that ignore the
 * picture id passed in, and one help topic that replaces the caller's default.
 */
#include "Game/Screens/Season/SeasonEditorScreen.h"

#include "Game/Framework/Buttons.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kSeasonEditorCanvas = {0, 0, 800, 600};
} // namespace

CSeasonEditorScreen::CSeasonEditorScreen(CShell* owner, int helpTopic)
    : CFwdBkScreen(owner, TitlePicture, TitleText, kSeasonEditorCanvas), m_helpTopic(helpTopic)
{
    // ShowCursor changes a counter and returns its new value, so one call may not be enough to
    // hide the pointer.
    while (ShowCursor(FALSE) >= 0)
    {
    }
}

CHighlightBtnShell* CSeasonEditorScreen::CreateForwardButton(int)
{
    CHighlightBtnShell* button = CreateBarButton(4, 2109, 2);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

CHighlightBtnShell* CSeasonEditorScreen::CreateBackButton(int)
{
    return CreateBarButton(5, 2111, 3, DoneButtonText);
}

int CSeasonEditorScreen::GetHelpIdAtPoint(POINT* point, int)
{
    return CFwdBkScreen::GetHelpIdAtPoint(point, m_helpTopic);
}
