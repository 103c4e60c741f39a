/*
 * Runs the credits as a chain of commands: Activate posts the first page's command, and each Tick
 * either posts the current command again or, once the page's time is up, the next one. The text
 * objects are made once in the constructor and reused, so a page change only gives them new ids
 * and colours from a table. The screen keeps ownership of the texts and the closing picture and
 * deletes them in its destructor. A key press, a left click and the end of the closing page all
 * post BackCommand, and Tick then sets the result and moves on.
 */
#include "Game/Screens/FrontEnd/CreditShell.h"

#include "Game/Screens/FrontEnd/TitleShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Image/Image.h"
#include "Platform/Utils/Random.h"
#include "Platform/Win/Clock.h"
#include "Platform/Win/Cursor.h"
#include "Platform/Win/Window.h"

namespace
{
const RECT kScreen = {0, 0, 800, 600};
const COLORREF kRoleColour = RGB(0, 51, 151);
const COLORREF kNameColour = RGB(0, 0, 0);
const COLORREF kBlankColour = RGB(255, 255, 255);
const int kFirstHeading = 31115;
// Set on page 2 and left standing through pages 3 and 4, because ShowPage changes the heading only
// on pages 1 and 2.
const int kLaterHeading = 31180;

// A page's lines, top to bottom: a text id with 'r' for a role heading or 'n' for a name; 0 is a
// blank line.
struct PageLine
{
    int id;
    char kind;
};
// ShowPage takes any kind other than 'r' and 'n' as blank, and SetLine then ignores the id, so the
// 0 here is never used as a text id.
constexpr PageLine B{0, '-'};

// Indexed by page number minus one, then column (0 left, 1 right), then line. Short columns are
// filled up with B to the full 19 lines, so that laying out a page also clears what the page
// before left in its lower lines.
const PageLine kPages[4][2][19] = {
    {{{31116, 'r'},
      {31119, 'n'},
      B,
      {31117, 'r'},
      {31120, 'n'},
      B,
      {31118, 'r'},
      {31121, 'n'},
      B,
      {31163, 'r'},
      {31156, 'n'},
      B,
      {31165, 'r'},
      {31156, 'n'},
      {31158, 'n'},
      {31161, 'n'},
      {31157, 'n'},
      {31159, 'n'},
      {31170, 'n'}},
     {{31164, 'r'},
      {31160, 'n'},
      {31121, 'n'},
      {31123, 'n'},
      {31124, 'n'},
      {31125, 'n'},
      {31171, 'n'},
      {31122, 'n'},
      {31120, 'n'},
      B,
      {31166, 'r'},
      {31122, 'n'},
      B,
      {31167, 'r'},
      {31169, 'n'},
      B,
      {31172, 'r'},
      {31168, 'n'},
      B}},
    {{{31181, 'r'},
      {31195, 'n'},
      B,
      {31179, 'r'},
      {31193, 'n'},
      {31198, 'n'},
      B,
      {31178, 'r'},
      {31197, 'n'},
      B,
      {31183, 'r'},
      {31199, 'n'},
      B,
      {31177, 'r'},
      {31196, 'n'},
      B,
      {31176, 'r'},
      {31201, 'n'},
      B},
     {{31175, 'r'},
      {31174, 'n'},
      B,
      {31188, 'r'},
      {31206, 'n'},
      {31207, 'n'},
      B,
      {31189, 'r'},
      {31211, 'n'},
      {31212, 'n'},
      {31208, 'n'},
      B,
      {31262, 'r'},
      {31202, 'n'},
      {31204, 'n'},
      {31265, 'n'},
      {31266, 'n'},
      {31267, 'n'},
      {31268, 'n'}}},
    {{{31260, 'r'}, B, B, {31261, 'r'}, B, B, B, B, B, B, B, B, B, B, B, B, B, B, B},
     {{31270, 'r'},
      {31194, 'n'},
      {31233, 'n'},
      {31234, 'n'},
      {31235, 'n'},
      {31236, 'n'},
      {31237, 'n'},
      {31238, 'n'},
      {31239, 'n'},
      {31240, 'n'},
      {31241, 'n'},
      {31242, 'n'},
      {31243, 'n'},
      {31244, 'n'},
      {31245, 'n'},
      {31246, 'n'},
      {31247, 'n'},
      {31248, 'n'},
      {31249, 'n'}}},
    {{{31275, 'r'},
      {31213, 'n'},
      {31214, 'n'},
      {31215, 'n'},
      B,
      {31184, 'r'},
      {31216, 'n'},
      {31217, 'n'},
      {31218, 'n'},
      {31219, 'n'},
      B,
      {31190, 'r'},
      {31220, 'n'},
      {31221, 'n'},
      {31222, 'n'},
      {31223, 'n'},
      B,
      B,
      B},
     {{31192, 'r'},
      {31225, 'n'},
      {31226, 'n'},
      {31227, 'n'},
      B,
      {31271, 'r'},
      {31232, 'n'},
      B,
      {31269, 'r'},
      {31230, 'n'},
      {31231, 'n'},
      {31193, 'n'},
      B,
      {31191, 'r'},
      {31228, 'n'},
      {31229, 'n'},
      B,
      B,
      B}},
};

AnimatedText* MakeText(int id, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* text = new AnimatedText(new TextInfo(id, rect, size, format, colour));
    // With automatic deletion off the text remains the screen's own, so it can be stopped, changed
    // and shown again before the destructor deletes it.
    text->AutoDelete(false);
    return text;
}
} // namespace

