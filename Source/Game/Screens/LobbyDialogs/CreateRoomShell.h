#pragma once
// The create-room dialog over the lobby: a room name, an optional password and the room's
// choices; OK creates the room with them and joins it, and the name is remembered for next time
// ("DEFAULTCLUB"). The dialog changes nothing else of the lobby: a player in a game stays in it
// whatever the dialog's outcome, and the lobby decides what follows a created room (the dialog
// ends with RESULT_ROOM_CREATED, which its parent finds in its queue).

#include "Engine/NetworkCommand.h"
#include "Game/Framework/DialogScreen.h"
#include "Game/Screens/LobbyDialogs/LobbyTypingDialog.h"

#include <string>

class AnimatedText;
class CEditPasswordShell;
class CEditTextShell;
class ComboBoxShell;
class CPushButtonShell;
class ShowAnimate;

class CCreateRoomShell : public LobbyTypingDialog
{
public:
    enum : int
    {
        Background = 1,
        Picture = 2730,
        Title = 2835,
        NameLabel = 2836,
        NameField = 2836,
        NameLength = 40,
        PasswordLabel = 2837,
        PasswordField = 2821,
        PasswordLength = 15,
        EmptyNameText = 29329,
        RefusedText = 2806,
        Caption = 27402,
        HelpTopic = 15,
        ButtonArt = 2725,
        ButtonLitArt = 2724,
        ChoiceArt = 2722,
        ChoiceLitArt = 2721,
        ChoiceBackdrop = 2723,
        EntryArt = 2732,
        EntryLitArt = 2731,
        EntryBackdrop = 2733,
        // The choice lists by their labels; the last four are the tournament's.
        SkillChoice = 2927,
        SwingChoice = 2928,
        TeeChoice = 2929,
        PlayersChoice = 2838,
        RoundsChoice = 2839,
        ScoringChoice = 2840,
        EntryChoice = 2841,
        ChoiceCount = 7,
        // What the lobby finds in its queue when the dialog has ended after creating and joining
        // a room (the dialog's result; a cancelled dialog leaves nothing).
        RESULT_ROOM_CREATED = 2835,
    };

    // tournament: the lobby is on its first channel; only then are the tournament's lists open.
    // The owner is the lobby (its parent when none is given).
    explicit CCreateRoomShell(bool tournament, CShell* owner = nullptr);
    ~CCreateRoomShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnDone() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override;

    // The last room name entered, at most 40 characters.
    static void SaveDefaultClub(const char* name);
    static std::string LoadDefaultClub();

    // What the player chose on the lists (a list without a selection counts as not chosen).
    RoomChoices GetChoices() const;
    // Whether OK created and joined a room (the lobby reads it once the dialog has ended), and
    // its name.
    bool IsCreated() const { return m_created; }
    const std::string& GetCreatedRoom() const { return m_createdRoom; }

    bool IsTournament() const { return m_tournament; }
    CEditTextShell* GetNameField() const { return m_nameField; }
    CEditPasswordShell* GetPasswordField() const { return m_passwordField; }
    ComboBoxShell* GetChoice(int label) const;
    AnimatedText* GetChoiceLabel(int label) const;
    AnimatedText* GetTitle() const { return m_title; }
    CPushButtonShell* GetButton(int command) const;

protected:
    NetworkCommand m_network;
    bool m_tournament;
    bool m_created = false;
    std::string m_createdRoom;
    ShowAnimate* m_picture = nullptr;
    AnimatedText* m_title = nullptr;
    AnimatedText* m_nameLabel = nullptr;
    AnimatedText* m_passwordLabel = nullptr;
    AnimatedText* m_choiceLabels[ChoiceCount] = {};
    ComboBoxShell* m_choices[ChoiceCount] = {};
    CEditTextShell* m_nameField = nullptr;
    CEditPasswordShell* m_passwordField = nullptr;
    CPushButtonShell* m_ok = nullptr;
    CPushButtonShell* m_cancel = nullptr;
    CEditTextShell* TypingField() const override;
};
