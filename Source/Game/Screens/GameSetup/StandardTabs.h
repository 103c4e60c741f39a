#pragma once
// The two rule pages most game types share: the settings page (computer opponents, holes,
// mulligans, gimme distance, tournament atmosphere, and the game type's description) and the
// advanced page (ready play, handicap, pickup, the shot clock).

#include "Game/Framework/TabShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"
#include "Platform/Mfc/Types.h"

class AnimatedText;
class CGameSettings;
class CheckBoxShell;
class ComboBoxShell;
class PlayerReference;
class ShowAnimate;

class CStandardSettingsTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        CaptionText = 30060,
        Picture = 1491,
        AtmosphereBox = 29639,
        OpponentsList = 29640,
        HolesList = 29641,
        MulligansList = 29642,
        GimmeList = 29643,
        NoOpponentsText = 30061,
        AllMulligansText = 30062,
        NoGimmeText = 30063,
        ListCount = 4,
    };

    CStandardSettingsTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CStandardSettingsTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;
    // Nothing waits in the page's controls: every choice is written as it is made.
    void CommitToSettings() override {}

    // Operations the setup screen calls.
    bool HasNoOpponents() const;
    void SetOpponentsEnabled(bool enabled);
    void LockHoles(bool lock);
    void SetDescription(int textId);
    // The atmosphere box shows the record's flag, unticked in a practice game (the widget only:
    // the record is not written). The setup screen calls it whenever the game type changes.
    void ShowAtmosphere();
    // Forward: the chosen group joins the selected golfers, the others go back to the available.
    void CommitOpponents();
    // Back: the group selected when the page was built goes back to the selected golfers.
    void RestoreOpponents();

    // Holes of a holes-list row into the record.
    void ApplyHoles(int row);

    ComboBoxShell* GetList(int index) const { return m_lists[index]; }
    CheckBoxShell* GetAtmosphereBox() const { return m_atmosphereBox; }
    AnimatedText* GetDescription() const { return m_description; }
    AnimatedText* GetLabel(int index) const { return m_labels[index]; }
    int GetGroupCount() const { return static_cast<int>(m_groups.GetSize()); }

private:
    void BuildLayout();
    void FillOpponents();
    void FillHoles();
    void FillMulligans();
    void FillGimme();
    // Hands every held group back to the golfer lists: the one at keep (or none) to the selected.
    void ReturnGroups(const PlayerReference* keep);

    GameSetupShell* m_screen;
    AnimatedText* m_caption = nullptr;
    AnimatedText* m_description = nullptr;
    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_labels[ListCount] = {};
    ComboBoxShell* m_lists[ListCount] = {};
    CheckBoxShell* m_atmosphereBox = nullptr;
    CGameSettings* m_settings;
    CTypedPtrArray<CPtrArray, PlayerReference*> m_groups;
    PlayerReference* m_startingGroup = nullptr;
    // The description shown before the page was built.
    int m_descriptionId = 0;
};

class CStandardAdvancedTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        SpareBox = 29649,
        ReadyPlayBox = 29650,
        HandicapBox = 29651,
        ShotClockList = 29652,
        PickupBox = 29653,
        OptionList = 29654,
        NoShotClockText = 30064,
        ShotClockText = 30068,
        FirstOptionText = 30076,
        ShotClockRows = 7,
    };

    CStandardAdvancedTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CStandardAdvancedTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;
    void CommitToSettings() override {}

    void EnableOptionList(bool enable);
    // The boxes show the record's flags.
    void ShowRecordFlags();

    CheckBoxShell* GetBox(int id) const;
    ComboBoxShell* GetShotClockList() const { return m_shotClockList; }
    ComboBoxShell* GetOptionList() const { return m_optionList; }

private:
    GameSetupShell* m_screen;
    CheckBoxShell* m_readyPlayBox = nullptr;
    CheckBoxShell* m_handicapBox = nullptr;
    CheckBoxShell* m_spareBox = nullptr;
    CheckBoxShell* m_pickupBox = nullptr;
    AnimatedText* m_labels[2] = {};
    ComboBoxShell* m_shotClockList = nullptr;
    ComboBoxShell* m_optionList = nullptr;
    CGameSettings* m_settings;
    bool m_optionListEnabled = true;
};

// A text of the text library with one whole-number placeholder filled in. Only a single "%d"
// (or "%i") is filled and "%%" becomes "%"; a text with any other conversion is not used as a
// format: the number alone is written. Answers whether the text was used.
bool FormatTextNumber(CString& out, const char* format, int value);
