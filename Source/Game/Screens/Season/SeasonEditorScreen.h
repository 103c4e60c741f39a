#pragma once
// A screen of the season editor (the season schedule and the tournament editor): the editor's
// title, its OK and done buttons on the bar, the screen's own help, and the season it edits with
// the state the season screens hand each other. The mouse pointer stays hidden while the screen is
// built.

#include "Engine/SeasonCommand.h"
#include "Game/Framework/FwdBkScreen.h"
#include "Game/Screens/Season/SeasonEditState.h"

class CSeasonEditorScreen : public CFwdBkScreen
{
public:
    enum : int
    {
        TitlePicture = 2625,
        TitleText = 29999,
        // The word on the done button.
        DoneButtonText = 29001,
    };

    int GetHelpIdAtPoint(POINT* point, int defaultId) override;
    CHighlightBtnShell* CreateForwardButton(int pictureId) override;
    // The done button, with its word on it as the golfer editor has it.
    CHighlightBtnShell* CreateBackButton(int pictureId) override;

protected:
    CSeasonEditorScreen(CShell* owner, int helpTopic);

    SeasonEditState m_state;
    SeasonCommand m_season;

private:
    const int m_helpTopic;
};
