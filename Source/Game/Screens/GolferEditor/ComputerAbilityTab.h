#pragma once
// The golfer editor's page of a computer golfer's ability values: drive distance and accuracy,
// putts per hole, sand saves, scrambling, greens in regulation, birdies and average score, an
// option, and a button that varies every value a little. It works on the editor's working copy;
// the editor's accept hands the copy to the golfer. Each value typed is kept within the range the
// engine takes, and every change sets the golfer's ability level at once.

#include "Game/Screens/GolferEditor/EditorTab.h"

class AIAbilityProfile;
class CEditTextShell;
class CheckBoxShell;
class CPushButtonShell;
class PlayerEditSlot;

class CComputerAbilityTab : public CEditorTab
{
public:
    enum : int
    {
        DriveDistanceCommand = 26463,
        DriveAccuracyCommand = 26402,
        PuttsCommand = 26416,
        SandSavesCommand = 26464,
        ScramblingCommand = 26465,
        GreensCommand = 26404,
        BirdiesCommand = 26407,
        AverageScoreCommand = 26405,
        OptionCommand = 29397,
        VaryCommand = 29399,
        HeadingText = 29388,
        FieldCount = 8,
        HelpTopic = 34,
    };

    CComputerAbilityTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot, AIAbilityProfile* ability,
                        const RECT& rect);

    bool Open() override;
    bool Tick() override;
    int GetHelpIdAtPoint(POINT*, int) override { return HelpTopic; }

    // Takes the text of a field as its value (the command names the field), kept within range.
    void TakeValue(int command, const char* text);
    void ShowValues();
    void ApplyValues();

    // The field of a command (null for another command).
    CEditTextShell* GetField(int command) const;
    CheckBoxShell* GetOptionBox() const { return m_optionBox; }
    CPushButtonShell* GetVaryButton() const { return m_varyButton; }

private:
    PlayerEditSlot* m_slot;
    AIAbilityProfile* m_ability;
    CEditTextShell* m_fields[FieldCount] = {};
    CheckBoxShell* m_optionBox = nullptr;
    CPushButtonShell* m_varyButton = nullptr;
};
