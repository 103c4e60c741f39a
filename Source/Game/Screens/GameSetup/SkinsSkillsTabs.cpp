/*
 * Runs the two advanced pages that take a typed purse, one splitting it over eighteen holes and
 * one showing a tenth of it. Both build their widgets in Activate and post a command to
 * themselves, so that the next Tick fills the amount lines. On the skins page, rule flags and the
 * shot clock go into the record as soon as their command arrives, while the purse and hole values
 * wait for CommitToSettings. Deactivate commits first, then closes and deletes the widgets,
 * because the typed purse lives in the edit field alone.
 */
#include "Game/Screens/GameSetup/SkinsSkillsTabs.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <string>

using namespace RulePageParts;

namespace
{
const COLORREF kWhite = 0xFFFFFF;

enum : int
{
    TEXT_HOLES_1_TO_6 = 30069,
    TEXT_HOLES_7_TO_12 = 30070,
    TEXT_HOLES_13_TO_17 = 30071,
    TEXT_HOLE_18 = 30072,
    TEXT_EVERY_HOLE = 30073,
    TEXT_HOLES_13_TO_18 = 30074,
    TEXT_PURSE = 29660,
    TEXT_SPLIT = 29661,
};

// Both pages use this field, though it takes its command and digit limit from the skins page. The
// skills page has its own CMD_PURSE and PurseDigits with equal values (29660 and 9); if one pair
// changes, the other must follow, or the skills page's Tick will miss the edit. Nine digits give
// at most 999,999,999, which fits a 32-bit int.
CEditTextShell* MakePurseField(CAnimatedDisplayShell* screen, const RECT& rect, int purse, int helpId)
{
    auto* info = new TextInfo(std::to_string(purse).c_str(), rect, 16, 36, kWhite);
    info->SetMaxLength(CSkinsAdvancedTab::PurseDigits);
    info->NumbersOnly();
    auto* field = new CEditTextShell(screen, info, CSkinsAdvancedTab::CMD_PURSE);
    field->SetHelpTextId(helpId);
    return field;
}

std::string Money(int amount)
{
    CString text;
    PrintMoney(text, amount);
    // The text is copied into a std::string, so the result does not depend on the local CString.
    return text.GetString();
}

int TypedPurse(CEditTextShell* field)
{
    // A missing field counts as a purse of 0, so callers need no null check of their own.
    return field ? ReadAmount(field->GetText().GetString()) : 0;
}

// Once an edit ends the field shows the purse as it is kept (no leading zeros; an amount too
// large for a purse as the largest there is), so the player never sees one sum and plays another.
void ShowStoredPurse(CEditTextShell* field)
{
    // While the player is still typing the text is left alone; rewriting it would disturb the
    // edit.
    if (!field || field->IsEditing())
        return;
    const std::string stored = std::to_string(TypedPurse(field));
    // The text is set again only if it differs: "000500" becomes "500", while "500" is not
    // touched.
    if (stored != field->GetText().GetString())
        field->SetText(stored.c_str());
}

template <class T> void DeleteControl(TabShell* page, T*& control)
{
    // The page must drop the control before the delete, or it would keep a pointer to freed
    // memory.
    page->RemoveControl(control);
    delete control;
    control = nullptr;
}

template <class T> void DeleteWidget(T*& widget)
{
    delete widget;
    widget = nullptr;
}
} // namespace

// SkinsSplit

