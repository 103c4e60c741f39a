#pragma once
// The program's own message boxes, drawn by the animation library in the middle of the screen:
// CDisplayBox is the centred box that holds the keyboard capture while it is a child of the top
// shell; CMessageBox shows a caption, a text and its buttons and runs its own loop until one of
// them is pressed; CRemoteMessageBox is the one for messages from remote players.

#include "Game/Framework/DisplayableShell.h"
#include "Platform/DXWrap/Texture.h"

#include <cstdint>
#include <memory>

class AnimatedText;
class CPushButtonShell;
class ShowAnimate;

class CDisplayBox : public CAnimatedDisplayShell
{
public:
    enum : int
    {
        Layer = 10,
        HandCursor = 11007,
    };

    // The box keeps the rectangle it is given; what it draws is centred on the top shell, at the
    // drawing origin.
    explicit CDisplayBox(const RECT& rect);

    UINT GetLayer() override { return Layer; }
    bool OnSetCursor(ShellEvent* event) override;

    // Takes the keyboard capture, becomes a child of the top shell and, when the low 16 bits of
    // the picture id are not 0, shows that picture as its background at the drawing origin.
    // False (and nothing done) without a top shell.
    bool Open(int pictureId);
    // Gives the capture back and leaves the top shell (deactivated, not deleted); answers the
    // box's result.
    int Close();

    bool IsOpen() const { return m_open; }
    POINT GetOrigin() const { return POINT{m_originX, m_originY}; }
    // A box's point in drawing coordinates: the drawing origin plus the point.
    POINT AtOrigin(int x, int y) const { return POINT{m_originX + x, m_originY + y}; }
    RECT AtOrigin(const RECT& rect) const;

protected:
    CachableTextureC m_texture;
    int32_t m_originX = 0;
    int32_t m_originY = 0;
    bool m_open = false;
};

class CMessageBox : public CDisplayBox
{
public:
    enum : int
    {
        Width = 380,
        Height = 180,
        BoxPicture = 11144,
        ButtonPicture = 11146,
        ButtonPressedPicture = 11145,
        BackgroundPicture = 11147,
        MaxButtons = 3,
    };

    // The buttons of a box type: up to three (left, middle, right), each with the dialog result
    // it answers and the text id of its caption. Unused places have id 0.
    struct ButtonSet
    {
        struct Entry
        {
            int id;
            int captionId;
        };
        Entry buttons[MaxButtons];
        int Count() const;
        bool Has(int id) const;
        // The answer of Enter (the first button) and of Escape (Cancel, else No, else the only
        // button; 0 when the box has none of them).
        int DefaultAnswer() const;
        int EscapeAnswer() const;
        // The answer of a box that ends without one (the program torn down or ending, the window
        // closed): Cancel, or the only button; 0 when the box has neither.
        int UnansweredAnswer() const;
    };
    // Every type has buttons: the types the window system knows have theirs, any other type an
    // OK button.
    static ButtonSet ButtonsOfType(UINT type);

    CMessageBox();
    ~CMessageBox() override;

    // Shows the box with the texts and the buttons of the type, runs it until it is answered and
    // answers the result. The box must be on the heap: the tree may delete it while it runs (the
    // program is torn down), and then the answer is the box's unanswered answer (0 when it has
    // none).
    int Open(const char* text, const char* caption, UINT type);
    int Open(int textId, const char* caption, UINT type);
    int Open(const char* text, int captionId, UINT type);
    int Open(int textId, int captionId, UINT type);

    // The modal loop: dispatches waiting window messages and otherwise steps the top shell's
    // children every 50 ms, until the box has a result (or is closed, deleted or the program is
    // quitting). An answer the host holds (a script's) answers the box; a close of the main
    // window ends it unanswered and stays in the queue. Answers false.
    virtual bool RunModal();

    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    void Redraw() override;

    // What the box is showing (for its callers and tests).
    const ButtonSet& GetButtons() const { return m_buttonSet; }
    CPushButtonShell* GetButton(int id) const;
    AnimatedText* GetCaptionText() const { return m_caption; }
    AnimatedText* GetBodyText() const { return m_body; }
    ShowAnimate* GetBoxPicture() const { return m_picture; }

    // The box being run most recently and still open (null when none), so that a test can find
    // it from inside its loop.
    static CMessageBox* GetOpenBox();
    // Once the main loop has ended nobody can answer a box: a box asked for then is not shown;
    // its text is said on standard error and in the trace and kept for the player (the next run
    // shows it), and the answer is the box's unanswered answer.
    static void SetProgramEnding(bool ending);
    static bool IsProgramEnding();
    // False once the box has been deleted; whoever created it deletes it only while it is true.
    std::shared_ptr<const bool> GetAliveFlag() const { return m_alive; }

protected:
    // Enter and Escape press the button that answers them, as a click would.
    bool AnswerKey(ShellEvent* event);

private:
    void CreateContents(const char* text, const char* caption, UINT type);
    void DeleteContents();
    bool PressButton(int id);
    bool IsFinished();

    AnimatedText* m_caption = nullptr;
    AnimatedText* m_body = nullptr;
    ShowAnimate* m_picture = nullptr;
    ButtonSet m_buttonSet{};
    CPushButtonShell* m_buttons[MaxButtons] = {nullptr, nullptr, nullptr};
    // Cleared when the box is deleted, so that a loop on the stack can tell.
    std::shared_ptr<bool> m_alive;
    CMessageBox* m_outerBox = nullptr;
};

class CRemoteMessageBox : public CMessageBox
{
public:
    enum : int
    {
        HotKeyL = 'L',
    };

    // Ctrl+L asks for the remote player's line (MSG_HOTKEY_L with data -1) and leaves the box
    // open; Enter and Escape answer as in any box.
    bool OnKey(ShellEvent* event) override;
    bool RunModal() override { return CMessageBox::RunModal(); }
};
