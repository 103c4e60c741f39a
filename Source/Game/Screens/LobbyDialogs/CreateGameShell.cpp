/*
 * Runs the screen on which a host names a network game and picks its four choices, and keeps the
 * result for later steps. Activate builds the controls and offers the last name stored. Forward
 * passes the typed name through SaveDefaultGame to StoreNetworkGameName, and the screen reports
 * success only if the name was accepted. The name and choices stored last live in function-local
 * statics, so they outlast the screen object and other code can read them through the Last
 * functions.
 */
#include "Game/Screens/LobbyDialogs/CreateGameShell.h"

#include "Engine/Commands.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/GameSettings.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"

#include <cstring>

namespace
{
const char* const kCreateGameValue = "DEFAULTGAME";
// This order is shared by the rows and tops tables in Activate and by the indexes in GetChoices,
// so a change here must be made in all of them.
const int kCreateGameChoiceLabels[CCreateGameShell::ChoiceCount] = {
    CCreateGameShell::SkillChoice, CCreateGameShell::SwingChoice, CCreateGameShell::TeeChoice,
    CCreateGameShell::JoiningChoice};

// This program's own copy of what was stored last.
std::string& CreateGameNameSlot()
{
    static std::string name;
    return name;
}
NetworkGameChoices& CreateGameChoicesSlot()
{
    static NetworkGameChoices choices;
    return choices;
}
} // namespace

bool StoreNetworkGameName(const char* name)
{
    // The array starts zeroed and the copy stops one byte short, so a name that is too long is cut
    // and still ends in a zero, which strncpy alone would not ensure.
    char bounded[LobbyDialogParts::kGameNameBytes] = {};
    if (name)
        std::strncpy(bounded, name, sizeof(bounded) - 1);
    // The network session creates the game under the name kept in this program's settings; the
    // user's value only offers the name again the next time the screen opens.
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    // Without settings nothing is changed: the stored name and the user's value stay as they were.
    if (!settings)
        return false;
    if (!bounded[0])
    {
        // No name: none is kept, here or for the screen.
        settings->ClearNetworkGameName();
        CreateGameNameSlot().clear();
        LobbyDialogParts::WriteNameValue(kCreateGameValue, bounded, LobbyDialogParts::kGameNameBytes);
        return false;
    }
    // The settings may refuse the name. The copy and the user's value are written only after they
    // accept it, so a refused name replaces neither.
    if (!settings->NetworkGameName(bounded))
        return false;
    CreateGameNameSlot() = bounded;
    LobbyDialogParts::WriteNameValue(kCreateGameValue, bounded, LobbyDialogParts::kGameNameBytes);
    return true;
}

std::string LastNetworkGameName()
{
    return CreateGameNameSlot();
}

void StoreNetworkGameChoices(const NetworkGameChoices& choices)
{
    CreateGameChoicesSlot() = choices;
}

NetworkGameChoices LastNetworkGameChoices()
{
    return CreateGameChoicesSlot();
}

CCreateGameShell::CCreateGameShell()
    : CFwdBkScreen(CShell::GetAppShell(), TitlePicture, TitleText, RECT{0, 0, 800, 600})
{
}

CCreateGameShell::~CCreateGameShell()
{
    // These pointers are null until Activate has run, and deleting null does nothing, so a screen
    // that was never shown can be destroyed as well.
    delete m_picture;
    delete m_heading;
    delete m_nameLabel;
    for (AnimatedText* label : m_choiceLabels)
        delete label;
}