bool SkinsSplit::Compute(int purse, int row, SkinsSplit& out)
{
    const double p = purse;
    int bands[4] = {};
    // Each known row clears out inside its own case, not before the switch, so that an unknown row
    // returns false with the caller's data unchanged.
    switch (row)
    {
    case RowRising:
        // The shares add up to the whole purse: 6 x 2.5% + 6 x 5% + 5 x 7% + 20% = 100%. A purse
        // of 1,000,000 gives 25,000, 50,000, 70,000 and 200,000. Each cast drops the fraction, so
        // for other purses the holes can add up to a little less.
        bands[0] = static_cast<int>(p * 0.025);
        bands[1] = static_cast<int>(p * 0.05);
        bands[2] = static_cast<int>(p * 0.07);
        bands[3] = static_cast<int>(p * 0.2);
        out = SkinsSplit();
        out.lineText[0] = TEXT_HOLES_1_TO_6;
        out.lineText[1] = TEXT_HOLES_7_TO_12;
        out.lineText[2] = TEXT_HOLES_13_TO_17;
        out.lineText[3] = TEXT_HOLE_18;
        break;
    case RowEven:
        // Whole-number division leaves the remainder unassigned: 1,000,000 / 18 is 55,555 a hole,
        // 999,990 in all. All four bands are filled because the hole loop reads each of them,
        // although one line of text is shown.
        bands[0] = bands[1] = bands[2] = bands[3] = purse / 18;
        out = SkinsSplit();
        out.lineText[0] = TEXT_EVERY_HOLE;
        break;
    case RowThirds:
    {
        // Single precision, as the shares are given.
        const float fp = static_cast<float>(purse);
        // Each band's share is divided among its six holes: 1,000,000 gives 27,777, 55,555 and
        // 83,333. Band 3 repeats band 2 because hole 18 takes its value from band 3 in every
        // split.
        bands[0] = static_cast<int>(fp * 0.16666667f / 6.0f);
        bands[1] = static_cast<int>(fp * 0.33333334f / 6.0f);
        bands[2] = bands[3] = static_cast<int>(fp * 0.5f / 6.0f);
        out = SkinsSplit();
        out.lineText[0] = TEXT_HOLES_1_TO_6;
        out.lineText[1] = TEXT_HOLES_7_TO_12;
        out.lineText[2] = TEXT_HOLES_13_TO_18;
        break;
    }
    default:
        return false;
    }
    // Counting from 0, holes 0 to 5 use band 0, 6 to 11 band 1, 12 to 16 band 2, and hole 17, the
    // eighteenth, band 3.
    for (int hole = 0; hole < 18; ++hole)
        out.holes[hole] = bands[hole < 6 ? 0 : (hole < 12 ? 1 : (hole < 17 ? 2 : 3))];
    // A line without text reports 0 even where its band holds money, as bands 1 to 3 do in the
    // even split.
    for (int line = 0; line < LineCount; ++line)
        out.lineAmount[line] = out.lineText[line] ? bands[line] : 0;
    return true;
}

// CSkinsAdvancedTab

CSkinsAdvancedTab::CSkinsAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_setup(screen), m_settings(settings)
{
    // The record counts holes from 1 and the array from 0. Until the first recompute, GetHoleValue
    // returns these stored values.
    if (m_settings)
        for (int hole = 1; hole <= 18; ++hole)
            m_holeValues[hole - 1] = m_settings->SkinValue(hole);
}

CSkinsAdvancedTab::~CSkinsAdvancedTab()
{
    DestroyWidgets();
}

