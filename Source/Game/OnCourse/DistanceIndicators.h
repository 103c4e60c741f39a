#pragma once
// Three small panels of the bottom row: the distance from the ball to the pin with the height
// difference, the ball's lie with its picture, and the wind relative to the camera.

#include "Game/OnCourse/IndicatorShell.h"

class Animate;
class AnimatedText;
class CCourse;
class LieSurfaceFrame;
struct APosition;
struct Position;

// A text of the small panels: white, centred on one line, "Arial" of a scaled size.
AnimatedText* MakeIndicatorText(const RECT& box, int size, bool bold);

class DistanceIndicatorShell : public IndicatorShell
{
public:
    enum : int
    {
        kBackground = 11999,
        kArrowUp = 12009,   // the ball is level with the pin or above it
        kArrowDown = 12010, // the ball is below the pin
    };

    DistanceIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~DistanceIndicatorShell() override;

    bool Open() override;
    bool Close() override;
    void Move(POINT* position, SIZE* size = nullptr) override;

    // Shows how far the ball is from the pin and how far above or below it.
    void ShowDistance(const Position& ball, const APosition& pin);

    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    Animate* GetArrow() const { return m_arrow; }
    AnimatedText* GetDistanceText() const { return m_distanceText; }
    AnimatedText* GetHeightText() const { return m_heightText; }

private:
    Animate* m_background = nullptr;
    Animate* m_arrow = nullptr;
    AnimatedText* m_distanceText = nullptr;
    AnimatedText* m_heightText = nullptr;
};

class LieIndicatorShell : public IndicatorShell
{
public:
    enum : int
    {
        kBackground = 12970,
    };

    LieIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~LieIndicatorShell() override;

    bool Open() override;
    bool Close() override;
    void Move(POINT* position, SIZE* size = nullptr) override;

    // Shows the lie of the ball; the picture and text change only when the lie does.
    void ShowLie(CCourse* course, const Position& ball);

    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    int GetLieId() const { return m_lieId; }
    Animate* GetLiePicture() const { return m_liePicture; }
    LieSurfaceFrame* GetLieFrame() const { return m_lieFrame; }
    AnimatedText* GetLieText() const { return m_lieText; }

private:
    Animate* m_background = nullptr;
    Animate* m_liePicture = nullptr;
    LieSurfaceFrame* m_lieFrame = nullptr; // owned by m_liePicture
    AnimatedText* m_lieText = nullptr;
    int16_t m_lieId = -1;
};

class WindIndicatorShell : public IndicatorShell
{
public:
    enum : int
    {
        kBackground = 12974,
        kFirstArrow = 12975,
        kLastArrow = 12990,
        kRefreshCommand = 101,
    };

    WindIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint);
    ~WindIndicatorShell() override;

    bool Open() override;
    bool Close() override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    // Refreshes the wind whenever the refresh command comes round, then the plain panel tick.
    bool Tick() override;

    // Reads the wind of the game and shows its arrow and speed; queues the next refresh.
    void Refresh();
    // The arrow picture for a wind direction relative to the camera (radians; 0 blows straight
    // away from the viewer, above 0 to the right).
    static int GetArrowFrame(float angle);

    void FadeIn(int milliseconds);
    void FadeOut(int milliseconds);
    void Fade(float value);

    int GetArrowId() const { return m_arrowId; }
    Animate* GetArrow() const { return m_arrow; }
    AnimatedText* GetSpeedText() const { return m_speedText; }

private:
    Animate* m_background = nullptr;
    Animate* m_arrow = nullptr;
    AnimatedText* m_speedText = nullptr;
    int16_t m_arrowId = kFirstArrow;
};
