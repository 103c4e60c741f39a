/*
 * Builds and runs two pages of the game setup screen that edit one shared CGameSettings record. On
 * each page Activate makes the controls from the record, Open and Close show and hide them, and
 * Tick turns the command of a changed control into a write to the record. The controls are null
 * until Activate has run, so Open, Close and Tick must come after it. The settings page also takes
 * the computer groups out of the record's golfer lists while it offers them, and has to hand them
 * back through ReturnGroups when it is done.
 */
#include "Game/Screens/GameSetup/StandardTabs.h"

#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Random.h"

#include <string>

namespace
{
// Row number and value are tied by position: Tick writes kMulligans[row] and FillMulligans looks
// the row up again from the value. Row 6, the 255, is captioned with AllMulligansText instead of
// its number.
const int kMulligans[] = {0, 1, 2, 4, 9, 18, 255};
// Row 0 is captioned with NoGimmeText and the others with their distance as PrintDistance words
// it. FillGimme and Tick both fall back to the last row, so its 36 must agree with the 36 written
// there.
const int kGimmes[] = {0, 6, 12, 18, 24, 30, 36};
// The length of both tables above; a row added to one needs a row in the other.
const int kRows = 7;

// Where one list of the settings page goes. The id serves three ends: it is the label's text, the
// list's control id and the command that Tick switches on.
struct ListPlace
{
    int id;
    RECT label;
    RECT box;
    RECT drop;
    int help;
};
// The order fixes the indices used throughout the class: m_lists[0] is opponents, 1 holes, 2
// mulligans and 3 gimmes, with m_labels alike. Moving an entry here without changing those indices
// would make a method fill or read the wrong list.
const ListPlace kLists[CStandardSettingsTab::ListCount] = {
    {CStandardSettingsTab::OpponentsList,
     {438, 288, 541, 303},
     {549, 278, 756, 305},
     {554, 282, 748, 416},
     20013},
    {CStandardSettingsTab::HolesList,
     {438, 321, 541, 336},
     {549, 311, 659, 338},
     {554, 315, 651, 440},
     20014},
    {CStandardSettingsTab::MulligansList,
     {438, 354, 541, 369},
     {549, 344, 659, 371},
     {554, 348, 651, 473},
     20015},
    {CStandardSettingsTab::GimmeList,
     {438, 387, 541, 402},
     {549, 377, 659, 404},
     {554, 380, 651, 506},
     20016},
};

// The holes rows in list order, by the text that names them.
const int kHoleTexts[] = {29180, 29178, 29179, 29182, 29183, 29181};

// Answers the first row holding the value, or -1. A caller may pass a count shorter than the table
// to keep the last rows out of the search.
int RowOfValue(const int* values, int count, int value)
{
    for (int row = 0; row < count; ++row)
        if (values[row] == value)
            return row;
    return -1;
}
} // namespace

