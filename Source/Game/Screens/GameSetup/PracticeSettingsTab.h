#pragma once
// The settings page of a practice game: four choices that behave as radio buttons (range,
// chipping, putting, a course hole), written at once into the record's practice choice, with a
// description of the ticked one.

#include "Game/Framework/TabShell.h"
#include "Game/Screens/GameSetup/GameSetupShell.h"

class AnimatedText;
class CGameSettings;
class CheckBoxShell;
class ShowAnimate;

class CPracticeSettingsTab : public TabShell, public IGameSetupPage
{
public:
    enum : int
    {
        CaptionText = 30060,
        Picture = 1491,
        FirstChoice = 29630,
        ChoiceCount = 4,
    };

    CPracticeSettingsTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect);
    ~CPracticeSettingsTab() override;

    void Activate() override;
    int Deactivate() override;
    bool Tick() override;
    bool Open() override;
    bool Close() override;
    void CommitToSettings() override {}

    // The practice value and description text of a choice (0 to 3).
    static int PracticeValue(int choice);
    static int DescriptionText(int choice);

    CheckBoxShell* GetChoice(int index) const { return m_choices[index]; }
    AnimatedText* GetDescription() const { return m_description; }

private:
    GameSetupShell* m_screen;
    AnimatedText* m_caption = nullptr;
    AnimatedText* m_description = nullptr;
    ShowAnimate* m_picture = nullptr;
    CheckBoxShell* m_choices[ChoiceCount] = {};
    ControlCell m_group = nullptr;
    CGameSettings* m_settings;
};
