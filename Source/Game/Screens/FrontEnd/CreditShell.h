#pragma once
// The credits: five pages of six and a half seconds each, four of them two columns of roles and
// names under a heading, the last a picture with one large text. A key or a click ends them at
// once; either way the promotional screen follows.

#include "Game/Framework/DialogScreen.h"

class Animate;
class AnimatedText;

class CCreditShell : public CDialogScreen
{
public:
    enum : int
    {
        Background = 2781,
        ClosingPicture = 2780,
        FirstPageCommand = 101,
        ClosingPageCommand = 105,
        PageTime = 6500,
        LinesPerColumn = 19,
        BlankText = 31162,
        ClosingText = 31280,
        Result = 159, // the promotional screen
        BackCommand = 29000,
    };

    // The kind of a line: its colour.
    enum class Line : int
    {
        Blank,
        Role,
        Name,
    };

    explicit CCreditShell(CShell* parent);
    ~CCreditShell() override;

    void Activate() override;
    bool Tick() override;
    bool OnKey(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    bool OnBack() override;
    void CreateDoneButton();

    // What the screen shows now (tests).
    int GetPage() const { return m_page; }
    AnimatedText* GetHeading() const { return m_heading; }
    AnimatedText* GetLine(bool right, int index) const;
    Line GetLineKind(bool right, int index) const;
    Animate* GetClosingPicture() const { return m_closingPicture; }
    AnimatedText* GetClosingText() const { return m_closingText; }

private:
    void ShowPage(int page);
    void ShowClosingPage();
    void SetLine(bool right, int index, int textId, Line kind);

    DWORD m_pageStart = 0;
    int m_page = 0;
    Animate* m_closingPicture = nullptr;
    AnimatedText* m_heading = nullptr;
    AnimatedText* m_closingText = nullptr;
    AnimatedText* m_lines[2][LinesPerColumn] = {};
    Line m_kinds[2][LinesPerColumn] = {};
};