CCreditShell::CCreditShell(CShell* parent) : CDialogScreen(parent, kScreen)
{
    HideStartScreenCursor();
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < LinesPerColumn; ++i)
        {
            const RECT rect = column == 0 ? RECT{218, 207 + 18 * i, 425, 225 + 18 * i}
                                          : RECT{517, 207 + 18 * i, 684, 225 + 18 * i};
            m_lines[column][i] = MakeText(BlankText, rect, 14, 37, kBlankColour);
            m_kinds[column][i] = Line::Blank;
        }
    m_heading = MakeText(kFirstHeading, RECT{353, 173, 550, 192}, 18, 36, RGB(160, 0, 0));
    // The closing words are several lines: they are laid out line by line, centred, in the
    // middle of the picture's navy corner (as one line they ran out of it and were cut).
    m_closingText = MakeText(ClosingText, RECT{10, 95, 290, 215}, 20, TextFormat::Center | TextFormat::WordBreak,
                             RGB(255, 255, 255));
    m_closingPicture =
        new ShowAnimate(new SurfaceFrame(ClosingPicture, POINT{0, 0}, 1.0f, GetBmpInstance()), 8, 1);
    m_closingPicture->AutoDelete(false);
}

CCreditShell::~CCreditShell()
{
    delete m_closingPicture;
    delete m_heading;
    delete m_closingText;
    for (auto& column : m_lines)
        for (AnimatedText* line : column)
            delete line;
}

void CCreditShell::Activate()
{
    InitScreen(Background, true);
    m_pageStart = GetTickCount();
    ShowAnimation(m_heading);
    // No page is laid out here: m_page starts at 0, so the first Tick sees page 1 as new and fills
    // the lines.
    PostCommand(FirstPageCommand);
    PlaceStartScreenCursor(this);
    // ShowCursor returns a counter, and the cursor is visible only while it is 0 or more. Hides
    // add up, so one call may not be enough: from -3 it takes three.
    while (ShowCursor(TRUE) < 0)
    {
    }
    randomize();
}

AnimatedText* CCreditShell::GetLine(bool right, int index) const
{
    return index >= 0 && index < LinesPerColumn ? m_lines[right ? 1 : 0][index] : nullptr;
}

CCreditShell::Line CCreditShell::GetLineKind(bool right, int index) const
{
    return index >= 0 && index < LinesPerColumn ? m_kinds[right ? 1 : 0][index] : Line::Blank;
}

