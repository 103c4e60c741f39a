/*
 * Shows the working copy's ability values in number fields and takes typed numbers back into it. A
 * field's command reaches Tick, which has TakeValue turn the text into the stored unit and keep it
 * in range; ApplyValues then checks the copy as a whole and gives the golfer its level. ShowValues
 * goes the other way, from copy to fields, at Open and after changes the player did not type. The
 * table kFields ties commands, places and m_fields together by index.
 */
#include "Game/Screens/GolferEditor/ComputerAbilityTab.h"

#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/GolferEditor/AIAbilityProfile.h"
#include "Game/Screens/GolferEditor/PlayerEditSlot.h"
#include "Game/Screens/GolferEditor/PlayerSettingsShell.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace
{
const COLORREF kBlack = 0x000000;
const COLORREF kField = 9908992;

// The ranges the engine takes (a drive in yards; shares in per cent).
const double kShortestDrive = 150.0 * 36.0;
// Drives are stored in inches, 36 to the yard, so the limits come to 5400 and 12600.
const double kLongestDrive = 350.0 * 36.0;
const double kFewestPutts = 1.0;
const double kMostPutts = 3.0;

// A field of numbers with a decimal point: digits, and one point.
class CNumberFieldShell : public CEditTextShell
{
public:
    using CEditTextShell::CEditTextShell;

protected:
    // Codes below 32 are control characters and pass straight on. When all the text is selected
    // the new character replaces it, so a point in the old text does not count: a second point in
    // 12.5 is refused, but taken when the whole 12.5 is selected. A minus sign is refused too.
    void OnChar(int c) override
    {
        if (c >= 32)
        {
            const bool replacing = IsAllSelected();
            const bool hasPoint = !replacing && GetText().Find('.') >= 0;
            if (!std::isdigit(c) && (c != '.' || hasPoint))
                return;
        }
        CEditTextShell::OnChar(c);
    }
};

struct FieldPlace
{
    int command;
    int length; // the longest text the field shows or takes
    bool left;
    // Picks the top from kRowTop and is added to the help number: 20220 to 20223 on the left,
    // 20224 to 20227 on the right.
    int row;
    // A negative number asks for the unit of distance, which the constructor picks by InMetric.
    int unit;           // a text number, 0 for none
    const char* symbol; // or a sign
};
// Left column then right column, top down. A share shows as "100.00" at most, an average score
// as "144.00", putts and birdies as "3.00" and "5.50" (one more place for a typed longer number).
const FieldPlace kFields[CComputerAbilityTab::FieldCount] = {
    {CComputerAbilityTab::DriveDistanceCommand, 4, true, 0, -1, nullptr},
    {CComputerAbilityTab::DriveAccuracyCommand, 6, true, 1, 0, "%"},
    {CComputerAbilityTab::PuttsCommand, 5, true, 2, 0, nullptr},
    {CComputerAbilityTab::SandSavesCommand, 6, true, 3, 0, "%"},
    {CComputerAbilityTab::ScramblingCommand, 6, false, 0, 0, "%"},
    {CComputerAbilityTab::GreensCommand, 6, false, 1, 0, "%"},
    {CComputerAbilityTab::BirdiesCommand, 5, false, 2, 0, nullptr},
    {CComputerAbilityTab::AverageScoreCommand, 6, false, 3, 0, nullptr},
};
const int kRowTop[4] = {287, 319, 351, 383};

// Written as "not at least low" because comparisons with NaN are false: a test for value < low
// would let NaN through, and so would value > high.
double Within(double value, double low, double high)
{
    if (!(value >= low)) // also a value that is not a number
        return low;
    return value > high ? high : value;
}

CString Float(double value)
{
    CString text;
    PrintFloat(text, "%.2f", value);
    return text;
}
} // namespace

