/*
 * Builds and updates three small on-course panels, for distance, lie and wind, out of pictures and
 * texts that run on an owner display. Each constructor creates its widgets, then opens the panel
 * and moves it, so the widgets must exist before those two calls; the destructor deletes them
 * again. Distance and lie change when a caller hands in a ball position. The wind panel keeps
 * itself current instead: a command seen by Tick() runs the refresh, and the refresh posts the
 * command again. Helpers at the top place, start, stop and fade the widgets for all three panels.
 */
#include "Game/OnCourse/DistanceIndicators.h"

#include "EngineTypes/Position.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Render3D.h"
#include "Engine/LieSurfaceFrame.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"
#include "Platform/Utils/Angles.h"

#include <algorithm>

namespace
{
constexpr int kTextFormat = TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine;
constexpr COLORREF kWhite = 0xFFFFFF;

// Builds the picture at the origin, since Move() gives it its real place. Automatic deletion is
// turned off because the panel that receives the picture deletes it in its destructor; left on,
// the same object could be freed twice.
Animate* MakePicture(int bitmapId, float scale)
{
    auto* picture =
        new ShowAnimate(new SurfaceFrame(bitmapId, POINT{0, 0}, scale, nullptr), Animate::DefaultSortOrder);
    picture->AutoDelete(false);
    return picture;
}

void Place(Animate* widget, POINT position, int dx, int dy)
{
    if (widget)
        widget->MoveAnim(position.x + dx, position.y + dy);
}

void Show(CAnimatedDisplayShell* owner, Animate* widget)
{
    if (owner)
        owner->StartAnimation(widget, 0);
}

void Hide(CAnimatedDisplayShell* owner, Animate* widget)
{
    if (owner)
        owner->StopAnimation(widget);
}

// The sign of how picks the action: above 0 fades in, below 0 fades out, and 0 sets the fade to
// value at once. The milliseconds count only for the first two and value only for the last, so
// callers pass 0 for the one that is ignored. Null widgets are skipped.
void FadeAll(std::initializer_list<Animate*> widgets, int how, int milliseconds, float value)
{
    for (Animate* widget : widgets)
    {
        if (!widget)
            continue;
        if (how > 0)
            widget->FadeIn(milliseconds);
        else if (how < 0)
            widget->FadeOut(milliseconds);
        else
            widget->Fade(value);
    }
}
// A text of the small panels: white, centred on one line, "Arial" of a scaled size.
AnimatedText* MakeIndicatorText(const RECT& box, int size, bool bold)
{
    // The box that comes in gives a size with its corner at the origin, and the text starts empty;
    // the panel's Move() and its update method supply the place and the words.
    auto* info = new TextInfo("", box, size, kTextFormat, kWhite, COLOUR_NONE);
    info->SetFormat(kTextFormat);
    info->SetTextColorOn(kWhite, COLOUR_NONE);
    info->SetFont(size, "Arial", bold, false, -1);
    auto* text = new AnimatedText(info);
    text->AutoDelete(false);
    return text;
}
} // namespace

// ----- Distance -----

DistanceIndicatorShell::DistanceIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_DISTANCE)
{
    m_width = ScaleX(228);
    m_height = ScaleY(39);
    const int font = TextSize(10);
    m_background = MakePicture(kBackground, m_xScale);
    m_arrow = MakePicture(kArrowUp, m_xScale);
    m_distanceText = MakeIndicatorText(RECT{0, 0, ScaleX(63), ScaleY(13)}, font, true);
    m_heightText = MakeIndicatorText(RECT{0, 0, ScaleX(41), ScaleY(13)}, font, true);

    SetClosed(false);
    Open();
    POINT at = m_position;
    Move(&at);
}

DistanceIndicatorShell::~DistanceIndicatorShell()
{
    delete m_background;
    delete m_arrow;
    delete m_distanceText;
    delete m_heightText;
}

bool DistanceIndicatorShell::Open()
{
    if (!IndicatorShell::Open())
        return false;
    // The casts are needed because a braced list in a range-for must deduce one element type, and
    // a mix of Animate* and AnimatedText* would not compile. FadeAll() needs none, as its
    // parameter already names the type.
    for (Animate* widget :
         {m_background, m_arrow, static_cast<Animate*>(m_distanceText), static_cast<Animate*>(m_heightText)})
        Show(m_ownerDisplay, widget);
    return true;
}

bool DistanceIndicatorShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    for (Animate* widget :
         {m_background, m_arrow, static_cast<Animate*>(m_distanceText), static_cast<Animate*>(m_heightText)})
        Hide(m_ownerDisplay, widget);
    return true;
}

// A null position keeps the panel where it stands and just lays the widgets out again. The size
// passed in is ignored: the base class is given the panel's own width and height. Vertical offsets
// go through ScaleX as well, because the pictures are built with the single scale m_xScale and the
// texts must keep their spots on them.
void DistanceIndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    Place(m_background, m_position, 0, 0);
    Place(m_arrow, m_position, ScaleX(138), ScaleX(7));
    Place(m_distanceText, m_position, ScaleX(18), ScaleX(10));
    Place(m_heightText, m_position, ScaleX(173), ScaleX(10));
    SIZE own{m_width, m_height};
    IndicatorShell::Move(&m_position, &own);
}

