#pragma once
// The swing feedback panel: after a shot played with the analogue swing it reads the engine's
// analysis of the swing and shows four readouts (path, tempo, balance, face) and a small diagram
// of the club head with the swing path and the face line. It fades in as the ball takes off and
// out once the ball is at rest and five seconds have passed since the shot; never for putts, and
// only while the machine setting for swing feedback is on.

#include "Game/OnCourse/IndicatorShell.h"
#include "Platform/Utils/StampClock.h"

class AnimatedText;
class RotateScaleAnimate;
class ShowAnimate;
struct KolaSwingInfo;

class MQRFeedbackShell : public IndicatorShell
{
public:
    enum : int
    {
        BackgroundPicture = 12550,
        WoodHeadPicture = 12551,
        IronHeadPicture = 12552,
        OtherHeadPicture = 12553,
        DiagramPicture = 12554,
        PathLinePicture = 12564,
        FaceLinePicture = 12565,
        // The line pictures are this tall before they are stretched to their length.
        LinePictureLength = 91,
        LabelTexts = 25240, // 25240..25243
        TextCount = 8,
        // A shot stays up at least this long after the swing (ms).
        ShownTime = 5000,
        FadeTime = 600,
    };

    MQRFeedbackShell(CAnimatedDisplayShell* owner, POINT point);
    ~MQRFeedbackShell() override;

    void Activate() override;
    bool Tick() override;
    void Move(POINT* position, SIZE* size = nullptr) override;
    bool HitTest(POINT* point) override;
    bool Open() override;
    bool Close() override;

    void ShowFeedback(int fadeMilliseconds);
    void HideFeedback(int fadeMilliseconds);
    void UpdateClubHead();
    void UpdateLines();
    void UpdateTexts();

    // Where the swing path meets the edge of the diagram: the path end P itself when it lies
    // inside the circle, else the point where the line through P and the face point F crosses the
    // circle (the lower one on screen). When the line misses the circle, the point of the circle
    // nearest to the line.
    static POINT LineEnd(POINT p, POINT f, POINT centre, int radius);

    bool IsFeedbackShown() const { return m_shown; }
    bool IsShotEnded() const { return m_shotEnded; }
    const KolaSwingInfo* GetSwingInfo() const { return m_swingInfo; }
    AnimatedText* GetText(int index) const { return index >= 0 && index < TextCount ? m_texts[index] : nullptr; }
    ShowAnimate* GetBackground() const { return m_background; }
    ShowAnimate* GetDiagram() const { return m_diagram; }
    RotateScaleAnimate* GetPathLine() const { return m_pathLine; }
    RotateScaleAnimate* GetFaceLine() const { return m_faceLine; }
    RotateScaleAnimate* GetClubHead() const { return m_clubHead; }
    // The last computed points, relative to the panel.
    POINT GetPathStart() const { return m_pathStart; }
    POINT GetFacePoint() const { return m_facePoint; }
    POINT GetLineEnd() const { return m_lineEnd; }
    POINT GetClubHeadOffset() const { return m_clubHeadOffset; }
    int GetHeadPicture() const { return m_headPicture; }

protected:
    // Half the club head's width for the diagram: the face point and path end move by this
    // much per unit of the analysis.
    int HalfWidth(bool second);
    void PlaceLine(RotateScaleAnimate* line, POINT from, POINT to);
    template <class F> void ForEachWidget(F f);

    ShowAnimate* m_background = nullptr;
    ShowAnimate* m_diagram = nullptr;
    RotateScaleAnimate* m_pathLine = nullptr;
    RotateScaleAnimate* m_faceLine = nullptr;
    RotateScaleAnimate* m_clubHead = nullptr;
    AnimatedText* m_texts[TextCount] = {};
    POINT m_textOffsets[TextCount] = {};
    POINT m_diagramOffset{0, 0};
    POINT m_pathStart{0, 0};
    POINT m_facePoint{0, 0};
    POINT m_lineEnd{0, 0};
    POINT m_clubHeadOffset{0, 0};
    int m_headPicture = WoodHeadPicture;
    StampClock m_clock;
    bool m_shown = false;
    const KolaSwingInfo* m_swingInfo = nullptr;
    int m_a = 0;
    int m_b = 0;
    float m_spare[2] = {0.0f, 0.0f};
    int m_radius = 0;
    int m_centreX = 0;
    int m_centreY = 0;
    bool m_shotEnded = false;
};
