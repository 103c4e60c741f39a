#pragma once
// The base of every heads-up panel of a round. A panel is laid out for a 1024 x 768 screen and
// scaled to the real one; the player can drag it with the right mouse button on a hardware
// display, it snaps to the panel rows when dropped, and its position and closed state are kept in
// the registry under the interface key between runs (one record per indicator id).

#include "Game/Framework/ControlShell.h"
#include "Game/Framework/TextSizes.h"
#include "Engine/Commands.h"

#include <algorithm>

class CAnimatedDisplayShell;

// The indicator ids: the index of the panels' registry records.
enum IndicatorId : int
{
    INDICATOR_DISTANCE = 1,
    INDICATOR_LIE = 2,
    INDICATOR_WIND = 3,
    INDICATOR_NAME = 4,
    INDICATOR_SHOT_SETUP = 5,
    INDICATOR_MENU = 6,
    INDICATOR_CLUB = 7,
    INDICATOR_CLICK_METER = 8,
    INDICATOR_OVERHEAD_VIEW = 9,
    INDICATOR_OVERHEAD_INFO = 10,
    INDICATOR_MQR_FEEDBACK = 11,
};

// The registry key of the on-course interface ("...\Interface") and its values.
const char* InterfaceRegistryPath();
constexpr const char* kIndicatorValue = "Indicator";
constexpr const char* kIndicatorPosValue = "IndicatorPos";
constexpr const char* kScreenWidthValue = "ScreenWidth";
constexpr const char* kScreenHeightValue = "ScreenHeight";
constexpr const char* kShadeColorValue = "ShadeColor";

// The cursor over a panel that can be dragged.
constexpr int kPanelCursor = 11007;

// A control that the player drags with the right mouse button (on a hardware display only).
class CMoveShell : public CAnimatedControlShell
{
public:
    explicit CMoveShell(CAnimatedDisplayShell* moveTarget);

    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;

    virtual void BeginMove(POINT point);
    virtual void MoveBy(int x, int y);
    // Follows the mouse, moving the move target instead of the control itself.
    virtual void MoveOwnerBy(int x, int y);
    virtual void EndMove();
    // Whether a right-button press at the point starts a drag.
    virtual bool HitTestMove(int x, int y) { return true; }

    bool IsDragging() const { return m_dragging; }

protected:
    bool m_dragging = false;
    int m_anchorX = 0;
    int m_anchorY = 0;
    CShell* m_moveTarget;
};

class IndicatorShell : public CMoveShell
{
public:
    IndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint, int id);

    // Opens the panel: refused while the player closed it or while it is open.
    virtual bool Open();
    // Closes the panel: refused while it is not open.
    virtual bool Close();
    virtual bool IsOpen() { return m_open; }
    virtual void SelectGame(int gameId);
    virtual void SelectPlayer(int player);

    void Activate() override;
    bool Tick() override;
    bool OnSetCursor(ShellEvent* event) override;
    bool OnMouse(ShellEvent* event) override;
    // Stores the position as the panel's "IndicatorPos" record, then moves the control.
    void Move(POINT* position, SIZE* size = nullptr) override;
    UINT GetLayer() override { return 5; }
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return 53; }
    // Drops the panel on the nearest panel row, on an even x.
    void EndMove() override;

    // The player's choice to keep the panel closed, stored as the panel's "Indicator" record.
    void SetClosed(bool closed);
    bool IsClosed() const { return m_closed; }

    int GetId() const { return m_id; }
    POINT GetPosition() const { return m_position; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    float GetXScale() const { return m_xScale; }
    float GetYScale() const { return m_yScale; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    CAnimatedDisplayShell* GetOwnerDisplay() const { return m_ownerDisplay; }
    CGameCommand& GetGameCommand() { return m_gameCommand; }
    PlayerCommand& GetPlayerCommand() { return m_playerCommand; }

    // A 1024 x 768 layout value scaled to the screen, cut toward zero.
    int ScaleX(float value) const { return static_cast<int>(value * m_xScale); }
    int ScaleY(float value) const { return static_cast<int>(value * m_yScale); }
    // A text size of the 1024 x 768 layout scaled to the screen, never below the front end's
    // smallest text.
    int TextSize(float value) const { return std::max(TextSizes::Smallest, ScaleX(value)); }

    // Where the snap puts a panel dropped at a point, for a screen of the given size and scales.
    static POINT SnapPoint(POINT position, int screenHeight, float xScale, float yScale);

protected:
    POINT m_position;
    CAnimatedDisplayShell* m_ownerDisplay;
    bool m_open = false;
    bool m_closed = false;
    int m_id;
    CGameCommand m_gameCommand;
    PlayerCommand m_playerCommand;
    int m_height = 0;
    int m_width = 0;
    int m_screenWidth = 1024;
    int m_screenHeight = 768;
    float m_xScale = 1.0f;
    float m_yScale = 1.0f;
};
