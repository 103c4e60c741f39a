/*
 * Builds and runs a setup page with three rule boxes and two drop-down lists, and supplies the
 * helpers that make and read such controls. The page creates its widgets once in Activate, puts
 * them on the screen in Open, takes them off in Close and deletes them in DestroyWidgets. The
 * settings record is the shared state: the boxes are filled from it whenever the page opens, and
 * Tick writes a changed control straight back. The controls belong to the page but are shown
 * through the setup screen, so they must leave that screen before they are deleted.
 */
#include "Game/Screens/GameSetup/ChallengeTab.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <climits>
#include <cstdint>

namespace
{
const COLORREF kBlack = 0x000000;
} // namespace

namespace RulePageParts
{
// Copies the format character by character and swaps the placeholder for the value. With 'd' and
// "30", "%d seconds" gives "30 seconds", while "%d of %d" stops at the second placeholder and
// gives just "30".
bool FillOne(const std::string& format, char conversion, const std::string& value, std::string& out)
{
    std::string filled;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
        {
            filled += format[i];
            continue;
        }
        // A percent sign at the very end has no next character; the zero used in its place matches
        // neither case, so the text is refused.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (next == '%')
            filled += '%';
        else if (next == conversion && !used)
        {
            filled += value;
            used = true;
        }
        else
        {
            // A text that asks for more than it is given is never filled in part.
            out = value;
            return false;
        }
        ++i;
    }
    out = filled;
    return true;
}

// An id without a text counts as an empty format, which fills successfully, so the answer is then
// an empty string and not the value.
std::string TextWithValue(int textId, char conversion, const std::string& value)
{
    std::string out;
    const std::string* format = Language::FindText(textId);
    FillOne(format ? *format : std::string(), conversion, value, out);
    return out;
}

// Skips blanks, then reads digits up to the first other character: "  250abc" gives 250, and "-5"
// gives 0 because the sign is not a digit.
int ReadAmount(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    int64_t amount = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
    {
        // The 64-bit sum cannot overflow: it is below INT_MAX before each step, and the loop is
        // left as soon as it reaches that limit.
        amount = amount * 10 + (*text - '0');
        if (amount >= INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(amount);
}

// Whole tens only, rounded down: 45 seconds gives row 4, which stands for 40, and 75 gives row 0,
// no shot clock.
int ShotClockRow(int seconds)
{
    return seconds >= 0 && seconds <= 60 ? seconds / 10 : 0;
}

AnimatedText* MakeLabel(int textId, const RECT& rect)
{
    return SetupParts::MakeText(textId, rect, 12, 38, kBlack);
}

AnimatedText* MakeLine(const RECT& rect)
{
    return SetupParts::MakeText(0, rect, 12, 37, kBlack);
}

CheckBoxShell* MakeBox(CAnimatedDisplayShell* screen, int id, const RECT& rect, int state, int helpId)
{
    return SetupParts::MakeCheckBox(screen, id, rect, helpId, nullptr, BoxPictureFirst, BoxPictureSecond,
                                    state);
}

ComboBoxShell* MakeList(CAnimatedDisplayShell* screen, int command, const RECT& box, const RECT& drop,
                        int helpId)
{
    return SetupParts::MakeComboBox(screen, box, drop, command, ListButtonFirst, ListButtonSecond,
                                    ListBackdrop, helpId);
}

// Row 0 is no limit and rows 1 to 6 are 10 to 60 seconds. ShotClockRow and the page's Tick count
// on a row being a tenth of its seconds, so the rows must keep this order.
ComboBoxShell* MakeShotClockList(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop)
{
    ComboBoxShell* list = MakeList(screen, TEXT_SHOT_CLOCK, box, drop, HELP_SHOT_CLOCK);
    list->AddString(TEXT_NO_SHOT_CLOCK);
    for (int row = 1; row < ShotClockRows; ++row)
        list->AddString(TextWithValue(TEXT_SHOT_CLOCK_SECONDS, 'd', std::to_string(row * 10)).c_str());
    return list;
}

ComboBoxShell* MakeOptionList(CAnimatedDisplayShell* screen, const RECT& box, const RECT& drop)
{
    ComboBoxShell* list = MakeList(screen, TEXT_OPTION_LIST, box, drop, HELP_OPTION_LIST);
    for (int k = 0; k < OptionCount; ++k)
        list->AddString(TEXT_FIRST_OPTION + k);
    list->SetSelection(0, false);
    return list;
}

bool IsTicked(const CheckBoxShell* box)
{
    // A page that is not shown has its boxes hidden, and hiding greys them: a greyed tick is
    // still a tick.
    return box && box->IsOn();
}

void SetTicked(CheckBoxShell* box, bool ticked)
{
    // The widget's own state: the box neither takes the focus nor reports.
    if (box)
        box->AnimatedButton::SetButtonState(ticked ? BUTTON_ON : BUTTON_OFF);
}

bool PickupShown(const CGameSettings& settings)
{
    return settings.RulesFlags().GetFlag(RULES_ALLOWPICKUP) && !settings.IsPracticeGame();
}

bool HandicapShown(const CGameSettings& settings)
{
    return settings.RulesFlags().GetFlag(RULES_USEHANDICAP) && !settings.IsPracticeGame();
}
} // namespace RulePageParts

using namespace RulePageParts;

// The setup screen is kept a second time under its own type, because Tick calls UpdateRegulation
// on it.
CTolvoGameAdvTab::CTolvoGameAdvTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_setup(screen), m_settings(settings)
{
}

CTolvoGameAdvTab::~CTolvoGameAdvTab()
{
    DestroyWidgets();
}

// The pickup box stands for the whole set: while it exists, nothing is built again, so a second
// Activate without a Deactivate leaks no widgets. Without a settings record no widgets are made.
void CTolvoGameAdvTab::Activate()
{
    if (!m_pickupBox && m_settings)
    {
        m_pickupBox = MakeBox(m_screen, CMD_PICKUP, RECT{533, 282, 750, 301}, BUTTON_OFF, HELP_PICKUP);
        m_readyPlayBox =
            MakeBox(m_screen, CMD_READY_PLAY, RECT{533, 311, 750, 330}, BUTTON_OFF, HELP_READY_PLAY);
        m_handicapBox = MakeBox(m_screen, CMD_HANDICAP, RECT{533, 340, 750, 359}, BUTTON_OFF, HELP_HANDICAP);
        m_labels[0] = MakeLabel(TEXT_SHOT_CLOCK, RECT{450, 370, 589, 388});
        m_labels[1] = MakeLabel(TEXT_OPTION_LIST, RECT{450, 410, 589, 428});
        m_shotClockList = MakeShotClockList(m_screen, RECT{595, 370, 705, 397}, RECT{600, 374, 697, 499});
        m_shotClockList->SetSelection(ShotClockRow(m_settings->ShotClockTime()), false);
        m_optionList = MakeOptionList(m_screen, RECT{595, 410, 705, 437}, RECT{600, 414, 697, 539});
        ShowRecordFlags();
    }
    TabShell::Activate();
}

void CTolvoGameAdvTab::ShowRecordFlags()
{
    if (!m_settings)
        return;
    SetTicked(m_pickupBox, PickupShown(*m_settings));
    SetTicked(m_readyPlayBox, m_settings->RulesFlags().GetFlag(RULES_READYPLAY));
    SetTicked(m_handicapBox, HandicapShown(*m_settings));
}

// Puts the labels and controls on the screen between a pause and a restart of its animations. The
// boxes are then read from the record again, since its flags may have changed while another page
// was open.
bool CTolvoGameAdvTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_pickupBox),
                                           static_cast<CAnimatedControlShell*>(m_readyPlayBox),
                                           static_cast<CAnimatedControlShell*>(m_handicapBox),
                                           static_cast<CAnimatedControlShell*>(m_shotClockList),
                                           static_cast<CAnimatedControlShell*>(m_optionList)})
        AddControl(control);
    m_screen->PlayAnimations();
    ShowRecordFlags();
    return true;
}