// The index is not checked here, unlike in GetLine, so callers must keep it within 0 to
// LinesPerColumn - 1. The kind is stored beside the text so that GetLineKind can report it.
void CCreditShell::SetLine(bool right, int index, int textId, Line kind)
{
    AnimatedText* line = m_lines[right ? 1 : 0][index];
    const COLORREF colour = kind == Line::Role   ? kRoleColour
                            : kind == Line::Name ? kNameColour
                                                 : kBlankColour;
    line->GetTextInfo()->SetTextColor(colour);
    line->SetText(kind == Line::Blank ? int(BlankText) : textId);
    m_kinds[right ? 1 : 0][index] = kind;
}

// Takes pages 1 to 4 only, as the page number minus one indexes the table; the closing page goes
// through ShowClosingPage instead.
void CCreditShell::ShowPage(int page)
{
    m_page = page;
    if (page == 1)
        m_heading->SetText(kFirstHeading);
    else if (page == 2)
        m_heading->SetText(kLaterHeading);
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < LinesPerColumn; ++i)
        {
            const PageLine& line = kPages[page - 1][column][i];
            SetLine(column == 1, i, line.id,
                    line.kind == 'r'   ? Line::Role
                    : line.kind == 'n' ? Line::Name
                                       : Line::Blank);
            ShowAnimation(m_lines[column][i]);
        }
}

void CCreditShell::ShowClosingPage()
{
    // Must equal ClosingPageCommand - FirstPageCommand + 1 (105 - 101 + 1 = 5), the number Tick
    // compares with; with another value the closing page would be laid out again on each step.
    m_page = 5;
    // The heading is only blanked, not stopped, while the lines below are both stopped and
    // blanked.
    m_heading->SetText(int(BlankText));
    for (int column = 0; column < 2; ++column)
        for (int i = 0; i < LinesPerColumn; ++i)
        {
            StopAnimation(m_lines[column][i]);
            SetLine(column == 1, i, BlankText, Line::Blank);
        }
    ShowAnimation(m_closingPicture);
    ShowAnimation(m_closingText);
}

bool CCreditShell::Tick()
{
    const int command = GetCommand();
    if (command >= FirstPageCommand && command <= ClosingPageCommand)
    {
        // The subtraction is unsigned, so it stays right when the tick count wraps round: a start
        // of 0xFFFFFF00 and a present count of 0x100 give 512 milliseconds.
        if (GetTickCount() - m_pageStart <= DWORD(PageTime))
        {
            // A page is laid out once, on its first step; its later steps only wait.
            const int page = command - FirstPageCommand + 1;
            if (page != m_page)
            {
                if (command == ClosingPageCommand)
                    ShowClosingPage();
                else
                    ShowPage(page);
            }
            // Posting the same command again brings the next step back to this page; without it
            // the chain would stop here.
            PostCommand(command);
        }
        else
        {
            // The next page is timed from now, not from when this one was due to end, so a late
            // step does not shorten it.
            m_pageStart = GetTickCount();
            if (command < ClosingPageCommand)
                PostCommand(command + 1);
            else
            {
                // The picture and its text are taken down before the command that closes the
                // screen is posted.
                StopAnimation(m_closingPicture);
                StopAnimation(m_closingText);
                PostCommand(BackCommand);
            }
        }
    }
    else if (command == BackCommand)
    {
        SetResult(Result);
        CDialogScreen::OnForward();
    }
    return CDialogScreen::Tick();
}

bool CCreditShell::OnKey(ShellEvent* event)
{
    if (event->message == WM_KEYDOWN)
    {
        // Leaving goes through Tick, where the result is set, so a key ends the credits by the
        // same path as running out of pages.
        PostCommand(BackCommand);
        return true;
    }
    return CDialogScreen::OnKey(event);
}

bool CCreditShell::OnMouse(ShellEvent* event)
{
    // Windows can send a double click message in place of the second button press, so both count
    // as a click.
    if (event->message == WM_LBUTTONDOWN || event->message == WM_LBUTTONDBLCLK)
    {
        PostCommand(BackCommand);
        return true;
    }
    return CDialogScreen::OnMouse(event);
}

bool CCreditShell::OnBack()
{
    SetResult(Result);
    return true;
}

void CCreditShell::CreateDoneButton()
{
    CreateBarButton(5, 2111, 7);
}
