/*
 * Lets the player choose the clubs in the bag, the chipping club and the kinds of shaft, clubhead
 * and ball. Club changes go straight to the slot's golfer, after which the boxes, the count and
 * the list of chipping clubs are brought into line with the bag. The three equipment choices are
 * kept in the page's own members along with their description lines. SetAbilityLevel also sits
 * here: it sets the golfer's level and fills the shared ability values, and the constructor calls
 * it once the controls exist.
 */
#include "Game/Screens/GolferEditor/EquipmentEditorTab.h"

#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Screens/GolferEditor/AIAbilityProfile.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/Commands.h"
#include "Platform/Language/Language.h"

// Static, so the warning in SetAbilityLevel comes up once for as long as the program runs, not
// once for each golfer edited.
bool CEquipmentEditorTab::s_levelWarningShown = false;

namespace
{
const COLORREF kBlack = 0x000000;
const COLORREF kDeepNavy = 0x4E2400;
const COLORREF kItem = 9908992;
const COLORREF kItemSelected = 160;

// The tick boxes stand close together: their labels are short names of the clubs (the full names
// are the club panel's).
struct ClubPlace
{
    int label;
    RECT rect;
};
// The index is the club number used by HasClub, by the commands from FirstClubCommand on and by
// the help numbers, so the order of the entries must not change.
const ClubPlace kClubs[CEquipmentEditorTab::ClubCount] = {
    {29391, {204, 264, 257, 283}}, {29392, {318, 264, 371, 283}}, {31402, {204, 290, 257, 309}},
    {31403, {261, 290, 314, 309}}, {31404, {318, 290, 371, 309}}, {31405, {375, 290, 428, 309}},
    {31406, {434, 290, 487, 309}}, {31407, {490, 290, 518, 309}}, {31408, {204, 316, 257, 335}},
    {31409, {261, 316, 314, 335}}, {31410, {318, 316, 371, 335}}, {31411, {375, 316, 428, 335}},
    {31412, {434, 316, 487, 335}}, {31413, {490, 316, 518, 335}}, {31414, {204, 342, 257, 361}},
    {31415, {261, 342, 314, 361}}, {31416, {318, 342, 371, 361}}, {31417, {204, 368, 257, 387}},
    {31418, {318, 368, 371, 387}}, {31419, {375, 368, 428, 387}}, {31420, {433, 368, 486, 387}},
};

// A choice's value and description by list position.
struct Choice
{
    int value;
    int text;
};
// The list order need not follow the stored values: the first shaft in the list has value 1 and
// the second value 0. ShaftPosition, ClubheadPosition and BallPosition are the way back and must
// be changed together with these tables.
const Choice kShafts[3] = {{1, 29380}, {0, 29382}, {2, 29383}};
const Choice kClubheads[3] = {{0, 29384}, {1, 29389}, {2, 29385}};
const Choice kBalls[3] = {{0, 29390}, {1, 29387}, {2, 29386}};

int ShaftPosition(int value)
{
    return value == 0 ? 1 : (value == 1 ? 0 : 2);
}
int ClubheadPosition(int value)
{
    return value == 0 ? 0 : (value == 1 ? 1 : 2);
}
// Maps an unknown ball value to the middle position, while an unknown shaft or clubhead value gets
// the last one.
int BallPosition(int value)
{
    return value == 0 ? 0 : (value == 2 ? 2 : 1);
}
// A box with nothing selected, or a position outside the tables, counts as the first entry, so the
// Update methods can index without a further check.
int Valid(int position)
{
    return position >= 0 && position < 3 ? position : 0;
}
} // namespace