void CSkinsAdvancedTab::Activate()
{
    // The purse field marks the page as built. DestroyWidgets sets it to null, so the next
    // Activate builds the page again.
    if (!m_purseField && m_settings)
    {
        m_boxes[BoxReadyPlay] =
            MakeBox(m_screen, CMD_READY_PLAY, RECT{470, 265, 600, 284}, BUTTON_OFF, HELP_READY_PLAY);
        m_boxes[BoxHandicap] =
            MakeBox(m_screen, CMD_HANDICAP, RECT{630, 241, 750, 260}, BUTTON_OFF, HELP_HANDICAP);
        m_boxes[BoxPickup] = MakeBox(m_screen, CMD_PICKUP, RECT{470, 241, 600, 260}, BUTTON_OFF, HELP_PICKUP);
        m_boxes[BoxOption] =
            MakeBox(m_screen, CMD_OPTION_BOX, RECT{630, 265, 750, 284}, BUTTON_OFF, HELP_OPTION_BOX);
        m_labels[0] = MakeLabel(TEXT_SHOT_CLOCK, RECT{450, 286, 589, 313});
        m_labels[1] = MakeLabel(TEXT_OPTION_LIST, RECT{450, 316, 589, 343});
        m_labels[2] = MakeLabel(TEXT_PURSE, RECT{450, 370, 589, 388});
        m_labels[3] = MakeLabel(TEXT_SPLIT, RECT{450, 402, 589, 420});
        m_pursePicture = SetupParts::MakePicture(PursePicture, 595, 370);
        const RECT lines[SkinsSplit::LineCount] = {
            {430, 438, 778, 453}, {430, 461, 778, 476}, {430, 482, 778, 497}, {430, 504, 778, 519}};
        for (int k = 0; k < SkinsSplit::LineCount; ++k)
            m_amountLines[k] = MakeLine(lines[k]);
        m_lists[0] = MakeShotClockList(m_screen, RECT{595, 286, 705, 313}, RECT{600, 290, 697, 415});
        // The stored time is turned into a list row here; Tick goes the other way and stores row x
        // 10.
        m_lists[0]->SetSelection(ShotClockRow(m_settings->ShotClockTime()), false);
        m_lists[1] = MakeOptionList(m_screen, RECT{595, 316, 705, 343}, RECT{600, 320, 697, 445});
        m_lists[2] =
            MakeList(m_screen, CMD_SPLIT, RECT{595, 402, 705, 429}, RECT{600, 406, 697, 531}, HELP_SPLIT);
        for (int row = 0; row < SkinsSplit::RowCount; ++row)
            m_lists[2]->AddString(TEXT_FIRST_SPLIT + row);
        // The list starts on row 0 whatever split the stored hole values came from. That is why
        // CommitToSettings must not write the computed values without a change.
        m_lists[2]->SetSelection(0, false);
        m_panelPicture = SetupParts::MakePicture(PanelPicture, 440, 350);
        m_purseField =
            MakePurseField(m_screen, RECT{600, 371, 700, 390}, m_settings->GetTotalSkinPurse(), HELP_PURSE);
        ShowRecordFlags();
        // The first step shows the split of the stored purse.
        PostCommand(CMD_SPLIT);
    }
    TabShell::Activate();
}

void CSkinsAdvancedTab::ShowRecordFlags()
{
    if (!m_settings)
        return;
    SetTicked(m_boxes[BoxPickup], PickupShown(*m_settings));
    SetTicked(m_boxes[BoxReadyPlay], m_settings->RulesFlags().GetFlag(RULES_READYPLAY));
    SetTicked(m_boxes[BoxHandicap], HandicapShown(*m_settings));
}

bool CSkinsAdvancedTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    ShowAnimation(m_panelPicture);
    ShowAnimation(m_pursePicture);
    for (AnimatedText* line : m_amountLines)
        ShowAnimation(line);
    for (CheckBoxShell* box : m_boxes)
        AddControl(box);
    for (ComboBoxShell* list : m_lists)
        AddControl(list);
    AddControl(m_purseField);
    m_screen->PlayAnimations();
    // The boxes are read from the record again at each opening, so a flag changed while the page
    // was closed shows correctly.
    ShowRecordFlags();
    return true;
}

bool CSkinsAdvancedTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    HideAnimation(m_panelPicture);
    HideAnimation(m_pursePicture);
    for (AnimatedText* line : m_amountLines)
        HideAnimation(line);
    for (CheckBoxShell* box : m_boxes)
        HideControl(box);
    for (ComboBoxShell* list : m_lists)
        HideControl(list);
    if (m_purseField)
    {
        // Editing stops before the field is hidden. The typed text stays in the field, so a later
        // commit can still read it.
        m_purseField->SetEditing(false);
        HideControl(m_purseField);
    }
    return true;
}

bool CSkinsAdvancedTab::Tick()
{
    if (m_settings)
    {
        switch (GetCommand())
        {
        case CMD_READY_PLAY:
            m_settings->RulesFlags().SetFlag(RULES_READYPLAY, IsTicked(m_boxes[BoxReadyPlay]));
            break;
        case CMD_HANDICAP:
            m_settings->RulesFlags().SetFlag(RULES_USEHANDICAP, IsTicked(m_boxes[BoxHandicap]));
            break;
        case CMD_SHOT_CLOCK:
            // A negative selection means no row and must not be stored as a negative time. Row 3
            // stores 30.
            if (m_lists[0] && m_lists[0]->GetSelection() >= 0)
                m_settings->ShotClockTime(m_lists[0]->GetSelection() * 10);
            break;
        case CMD_PICKUP:
            m_settings->RulesFlags().SetFlag(RULES_ALLOWPICKUP, IsTicked(m_boxes[BoxPickup]));
            // The flag is already in the record at this point, so the setup screen updates with
            // the new value in place.
            if (m_setup)
                m_setup->UpdateRegulation();
            break;
        case CMD_PURSE:
            // The field is tidied first, then the split is worked out from what it shows. During
            // an edit the text stays as typed, but the amount lines still follow it.
            ShowStoredPurse(m_purseField);
            RecomputeSkins();
            break;
        case CMD_SPLIT:
            RecomputeSkins();
            break;
        default:
            break;
        }
    }
    return CGolfShell::Tick();
}