void CCreateGameShell::Activate()
{
    if (!m_owner)
        m_owner = GetParent();
    Init(Background);
    m_picture = new ShowAnimate(new SurfaceFrame(Picture, POINT{195, 174}, 1.0f, GetTxtInstance()),
                                LobbyDialogParts::PartsSortOrder - 1);
    // With automatic deletion off, the picture stays this screen's to delete, which the destructor
    // does.
    m_picture->AutoDelete(false);
    AddBackgroundAnimation(m_picture);
    // The heading's box holds a whole line of its size, inside the card.
    m_heading = LobbyDialogParts::MakeLabel(this, Heading, nullptr, RECT{207, 179, 563, 202}, 18, 36);
    m_nameLabel = LobbyDialogParts::MakeLabel(this, NameLabel, nullptr, RECT{200, 226, 324, 251}, 14, 38);
    m_nameField =
        LobbyDialogParts::MakeField(this, RECT{336, 226, 535, 251}, 14, 36, NameLength, NameField, false);
    AddFocusControl(m_nameField);

    // Text ids, one list for each choice. The position of a row is what GetChoices reports, so
    // reordering rows changes the meaning of the stored numbers: for joining, 2931 is reported as
    // 1 and 2932 as 2.
    const std::vector<int> rows[ChoiceCount] = {{29276, 29277, 29278, 29279, 2935},
                                                {29280, 29281, 29282, 29283, 2935},
                                                {29271, 29272, 29273, 29274, 29275, 2935},
                                                {2931, 2932}};
    // The rows are 38, 37 and 37 apart, so the tops are listed and not computed.
    const int tops[ChoiceCount] = {269, 307, 344, 381};
    for (int i = 0; i < ChoiceCount; ++i)
    {
        const int top = tops[i];
        m_choiceLabels[i] = LobbyDialogParts::MakeLabel(this, kCreateGameChoiceLabels[i], nullptr,
                                                        RECT{207, top, 416, top + 24}, 14, 38);
        m_choices[i] = LobbyDialogParts::MakeChoice(
            this, kCreateGameChoiceLabels[i], RECT{421, top, 565, top + 26},
            RECT{426, top + 4, 565, top + 114}, rows[i], ChoiceArt, ChoiceLitArt, ChoiceBackdrop);
        AddFocusControl(m_choices[i]);
    }
    PlayAnimations();
    // Needs the name field, so it runs after the controls are made.
    LoadDefaultGame();
    m_nameField->SetEditing(true);
}

ComboBoxShell* CCreateGameShell::GetChoice(int label) const
{
    // A label that is not in the table gives null, and so does a known one before Activate has
    // made its list.
    for (int i = 0; i < ChoiceCount; ++i)
        if (kCreateGameChoiceLabels[i] == label)
            return m_choices[i];
    return nullptr;
}

NetworkGameChoices CCreateGameShell::GetChoices() const
{
    // Selections count from 0 and the choices from 1, so the third row gives 3. No selection (-1)
    // gives 0, as does a list that has not been made.
    auto picked = [this](int i) { return m_choices[i] ? m_choices[i]->GetSelection() + 1 : 0; };
    NetworkGameChoices choices;
    choices.skill = picked(0);
    choices.swing = picked(1);
    choices.tee = picked(2);
    choices.joining = picked(3);
    return choices;
}

bool CCreateGameShell::Tick()
{
    return CFwdBkScreen::Tick();
}

bool CCreateGameShell::OnKey(ShellEvent* event)
{
    if (CDialogScreen::OnKey(event))
        return true;
    // A key the dialog did not use goes to the name field, which is put into editing first, so the
    // host can type a name without going back to the field. The key counts as handled either way.
    if (m_nameField && HasShell(m_nameField))
    {
        m_nameField->SetEditing(true);
        m_nameField->OnKey(event);
    }
    return true;
}

bool CCreateGameShell::OnForward()
{
    if (!m_nameField || m_nameField->GetText().IsEmpty())
    {
        CErrorCommand().Show(EmptyNameText, Caption, 0);
        return false;
    }
    // A name can be typed and still be refused by the settings; the host then gets the same
    // message as for an empty one and the screen stays.
    if (!SaveDefaultGame())
    {
        CErrorCommand().Show(EmptyNameText, Caption, 0);
        return false;
    }
    SetResult(APP_GAME_SETUP);
    PostCommand(-1);
    return true;
}

bool CCreateGameShell::OnBack()
{
    SetResult(APP_BACK_TO_LOBBY);
    PostCommand(-1);
    return true;
}

UINT CCreateGameShell::GetLayer()
{
    return LobbyDialogParts::DialogLayer;
}

int CCreateGameShell::GetHelpIdAtPoint(POINT*, int)
{
    return HelpTopic;
}

bool CCreateGameShell::SaveDefaultGame()
{
    // Zeroing all 26 bytes and copying at most 25 leaves a closing zero and nothing of an earlier,
    // longer name.
    std::memset(m_name, 0, sizeof(m_name));
    if (m_nameField)
        std::strncpy(m_name, m_nameField->GetText().GetString(), sizeof(m_name) - 1);
    if (!StoreNetworkGameName(m_name))
        return false;
    // Choices are stored only after the name was accepted, so a refused name leaves the earlier
    // choices in place.
    StoreNetworkGameChoices(GetChoices());
    return true;
}

void CCreateGameShell::LoadDefaultGame()
{
    const std::string name =
        LobbyDialogParts::ReadNameValue(kCreateGameValue, LobbyDialogParts::kGameNameBytes);
    // When no name was stored, the field is left as it is.
    if (!name.empty() && m_nameField)
        m_nameField->SetText(name.c_str());
}
