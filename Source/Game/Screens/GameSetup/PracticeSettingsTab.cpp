/*
 * Builds the practice page's controls in Activate, shows and hides them in Open and Close, and
 * turns ticks into writes to the settings record in Tick. One table row per choice ties together a
 * box's place, the value it stores and the text describing it. A choice reaches the record the
 * moment it is ticked, so nothing is left to commit later.
 */
#include "Game/Screens/GameSetup/PracticeSettingsTab.h"

#include "EngineTypes/GameSettings.h"
#include "Game/Framework/Buttons.h"
#include "Game/Screens/GameSetup/SetupPageParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"

namespace
{
// The position in the table is also the command offset: box i sends FirstChoice + i, so reordering
// rows changes what a command stores.
struct Choice
{
    RECT rect;
    int value;
    int description;
};
// Ticking the last choice plays a hole of the course (1); the others are the practice areas.
const Choice kChoices[CPracticeSettingsTab::ChoiceCount] = {
    {{567, 269, 770, 288}, 19, 29634},
    {{567, 294, 770, 313}, 20, 29635},
    {{567, 318, 770, 337}, 21, 29636},
    {{567, 341, 770, 360}, 1, 29637},
};
} // namespace

CPracticeSettingsTab::CPracticeSettingsTab(GameSetupShell* screen, CGameSettings* settings, const RECT& rect)
    : TabShell(screen, rect), m_screen(screen), m_settings(settings)
{
}

CPracticeSettingsTab::~CPracticeSettingsTab()
{
    for (CheckBoxShell*& box : m_choices)
        SetupParts::DeleteControl(m_screen, box);
    delete m_caption;
    delete m_description;
    delete m_picture;
}

int CPracticeSettingsTab::PracticeValue(int choice)
{
    // Out of range answers 0, which is none of the table's values.
    return choice >= 0 && choice < ChoiceCount ? kChoices[choice].value : 0;
}

int CPracticeSettingsTab::DescriptionText(int choice)
{
    return choice >= 0 && choice < ChoiceCount ? kChoices[choice].description : 0;
}

void CPracticeSettingsTab::Activate()
{
    TabShell::Activate();
    m_caption = SetupParts::MakeText(CaptionText, RECT{438, 416, 770, 430}, 12, 37, RGB(0, 0, 0));
    m_picture = SetupParts::MakePicture(Picture, 434, 434);
    m_description = SetupParts::MakeText(0, RECT{438, 439, 765, 531}, 10, 16, RGB(0, 0, 0));
    // The record answers with a number in the range of the box commands (29630 to 29633), not with
    // the stored 19, 20, 21 or 1. If it matches none, no box starts ticked and the description
    // stays blank.
    const int current = m_settings->GetPracticeHoleString();
    int shown = -1;
    // Cleared before the boxes are made, since all four share this cell through its address.
    m_group = nullptr;
    for (int i = 0; i < ChoiceCount; ++i)
    {
        const bool ticked = FirstChoice + i == current;
        m_choices[i] = SetupParts::MakeCheckBox(m_screen, FirstChoice + i, kChoices[i].rect, 0, &m_group,
                                                1023, 1022, ticked ? BUTTON_ON : BUTTON_OFF);
        m_choices[i]->SetOwner(this);
        if (ticked && shown < 0)
            shown = i;
    }
    if (shown >= 0)
        m_description->SetText(kChoices[shown].description);
}

bool CPracticeSettingsTab::Open()
{
    if (!TabShell::Open())
        return false;
    m_screen->PauseAnimations();
    ShowAnimation(m_picture);
    ShowAnimation(m_caption);
    ShowAnimation(m_description);
    for (CheckBoxShell* box : m_choices)
        AddControl(box);
    m_screen->PlayAnimations();
    return true;
}

bool CPracticeSettingsTab::Close()
{
    if (!TabShell::Close())
        return false;
    HideAnimation(m_picture);
    HideAnimation(m_caption);
    HideAnimation(m_description);
    for (CheckBoxShell* box : m_choices)
        HideControl(box);
    return true;
}

int CPracticeSettingsTab::Deactivate()
{
    return TabShell::Deactivate();
}

bool CPracticeSettingsTab::Tick()
{
    const int command = GetCommand();
    // Command 29632 gives choice 2, which stores 21 and shows text 29636; commands outside the
    // four fall through to the base tick.
    const int choice = command - FirstChoice;
    if (choice >= 0 && choice < ChoiceCount)
    {
        m_settings->PracticeHole(kChoices[choice].value);
        m_description->SetText(kChoices[choice].description);
    }
    return CGolfShell::Tick();
}
