/*
 * Runs the dialog that creates a lobby room and takes the player into it. Activate lays out the
 * name, password, seven choices and two buttons, and closes the last four choices when the room is
 * not for a tournament. GetChoices turns the selections into numbers that are packed for the
 * network. Forward checks the name, creates the room, joins it and only then remembers the name
 * and sets the result, so a failure at any step leaves the dialog without a created room on
 * record.
 */
#include "Game/Screens/LobbyDialogs/CreateRoomShell.h"

#include "Engine/Commands.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/ComboBoxShell.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/LobbyDialogs/LobbyDialogParts.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Cursor.h"

#include <cstdio>

namespace
{
// The position in this table is the index for the rows, labels and lists in Activate and for the
// numbers in GetChoices. The tournament choices must stay together at the end, because they are
// told apart by index alone.
const int kCreateRoomChoiceLabels[CCreateRoomShell::ChoiceCount] = {
    CCreateRoomShell::SkillChoice,   CCreateRoomShell::SwingChoice,  CCreateRoomShell::TeeChoice,
    CCreateRoomShell::PlayersChoice, CCreateRoomShell::RoundsChoice, CCreateRoomShell::ScoringChoice,
    CCreateRoomShell::EntryChoice};
// Index of the players' choice: entries 0 to 2 serve every room, 3 to 6 only tournaments.
const int kCreateRoomFirstTournamentChoice = 3;
const int kCreateRoomWaitCursor = 32514;
const char* const kCreateRoomClubValue = "DEFAULTCLUB";
} // namespace

CCreateRoomShell::CCreateRoomShell(bool tournament, CShell* owner)
    : LobbyTypingDialog(owner, RECT{0, 0, 800, 600}), m_tournament(tournament)
{
}

CCreateRoomShell::~CCreateRoomShell()
{
    // Only the picture and the labels are deleted here; the fields, lists and buttons, which were
    // given to AddFocusControl, are not.
    delete m_picture;
    delete m_title;
    delete m_nameLabel;
    delete m_passwordLabel;
    for (AnimatedText* label : m_choiceLabels)
        delete label;
}

void CCreateRoomShell::Activate()
{
    if (!m_owner)
        m_owner = GetParent();
    InitScreen(Background, true);
    m_picture = LobbyDialogParts::MakePicture(this, Picture, POINT{174, 102});
    // The title's box holds a whole line of its size.
    m_title = LobbyDialogParts::MakeLabel(this, Title, nullptr, RECT{190, 108, 605, 131}, 18, 36);
    m_nameLabel = LobbyDialogParts::MakeLabel(this, NameLabel, nullptr, RECT{185, 144, 370, 169}, 14, 38);
    m_nameField =
        LobbyDialogParts::MakeField(this, RECT{381, 144, 542, 169}, 14, 36, NameLength, NameField, false);
    m_passwordLabel =
        LobbyDialogParts::MakeLabel(this, PasswordLabel, nullptr, RECT{185, 181, 370, 206}, 14, 38);
    // The cast is not checked at run time, so it relies on the last argument, true, making
    // MakeField build a password field.
    m_passwordField = static_cast<CEditPasswordShell*>(LobbyDialogParts::MakeField(
        this, RECT{381, 181, 542, 206}, 14, 36, PasswordLength, PasswordField, true));
    AddFocusControl(m_nameField);
    AddFocusControl(m_passwordField);

    // The fourth list is empty because the players' rows are made from a format text further down.
    const std::vector<int> rows[ChoiceCount] = {{29276, 29277, 29278, 29279, 2935},
                                                {29280, 29281, 29282, 29283, 2935},
                                                {29271, 29272, 29273, 29274, 29275, 2935},
                                                {},
                                                {29029, 29030, 29031, 29032, 29033, 29034},
                                                {2844, 2845, 2846},
                                                {3847, 3848}};
    for (int i = 0; i < ChoiceCount; ++i)
    {
        // Rows are 37 apart: the first starts at 231 and the seventh at 453, ending at 479, above
        // the buttons at 509.
        const int top = 231 + 37 * i;
        m_choiceLabels[i] = LobbyDialogParts::MakeLabel(this, kCreateRoomChoiceLabels[i], nullptr,
                                                        RECT{186, top, 394, top + 24}, 14, 38);
        // The entry choice is 56 wider than the others and has its own art.
        const int right = kCreateRoomChoiceLabels[i] == EntryChoice ? 599 : 543;
        const bool entry = kCreateRoomChoiceLabels[i] == EntryChoice;
        m_choices[i] = LobbyDialogParts::MakeChoice(
            this, kCreateRoomChoiceLabels[i], RECT{399, top, right, top + 26},
            RECT{404, top + 4, right, top + 114}, rows[i], entry ? EntryArt : ChoiceArt,
            entry ? EntryLitArt : ChoiceLitArt, entry ? EntryBackdrop : ChoiceBackdrop);
    }
    // The players' list: no limit, then each number of players.
    ComboBoxShell* players = m_choices[kCreateRoomFirstTournamentChoice];
    players->AddString(2842);
    CString format;
    GetString(2843, format);
    // With "no limit" as the first row, the row for n players has index n - 1, and GetChoices adds
    // 1, so playersAllowed equals n for 2 to 7 and 1 means no limit. Starting the loop at another
    // number would break that match.
    for (int n = 2; n <= 7; ++n)
    {
        char row[64];
        // The format comes from the language texts and must take exactly one int; if the text is
        // empty, the bare number is shown. Longer rows are cut to 63 characters.
        std::snprintf(row, sizeof(row), format.IsEmpty() ? "%d" : format.GetString(), n);
        players->AddString(row);
    }
    // This list was made without rows, so its first row is selected here, once there are some.
    players->SetSelection(0);
    for (ComboBoxShell* choice : m_choices)
        AddFocusControl(choice);

    // The words stand in the middle of the dark buttons, in white.
    m_cancel = LobbyDialogParts::MakeButton(this, 2934, BAR_DONE, RECT{446, 509, 525, 533}, 12, 37, ButtonArt,
                                            ButtonLitArt, true);
    m_ok = LobbyDialogParts::MakeButton(this, 2933, BAR_FORWARD, RECT{535, 509, 614, 533}, 12, 37, ButtonArt,
                                        ButtonLitArt, true);
    AddFocusControl(m_cancel);
    AddFocusControl(m_ok);

    // Runs after all the lists are filled, so the cleared selection is not set again by the code
    // above. The choices stay visible but disabled, with their labels.
    if (!m_tournament)
    {
        for (int i = kCreateRoomFirstTournamentChoice; i < ChoiceCount; ++i)
        {
            m_choices[i]->SetSelection(-1);
            m_choices[i]->Disable();
            m_choiceLabels[i]->Disable(true);
        }
    }
    PlayAnimations();
    m_nameField->SetText(LoadDefaultClub().c_str());
    m_nameField->SetEditing(true);
}