CEquipmentEditorTab::CEquipmentEditorTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot,
                                         AIAbilityProfile* ability, const RECT& rect)
    : CEditorTab(screen, rect), m_slot(slot), m_ability(ability)
{
    CPlayer* player = slot->GetPlayer();

    MakeText(TitleText, RECT{193, 228, 550, 241}, 14, 0x25, kBlack);
    m_clubCount = MakeText("", RECT{192, 235, 550, 265}, 14, 0x25, kBlack);
    ShowClubCount(player ? player->NumClubs() : 0);

    for (int club = 0; club < ClubCount; ++club)
    {
        const ClubPlace& place = kClubs[club];
        auto* label = new TextInfo(place.label, place.rect, 14, 0x24, kBlack);
        auto* box =
            Keep(new CheckBoxShell(screen, FirstClubCommand + club, place.rect,
                                   HasClub(club) ? BUTTON_ON : BUTTON_OFF, nullptr, label, 1029, 1028, 1.0f));
        box->SetHelpTextId(20178 + club);
        m_clubBoxes[club] = box;
    }

    ButtonInfo suggestInfo(nullptr, SuggestCommand, POINT{448, 403}, RECT{0, 0, 85, 25}, 1620, 1621, 0,
                           BUTTON_OFF);
    auto* suggestLabel = new TextInfo(SuggestCommand, RECT{448, 403, 533, 428}, 12, 0x25, kItem);
    suggestLabel->SetTextColorOff(kItem, COLOUR_NONE);
    suggestLabel->SetTextColorOn(27090, COLOUR_NONE);
    m_suggestButton = Keep(new CPushButtonShell(screen, &suggestInfo, nullptr, suggestLabel, true, 1.0f));
    m_suggestButton->SetHelpTextId(20199);

    // The three items are consecutive text numbers from firstItem, 31285 to 31287 for the shaft,
    // and must stand in the same order as the matching table of choices, since the position in the
    // list is the index into it.
    auto makeChoiceBox = [&](int command, const RECT& box, const RECT& list, int firstItem, int label,
                             const RECT& labelRect, int help)
    {
        // Deep navy rather than white: the labels stand on the cream page.
        MakeText(label, labelRect, 12, 0x25, kDeepNavy, true);
        auto* info = new ComboBoxInfo("", box, list, 12, 0x24, kItem);
        info->SetLineOffset(15);
        info->SetTextColorOff(kItem, COLOUR_NONE);
        info->SetTextColorOn(kItemSelected, COLOUR_NONE);
        auto* combo = Keep(new ComboBoxShell(screen, info, command, 1625, 1624, 1626, nullptr, 1.0f));
        for (int i = 0; i < 3; ++i)
            combo->AddString(firstItem + i);
        combo->SetHelpTextId(help);
        return combo;
    };
    m_shaftBox = makeChoiceBox(ShaftCommand, RECT{559, 254, 749, 279}, RECT{565, 259, 749, 390}, 31285, 29376,
                               RECT{557, 228, 740, 241}, 20175);
    m_clubheadBox = makeChoiceBox(ClubheadCommand, RECT{559, 328, 743, 353}, RECT{565, 333, 749, 464}, 31288,
                                  29378, RECT{557, 302, 740, 315}, 20176);
    m_ballBox = makeChoiceBox(BallCommand, RECT{559, 402, 743, 427}, RECT{565, 407, 749, 538}, 31291, 29379,
                              RECT{557, 376, 740, 389}, 20177);
    m_shaftBox->SetSelection(ShaftPosition(player ? player->GetClubShaftType() : 0));
    m_clubheadBox->SetSelection(ClubheadPosition(player ? player->GetClubheadType() : 0));
    m_ballBox->SetSelection(BallPosition(player ? player->GetBallType() : 0));

    MakeText(ChipClubCommand, RECT{204, 402, 301, 426}, 14, 0x24, kBlack);
    auto* chipInfo =
        new ComboBoxInfo("", RECT{312, 402, 385, 427}, RECT{315, 405, 384, 500}, 14, 0x24, kItem);
    chipInfo->SetTextColorOff(kItem, COLOUR_NONE);
    chipInfo->SetTextColorOn(kItem, COLOUR_NONE);
    m_chipClubBox =
        Keep(new ComboBoxShell(screen, chipInfo, ChipClubCommand, 1618, 1617, 1622, nullptr, 1.0f));
    m_chipClubBox->SetHelpTextId(20200);
    // Needs m_chipClubBox made, and does more than fill the list: it also sets the golfer's
    // chipping club.
    FillChipClubList();

    const RECT lines[3] = {{204, 457, 700, 471}, {204, 478, 700, 492}, {204, 499, 700, 513}};
    for (int i = 0; i < 3; ++i)
        m_descriptions[i] = MakeText("", lines[i], 14, 0x24, kBlack);
    // The Update methods read the selections and write to m_descriptions, so both must be in place
    // before this point.
    UpdateShaftType();
    UpdateClubheadType();
    UpdateBallType();

    // Passing the golfer's own level means no change and so no warning. A new golfer gets ability
    // values drawn for that level; an existing computer golfer has its own values loaded.
    SetAbilityLevel(player ? player->GetAbilityLevel(true) : 0);
}