void CSkinsAdvancedTab::RecomputeSkins()
{
    const int row = m_lists[2] ? m_lists[2]->GetSelection() : 0;
    SkinsSplit split;
    // A row that Compute does not know, such as a negative selection, leaves the hole values and
    // lines as they were.
    if (!SkinsSplit::Compute(TypedPurse(m_purseField), row, split))
        return;
    // Both m_splitRow and the list start at 0, so the first recompute of a new page does not count
    // as a choice. Going from row 0 to 1 and back leaves the flag set, and the values are then
    // written on commit.
    if (row != m_splitRow)
        m_splitChosen = true;
    m_splitRow = row;
    for (int hole = 0; hole < 18; ++hole)
        m_holeValues[hole] = split.holes[hole];
    for (int k = 0; k < SkinsSplit::LineCount; ++k)
    {
        if (!m_amountLines[k])
            continue;
        // A text id of 0 clears the line; otherwise a line left over from the previous split would
        // stay visible.
        const std::string text = split.lineText[k]
                                     ? TextWithValue(split.lineText[k], 's', Money(split.lineAmount[k]))
                                     : std::string();
        m_amountLines[k]->SetText(text.c_str());
    }
}

void CSkinsAdvancedTab::CommitToSettings()
{
    if (!m_settings || !m_purseField)
        return;
    // Recomputing here covers a purse or split whose command Tick has not handled yet, so the hole
    // values match the purse about to be stored.
    RecomputeSkins();
    const int purse = TypedPurse(m_purseField);
    // Suppose the record holds 1,000,000 split evenly. Opening the page computes the rising split
    // into m_holeValues, but with purse and row untouched this return keeps the stored 55,555 a
    // hole. Typing 500,000 instead writes the new purse and all eighteen values.
    if (purse == m_settings->GetTotalSkinPurse() && !m_splitChosen)
        return;
    m_settings->SetTotalSkinPurse(purse);
    for (int hole = 1; hole <= 18; ++hole)
        m_settings->SkinValue(hole, m_holeValues[hole - 1]);
    m_splitChosen = false;
}

int CSkinsAdvancedTab::Deactivate()
{
    // The commit needs the purse field, which DestroyWidgets deletes, so it has to come first. The
    // result of Close is ignored, and the widgets are deleted either way.
    CommitToSettings();
    Close();
    DestroyWidgets();
    return CGolfShell::Deactivate();
}

void CSkinsAdvancedTab::DestroyWidgets()
{
    // The loops take references to the array elements so that the pointers themselves become null;
    // copies would leave the members dangling for the destructor's second call.
    for (CheckBoxShell*& box : m_boxes)
        DeleteControl(this, box);
    for (ComboBoxShell*& list : m_lists)
        DeleteControl(this, list);
    DeleteControl(this, m_purseField);
    for (AnimatedText*& label : m_labels)
        DeleteWidget(label);
    for (AnimatedText*& line : m_amountLines)
        DeleteWidget(line);
    DeleteWidget(m_pursePicture);
    DeleteWidget(m_panelPicture);
}

// CSkillsAdvancedTab

CSkillsAdvancedTab::CSkillsAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_setup(screen), m_settings(settings)
{
}

CSkillsAdvancedTab::~CSkillsAdvancedTab()
{
    DestroyWidgets();
}