// Scans the format by hand instead of giving it to a printf-style call, so a faulty text cannot
// make it read arguments that were not passed. With 30, "%d s" gives "30 s". A null or empty
// format, one without a placeholder, a second "%d" or a lone "%" at the end all give plain "30"
// and false.
bool FormatTextNumber(CString& out, const char* format, int value)
{
    const std::string number = std::to_string(value);
    std::string text;
    bool filled = false;
    for (const char* p = format ? format : ""; *p; ++p)
    {
        if (*p != '%')
        {
            text += *p;
            continue;
        }
        if (p[1] == '%')
        {
            text += '%';
            // Steps over the second character of the pair; the loop's own increment then passes
            // the first.
            ++p;
        }
        else if ((p[1] == 'd' || p[1] == 'i') && !filled)
        {
            text += number;
            filled = true;
            ++p;
        }
        else
        {
            // Any other conversion would read an argument that is not there.
            out = number.c_str();
            return false;
        }
    }
    if (!filled)
    {
        out = number.c_str();
        return false;
    }
    out = text.c_str();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Standard settings page

CStandardSettingsTab::CStandardSettingsTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_screen(screen), m_settings(settings)
{
    m_groups.SetSize(0);
    // A skills game was set up without sudden death before every page turned it on; what stays
    // is the sudden death every game starts with.
    if (m_settings->TypeOfPlay() == TYPEOFPLAY_SKILLS)
        m_settings->SuddenDeath(false);
    m_settings->SuddenDeath(true);
}

// The settings record must outlive the page, because returning the groups writes to its golfer
// lists. After Deactivate or a commit no groups are held and that step does nothing.
CStandardSettingsTab::~CStandardSettingsTab()
{
    // Groups still held go back to the golfer lists: nothing else would ever own them again.
    ReturnGroups(m_startingGroup);
    SetupParts::DeleteControl(m_screen, m_atmosphereBox);
    for (ComboBoxShell*& list : m_lists)
        SetupParts::DeleteControl(m_screen, list);
    delete m_caption;
    delete m_description;
    delete m_picture;
    for (AnimatedText* label : m_labels)
        delete label;
}

// The layout comes first since the fill methods write into the lists it makes. The regulation
// update comes last, after FillHoles, FillMulligans and FillGimme have replaced record values that
// match no row.
void CStandardSettingsTab::Activate()
{
    TabShell::Activate();
    BuildLayout();
    m_atmosphereBox->SetButtonState(m_settings->TournamentAmbience() ? BUTTON_ON : BUTTON_OFF);
    FillOpponents();
    // Sends the starting selection through Tick as if the user had made it, so that the record's
    // tournament flag follows from the list.
    PostCommand(OpponentsList);
    FillHoles();
    PostCommand(HolesList);
    FillMulligans();
    FillGimme();
    m_screen->UpdateRegulation();
}

void CStandardSettingsTab::BuildLayout()
{
    m_caption = SetupParts::MakeText(CaptionText, RECT{438, 416, 770, 430}, 12, 37, RGB(0, 0, 0));
    // The description is set in the size of the practice page's, which reads at a glance.
    m_description =
        SetupParts::MakeText(0, RECT{438, 439, 765, 531}, 10, TextFormat::WordBreak, RGB(0, 0, 0));
    // SetDescription may have been called before the text control existed; the id it kept is
    // applied here, and 0 means none was given.
    if (m_descriptionId != 0)
        m_description->SetText(m_descriptionId);
    m_picture = SetupParts::MakePicture(Picture, 434, 434);
    for (int i = 0; i < ListCount; ++i)
    {
        const ListPlace& place = kLists[i];
        m_labels[i] = SetupParts::MakeText(place.id, place.label, 12, 38, RGB(0, 0, 0));
        const bool wide = i == 0;
        m_lists[i] = SetupParts::MakeComboBox(m_screen, place.box, place.drop, place.id, wide ? 1497 : 1499,
                                              wide ? 1496 : 1498, wide ? 1100 : 1101, place.help);
        // The page must own its controls for their commands to be read in its Tick.
        m_lists[i]->SetOwner(this);
    }
    // The box's rectangle reaches to the lists' right edge so that its label is read whole.
    m_atmosphereBox = SetupParts::MakeCheckBox(m_screen, AtmosphereBox, RECT{549, 245, 756, 264}, 20009);
    m_atmosphereBox->SetOwner(this);
}

// Moves the computer groups out of the record's lists into m_groups and adds one row for each. Row
// 0 is "no opponents", so row n stands for m_groups[n - 1], and both must be filled in the same
// order for CommitOpponents to find the right group.
void CStandardSettingsTab::FillOpponents()
{
    ComboBoxShell* list = m_lists[0];
    list->AddString(NoOpponentsText);
    list->SetSelection(0);
    PlayerReferenceArray& selected = m_settings->GetSelectedPlayers();
    for (int i = 0; i < selected.GetSize(); ++i)
    {
        PlayerReference* entry = selected.GetAt(i);
        if (entry && entry->GetPlayer() && entry->GetPlayer()->IsAIGroup())
        {
            // A group already selected is taken first, which makes it m_groups[0] and therefore
            // row 1. The search stops at the first one found.
            m_groups.Add(entry);
            selected.RemoveAt(i);
            m_startingGroup = entry;
            list->AddString(entry->GetPlayer()->GetName());
            list->SetSelection(1);
            break;
        }
    }
    PlayerReferenceArray& available = m_settings->GetAvailablePlayers();
    // The index moves on only when nothing was removed: RemoveAt shifts the next entry into place
    // i, and stepping past it would skip a group that directly follows another.
    for (int i = 0; i < available.GetSize();)
    {
        PlayerReference* entry = available.GetAt(i);
        if (entry && entry->GetPlayer() && entry->GetPlayer()->IsAIGroup())
        {
            m_groups.Add(entry);
            available.RemoveAt(i);
            list->AddString(entry->GetPlayer()->GetName());
        }
        else
        {
            ++i;
        }
    }
}

void CStandardSettingsTab::FillHoles()
{
    ComboBoxShell* list = m_lists[1];
    for (int text : kHoleTexts)
        list->AddString(text);
    // A record whose holes match none of the rows is reset to the plain round of row 0, holes 1 to
    // 18, so that list and record agree.
    int row = RowOfValue(kHoleTexts, 6, m_settings->GetHoleString());
    if (row < 0)
    {
        row = 0;
        m_settings->FirstHoleNumber(1);
        m_settings->LastHoleNumber(18);
        m_settings->FourRounds(false);
        m_settings->Holes72(0);
        m_settings->InSuddenDeath(false);
    }
    list->SetSelection(row);
}

void CStandardSettingsTab::FillMulligans()
{
    ComboBoxShell* list = m_lists[2];
    for (int row = 0; row < kRows - 1; ++row)
        list->AddString(std::to_string(kMulligans[row]).c_str());
    list->AddString(AllMulligansText);
    // The last row is left out of the search, so 255 and any unlisted count both give -1 and land
    // there. A record of 4 finds row 3; one of 3 finds nothing, shows row 6 and is rewritten to
    // 255.
    int row = RowOfValue(kMulligans, kRows - 1, m_settings->MulligansAllowed());
    if (row < 0)
    {
        row = kRows - 1;
        m_settings->MulligansAllowed(255);
    }
    list->SetSelection(row);
}

void CStandardSettingsTab::FillGimme()
{
    ComboBoxShell* list = m_lists[3];
    list->AddString(NoGimmeText);
    // Starts at 1 because row 0 already has its own text in place of a distance of zero.
    for (int row = 1; row < kRows; ++row)
    {
        CString text;
        PrintDistance(text, kGimmes[row], false);
        list->AddString(text.GetString());
    }
    // Works as in FillMulligans: 18 finds row 3, while 36 or an unlisted distance such as 20 falls
    // through to row 6 and is stored as 36.
    int row = RowOfValue(kGimmes, kRows - 1, m_settings->GimmieDistance());
    if (row < 0)
    {
        row = kRows - 1;
        m_settings->GimmieDistance(36);
    }
    list->SetSelection(row);
}

bool CStandardSettingsTab::Open()
{
    if (!TabShell::Open())
        return false;
    // Animations are held while the parts are added one after another and start again once the
    // page is complete.
    m_screen->PauseAnimations();
    ShowAnimation(m_picture);
    ShowAnimation(m_caption);
    ShowAnimation(m_description);
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    for (ComboBoxShell* list : m_lists)
        AddControl(list);
    AddControl(m_atmosphereBox);
    ShowAtmosphere();
    m_screen->PlayAnimations();
    return true;
}

bool CStandardSettingsTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideAnimation(m_picture);
    HideAnimation(m_caption);
    HideAnimation(m_description);
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    for (ComboBoxShell* list : m_lists)
    {
        // A list left dropped down is folded up before it is hidden, so it does not come back
        // open.
        list->SetExpanded(false);
        HideControl(list);
    }
    HideControl(m_atmosphereBox);
    return true;
}

