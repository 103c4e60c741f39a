/*
 * Runs the options screen: it builds the panel, tabs and buttons, keeps five pages in being at
 * once and shows one of them. Activate creates the parts, Tick turns the current command into a
 * page switch, suggested values, OK or Cancel, and Deactivate closes and destroys the pages. The
 * pages work on the shared machine and render records, so the constructor copies both and notes
 * the music. OnBack applies and saves the records and takes fresh copies, while OnDone puts the
 * copies back. Layout numbers are for 800 x 600 and pass through one scale factor fixed at
 * construction.
 */
#include "Game/Screens/Options/OptionShell.h"
#include "Game/Framework/TextSizes.h"

#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/SystemCommand.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Game/Screens/Options/OptionPages.h"
#include "Game/Shells/ShellMessages.h"
#include "Game/Shells/TopShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/Image/Image.h"

namespace
{
const RECT kCanvas = {0, 0, 800, 600};
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kHeadingGround = RGB(0, 36, 78);
const COLORREF kOffColour = 9908992;
const COLORREF kOnColour = 160;
const COLORREF kDefaultsOnColour = 27090;

struct TabPlace
{
    RECT rect;
    int help;
    int topic;
};
// By page index: video, course, game, golfer, sound.
const TabPlace kTabs[OptionShell::PageCount] = {
    {{222, 195, 316, 217}, 20075, 45}, {{329, 198, 423, 219}, 20076, 44}, {{437, 198, 529, 219}, 20077, 42},
    {{545, 198, 638, 219}, 20078, 45}, {{652, 198, 746, 219}, 20079, 43},
};

// Factor from the 800 x 600 layout to the screen. Only the width counts: 1024 pixels give 1.28,
// and 1280 x 1024 gives 1.6, so the 600 layout rows take 960 pixels there. The front end, a
// missing display and an empty rectangle all give 1.
float ScreenScale(bool fromFrontEnd)
{
    if (fromFrontEnd)
        return 1.0f;
    CDisplay* display = GetDisplay();
    if (!display)
        return 1.0f;
    // Preset to the layout size, so a call that leaves the rectangle untouched yields a factor of
    // 1.
    RECT full{0, 0, 800, 600};
    display->FullScreenRect(&full);
    const int width = full.right - full.left;
    return width > 0 ? static_cast<float>(width) / 800.0f : 1.0f;
}

// The cast drops the fraction: 217 at 1.28 is 277.76 and becomes 277.
int Scale(int value, float scale)
{
    return static_cast<int>(static_cast<float>(value) * scale);
}

// Scales the four edges, not the width and height, so rectangles that share an edge still share it
// afterwards. The width can differ by a pixel from the scaled width: 437 to 529 at 1.28 becomes
// 559 to 677, which is 118 wide, while 92 scaled alone gives 117.
RECT ScaleRect(const RECT& rect, float scale)
{
    return RECT{Scale(rect.left, scale), Scale(rect.top, scale), Scale(rect.right, scale),
                Scale(rect.bottom, scale)};
}

// Builds a captioned button from a layout rectangle, which is scaled here and must not be scaled
// by the caller. The button is not yet on the screen: the caller still sets its owner and
// activates it.
CPushButtonShell* MakePushButton(CAnimatedDisplayShell* screen, int id, int textId, const RECT& rect,
                                 int normalPicture, int litPicture, int style, COLORREF off, COLORREF on,
                                 float scale)
{
    const RECT r = ScaleRect(rect, scale);
    // The place is given by the point alone; the rectangle starts at 0, 0 and carries just the
    // size.
    ButtonInfo info(GetBmpInstance(), id, POINT{r.left, r.top},
                    RECT{0, 0, r.right - r.left, r.bottom - r.top}, normalPicture, litPicture, 0, BUTTON_OFF);
    const int size = TextSizes::Scaled(12, scale);
    auto* label = new TextInfo(textId, r, size, style, off);
    label->SetFont(size, "Arial", false, false);
    label->SetTextColorOff(off, COLOUR_NONE);
    label->SetTextColorOn(on, COLOUR_NONE);
    auto* button = new CPushButtonShell(screen, &info, nullptr, label, true, scale);
    button->SetSortOrder(10);
    return button;
}
} // namespace