void DistanceIndicatorShell::ShowDistance(const Position& ball, const APosition& pin)
{
    // A holed ball counts as level with the pin and at no distance, whatever its coordinates say.
    // Both numbers are then 0, and as 0 is not below 0 the arrow is kArrowUp. A height of -2 would
    // give kArrowDown.
    const bool holed = ball.IsThis(POSATTR_INTHEHOLE);
    const float height = holed ? 0.0f : ball.GetPoint().DistanceAbove(pin);
    m_arrow->SwapAnim(height < 0.0f ? kArrowDown : kArrowUp);
    CString text;
    PrintDistance(text, height, false);
    m_heightText->SetText(text);
    const float distance = holed ? 0.0f : ball.GetPoint().DistanceFrom(pin);
    PrintDistance(text, distance, false);
    m_distanceText->SetText(text);
}

void DistanceIndicatorShell::FadeIn(int milliseconds)
{
    FadeAll({m_background, m_arrow, m_distanceText, m_heightText}, 1, milliseconds, 0.0f);
}

void DistanceIndicatorShell::FadeOut(int milliseconds)
{
    FadeAll({m_background, m_arrow, m_distanceText, m_heightText}, -1, milliseconds, 0.0f);
}

void DistanceIndicatorShell::Fade(float value)
{
    FadeAll({m_background, m_arrow, m_distanceText, m_heightText}, 0, 0, value);
}

// ----- Lie -----

LieIndicatorShell::LieIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_LIE)
{
    m_width = ScaleX(109);
    m_height = ScaleY(32);
    m_background = MakePicture(kBackground, m_xScale);
    m_lieFrame = new LieSurfaceFrame(-1, m_position, m_xScale);
    m_liePicture = new ShowAnimate(m_lieFrame, Animate::DefaultSortOrder);
    m_liePicture->AutoDelete(false);
    m_lieText = MakeIndicatorText(RECT{0, 0, ScaleX(68), ScaleX(13)}, TextSize(8), false);

    SetClosed(false);
    Open();
    POINT at = m_position;
    Move(&at);
}

LieIndicatorShell::~LieIndicatorShell()
{
    // m_lieFrame is left out on purpose: it belongs to m_liePicture and goes with it, so deleting
    // it here would free it twice.
    delete m_background;
    delete m_liePicture;
    delete m_lieText;
}

bool LieIndicatorShell::Open()
{
    if (!IndicatorShell::Open())
        return false;
    // The background goes in through the display's background call, while the picture and text are
    // started as ordinary animations. Close() stops all three the same way.
    if (m_ownerDisplay)
        m_ownerDisplay->AddBackgroundAnimation(m_background);
    Show(m_ownerDisplay, m_liePicture);
    Show(m_ownerDisplay, m_lieText);
    return true;
}

bool LieIndicatorShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    Hide(m_ownerDisplay, m_background);
    Hide(m_ownerDisplay, m_liePicture);
    Hide(m_ownerDisplay, m_lieText);
    return true;
}

void LieIndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    Place(m_background, m_position, 0, 0);
    Place(m_liePicture, m_position, ScaleX(6), ScaleX(7));
    Place(m_lieText, m_position, ScaleX(32), ScaleX(10));
    SIZE own{m_width, m_height};
    IndicatorShell::Move(&m_position, &own);
}

void LieIndicatorShell::ShowLie(CCourse* course, const Position& ball)
{
    // The course is set before the early return, so the frame gets the current course even when
    // the lie has not changed.
    m_lieFrame->SetCourse(course);
    const int lie = ball.GetLieId();
    // m_lieId starts at -1, so the first lie with another id gets through and fills the text and
    // picture. After that, calls with the same id stop here.
    if (lie == m_lieId)
        return;
    m_lieText->SetText(ball.GetLieText());
    m_lieId = static_cast<int16_t>(lie);
    m_liePicture->PreloadAnim(lie);
    m_liePicture->TouchAnim();
}

void LieIndicatorShell::FadeIn(int milliseconds)
{
    FadeAll({m_background, m_liePicture, m_lieText}, 1, milliseconds, 0.0f);
}

void LieIndicatorShell::FadeOut(int milliseconds)
{
    FadeAll({m_background, m_liePicture, m_lieText}, -1, milliseconds, 0.0f);
}

void LieIndicatorShell::Fade(float value)
{
    FadeAll({m_background, m_liePicture, m_lieText}, 0, 0, value);
}

// ----- Wind -----

WindIndicatorShell::WindIndicatorShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_WIND)
{
    m_width = ScaleX(114);
    m_height = ScaleY(36);
    m_background = MakePicture(kBackground, m_xScale);
    m_arrow = MakePicture(kFirstArrow, m_xScale);
    m_speedText = MakeIndicatorText(RECT{0, 0, ScaleX(55), ScaleX(12)}, TextSize(10), true);
    // Posts the first refresh command, which starts the cycle; Refresh() posts the later ones.
    PostCommand(kRefreshCommand);

    SetClosed(false);
    Open();
    POINT at = m_position;
    Move(&at);
}