bool CEquipmentEditorTab::Open()
{
    if (!CEditorTab::Open())
        return false;
    for (int club = 0; club < ClubCount; ++club)
        SetClubBox(club);
    UpdateShaftType();
    UpdateClubheadType();
    UpdateBallType();
    m_editor->ResumeAnimations();
    return true;
}

// Brings one box into line with the bag. The constructor gives the putter's box the ticked state,
// and the first Open disables it through here.
void CEquipmentEditorTab::SetClubBox(int club)
{
    CheckBoxShell* box = m_clubBoxes[club];
    if (!box)
        return;
    // The putter is always carried.
    if (club == Putter)
        box->DisableButton(BUTTON_ON_DISABLED);
    else
        box->SetButtonState(HasClub(club) ? BUTTON_ON : BUTTON_OFF);
}

// The putter counts as carried even without a golfer; for other clubs a missing golfer or a number
// out of range gives false.
bool CEquipmentEditorTab::HasClub(int club) const
{
    if (club == Putter)
        return true;
    CPlayer* player = m_slot->GetPlayer();
    return player && club >= 0 && club < ClubCount && player->CarriesClub(club);
}

int CEquipmentEditorTab::GetChipClub() const
{
    CPlayer* player = m_slot->GetPlayer();
    if (!player)
        return Putter;
    // The golfer stores the chipping club as a place in the bag, not as a club number, so it is
    // translated here and PlaceOfClub is used when storing it. A place that gives no valid club
    // counts as the putter.
    const int club = player->ClubInPlace(player->GetChipClub());
    return club >= 0 && club < ClubCount ? club : Putter;
}

bool CEquipmentEditorTab::Tick()
{
    const int command = GetCommand();
    if (command >= FirstClubCommand && command < FirstClubCommand + ClubCount)
    {
        ToggleClub(command - FirstClubCommand);
    }
    else if (command == SuggestCommand)
    {
        ApplySuggestedClubs();
    }
    else if (command == ChipClubCommand)
    {
        // The list holds just the clubs carried, so the position is looked up in m_chipCandidates
        // to find the club number.
        const int position = m_chipClubBox->GetSelection();
        CPlayer* player = m_slot->GetPlayer();
        if (player && position >= 0 && position < static_cast<int>(m_chipCandidates.size()))
            player->SetChipClub(player->PlaceOfClub(m_chipCandidates[static_cast<size_t>(position)]));
    }
    else if (command == ShaftCommand)
    {
        UpdateShaftType();
    }
    else if (command == ClubheadCommand)
    {
        UpdateClubheadType();
    }
    else if (command == BallCommand)
    {
        UpdateBallType();
    }
    return CGolfShell::Tick();
}

// Adds or removes one club. The bag, not the box, decides which of the two it is, and wherever the
// change is refused the box is put back to match the bag.
void CEquipmentEditorTab::ToggleClub(int club)
{
    CPlayer* player = m_slot->GetPlayer();
    CheckBoxShell* box = GetClubBox(club);
    if (!player || club < 0 || club >= Putter)
    {
        if (box && club != Putter)
            box->SetButtonState(BUTTON_OFF);
        return;
    }
    const bool add = !HasClub(club);
    // The count is worked out before the bag changes: with MostClubs carried, adding another gives
    // MostClubs + 1 and is refused with a message, the bag untouched.
    const int count = player->NumClubs() + (add ? 1 : -1);
    if (count > MostClubs)
    {
        CErrorCommand().Show(TooManyClubsMessage, CPlayerSettingsShell::MessageCaption, 0);
        if (box)
            box->SetButtonState(BUTTON_OFF);
        return;
    }
    // The bag is laid out again; the chip club is chosen again below.
    if (!player->SetClubCarried(club, add))
    {
        if (box)
            box->SetButtonState(add ? BUTTON_OFF : BUTTON_ON);
        return;
    }
    if (box)
        box->SetButtonState(add ? BUTTON_ON : BUTTON_OFF);
    FillChipClubList();
    ShowClubCount(count);
}