CComputerAbilityTab::CComputerAbilityTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot,
                                         AIAbilityProfile* ability, const RECT& rect)
    : CEditorTab(screen, rect), m_slot(slot), m_ability(ability)
{
    for (int i = 0; i < FieldCount; ++i)
    {
        // Entry i of the table becomes m_fields[i], and GetField depends on that match. The
        // command is also the text number of the field's label.
        const FieldPlace& place = kFields[i];
        const LONG top = kRowTop[place.row];
        const LONG bottom = top + 21;
        const RECT label = place.left ? RECT{210, top, 342, bottom} : RECT{472, top, 639, bottom};
        const RECT field = place.left ? RECT{359, top, 407, bottom} : RECT{656, top, 703, bottom};
        const RECT unit = place.left ? RECT{419, top, 456, bottom} : RECT{715, top, 737, bottom};
        MakeText(place.command, label, 14, 0x26, kBlack);
        auto* info = new TextInfo("", field, 14, 0x24, kField);
        info->SetTextColorOn(160, COLOUR_NONE);
        info->SetMaxLength(place.length);
        m_fields[i] = Keep(new CNumberFieldShell(screen, info, place.command));
        m_fields[i]->SetHelpTextId((place.left ? 20220 : 20224) + place.row);
        if (place.unit < 0)
            MakeText(InMetric() ? 23007 : 23009, unit, 14, 0x24, kBlack);
        else if (place.symbol)
            MakeText(place.symbol, unit, 14, 0x24, kBlack);
    }
    MakeText(HeadingText, RECT{217, 254, 730, 267}, 14, 0x25, kBlack);
    auto* optionLabel = new TextInfo(OptionCommand, RECT{282, 427, 451, 448}, 14, 0x24, kBlack);
    m_optionBox = Keep(new CheckBoxShell(screen, OptionCommand, RECT{282, 427, 451, 448}, BUTTON_OFF, nullptr,
                                         optionLabel, 1029, 1028, 1.0f));
    m_optionBox->SetHelpTextId(20229);
    ButtonInfo varyInfo(nullptr, VaryCommand, POINT{531, 424}, RECT{0, 0, 153, 23}, 1701, 1702, 0,
                        BUTTON_OFF);
    auto* varyLabel = new TextInfo(VaryCommand, RECT{531, 424, 684, 447}, 12, 0x25, kField);
    varyLabel->SetTextColorOff(kField, COLOUR_NONE);
    varyLabel->SetTextColorOn(27090, COLOUR_NONE);
    m_varyButton = Keep(new CPushButtonShell(screen, &varyInfo, nullptr, varyLabel, true, 1.0f));
    m_varyButton->SetHelpTextId(20228);
}

bool CComputerAbilityTab::Open()
{
    if (!CEditorTab::Open())
        return false;
    // Filled at each opening, since the appearance and equipment pages can draw new ability values
    // while this page is closed.
    ShowValues();
    m_editor->ResumeAnimations();
    return true;
}

CEditTextShell* CComputerAbilityTab::GetField(int command) const
{
    for (int i = 0; i < FieldCount; ++i)
        if (kFields[i].command == command)
            return m_fields[i];
    return nullptr;
}

bool CComputerAbilityTab::Tick()
{
    const int command = GetCommand();
    bool handled = true;
    switch (command)
    {
    case OptionCommand:
        // Turns 0 into 1 and any other value into 0.
        m_ability->SetOption(m_ability->GetOption() == 0 ? 1 : 0);
        break;
    case VaryCommand:
        m_ability->Jitter();
        ShowValues();
        // Put back by hand so that the button does not stay pressed.
        m_varyButton->SetButtonState(BUTTON_OFF);
        break;
    default:
        if (CEditTextShell* field = GetField(command))
            TakeValue(command, field->GetText());
        else
            handled = false;
        break;
    }
    // A tick without one of this page's commands skips this, so the golfer is not written to on
    // every tick.
    if (handled)
        ApplyValues();
    return CGolfShell::Tick();
}