// Indexed by Page, so the order must follow that enum. Each number is both the tab's text id and
// the command that Tick looks for.
const int OptionShell::kTabCommands[PageCount] = {29540, 29500, 29511, 29521, 29528};

// ----- PropertyTab -----

PropertyTab::PropertyTab(OptionShell* owner, CMachineSettings* machine, const RECT& rect, float scale,
                         int frame, int help)
    : TabShell(owner, rect), m_machine(machine), m_owner(owner), m_scale(scale), m_frame(frame), m_help(help)
{
}

// Controls are removed through the screen, which must still exist at this point; the texts are
// plain objects and are deleted directly.
PropertyTab::~PropertyTab()
{
    CAnimatedDisplayShell* screen = GetScreen();
    for (CAnimatedControlShell* control : m_ownedControls)
        SetupParts::DeleteControlShell(screen, control);
    for (AnimatedText* text : m_ownedTexts)
        delete text;
}

AnimatedText* PropertyTab::OwnLabel(int textId, const RECT& rect, int format)
{
    // The page's words stand on its cream panel, in the screen's navy.
    AnimatedText* text =
        SetupParts::MakeText(textId, Scaled(rect), FontSize(14), format, RGB(0x00, 0x24, 0x4E));
    m_ownedTexts.push_back(text);
    return text;
}

// The guard makes a second opening do nothing. The parts go on the screen first, then the controls
// are set from the records, so values changed while the page was closed are shown.
bool PropertyTab::OpenPage(ShowAnimate* tabPicture)
{
    if (!TabShell::Open())
        return false;
    // All pages share one tab picture, and each swaps it to its own frame; with no picture the
    // page still opens.
    if (tabPicture && tabPicture->CurrentFrame())
        tabPicture->CurrentFrame()->Swap(m_frame);
    ShowParts();
    RefreshControls();
    return true;
}

// The early return keeps HideParts from running twice, so Deactivate can call this on every page
// although just one is open.
bool PropertyTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideParts();
    return true;
}

// The caller's default is dropped in favour of the page's own help id.
int PropertyTab::GetHelpIdAtPoint(POINT* point, int)
{
    return CGolfShell::GetHelpIdAtPoint(point, m_help);
}

// The member function writes the suggested values into the record, then the controls are reread
// from it. The mark is set last, so it stands even if the refresh cleared it.
bool PropertyTab::ShowSuggested(bool (CMachineSettings::*suggest)())
{
    if (!IsOpen())
        return false;
    (m_machine->*suggest)();
    RefreshControls();
    m_showingDefaults = true;
    return true;
}

RECT PropertyTab::Scaled(const RECT& rect) const
{
    return ScaleRect(rect, m_scale);
}

// A missing top shell counts as no game.
bool PropertyTab::InGame()
{
    ITopShell* top = ITopShell::Of(CShell::GetAppShell());
    return top && !top->IsInFrontEnd();
}

// ----- OptionShell -----

OptionShell::OptionShell(bool fromFrontEnd)
    : CFwdBkScreen(CShell::GetAppShell(), TitlePicture, TitleText, kCanvas),
      m_scale(ScreenScale(fromFrontEnd)), m_machine(CSystemCommand().GetMachineSettings()),
      m_fromFrontEnd(fromFrontEnd)
{
    // The pages change the records as the player goes; Cancel goes back to these.
    if (m_machine)
        m_machineAtOpen = std::make_unique<CMachineSettings>(*m_machine);
    // A record that is not there leaves its copy empty, and OnDone checks for that before writing
    // back.
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        m_renderAtOpen = std::make_unique<CRenderSettings>(*render);
    m_musicAtOpen = CSoundCommand().CurrentMusic();
}

OptionShell::~OptionShell()
{
    // The controls name the tab group cell and call on the display as they go: they go first.
    DestroyPages();
    RemoveAllShells();
    // The three pictures were set not to delete themselves, so they are freed here with the
    // heading. They are still null when Activate stopped early, and deleting null does nothing.
    delete m_panel;
    delete m_picture;
    delete m_tabPicture;
    delete m_heading;
}

PropertyTab* OptionShell::GetPage(int index) const
{
    return index >= 0 && index < PageCount ? m_pages[index] : nullptr;
}