// Leaving without a commit puts back the group that was selected at the start. If CommitOpponents
// ran earlier, m_groups is already empty and the choice made there stands.
int CStandardSettingsTab::Deactivate()
{
    ReturnGroups(m_startingGroup);
    return TabShell::Deactivate();
}

// Handles the command of the changed control, then passes on to the base Tick. Mulligans and
// gimmes also refresh the regulation state, which the other choices here do not.
bool CStandardSettingsTab::Tick()
{
    switch (GetCommand())
    {
    case AtmosphereBox:
        m_settings->TournamentAmbience(m_atmosphereBox->IsOn());
        break;
    case OpponentsList:
        m_settings->Tournament(m_lists[0]->GetSelection() != 0);
        break;
    case HolesList:
        ApplyHoles(m_lists[1]->GetSelection());
        break;
    case MulligansList:
    {
        const int row = m_lists[2]->GetSelection();
        // Covers a list with no valid selection; the row is checked before it indexes the table.
        if (row < 0 || row >= kRows)
        {
            m_lists[2]->SetSelection(kRows - 1);
            m_settings->MulligansAllowed(255);
        }
        else
        {
            m_settings->MulligansAllowed(kMulligans[row]);
        }
        m_screen->UpdateRegulation();
        break;
    }
    case GimmeList:
    {
        const int row = m_lists[3]->GetSelection();
        // The last row shares this branch with invalid rows, as both end at row 6 and 36.
        if (row < 0 || row >= kRows - 1)
        {
            m_lists[3]->SetSelection(kRows - 1);
            m_settings->GimmieDistance(36);
        }
        else
        {
            m_settings->GimmieDistance(kGimmes[row]);
        }
        m_screen->UpdateRegulation();
        break;
    }
    default:
        break;
    }
    return CGolfShell::Tick();
}