bool CTolvoGameAdvTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    for (CAnimatedControlShell* control : {static_cast<CAnimatedControlShell*>(m_pickupBox),
                                           static_cast<CAnimatedControlShell*>(m_readyPlayBox),
                                           static_cast<CAnimatedControlShell*>(m_handicapBox),
                                           static_cast<CAnimatedControlShell*>(m_shotClockList),
                                           static_cast<CAnimatedControlShell*>(m_optionList)})
        HideControl(control);
    return true;
}

// The controls post their ids as commands, and each one handled here changes one value of the
// record. Row 3 of the shot-clock list stores 30 seconds; a list with nothing selected changes
// nothing.
bool CTolvoGameAdvTab::Tick()
{
    if (m_settings)
    {
        switch (GetCommand())
        {
        case CMD_READY_PLAY:
            m_settings->RulesFlags().SetFlag(RULES_READYPLAY, IsTicked(m_readyPlayBox));
            break;
        case CMD_HANDICAP:
            m_settings->RulesFlags().SetFlag(RULES_USEHANDICAP, IsTicked(m_handicapBox));
            break;
        case CMD_SHOT_CLOCK:
            if (m_shotClockList && m_shotClockList->GetSelection() >= 0)
                m_settings->ShotClockTime(m_shotClockList->GetSelection() * 10);
            break;
        case CMD_PICKUP:
            // The flag must be stored before UpdateRegulation runs, because that works out the
            // regulation flag from it.
            m_settings->RulesFlags().SetFlag(RULES_ALLOWPICKUP, IsTicked(m_pickupBox));
            if (m_setup)
                m_setup->UpdateRegulation();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

// The page is closed first, while its widgets still exist to be hidden.
int CTolvoGameAdvTab::Deactivate()
{
    Close();
    DestroyWidgets();
    return CGolfShell::Deactivate();
}

// Each control is taken off the screen before it is deleted, so that the screen keeps no pointer
// to it. The pointers are cleared because the destructor runs this again after Deactivate, and
// because Activate builds new widgets only when the pickup box is null.
void CTolvoGameAdvTab::DestroyWidgets()
{
    for (CheckBoxShell** box : {&m_pickupBox, &m_readyPlayBox, &m_handicapBox})
    {
        RemoveControl(*box);
        delete *box;
        *box = nullptr;
    }
    for (ComboBoxShell** list : {&m_shotClockList, &m_optionList})
    {
        RemoveControl(*list);
        delete *list;
        *list = nullptr;
    }
    for (AnimatedText*& label : m_labels)
    {
        delete label;
        label = nullptr;
    }
}
