#pragma once
// The advanced pages of a skins game and of a skills competition. Both let the player type the
// purse; the skins page also splits it over the eighteen holes. What is typed is written into the
// settings record when the setup screen asks its pages to commit (before the defaults are saved or
// another machine is told) and again when the page goes with the screen.

#include "Game/Screens/GameSetup/ChallengeTab.h"

class CEditTextShell;
class ShowAnimate;

// How a skins purse is split: the value of each hole and the lines that tell the player.
struct SkinsSplit
{
    enum : int
    {
        RowRising = 0, // a small share on the first holes, more later, a fifth on the last
        RowEven = 1,   // the same on every hole
        RowThirds = 2, // a sixth, a third and a half of the purse over three bands of six holes
        RowCount = 3,
        LineCount = 4,
    };

    int holes[18] = {};
    // Text id and amount of each line; a text id of 0 is an empty line.
    int lineText[LineCount] = {};
    int lineAmount[LineCount] = {};

    // The split of a purse by a row of the split list; false (nothing filled) for another row.
    static bool Compute(int purse, int row, SkinsSplit& out);
};

class CSkinsAdvancedTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        CMD_OPTION_BOX = RulePageParts::TEXT_OPTION_BOX,
        CMD_READY_PLAY = RulePageParts::TEXT_READY_PLAY,
        CMD_HANDICAP = RulePageParts::TEXT_HANDICAP,
        CMD_SHOT_CLOCK = RulePageParts::TEXT_SHOT_CLOCK,
        CMD_PICKUP = RulePageParts::TEXT_PICKUP,
        CMD_OPTION_LIST = RulePageParts::TEXT_OPTION_LIST,
        CMD_PURSE = 29660,
        CMD_SPLIT = 29661,
        TEXT_FIRST_SPLIT = 30065,
        HELP_PURSE = 20037,
        HELP_SPLIT = 20036,
        PursePicture = 1501,
        PanelPicture = 1502,
        // Nine digits: every purse that can be typed is a purse that can be stored.
        PurseDigits = 9,
    };

    CSkinsAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CSkinsAdvancedTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    // The purse and, when the purse or the split changed, the eighteen hole values go into the
    // record. Values the record holds from another split are never overwritten by a visit that
    // changed neither.
    void CommitToSettings() override;
    // Splits the typed purse by the chosen row into the hole values and the four lines.
    void RecomputeSkins();

    int GetHoleValue(int hole) const { return hole >= 1 && hole <= 18 ? m_holeValues[hole - 1] : 0; }
    CEditTextShell* GetPurseField() const { return m_purseField; }
    ComboBoxShell* GetSplitList() const { return m_lists[2]; }
    ComboBoxShell* GetShotClockList() const { return m_lists[0]; }
    ComboBoxShell* GetOptionList() const { return m_lists[1]; }
    CheckBoxShell* GetBox(int index) const { return m_boxes[index]; }
    AnimatedText* GetAmountLine(int index) const { return m_amountLines[index]; }
    AnimatedText* GetLabel(int index) const { return m_labels[index]; }

    enum BoxIndex : int
    {
        BoxReadyPlay,
        BoxHandicap,
        BoxPickup,
        BoxOption,
    };

private:
    void ShowRecordFlags();
    void DestroyWidgets();

    GameSetupShell* m_setup;
    CheckBoxShell* m_boxes[4] = {};
    AnimatedText* m_labels[4] = {};
    ShowAnimate* m_pursePicture = nullptr;
    AnimatedText* m_amountLines[SkinsSplit::LineCount] = {};
    ComboBoxShell* m_lists[3] = {};
    ShowAnimate* m_panelPicture = nullptr;
    CEditTextShell* m_purseField = nullptr;
    CGameSettings* m_settings;
    int32_t m_holeValues[18] = {};
    // The split row the values were last computed for, and whether the player chose a split on
    // this visit; together with the purse they say whether the hole values need writing.
    int m_splitRow = 0;
    bool m_splitChosen = false;
};

class CSkillsAdvancedTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        CMD_SHOT_CLOCK = RulePageParts::TEXT_SHOT_CLOCK,
        CMD_OPTION_LIST = RulePageParts::TEXT_OPTION_LIST,
        CMD_PURSE = 29660,
        TEXT_TENTH = 30073,
        TEXT_TENTH_SECOND = 30075,
        HELP_PURSE = 20037,
        PursePicture = 1501,
        PanelPicture = 1502,
        // Nine digits: every purse that can be typed is a purse that can be stored.
        PurseDigits = 9,
    };

    CSkillsAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CSkillsAdvancedTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;

    // The typed purse goes into the record.
    void CommitToSettings() override;
    // Shows a tenth of the typed purse in both lines.
    void RecomputeSkills();

    CEditTextShell* GetPurseField() const { return m_purseField; }
    ComboBoxShell* GetShotClockList() const { return m_lists[0]; }
    ComboBoxShell* GetOptionList() const { return m_lists[1]; }
    AnimatedText* GetValueLine(int index) const { return m_valueLines[index]; }
    AnimatedText* GetLabel(int index) const { return m_labels[index]; }

private:
    void DestroyWidgets();

    GameSetupShell* m_setup;
    AnimatedText* m_labels[3] = {};
    ShowAnimate* m_pursePicture = nullptr;
    AnimatedText* m_valueLines[2] = {};
    ComboBoxShell* m_lists[2] = {};
    ShowAnimate* m_panelPicture = nullptr;
    CEditTextShell* m_purseField = nullptr;
    CGameSettings* m_settings;
};