// Turns a row into first and last hole; the cases follow the order of kHoleTexts. Rows 3 and 4
// draw at random, so applying the same row again can give other holes. An unknown row, such as -1,
// leaves the record untouched.
void CStandardSettingsTab::ApplyHoles(int row)
{
    int first = 0;
    int last = 0;
    switch (row)
    {
    case 0:
    case 5:
        first = 1;
        last = 18;
        break;
    case 1:
        first = 1;
        last = 9;
        break;
    case 2:
        first = 10;
        last = 18;
        break;
    case 3:
        // One hole from 1 to 18: a draw of 20 gives 20 % 18 + 1 = 3, and the round both starts and
        // ends there.
        first = random(32767) % 18 + 1;
        last = first;
        break;
    case 4:
        // Three holes in a row. The start stays within 1 to 16 so that the last, two further on,
        // is at most 18: a draw of 15 gives holes 16 to 18.
        first = random(32767) % 16 + 1;
        last = first + 2;
        break;
    default:
        return;
    }
    m_settings->FirstHoleNumber(first);
    m_settings->LastHoleNumber(last);
    m_settings->FourRounds(row == 5);
    // A four-round event begins with its first round; any other choice is a round of its own.
    m_settings->Holes72(row == 5 ? 1 : 0);
    m_settings->InSuddenDeath(false);
}

// Before the list is built there can be no choice, so the answer is true.
bool CStandardSettingsTab::HasNoOpponents() const
{
    return !m_lists[0] || m_lists[0]->GetSelection() == 0;
}

void CStandardSettingsTab::SetOpponentsEnabled(bool enabled)
{
    if (m_lists[0])
        SetupParts::EnableControl(m_lists[0], enabled);
    if (m_labels[0])
        m_labels[0]->Disable(!enabled);
}

// Locking moves the list to row 0, the full round. Unlocking only enables it again; the row chosen
// before the lock is not brought back.
void CStandardSettingsTab::LockHoles(bool lock)
{
    ComboBoxShell* holes = m_lists[1];
    if (!holes)
        return;
    if (lock)
        holes->SetSelection(0);
    SetupParts::EnableControl(holes, !lock);
}

void CStandardSettingsTab::ShowAtmosphere()
{
    // The qualified name calls the AnimatedButton version directly, passing by any override in
    // CheckBoxShell.
    if (m_atmosphereBox && m_settings)
        m_atmosphereBox->AnimatedButton::SetButtonState(m_settings->TournamentAmbience() ? BUTTON_ON : BUTTON_OFF);
}