CRadioButtonShell* OptionShell::GetTab(int index) const
{
    return index >= 0 && index < PageCount ? m_tabs[index] : nullptr;
}

// Without machine settings nothing beyond the base screen is built and the page, tab and button
// pointers stay null, which is why other methods test them.
void OptionShell::Activate()
{
    CFwdBkScreen::Activate();
    if (!m_machine)
        return;

    // The cream panel the pages stand on, behind everything of the screen's own.
    m_panel = new ShowAnimate(
        new SurfaceFrame(Panel, POINT{Scale(200, m_scale), Scale(182, m_scale)}, m_scale, GetBmpInstance()),
        10, 1, 0);
    m_panel->AutoDelete(false);
    ShowAnimation(m_panel);

    m_picture = new ShowAnimate(
        new SurfaceFrame(Picture, POINT{Scale(10, m_scale), Scale(370, m_scale)}, m_scale, GetBmpInstance()),
        10, 1, 0);
    m_picture->AutoDelete(false);
    ShowAnimation(m_picture);

    // The heading stands above the panel, over the sky of the front end or the course: a deep
    // navy band of its own keeps its white words readable on either.
    m_heading = SetupParts::MakeText(HeadingText, ScaleRect(RECT{221, 140, 550, 165}, m_scale),
                                     Scale(20, m_scale), 37, kWhite);
    m_heading->GetTextInfo()->SetTextColorOff(kWhite, kHeadingGround);
    m_heading->GetTextInfo()->SetTextColorOn(kWhite, kHeadingGround);
    ShowAnimation(m_heading);

    // Made before the pages, so a page constructor that calls GetDefaultsButton already finds it.
    m_defaultsButton =
        MakePushButton(this, DefaultsButton, DefaultsText, RECT{225, 485, 410, 512}, DefaultsButton + 1,
                       DefaultsButton, 37, kOffColour, kDefaultsOnColour, m_scale);
    m_defaultsButton->SetHelpTextId(20088);
    m_defaultsButton->SetOwner(this);

    CreatePages();
    ActivateControl(m_defaultsButton);

    if (!m_fromFrontEnd)
    {
        // The same id serves as command and caption. In the front end these two buttons are not
        // made, because CreateForwardButton and CreateBackButton supply bar buttons instead.
        m_okButton = MakePushButton(this, OkButton, OkButton, RECT{567, 489, 637, 516}, 2725, 2724, 37,
                                    kWhite, kWhite, m_scale);
        m_okButton->SetOwner(this);
        ActivateControl(m_okButton);
        m_cancelButton = MakePushButton(this, CancelButton, CancelButton, RECT{649, 489, 719, 516}, 2725,
                                        2724, 37, kWhite, kWhite, m_scale);
        m_cancelButton->SetOwner(this);
        ActivateControl(m_cancelButton);
        SetCancelCommand(CancelButton);
    }

    PlayAnimations();

    // The display mode can only change from the front end.
    if (PropertyTab::InGame() && m_tabs[PageVideo])
        m_tabs[PageVideo]->DisableButton(BUTTON_OFF);

    if (m_fromFrontEnd)
        Init(Background);
    else
        InitScreen(0, true);

    // Comes last because opening swaps the frame of the tab picture made in CreatePages and puts
    // the page's parts on the finished screen.
    if (m_currentPage)
        m_currentPage->OpenPage(m_tabPicture);
}