WindIndicatorShell::~WindIndicatorShell()
{
    delete m_background;
    delete m_arrow;
    delete m_speedText;
}

bool WindIndicatorShell::Open()
{
    if (!IndicatorShell::Open())
        return false;
    if (m_ownerDisplay)
        m_ownerDisplay->AddBackgroundAnimation(m_background);
    Show(m_ownerDisplay, m_arrow);
    Show(m_ownerDisplay, m_speedText);
    return true;
}

bool WindIndicatorShell::Close()
{
    if (!IndicatorShell::Close())
        return false;
    Hide(m_ownerDisplay, m_background);
    Hide(m_ownerDisplay, m_arrow);
    Hide(m_ownerDisplay, m_speedText);
    return true;
}

// The arrow's offset is cut toward zero by the cast: with a height of 36, -0.4444 x 36 is about
// -15.998, and the arrow stands 15 above the panel's top edge.
void WindIndicatorShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    Place(m_background, m_position, 0, 0);
    // The arrow stands above the panel.
    Place(m_arrow, m_position, 0, static_cast<int>(-0.4444f * m_height));
    Place(m_speedText, m_position, ScaleX(45), ScaleX(10));
    SIZE own{m_width, m_height};
    IndicatorShell::Move(&m_position, &own);
}

bool WindIndicatorShell::Tick()
{
    // The base tick runs whether or not a refresh was due.
    if (GetCommand() == kRefreshCommand)
        Refresh();
    return IndicatorShell::Tick();
}

void WindIndicatorShell::Refresh()
{
    m_gameCommand.Select(0);
    // The zeros are what the panel works with if a query writes nothing.
    float x = 0.0f;
    float z = 0.0f;
    float speed = 0.0f;
    m_gameCommand.GetWind(x, z);
    m_gameCommand.GetWindSpeed(speed);

    // Subtracting a quarter turn makes a localized direction of pi/2 count as straight ahead, and
    // the sign is flipped because GetArrowFrame() takes positive angles as right. A localized
    // direction of 1.0708 gives a = -0.5, so 0.5 is looked up and picture 12978 comes back. The
    // camera enters here, so the arrow can change while the wind stays the same.
    const float a = ShortestAngle(GetGlobalRenderer()->LocalizeDirection(x, z) - 1.5707964f);
    const int arrow = GetArrowFrame(-a);
    // The picture is swapped only when the sector changes. This relies on m_arrowId matching the
    // picture on show from the start: both begin as kFirstArrow.
    if (arrow != m_arrowId)
    {
        m_arrow->SwapAnim(arrow);
        m_arrowId = static_cast<int16_t>(arrow);
    }
    CString text;
    PrintSpeed(text, speed);
    m_speedText->SetText(text);
    // Without this the wind would be read once and then stay frozen on the panel.
    PostCommand(kRefreshCommand);
}

int WindIndicatorShell::GetArrowFrame(float angle)
{
    // Sixteen sectors of pi/8 each, centred on the directions the pictures show; a value on a
    // boundary belongs to the sector further from straight ahead.
    static const float kBounds[8] = {0.19635f,   0.5890486f, 0.9817477f, 1.3744467f,
                                     1.7671458f, 2.1598449f, 2.5525446f, 2.9452431f};
    // The picture ids run round the circle, so the right-hand table counts down from 12979 to
    // 12975 and wraps to 12990. Both tables share their first and last entries, straight ahead and
    // straight back, which is why an angle of exactly 0 may use the left one.
    static const int kRight[9] = {12979, 12978, 12977, 12976, 12975, 12990, 12989, 12988, 12987};
    static const int kLeft[9] = {12979, 12980, 12981, 12982, 12983, 12984, 12985, 12986, 12987};
    const bool positive = angle > 0.0f;
    const float size = angle < 0.0f ? -angle : angle;
    int sector = 0;
    // Counts the bounds that size has reached: 0.5 passes only the first and gives sector 1, 12978
    // on the right or 12980 on the left. A size of 3.0 passes all eight and gives sector 8, the
    // last entry of either table; the check against 8 keeps the search inside kBounds.
    while (sector < 8 && size >= kBounds[sector])
        ++sector;
    return positive ? kRight[sector] : kLeft[sector];
}

void WindIndicatorShell::FadeIn(int milliseconds)
{
    FadeAll({m_background, m_arrow, m_speedText}, 1, milliseconds, 0.0f);
}

void WindIndicatorShell::FadeOut(int milliseconds)
{
    FadeAll({m_background, m_arrow, m_speedText}, -1, milliseconds, 0.0f);
}

void WindIndicatorShell::Fade(float value)
{
    FadeAll({m_background, m_arrow, m_speedText}, 0, 0, value);
}
