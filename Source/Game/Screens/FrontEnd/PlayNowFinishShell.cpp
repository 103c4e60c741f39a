/*
 * Lays out the closing panel once, in Activate, and then only waits for its button in Tick. The
 * scale comes from the display's width and the origin from the scale, and both must be set before
 * ScaledRect can place the texts and the button. The picture and the three texts are kept out of
 * automatic deletion, because the destructor deletes them. What the panel says depends on the
 * kernel's Play Now scenario, and pressing the button sets the screen's result and ends it.
 */
#include "Game/Screens/FrontEnd/PlayNowFinishShell.h"

#include "EngineTypes/PlayNowSettings.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Game/Framework/Buttons.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/ButtonInfo.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/GolfKernel.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

#include <cstdint>
#include <string>

namespace
{
const POINT kDesignOrigin = {319, 205};
const RECT kNameRect = {5, 9, 287, 31};
const RECT kHeadingRect = {8, 76, 358, 115};
const RECT kTextRect = {8, 150, 358, 257};
const RECT kButtonRect = {227, 311, 360, 344};
const int kTextSize = 16;
const COLORREF kBlack = RGB(0, 0, 0);
const int kNameFormat = TextFormat::SingleLine | TextFormat::VCenter;
const int kHeadingFormat = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Center;
const int kTextFormat = TextFormat::WordBreak | TextFormat::Center;

// Without a display the rectangle stays all zeros.
RECT FullScreen()
{
    RECT rect{0, 0, 0, 0};
    if (CDisplay* display = GetDisplay())
        display->FullScreenRect(&rect);
    return rect;
}
} // namespace

PlayNowFinishShell::PlayNowFinishShell(CShell* parent) : CGameScreen(parent, FullScreen()) {}

PlayNowFinishShell::~PlayNowFinishShell()
{
    // Each object leaves the display's list as it is deleted.
    delete m_picture;
    delete m_name;
    delete m_heading;
    delete m_text;
}

// Works from the origin and scale that Activate stores, and cuts fractions off. On a display 1280
// wide the scale is 1.25 and the origin (398, 256), so the button's left edge is 398 + 1.25 * 227
// = 681.75, which becomes 681.
RECT PlayNowFinishShell::ScaledRect(const RECT& design) const
{
    return RECT{static_cast<int>(m_originX + m_scale * design.left),
                static_cast<int>(m_originY + m_scale * design.top),
                static_cast<int>(m_originX + m_scale * design.right),
                static_cast<int>(m_originY + m_scale * design.bottom)};
}

void PlayNowFinishShell::Activate()
{
    Init(true, 0);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    CPlayNowGameSettings* scenario = kernel ? kernel->GameManager()->PlayNowSettings() : nullptr;

    const RECT display = FullScreen();
    // Only the width counts; the height has no say in the scale.
    m_scale = static_cast<float>(display.right - display.left) / DesignWidth;
    m_originX = static_cast<int>(m_scale * kDesignOrigin.x);
    m_originY = static_cast<int>(m_scale * kDesignOrigin.y);

    auto* frame = new SurfaceFrame(static_cast<uint16_t>(Picture), POINT{m_originX, m_originY}, m_scale,
                                   GetBmpInstance());
    m_picture = new ShowAnimate(frame, SortOrder, 1, 0);
    m_picture->AutoDelete(false);

    const int size = static_cast<int>(m_scale * kTextSize);
    auto makeText = [&](const RECT& design, int format)
    {
        auto* info = new TextInfo("", ScaledRect(design), size, format, kBlack);
        info->SetFont(size, "Arial", false, false);
        auto* text = new AnimatedText(info);
        text->AutoDelete(false);
        text->SetSortOrder(SortOrder);
        return text;
    };
    m_name = makeText(kNameRect, kNameFormat);
    m_heading = makeText(kHeadingRect, kHeadingFormat);
    m_text = makeText(kTextRect, kTextFormat);
    ShowAnimation(m_picture);
    ShowAnimation(m_name);
    ShowAnimation(m_heading);
    ShowAnimation(m_text);

    // Without a scenario the three texts stay blank, but the button is still made, so the player
    // can leave.
    if (scenario)
    {
        m_name->SetText(scenario->ScenarioName());
        if (scenario->BeatScenario())
        {
            m_heading->SetText(BeatenHeading);
            // The text is a text of the table: only its one number place is filled.
            const std::string* format = Language::FindText(BeatenText);
            // If the table has no such text, an empty format is filled instead of following a null
            // pointer.
            const std::string line = Language::FillText(format ? *format : std::string(),
                                                        {std::to_string(scenario->SidePointsPossible())});
            m_text->SetText(line.c_str());
        }
        else
        {
            m_heading->SetText(NotBeatenHeading);
            m_text->SetText(NotBeatenText);
        }
    }

    // The button's place is scaled here, while its art gets the same scale through the
    // constructor's last argument, so the two must stay in step.
    const RECT place = ScaledRect(kButtonRect);
    ButtonInfo info(GetBmpInstance(), ContinueButton, POINT{place.left, place.top}, place, ContinueButton,
                    ContinueButton + 1, 0, BUTTON_OFF);
    m_button = new CHighlightBtnShell(this, &info, nullptr, nullptr, m_scale);
    m_button->SetDrawOrder(SortOrder);
    ActivateControl(m_button);
}

bool PlayNowFinishShell::Tick()
{
    // ContinueButton is both the picture id and the command that the press leaves behind.
    if (GetCommand() == ContinueButton)
    {
        // The session hears that the player leaves; the way out is the same with or without
        // network play.
        if (ITopShell* top = ITopShell::Of(GetAppShell()))
            top->NotifySessionQuit();
        // The result is set before OnDone, so it is already in place when the screen finishes.
        SetResult(APP_LEAVE_REMOTE_GAME);
        CDialogScreen::OnDone();
    }
    return CDialogScreen::Tick();
}