void CSkillsAdvancedTab::Activate()
{
    // As on the skins page, the purse field shows whether the widgets exist.
    if (!m_purseField && m_settings)
    {
        m_labels[0] = MakeLabel(TEXT_SHOT_CLOCK, RECT{450, 266, 589, 293});
        m_labels[1] = MakeLabel(TEXT_PURSE, RECT{450, 410, 589, 428});
        m_labels[2] = MakeLabel(TEXT_OPTION_LIST, RECT{450, 306, 589, 333});
        m_pursePicture = SetupParts::MakePicture(PursePicture, 595, 410);
        m_valueLines[0] = MakeLine(RECT{430, 448, 778, 463});
        m_valueLines[1] = MakeLine(RECT{430, 471, 778, 486});
        // This page's shot clock is shown like the others' but always starts on its first row and
        // stores nothing.
        m_lists[0] = MakeShotClockList(m_screen, RECT{595, 266, 705, 293}, RECT{600, 270, 697, 395});
        m_lists[0]->SetSelection(0, false);
        m_lists[1] = MakeOptionList(m_screen, RECT{595, 306, 705, 333}, RECT{600, 310, 697, 435});
        m_panelPicture = SetupParts::MakePicture(PanelPicture, 440, 350);
        m_purseField =
            MakePurseField(m_screen, RECT{600, 411, 700, 430}, m_settings->GetTotalSkillsPurse(), HELP_PURSE);
        // The posted command makes the first Tick fill both lines from the stored purse, along the
        // same path as an edit by the player.
        PostCommand(CMD_PURSE);
    }
    TabShell::Activate();
}

bool CSkillsAdvancedTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    for (AnimatedText* label : m_labels)
        ShowAnimation(label);
    ShowAnimation(m_panelPicture);
    ShowAnimation(m_pursePicture);
    for (AnimatedText* line : m_valueLines)
        ShowAnimation(line);
    for (ComboBoxShell* list : m_lists)
        AddControl(list);
    AddControl(m_purseField);
    m_screen->PlayAnimations();
    return true;
}

bool CSkillsAdvancedTab::Close()
{
    if (!TabShell::Close())
        return false;
    for (AnimatedText* label : m_labels)
        HideAnimation(label);
    HideAnimation(m_panelPicture);
    HideAnimation(m_pursePicture);
    for (AnimatedText* line : m_valueLines)
        HideAnimation(line);
    for (ComboBoxShell* list : m_lists)
        HideControl(list);
    if (m_purseField)
    {
        m_purseField->SetEditing(false);
        HideControl(m_purseField);
    }
    return true;
}

bool CSkillsAdvancedTab::Tick()
{
    // No check of the settings is needed here, since the work touches widgets alone; the record is
    // written in CommitToSettings.
    if (GetCommand() == CMD_PURSE)
    {
        ShowStoredPurse(m_purseField);
        RecomputeSkills();
    }
    return CGolfShell::Tick();
}

void CSkillsAdvancedTab::RecomputeSkills()
{
    // The division drops the remainder, so a purse of 12,345 shows 1,234. Both lines show the same
    // sum in different texts.
    const std::string money = Money(TypedPurse(m_purseField) / 10);
    if (m_valueLines[0])
        m_valueLines[0]->SetText(TextWithValue(TEXT_TENTH, 's', money).c_str());
    if (m_valueLines[1])
        m_valueLines[1]->SetText(TextWithValue(TEXT_TENTH_SECOND, 's', money).c_str());
}

void CSkillsAdvancedTab::CommitToSettings()
{
    if (!m_settings || !m_purseField)
        return;
    RecomputeSkills();
    // The purse is written without comparing it first: no other stored values are derived from it
    // here, so writing an unchanged sum alters nothing.
    m_settings->SetTotalSkillsPurse(TypedPurse(m_purseField));
}

int CSkillsAdvancedTab::Deactivate()
{
    // The typed purse must be stored while the field still exists; after DestroyWidgets the commit
    // would return without writing.
    CommitToSettings();
    Close();
    DestroyWidgets();
    return CGolfShell::Deactivate();
}

void CSkillsAdvancedTab::DestroyWidgets()
{
    // Controls are taken off the page before they are deleted, while texts and pictures are
    // deleted directly. All pointers end as null, which lets Activate build the page again.
    for (ComboBoxShell*& list : m_lists)
        DeleteControl(this, list);
    DeleteControl(this, m_purseField);
    for (AnimatedText*& label : m_labels)
        DeleteWidget(label);
    for (AnimatedText*& line : m_valueLines)
        DeleteWidget(line);
    DeleteWidget(m_pursePicture);
    DeleteWidget(m_panelPicture);
}