void CStandardSettingsTab::SetDescription(int textId)
{
    m_descriptionId = textId;
    if (m_description)
        m_description->SetText(textId);
}

// Ends the page's hold on the groups. The held entries are never null, so a null keep sends them
// all to the available golfers. Clearing m_groups afterwards makes a second call harmless: no
// group can be added twice.
void CStandardSettingsTab::ReturnGroups(const PlayerReference* keep)
{
    for (int i = 0; i < m_groups.GetSize(); ++i)
    {
        PlayerReference* group = m_groups.GetAt(i);
        if (group == keep)
            m_settings->GetSelectedPlayers().Add(group);
        else
            m_settings->GetAvailablePlayers().Add(group);
    }
    m_groups.RemoveAll();
    m_startingGroup = nullptr;
}

void CStandardSettingsTab::CommitOpponents()
{
    const int row = m_lists[0] ? m_lists[0]->GetSelection() : 0;
    // Row 2 keeps m_groups[1]. Row 0 or a row beyond the groups keeps none, so every group becomes
    // available.
    ReturnGroups(row >= 1 && row <= m_groups.GetSize() ? m_groups.GetAt(row - 1) : nullptr);
}

void CStandardSettingsTab::RestoreOpponents()
{
    ReturnGroups(m_startingGroup);
}

// ---------------------------------------------------------------------------------------------
// Standard advanced page

namespace
{
struct BoxPlace
{
    int id;
    RECT rect;
    int help;
};
// Listed in the same order as the member pointers in Activate, which pairs the two by index.
const BoxPlace kBoxes[4] = {
    {CStandardAdvancedTab::SpareBox, {533, 253, 750, 272}, 20053},
    {CStandardAdvancedTab::PickupBox, {533, 282, 750, 301}, 20052},
    {CStandardAdvancedTab::ReadyPlayBox, {533, 311, 750, 330}, 20017},
    {CStandardAdvancedTab::HandicapBox, {533, 340, 750, 359}, 20018},
};
} // namespace

CStandardAdvancedTab::CStandardAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_screen(screen), m_settings(settings)
{
}

CStandardAdvancedTab::~CStandardAdvancedTab()
{
    SetupParts::DeleteControl(m_screen, m_readyPlayBox);
    SetupParts::DeleteControl(m_screen, m_handicapBox);
    SetupParts::DeleteControl(m_screen, m_spareBox);
    SetupParts::DeleteControl(m_screen, m_pickupBox);
    SetupParts::DeleteControl(m_screen, m_shotClockList);
    SetupParts::DeleteControl(m_screen, m_optionList);
    for (AnimatedText* label : m_labels)
        delete label;
}

void CStandardAdvancedTab::Activate()
{
    TabShell::Activate();
    // Pointers to the members let one loop create the boxes and store each in its own field; the
    // order must match kBoxes.
    CheckBoxShell** boxes[4] = {&m_spareBox, &m_pickupBox, &m_readyPlayBox, &m_handicapBox};
    for (int i = 0; i < 4; ++i)
    {
        *boxes[i] = SetupParts::MakeCheckBox(m_screen, kBoxes[i].id, kBoxes[i].rect, kBoxes[i].help);
        (*boxes[i])->SetOwner(this);
    }
    m_labels[0] = SetupParts::MakeText(ShotClockList, RECT{450, 370, 589, 388}, 12, 38, RGB(0, 0, 0));
    m_labels[1] = SetupParts::MakeText(OptionList, RECT{450, 410, 589, 428}, 12, 38, RGB(0, 0, 0));

    m_shotClockList = SetupParts::MakeComboBox(m_screen, RECT{595, 370, 705, 397}, RECT{600, 374, 697, 499},
                                               ShotClockList, 1499, 1498, 1101, 20019);
    m_shotClockList->SetOwner(this);
    m_shotClockList->AddString(NoShotClockText);
    CString format;
    GetString(ShotClockText, format);
    // Rows 1 to 6 are worded from 10 to 60 in steps of ten, matching the row * 10 that Tick
    // stores. Row 0 is the text for no clock.
    for (int row = 1; row < ShotClockRows; ++row)
    {
        CString text;
        FormatTextNumber(text, format.GetString(), row * 10);
        m_shotClockList->AddString(text.GetString());
    }
    const int clock = m_settings->ShotClockTime();
    // The reverse of Tick's row * 10: a stored 30 selects row 3. A value outside 0 to 60 has no
    // row and shows row 0.
    m_shotClockList->SetSelection(clock >= 0 && clock <= 60 ? clock / 10 : 0);

    m_optionList = SetupParts::MakeComboBox(m_screen, RECT{595, 410, 705, 437}, RECT{600, 414, 697, 539},
                                            OptionList, 1499, 1498, 1101, 20054);
    m_optionList->SetOwner(this);
    for (int i = 0; i < 4; ++i)
        m_optionList->AddString(FirstOptionText + i);
    m_optionList->SetSelection(0);
    // Applies a state that EnableOptionList may have been given before the list existed.
    SetupParts::EnableControl(m_optionList, m_optionListEnabled);
    ShowRecordFlags();
}

