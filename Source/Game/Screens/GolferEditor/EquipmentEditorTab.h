#pragma once
// The golfer editor's equipment page: which clubs the golfer carries (at most fourteen; the
// putter always), a suggested bag, the chip club, and the club shaft, clubhead and ball, each
// explained by a line at the foot of the page. Building the page also prepares the editor's
// computer ability values for the golfer.
//
// The page numbers 21 clubs (driver, woods 1 to 7, irons 1 to 9, three wedges, putter), as the
// golfer's record and the interface do; the golfer's bag holds any fourteen of them, each in a
// place of its own.

#include "Game/Screens/GolferEditor/EditorTab.h"
#include "Platform/Mfc/Types.h"

#include <vector>

class AIAbilityProfile;
class AnimatedText;
class CheckBoxShell;
class ComboBoxShell;
class CPushButtonShell;
class PlayerEditSlot;

class CEquipmentEditorTab : public CEditorTab
{
public:
    enum : int
    {
        ClubCount = 21,
        Putter = 20,
        FirstClubCommand = 29330,
        MostClubs = 14,
        // The chip club candidates are the clubs from this one up.
        FirstChipClub = 8,
        TitleText = 29306,
        ChipClubCommand = 29305,
        SuggestCommand = 29307,
        ShaftCommand = 29376,
        ClubheadCommand = 29378,
        BallCommand = 29379,
        ClubCountWords = 29286,
        TooManyClubsMessage = 29326,
        LevelWarning = 29325,
        HelpTopic = 21,
    };

    CEquipmentEditorTab(CPlayerSettingsShell* screen, PlayerEditSlot* slot, AIAbilityProfile* ability,
                        const RECT& rect);

    bool Open() override;
    bool Tick() override;
    int GetHelpIdAtPoint(POINT*, int) override { return HelpTopic; }

    void ToggleClub(int club);
    void FillChipClubList();
    void ShowClubCount(int count);
    void ApplySuggestedClubs();
    void SetAbilityLevel(int level);
    void UpdateShaftType();
    void UpdateClubheadType();
    void UpdateBallType();

    // Whether the club is in the golfer's bag (the putter always is).
    bool HasClub(int club) const;
    int GetChipClub() const;

    int GetBallType() const { return m_ballType; }
    int GetClubheadType() const { return m_clubheadType; }
    int GetShaftType() const { return m_shaftType; }
    CheckBoxShell* GetClubBox(int club) const
    {
        return club >= 0 && club < ClubCount ? m_clubBoxes[club] : nullptr;
    }
    ComboBoxShell* GetChipClubBox() const { return m_chipClubBox; }
    ComboBoxShell* GetShaftBox() const { return m_shaftBox; }
    ComboBoxShell* GetClubheadBox() const { return m_clubheadBox; }
    ComboBoxShell* GetBallBox() const { return m_ballBox; }
    const std::vector<int>& GetChipCandidates() const { return m_chipCandidates; }
    AnimatedText* GetClubCountText() const { return m_clubCount; }
    AnimatedText* GetDescription(int line) const
    {
        return line >= 0 && line < 3 ? m_descriptions[line] : nullptr;
    }
    // The one warning of a changed ability level a run shows.
    static void ResetLevelWarning() { s_levelWarningShown = false; }

private:
    void SetClubBox(int club);

    PlayerEditSlot* m_slot;
    AIAbilityProfile* m_ability;
    AnimatedText* m_clubCount = nullptr;
    AnimatedText* m_descriptions[3] = {nullptr, nullptr, nullptr};
    ComboBoxShell* m_chipClubBox = nullptr;
    std::vector<int> m_chipCandidates;
    CheckBoxShell* m_clubBoxes[ClubCount] = {};
    CheckBoxShell* m_extraBox = nullptr;
    CPushButtonShell* m_suggestButton = nullptr;
    ComboBoxShell* m_shaftBox = nullptr;
    ComboBoxShell* m_clubheadBox = nullptr;
    ComboBoxShell* m_ballBox = nullptr;
    int m_shaftPosition = 0;
    int m_clubheadPosition = 0;
    int m_ballPosition = 0;
    int m_ballType = 0;
    int m_clubheadType = 0;
    int m_shaftType = 0;

    static bool s_levelWarningShown;
};