ComboBoxShell* CCreateRoomShell::GetChoice(int label) const
{
    for (int i = 0; i < ChoiceCount; ++i)
        if (kCreateRoomChoiceLabels[i] == label)
            return m_choices[i];
    return nullptr;
}

AnimatedText* CCreateRoomShell::GetChoiceLabel(int label) const
{
    for (int i = 0; i < ChoiceCount; ++i)
        if (kCreateRoomChoiceLabels[i] == label)
            return m_choiceLabels[i];
    return nullptr;
}

CPushButtonShell* CCreateRoomShell::GetButton(int command) const
{
    // Any command other than these two gives null.
    return command == BAR_FORWARD ? m_ok : command == BAR_DONE ? m_cancel : nullptr;
}

RoomChoices CCreateRoomShell::GetChoices() const
{
    int picked[ChoiceCount] = {};
    for (int i = 0; i < ChoiceCount; ++i)
    {
        // Tournament choices count as 0 in other rooms, whatever their lists hold. With the third
        // tee row picked in such a room, picked[2] is 3 and picked[3] to picked[6] are 0.
        const bool open = m_choices[i] && (m_tournament || i < kCreateRoomFirstTournamentChoice);
        picked[i] = open ? m_choices[i]->GetSelection() + 1 : 0;
    }
    RoomChoices choices;
    choices.skill = picked[0];
    choices.swing = picked[1];
    choices.tee = picked[2];
    choices.playersAllowed = picked[3];
    choices.rounds = picked[4];
    choices.scoring = picked[5];
    choices.entry = picked[6];
    return choices;
}

bool CCreateRoomShell::Tick()
{
    // Names CDialogScreen directly, so a Tick in LobbyTypingDialog would be passed over; OnForward
    // and OnDone call their base in the same way.
    return CDialogScreen::Tick();
}

bool CCreateRoomShell::OnForward()
{
    // Copied once, so the same name is used to create, join and remember the room.
    const std::string name = m_nameField ? std::string(m_nameField->GetText().GetString()) : std::string();
    if (name.empty())
    {
        CErrorCommand().Show(EmptyNameText, Caption, 0);
        return false;
    }
    // An empty password is not refused here; it is passed on as an empty string.
    const std::string password =
        m_passwordField ? std::string(m_passwordField->GetPassword().GetString()) : std::string();
    // Set before the network calls, so the wait cursor is asked for before they begin.
    SetCursor(LoadCursor(nullptr, kCreateRoomWaitCursor));
    // A refusal shows its message and returns before anything is remembered, so the player can
    // change the entries and try again.
    if (!m_network.CreateRoom(name.c_str(), password.c_str(), GetChoices().Pack()))
    {
        CString refused;
        GetString(RefusedText, refused);
        CErrorCommand().Show(refused.GetString(), Caption, 0);
        return false;
    }
    // The room must exist before it can be joined, and the join uses the same name and password.
    // If it fails, the name is not saved and m_created is not set.
    if (!m_network.JoinRoom(name.c_str(), password.c_str(), true))
        return false;
    SaveDefaultClub(name.c_str());
    m_created = true;
    m_createdRoom = name;
    // The result is set before the base class handles Forward, so it is already in place when that
    // code runs.
    SetResult(RESULT_ROOM_CREATED);
    return CDialogScreen::OnForward();
}

bool CCreateRoomShell::OnDone()
{
    return CDialogScreen::OnDone();
}

int CCreateRoomShell::GetHelpIdAtPoint(POINT*, int)
{
    return HelpTopic;
}

void CCreateRoomShell::SaveDefaultClub(const char* name)
{
    // Writing and reading use the same value name and byte limit, so both must change together.
    LobbyDialogParts::WriteNameValue(kCreateRoomClubValue, name, LobbyDialogParts::kClubNameBytes);
}

std::string CCreateRoomShell::LoadDefaultClub()
{
    return LobbyDialogParts::ReadNameValue(kCreateRoomClubValue, LobbyDialogParts::kClubNameBytes);
}

// Typing is meant for the room name; the password field is not offered here.
CEditTextShell* CCreateRoomShell::TypingField() const
{
    return m_nameField;
}