void CStandardAdvancedTab::ShowRecordFlags()
{
    // Testing one box is enough, since Activate makes all four in one loop before it calls this.
    if (!m_spareBox)
        return;
    m_spareBox->SetButtonState(BUTTON_OFF);
    m_pickupBox->SetButtonState(m_settings->AllowPickup() ? BUTTON_ON : BUTTON_OFF);
    m_readyPlayBox->SetButtonState(m_settings->ReadyPlay() ? BUTTON_ON : BUTTON_OFF);
    m_handicapBox->SetButtonState(m_settings->UseHandicap() ? BUTTON_ON : BUTTON_OFF);
}

bool CStandardAdvancedTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    AddControl(m_spareBox);
    AddControl(m_pickupBox);
    AddControl(m_readyPlayBox);
    AddControl(m_handicapBox);
    AddControl(m_shotClockList);
    AddControl(m_optionList);
    // Reads the record again at each opening, so flags changed while the page was closed are shown
    // correctly.
    ShowRecordFlags();
    m_screen->PlayAnimations();
    return true;
}

bool CStandardAdvancedTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    for (CheckBoxShell* box : {m_spareBox, m_pickupBox, m_readyPlayBox, m_handicapBox})
        HideControl(box);
    for (ComboBoxShell* list : {m_shotClockList, m_optionList})
    {
        list->SetExpanded(false);
        HideControl(list);
    }
    return true;
}

int CStandardAdvancedTab::Deactivate()
{
    return TabShell::Deactivate();
}

bool CStandardAdvancedTab::Tick()
{
    switch (GetCommand())
    {
    case ReadyPlayBox:
        m_settings->ReadyPlay(m_readyPlayBox->IsOn());
        break;
    case HandicapBox:
        m_settings->UseHandicap(m_handicapBox->IsOn());
        break;
    case ShotClockList:
    {
        const int row = m_shotClockList->GetSelection();
        // Row 0, or no selection at all, stores 0; row 4 stores 40.
        m_settings->ShotClockTime(row > 0 ? row * 10 : 0);
        break;
    }
    case PickupBox:
        m_settings->AllowPickup(m_pickupBox->IsOn());
        m_screen->UpdateRegulation();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

// The state is kept as well as applied, so the call works before Activate too.
void CStandardAdvancedTab::EnableOptionList(bool enable)
{
    m_optionListEnabled = enable;
    if (m_optionList)
        SetupParts::EnableControl(m_optionList, enable);
}

// Answers null for an unknown id, and also for a known one before Activate has made the boxes;
// callers must allow for both.
CheckBoxShell* CStandardAdvancedTab::GetBox(int id) const
{
    switch (id)
    {
    case SpareBox:
        return m_spareBox;
    case PickupBox:
        return m_pickupBox;
    case ReadyPlayBox:
        return m_readyPlayBox;
    case HandicapBox:
        return m_handicapBox;
    default:
        return nullptr;
    }
}
