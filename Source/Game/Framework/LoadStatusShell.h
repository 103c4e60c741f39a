#pragma once
// The load box: shown while the engine loads a level, preloads a course or builds its swap files,
// inside engine calls that do not return in between. The engine reports its progress here; each
// report that moves the bar on draws the whole box at once through the renderer (the animation
// library's frame loop stands still meanwhile): the background picture, the bar, the title and
// the percentage. Every report dispatches the window messages that wait, so the window stays
// responsive and the player can cancel with a click in the box's top-right corner, and runs a
// network game's connection (NetworkCommand::Serve), so the other machines go on hearing this one.
//
// LoadStatusDummy stands in where no box is wanted.

#include "Game/Framework/MessageBox.h"
#include "Engine/Interfaces.h"

class TextInfo;

class LoadStatusShell : public LoadStatus, public CDisplayBox
{
public:
    enum : int
    {
        BoxWidth = 1024,
        BoxHeight = 768,
        OpenPicture = 11144,
        BackgroundPicture = 11135,
        BarPicture = 11134,
        BarLeft = 364,
        BarTop = 367,
        LoadingText = 24230,
        CancelCorner = 22,
        CancelSound = 5,
    };
    // The bar is drawn this much of its picture's width at full progress.
    static constexpr float kBarShare = 0.78f;

    // The flag is not used.
    explicit LoadStatusShell(const char* title, int flag = 0);
    ~LoadStatusShell() override;

    // Opens the box once, shows the loading text as the title and dispatches the waiting
    // messages; answers false once the load is cancelled.
    bool Begin();
    // Replaces the title (shown from the next growth of the progress on).
    void SetText(const char* text);
    // Draws the whole box: background, bar, status text and percentage.
    void Redraw() override;
    // A left press in the top-right corner asks whether to stop loading.
    bool OnMouse(ShellEvent* event) override;

    // The engine's reports.
    bool Update(float part) override;
    void SetRange(float start, float end) override;
    bool IsCancelled() override { return m_cancelled; }

    // Progress of the program's own work once the engine's load is over (the hole's drawing made
    // ready): the bar moves on within the range and a network game's connection runs, but no input
    // is taken, since the load can no longer be cancelled (what was pressed meanwhile is dropped
    // once the round begins).
    void ShowProgress(float part);

    // What the box shows.
    float GetProgress() const { return m_progress; }
    float GetRangeStart() const { return m_rangeStart; }
    float GetRangeEnd() const { return m_rangeEnd; }
    bool IsBoxShown() const { return m_shown; }
    const CString& GetTitle() const { return m_title; }
    const TextInfo* GetStatusText() const { return m_statusText; }
    // The percentage, right of the bar ("42%").
    const TextInfo* GetPercentText() const { return m_percentText; }
    // The bar's rectangle in the 1024 x 768 layout, at full picture width.
    const RECT& GetBarRect() const { return m_barRect; }
    // How many times the box has been drawn.
    int GetRedrawCount() const { return m_redraws; }

private:
    void ShowBox();
    // Moves the bar to a part of the range and draws the box when that grows the progress.
    void MoveBar(float part);

    TextInfo* m_statusText;
    TextInfo* m_percentText;
    CachableTextureC m_barPicture;
    RECT m_barRect{0, 0, 0, 0};
    float m_progress = -0.1f;
    float m_rangeStart = 0.0f;
    float m_rangeEnd = 1.0f;
    bool m_shown = false;
    bool m_cancelled = false;
    CString m_title;
    int m_redraws = 0;
};

// A load status that shows nothing: for engine calls whose progress nobody needs to see (the
// course preload behind an open box). It never cancels.
class LoadStatusDummy : public LoadStatus
{
public:
    bool Update(float part) override { return true; }
    void SetRange(float start, float end) override {}
    bool IsCancelled() override { return false; }
};