void CComputerAbilityTab::TakeValue(int command, const char* text)
{
    // An empty field counts as 0; every value is kept within what the engine takes, and a value
    // that had to be corrected is shown as it was kept.
    double number = text && *text ? std::strtod(text, nullptr) : 0.0;
    // The function strtod gives infinity for a number too large to hold and can also read infinity
    // or NaN from words. Such input becomes 0 and so ends at the low limit, not the high one.
    if (!std::isfinite(number))
        number = 0.0;
    AIAbilityVal& v = m_ability->Values();
    bool corrected = false;
    // Remembers whether a value had to move. The comparison is made in double, before the cast to
    // float, so rounding does not count as a correction.
    auto keep = [&](double value, double low, double high)
    {
        const double kept = Within(value, low, high);
        corrected = corrected || kept != value;
        return kept;
    };
    switch (command)
    {
    case DriveDistanceCommand:
    {
        // Decimals are dropped before the conversion to inches. 250.7 yards counts as 250 and is
        // kept as 9000; 230 metres gives 230 * 1000 / 25.4, about 9055. 400 yards gives 14400, is
        // cut to 12600 and shows as 350.
        const double whole = std::trunc(number);
        const double inches = InMetric() ? whole * 1000.0 / 25.4 : whole * 36.0;
        v.m_driveDistance = static_cast<float>(keep(inches, kShortestDrive, kLongestDrive));
        break;
    }
    case DriveAccuracyCommand:
        // Shares are typed in per cent and kept as fractions: 62.5 becomes 0.625, and 120 is first
        // cut to 100 and becomes 1.
        v.m_driveAccuracy = static_cast<float>(keep(number, 0.0, 100.0) / 100.0);
        break;
    case PuttsCommand:
        v.m_puttsPerHole = static_cast<float>(keep(number, kFewestPutts, kMostPutts));
        break;
    case SandSavesCommand:
        v.m_sandSaves = static_cast<float>(keep(number, 0.0, 100.0) / 100.0);
        break;
    case ScramblingCommand:
        v.m_scrambling = static_cast<float>(keep(number, 0.0, 100.0) / 100.0);
        break;
    case GreensCommand:
        v.m_greensInRegulation = static_cast<float>(keep(number, 0.0, 100.0) / 100.0);
        break;
    case BirdiesCommand:
    {
        // Birdies and average score are limited together, so the clamp gets pointers to both, the
        // typed one first, and both are written back. Nothing is compared here: corrected is
        // simply set, so that both fields are drawn again. The average score case does the same
        // with the roles swapped.
        float birdies = static_cast<float>(number);
        float average = v.m_averageScore;
        AIAbilityProfile::ClampShortRange(&birdies, &average);
        v.m_birdies = birdies;
        v.m_averageScore = average;
        corrected = true;
        break;
    }
    case AverageScoreCommand:
    {
        float average = static_cast<float>(number);
        float birdies = v.m_birdies;
        AIAbilityProfile::ClampLongRange(&average, &birdies);
        v.m_averageScore = average;
        v.m_birdies = birdies;
        corrected = true;
        break;
    }
    default:
        return;
    }
    if (corrected)
        ShowValues();
}

// Fractions go back to per cent, so 0.625 shows as 62.50. The result of GetField is used without a
// null check, so the commands named here must stay in kFields.
void CComputerAbilityTab::ShowValues()
{
    const AIAbilityVal& v = m_ability->Values();
    CString drive;
    drive.Format("%d", static_cast<int>(StandardizeDistance(v.m_driveDistance, InMetric())));
    GetField(DriveDistanceCommand)->SetText(drive);
    GetField(DriveAccuracyCommand)->SetText(Float(v.m_driveAccuracy * 100.0));
    GetField(SandSavesCommand)->SetText(Float(v.m_sandSaves * 100.0));
    GetField(ScramblingCommand)->SetText(Float(v.m_scrambling * 100.0));
    GetField(GreensCommand)->SetText(Float(v.m_greensInRegulation * 100.0));
    GetField(PuttsCommand)->SetText(Float(v.m_puttsPerHole));
    GetField(BirdiesCommand)->SetText(Float(v.m_birdies));
    GetField(AverageScoreCommand)->SetText(Float(v.m_averageScore));
    m_optionBox->SetButtonState(m_ability->GetOption() == 1 ? BUTTON_ON : BUTTON_OFF);
}

// When CheckBounds answers false the fields are drawn again from the copy. Without a golfer the
// values simply stay in the copy.
void CComputerAbilityTab::ApplyValues()
{
    if (!m_ability->CheckBounds())
        ShowValues();
    if (CPlayer* player = m_slot->GetPlayer())
        player->SetAbilityLevel(m_ability->GetLevel());
}
