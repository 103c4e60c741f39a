#pragma once
// The create-game screen: the host names a new network game (and says what it is for) before
// setting it up. Forward hands the name to the network session, which creates the game under it
// once the course is accepted, and goes on to the game setup; Back returns to the lobby.

#include "Game/Framework/FwdBkScreen.h"

#include <string>

class AnimatedText;
class CEditTextShell;
class ComboBoxShell;
class ShowAnimate;

// What the host chose on the create-game screen besides the name: each a row of its list counted
// from 1 (the last row of the first three is "any").
struct NetworkGameChoices
{
    int skill = 0;
    int swing = 0;
    int tee = 0;
    int joining = 0; // 1 open to all, 2 by invitation
};

// The one place through which the name of the network game being created reaches the network
// session: at most 25 printable characters, kept in this program's game settings
// (CGameSettings::NetworkGameName), which the session creates the game under, so another copy of
// the program never sees it; the current user's "DEFAULTGAME" value only offers it again on the
// screen. False (and nothing kept) for a name that cannot be a game's.
bool StoreNetworkGameName(const char* name);
// The name and choices this program stored last (empty name: none yet).
std::string LastNetworkGameName();
void StoreNetworkGameChoices(const NetworkGameChoices& choices);
NetworkGameChoices LastNetworkGameChoices();

class CCreateGameShell : public CFwdBkScreen
{
public:
    enum : int
    {
        Background = 1018,
        TitlePicture = 2726,
        TitleText = 2936,
        Picture = 2720,
        Heading = 2926,
        NameLabel = 2925,
        NameField = 2925,
        NameLength = 25,
        EmptyNameText = 29329,
        Caption = 27402,
        HelpTopic = 15,
        ChoiceArt = 2722,
        ChoiceLitArt = 2721,
        ChoiceBackdrop = 2723,
        SkillChoice = 2927,
        SwingChoice = 2928,
        TeeChoice = 2929,
        JoiningChoice = 2930,
        ChoiceCount = 4,
        // Results.
        APP_GAME_SETUP = 156,
        APP_BACK_TO_LOBBY = 176,
    };

    // The owner is the top shell.
    CCreateGameShell();
    ~CCreateGameShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnForward() override;
    bool OnBack() override;
    UINT GetLayer() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // Keeps the typed name (and the choices) for the network session.
    // False when the name cannot be a game's (the screen stays).
    bool SaveDefaultGame();
    // Shows the last game name entered, when there is one.
    void LoadDefaultGame();

    NetworkGameChoices GetChoices() const;
    CEditTextShell* GetNameField() const { return m_nameField; }
    ComboBoxShell* GetChoice(int label) const;
    AnimatedText* GetHeading() const { return m_heading; }

protected:
    char m_name[26] = {};
    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_heading = nullptr;
    AnimatedText* m_nameLabel = nullptr;
    AnimatedText* m_choiceLabels[ChoiceCount] = {};
    ComboBoxShell* m_choices[ChoiceCount] = {};
    CEditTextShell* m_nameField = nullptr;
};