void OptionShell::CreatePages()
{
    m_tabPicture = new ShowAnimate(new SurfaceFrame(TabPicture, POINT{Scale(4, m_scale), Scale(150, m_scale)},
                                                    m_scale, GetBmpInstance()),
                                   10, 1, 4);
    m_tabPicture->AutoDelete(false);
    ShowAnimation(m_tabPicture);

    // Every page spans the whole canvas, so its parts are placed in screen coordinates and not
    // relative to the panel.
    const RECT page = ScaleRect(kCanvas, m_scale);
    m_pages[PageVideo] = new VideoOptions(this, m_machine, page, m_scale);
    m_pages[PageCourse] = new CourseOptions(this, m_machine, page, m_scale);
    m_pages[PageGame] = new GameOptions(this, m_machine, page, m_scale);
    m_pages[PageGolfer] = new GolferOptions(this, m_machine, page, m_scale);
    m_pages[PageSound] = new SoundOptions(this, m_machine, page, m_scale);
    for (PropertyTab* p : m_pages)
        AttachShell(p);

    // Index and pointer are set together but the page is not opened yet; Activate does that.
    // SwitchPage would refuse this index, as it is already the current one.
    m_currentIndex = PageCourse;
    m_currentPage = m_pages[PageCourse];

    m_selectedTab = nullptr;
    for (int index : {PageCourse, PageVideo, PageGame, PageGolfer, PageSound})
    {
        const RECT r = ScaleRect(kTabs[index].rect, m_scale);
        // The tabs have no bitmap of their own, just words; the artwork is the shared tab picture.
        ButtonInfo info(nullptr, kTabCommands[index], POINT{r.left, r.top},
                        RECT{0, 0, r.right - r.left, r.bottom - r.top}, 0, 0, 0,
                        index == PageCourse ? BUTTON_ON : BUTTON_OFF);
        auto* label = new TextInfo(kTabCommands[index], r, Scale(14, m_scale), 36, kOffColour);
        label->SetFont(Scale(14, m_scale), "Arial", false, false);
        label->SetTextColorOff(kOffColour, COLOUR_NONE);
        label->SetTextColorOn(kOnColour, COLOUR_NONE);
        // All five tabs get the address of the same cell, which ties them into one group. The cell
        // is cleared before the loop and has to outlive the tabs.
        m_tabs[index] = new CRadioButtonShell(this, &info, &m_selectedTab, label, 1.0f);
        m_tabs[index]->SetSortOrder(10);
        m_tabs[index]->SetHelpTextId(kTabs[index].help);
        m_tabs[index]->SetOwner(this);
        ActivateControl(m_tabs[index]);
    }
}

void OptionShell::DestroyPages()
{
    // Cleared first, so no later call reaches a deleted page through it.
    m_currentPage = nullptr;
    TabShell::DestroyPages(this, m_pages);
}

// Closes the pages without calling Apply: leaving the screen does not itself take in what a page
// still holds.
int OptionShell::Deactivate()
{
    for (int index : {PageGame, PageCourse, PageSound, PageGolfer, PageVideo})
        if (m_pages[index])
            m_pages[index]->Close();
    // The pages go while the screen their controls stand on is still whole.
    DestroyPages();
    return CFwdBkScreen::Deactivate();
}

bool OptionShell::Tick()
{
    // Read once and compared with both sets of ids. For example 29511 matches index 2 and opens
    // the game page, and then falls to the default case below.
    const int command = GetCommand();
    for (int index = 0; index < PageCount; ++index)
        if (command == kTabCommands[index])
            SwitchPage(index);
    switch (command)
    {
    case DefaultsButton:
        if (m_currentPage)
            m_currentPage->RestoreDefaults();
        break;
    case OkButton:
        OnForward();
        break;
    case CancelButton:
        OnDone();
        break;
    default:
        break;
    }
    return CFwdBkScreen::Tick();
}

int OptionShell::GetHelpIdAtPoint(POINT* point, int defaultId)
{
    if (m_currentPage)
        return m_currentPage->GetHelpIdAtPoint(point, 40);
    // Reached just when no page is current; a page ignores the 40 passed above and uses its own
    // help id.
    return 40;
}

// Ignores the page already shown, an index out of range and a page that was not created. A
// disabled video tab keeps its state when the tabs are brought into line.
void OptionShell::SwitchPage(int index)
{
    if (index == m_currentIndex || index < 0 || index >= PageCount || !m_pages[index])
        return;
    m_currentIndex = index;
    if (m_currentPage)
    {
        // Apply must come before Close, while the page is still open. It takes in the page's own
        // values; the machine settings are applied later, at OK.
        m_currentPage->Apply();
        m_currentPage->Close();
    }
    m_currentPage = m_pages[index];
    m_currentPage->OpenPage(m_tabPicture);
    // The tabs show the page, also when it was chosen by its key or command rather than a click.
    for (int i = 0; i < PageCount; ++i)
        if (m_tabs[i] && m_tabs[i]->GetButtonState() != (i == index ? BUTTON_ON : BUTTON_OFF) &&
            !(i == PageVideo && m_tabs[i]->IsDisabled()))
            m_tabs[i]->SetButtonState(i == index ? BUTTON_ON : BUTTON_OFF);
}

