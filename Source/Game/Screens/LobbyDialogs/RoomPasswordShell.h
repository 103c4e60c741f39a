#pragma once
// The room password dialog: before the lobby joins a room that needs a password it adds this
// dialog and runs it modally. The dialog ends with its result (1 OK, 0 cancelled) and the typed
// password, which the caller takes from RunModal before it removes the dialog, or all in one
// with Ask.

#include "Game/Framework/DialogScreen.h"
#include "Game/Screens/LobbyDialogs/LobbyTypingDialog.h"

#include <memory>
#include <string>

class AnimatedText;
class CEditPasswordShell;
class CGolfShell;
class CPushButtonShell;
class ShowAnimate;

class RoomPasswordShell : public LobbyLineDialog
{
public:
    enum : int
    {
        PasswordLabel = 2821,
        PasswordField = 2868,
        PasswordLength = LineLength,
        // What RunModal answers.
        ResultCancelled = 0,
        ResultOk = 1,
    };

    explicit RoomPasswordShell(CShell* owner);
    ~RoomPasswordShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnForward() override;
    bool OnDone() override;

    // Runs the dialog until it is answered: waiting window messages are dispatched (the dialog
    // holds the input) and the rest of the tree is stepped meanwhile. Answers the result and puts
    // the typed password into password (empty when cancelled). A dialog deleted while it runs (the
    // program ends) answers cancelled; the dialog is not touched after that.
    virtual int RunModal(std::string* password);
    // The typed password (what RunModal gives too).
    std::string GetPassword() const;
    int GetDialogResult() const { return m_result; }
    bool IsFinished() const { return m_finished; }
    CEditPasswordShell* GetPasswordField() const;

    // The whole question for a lobby: adds the dialog to it, runs it, takes the answer and the
    // password, and removes the dialog. Answers the result.
    static int Ask(CGolfShell* lobby, std::string* password);

protected:
    int m_result = ResultCancelled;
    bool m_finished = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