// Lists the carried clubs from FirstChipClub up and keeps the old chipping club if it is still
// there, otherwise the nearest carried one below it. Clubs come in rising order, so the last one
// not above oldChip wins: if oldChip is the second of three candidates, selection goes from -1 to
// 0 to 1 and stops. With no candidate at or below it, selection stays -1 and chip stays the
// putter.
void CEquipmentEditorTab::FillChipClubList()
{
    CPlayer* player = m_slot->GetPlayer();
    const int oldChip = GetChipClub();
    int selection = -1;
    int chip = Putter;
    m_chipClubBox->SetText("");
    // Must be emptied and refilled in step with the box, because Tick uses a position in one as an
    // index into the other.
    m_chipCandidates.clear();
    for (int club = FirstChipClub; club < ClubCount; ++club)
    {
        if (!HasClub(club))
            continue;
        m_chipClubBox->AddString(kClubs[club].label);
        m_chipCandidates.push_back(club);
        if (club <= oldChip)
        {
            chip = club;
            ++selection;
        }
    }
    // A negative place means the club is not in the bag; the stored chipping club is then left as
    // it was.
    if (player && player->PlaceOfClub(chip) >= 0)
        player->SetChipClub(player->PlaceOfClub(chip));
    m_chipClubBox->SetSelection(selection);
}

void CEquipmentEditorTab::ShowClubCount(int count)
{
    CString words;
    GetString(ClubCountWords, words);
    CString text;
    // The words come from the text table: they are put in as a value, never used as a format.
    text.Format("There are %d %s", count, words.GetString());
    m_clubCount->SetText(text);
}

void CEquipmentEditorTab::ApplySuggestedClubs()
{
    CPlayer* player = m_slot->GetPlayer();
    if (player)
    {
        player->SuggestClubs();
        ShowClubCount(player->NumClubs());
    }
    // The golfer may now have quite different clubs, so all the boxes are set again, and the
    // chipping list is rebuilt from the new bag.
    for (int club = 0; club < ClubCount; ++club)
        SetClubBox(club);
    FillChipClubList();
    m_suggestButton->SetButtonState(BUTTON_OFF);
}

// A new golfer, or one whose level changes, gets the level, freshly drawn ability values and
// cleared statistics. With the level unchanged, an existing computer golfer's own values are
// copied into the shared profile instead, so the ability page shows what the golfer really has.
void CEquipmentEditorTab::SetAbilityLevel(int level)
{
    CPlayer* player = m_slot->GetPlayer();
    if (!player)
        return;
    const bool changed = level != player->GetAbilityLevel(true);
    if (changed && !m_slot->IsNew() && !s_levelWarningShown)
    {
        // Set before the question is asked, so a refusal uses up the warning as well. Any answer
        // other than 6 leaves the golfer and its statistics as they were.
        s_levelWarningShown = true;
        if (CErrorCommand().Show(LevelWarning, CPlayerSettingsShell::MessageCaption, 4) != 6)
            return;
    }
    if (m_slot->IsNew() || changed)
    {
        player->SetAbilityLevel(level);
        m_ability->Randomize(level);
        player->ClearStats();
    }
    else if (player->IsAIGolfer())
    {
        // The cast depends on the IsAIGolfer test just above; a human golfer has no such values to
        // read.
        m_ability->SetValues(static_cast<AIGolfer*>(player)->GetAIAbility());
    }
}

void CEquipmentEditorTab::UpdateShaftType()
{
    m_shaftPosition = Valid(m_shaftBox->GetSelection());
    m_shaftType = kShafts[m_shaftPosition].value;
    m_descriptions[0]->SetText(kShafts[m_shaftPosition].text);
}

void CEquipmentEditorTab::UpdateClubheadType()
{
    m_clubheadPosition = Valid(m_clubheadBox->GetSelection());
    m_clubheadType = kClubheads[m_clubheadPosition].value;
    m_descriptions[1]->SetText(kClubheads[m_clubheadPosition].text);
}

void CEquipmentEditorTab::UpdateBallType()
{
    m_ballPosition = Valid(m_ballBox->GetSelection());
    m_ballType = kBalls[m_ballPosition].value;
    m_descriptions[2]->SetText(kBalls[m_ballPosition].text);
}