bool OptionShell::OnForward()
{
    // Does the applying and saving before the base screen moves on.
    OnBack();
    return CFwdBkScreen::OnForward();
}

bool OptionShell::OnBack()
{
    if (!m_machine)
        return true;
    // Just the current page needs this, since SwitchPage already did it for the pages left
    // earlier. It has to precede ApplySettings, or the values still held by the page would be
    // missed.
    if (m_currentPage)
        m_currentPage->Apply();
    m_machine->ApplySettings();
    if (m_currentPage)
        m_currentPage->Refresh();
    if (PropertyTab::InGame())
    {
        // Golfer options changed: the golfers of every running game are re-placed with them.
        if (m_golfersChanged)
            AdjustGolfers();
        // The running game hears of the change: the overhead view, the swing feedback and the
        // golfers read the settings again.
        ShellEvent changed{0, MSG_OPTIONS_CHANGED, 0, {0}};
        if (CShell* root = CShell::GetAppShell())
            root->OnMessage(&changed);
    }
    // Cleared once the work is done, in the front end too, so a second OK does not place the
    // golfers again without a new change.
    m_courseChanged = false;
    m_golfersChanged = false;
    m_hudRefresh = false;
    m_swapRebuild = false;
    m_machine->SaveToRegistry();
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
    {
        // The golfer detail is held in both records; it is copied across before saving so that the
        // two agree.
        render->GolferDetail(m_machine->GolferDetail());
        render->SaveToRegistry();
    }
    // What OK kept is what a later Cancel of this screen would go back to.
    m_machineAtOpen = std::make_unique<CMachineSettings>(*m_machine);
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        m_renderAtOpen = std::make_unique<CRenderSettings>(*render);
    m_musicAtOpen = CSoundCommand().CurrentMusic();
    return true;
}

void OptionShell::AdjustGolfers()
{
    CCameraCommand camera;
    camera.Select(0);
    CGolfKernel* kernel = CGolfKernel::GetKernel();
    if (!kernel)
        return;
    // A copy of the ids, so the loop does not depend on the manager's own list while golfers are
    // adjusted.
    const std::vector<int> games = kernel->GameManager()->GameIds();
    for (auto game = games.rbegin(); game != games.rend(); ++game)
        camera.AdjustGolfers(*game);
}

bool OptionShell::OnDone()
{
    // Everything the pages wrote goes back: both records as they were when the screen opened, the
    // volumes the mixer plays at and the music.
    if (m_machine && m_machineAtOpen)
        *m_machine = *m_machineAtOpen;
    if (CRenderSettings* render = CSystemCommand().GetRenderSettings())
        if (m_renderAtOpen)
            *render = *m_renderAtOpen;
    CSoundCommand sound;
    // Must follow the restored records, because the volumes are taken from them.
    sound.ApplyVolumes();
    // Music that did not change plays on without a restart; a noted id of 0 means that none was
    // playing.
    if (sound.CurrentMusic() != m_musicAtOpen)
    {
        if (m_musicAtOpen != 0)
            sound.StartMusic(m_musicAtOpen);
        else
            sound.StopMusic();
    }
    // Goes straight to the dialog's version and passes over the one in CFwdBkScreen.
    return CDialogScreen::OnDone();
}

CHighlightBtnShell* OptionShell::CreateForwardButton(int)
{
    if (!m_fromFrontEnd)
        return nullptr;
    CHighlightBtnShell* button = CreateBarButton(4, 2109, ForwardSound);
    if (button)
        button->SetButtonState(BUTTON_ON);
    return button;
}

CHighlightBtnShell* OptionShell::CreateBackButton(int)
{
    if (!m_fromFrontEnd)
        return nullptr;
    // The bar button's picture carries no word of its own: it is captioned as the in-game Cancel.
    return CreateBarButton(5, 2111, BackSound, CancelButton);
}

// In a game the base background is left undrawn, so the course stays behind the panel.
void OptionShell::AnimateBackground()
{
    if (m_fromFrontEnd)
        CFwdBkScreen::AnimateBackground();
}
