/*
 * Walks through three timed steps in which the posted command is the state and m_stepStart the
 * moment it began. Each Tick posts the same command again until the step's time has passed, then
 * posts the next and restarts the time; the last step sets the result.
 */
#include "Game/Screens/FrontEnd/LegalShell.h"

#include "Platform/Animator/Animate.h"
#include "Platform/Image/Image.h"
#include "Platform/Win/Clock.h"

namespace
{
const RECT kScreen = {0, 0, 800, 600};
} // namespace

LegalShell::LegalShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    HideStartScreenCursor();
}

LegalShell::~LegalShell()
{
    delete m_notice;
}

void LegalShell::Activate()
{
    InitScreen(Background, true);
    // Drops the picture of an earlier activation; the first time the pointer is null and the
    // delete does nothing.
    delete m_notice;
    m_notice = new ShowAnimate(new SurfaceFrame(NoticePicture, POINT{0, 0}, 1.0f, GetBmpInstance()),
                               NoticeSortOrder, 1);
    // The screen deletes the notice itself, so it must outlive being stopped in Tick.
    m_notice->AutoDelete(false);
    m_stepStart = GetTickCount();
    PostCommand(BlankCommand);
    PlaceStartScreenCursor(this);
}

bool LegalShell::Tick()
{
    const DWORD since = GetTickCount() - m_stepStart;
    switch (GetCommand())
    {
    case BlankCommand:
        if (since > DWORD(FirstBlankTime))
        {
            ShowAnimation(m_notice);
            PostCommand(NoticeCommand);
            m_stepStart = GetTickCount();
        }
        else
            PostCommand(BlankCommand);
        break;
    case NoticeCommand:
        if (since > DWORD(NoticeTime))
        {
            StopAnimation(m_notice);
            PostCommand(LastBlankCommand);
            m_stepStart = GetTickCount();
        }
        else
            PostCommand(NoticeCommand);
        break;
    case LastBlankCommand:
        if (since > DWORD(LastBlankTime))
        {
            SetResult(Result);
            PostCommand(-1);
        }
        else
            PostCommand(LastBlankCommand);
        break;
    default:
        break;
    }
    return CDialogScreen::Tick();
}
