/*
 * Counts down a local human golfer's time for a shot, showing the seconds left as two digit
 * pictures, and records a violation when the time runs out. StartClock picks the golfer and the
 * first face, Tick then swaps the face as seconds pass, and expiry hands over to a blinking state
 * that lasts until the clock is stopped or started again. Two flags carry this: counting and shown
 * together mean a running clock, shown alone means an expired one. The pictures are built once and
 * afterwards only started and stopped on the owner display.
 */
#include "Game/OnCourse/ShotClockShell.h"

#include "EngineTypes/Player.h"
#include "Game/OnCourse/NameDisplayShell.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/DXWrap/Display.h"
#include "Engine/Commands.h"
#include "Platform/Image/Image.h"

#include <algorithm>

namespace
{
const int kSortOrder = 9;
const COLORREF kWhite = 0xFFFFFF;
const int kTitleFormat = 32;
// The clock is laid out on an 800-wide canvas.
const float kCanvasWidth = 800.0f;
// The third violation and every later one costs a stroke; its text stays the third one's.
const int kPenaltyFrom = 3;

// Screen pixels per canvas unit: a display 1600 wide gives 2.0. Without a display or a usable
// width it assumes 1024, which gives 1.28.
float ClockScale()
{
    if (CDisplay* display = GetDisplay())
    {
        RECT full{0, 0, 0, 0};
        display->FullScreenRect(&full);
        if (full.right > full.left)
            return static_cast<float>(full.right - full.left) / kCanvasWidth;
    }
    return 1024.0f / kCanvasWidth;
}
} // namespace

CShotClockShell::CShotClockShell(CAnimatedDisplayShell* owner, InterfaceControlShell* panel, int limitSeconds,
                                 NameDisplayShell* nameDisplay)
    : CAnimatedControlShell(owner), m_ownerDisplay(owner), m_panel(panel), m_scale(ClockScale()),
      m_limit(limitSeconds), m_seconds(limitSeconds), m_nameDisplay(nameDisplay)
{
    auto at = [this](float offset, float origin) { return static_cast<int>((origin + offset) * m_scale); };
    const RECT titleRect{at(11, m_originX), at(3, m_originY), at(86, m_originX), at(21, m_originY)};
    auto* info =
        new TextInfo(TitleText, titleRect, static_cast<int>(12 * m_scale), kTitleFormat, kWhite, COLOUR_NONE);
    info->SetTextColorOn(0, COLOUR_NONE);
    m_title = new AnimatedText(info);
    m_title->SetSortOrder(kSortOrder);

    m_background = MakePicture(BackgroundPicture, 0, 0);
    m_normalOverlay = MakePicture(NormalOverlayPicture, 24, 47);
    m_warningOverlay = MakePicture(WarningOverlayPicture, 24, 47);
    // Seven tens digits are enough, because PickFace never shows more than 69.
    for (int d = 0; d < 7; ++d)
        m_tens[d] = MakePicture(DigitPictures + d, 32, 44);
    for (int d = 0; d < 10; ++d)
    {
        m_units[d] = MakePicture(DigitPictures + d, 45, 44);
        m_warningUnits[d] = MakePicture(WarningDigitPictures + d, 45, 44);
    }
    // The warning face appears only below 10 seconds, so its tens digit is always the first digit
    // picture.
    m_warningTens = MakePicture(WarningDigitPictures, 32, 44);
    const int markerY = at(27, m_originY);
    for (int i = 0; i < MarkerCount; ++i)
    {
        const int picture = i < 2 ? MarkerPictures : MarkerPictures + 1;
        m_markers[i] = MakePicture(picture, 7, 27);
        // The whole offset is truncated, not the step, so rounding does not add up: at scale 1.28
        // the fourth marker sits 61 pixels along (61.44), not 3 times 20.
        m_markers[i]->MoveAnim(at(7, m_originX) + static_cast<int>(16 * m_scale * i), markerY);
    }
}

CShotClockShell::~CShotClockShell()
{
    // Hide does nothing while the clock counts, so the flag goes first; the pictures must be off
    // the display before they are deleted.
    m_counting = false;
    Hide();
    delete m_title;
    delete m_background;
    delete m_normalOverlay;
    delete m_warningOverlay;
    delete m_warningTens;
    for (ShowAnimate* digit : m_tens)
        delete digit;
    for (ShowAnimate* digit : m_units)
        delete digit;
    for (ShowAnimate* digit : m_warningUnits)
        delete digit;
    for (ShowAnimate* marker : m_markers)
        delete marker;
    // The entries belong to the clock, but the golfers they point to do not.
    while (m_entries)
    {
        Entry* next = m_entries->next;
        delete m_entries;
        m_entries = next;
    }
}

ShowAnimate* CShotClockShell::MakePicture(int bitmapId, int x, int y)
{
    const POINT at{static_cast<LONG>((m_originX + x) * m_scale),
                   static_cast<LONG>((m_originY + y) * m_scale)};
    auto* picture =
        new ShowAnimate(new SurfaceFrame(bitmapId, at, m_scale, GetBmpInstance()), kSortOrder, 1, 0);
    // The same picture is started and stopped many times, so the clock keeps ownership and the
    // destructor deletes it.
    picture->AutoDelete(false);
    return picture;
}

void CShotClockShell::StartPicture(Animate* picture)
{
    if (m_ownerDisplay && picture)
        m_ownerDisplay->StartAnimation(picture, 0);
}

void CShotClockShell::StopPicture(Animate* picture)
{
    if (m_ownerDisplay && picture)
        m_ownerDisplay->StopAnimation(picture);
}

// Null and computer golfers count as 0. The clamp keeps the result usable as a number of markers
// to light.
int CShotClockShell::ViolationsOf(CPlayer* player)
{
    auto* human = dynamic_cast<HumanPlayer*>(player);
    if (!human)
        return 0;
    // The count comes from the golfer's stored record; the clock has only five markers.
    return std::clamp(human->GetViolations(), 0, static_cast<int>(MarkerCount));
}

CPlayer* CShotClockShell::GetCurrentPlayer() const
{
    return m_current ? m_current->player : nullptr;
}

void CShotClockShell::SetTimeLimit(int seconds)
{
    // Tick subtracts the elapsed time from the limit, so a change in mid-count would make the
    // seconds jump.
    if (m_counting)
        return;
    m_limit = seconds;
}

void CShotClockShell::StartClock(CPlayer* player)
{
    if (m_counting)
        return;
    // An expired clock that is still blinking is taken down even when the new golfer turns out to
    // get no clock.
    if (m_clockShown)
        StopClock();
    if (!player || !player->IsLocalHuman())
        return;
    auto* human = dynamic_cast<HumanPlayer*>(player);
    if (!human || m_limit <= 0)
        return;
    // Each golfer has one entry, reused on later turns; a new one goes to the head of the list.
    Entry* entry = m_entries;
    while (entry && entry->player != human)
        entry = entry->next;
    if (!entry)
    {
        entry = new Entry{human, m_entries};
        m_entries = entry;
    }
    m_current = entry;
    m_counting = true;
    m_seconds = m_limit;
    // The golfer and the face must be set before Show, which starts the chosen face and lights
    // that golfer's markers.
    PickFace(m_seconds);
    Show();
    m_stopwatch.Stamp();
}

void CShotClockShell::StopClock()
{
    if (!m_counting && !m_clockShown)
        return;
    m_counting = false;
    Hide();
}

void CShotClockShell::Show()
{
    if (m_clockShown)
        return;
    m_blinkPhase = true;
    m_clockShown = true;
    StartPicture(m_background);
    StartPicture(m_title);
    StartFace();
    const int violations = ViolationsOf(GetCurrentPlayer());
    for (int i = 0; i < violations; ++i)
        StartPicture(m_markers[i]);
}

void CShotClockShell::Hide()
{
    // Refuses while counting; callers clear that flag first.
    if (m_counting || !m_clockShown)
        return;
    StopFace();
    // How many markers are lit varies, and the latest may be in the dark half of its blink.
    for (ShowAnimate* marker : m_markers)
        if (marker->InUse())
            StopPicture(marker);
    StopPicture(m_background);
    StopPicture(m_title);
    m_blinkPhase = false;
    m_clockShown = false;
}

// Only chooses the pictures; a face already started must be stopped first, or its pictures could
// no longer be reached through m_face. 47 gives tens 4 and units 7, 7 gives the warning pictures 0
// and 7, and 85 shows as 69.
void CShotClockShell::PickFace(int number)
{
    number = std::clamp(number, 0, 69);
    if (number >= 10)
    {
        m_face[0] = m_normalOverlay;
        m_face[1] = m_tens[std::min(number / 10, 6)];
        m_face[2] = m_units[number % 10];
    }
    else
    {
        m_face[0] = m_warningOverlay;
        m_face[1] = m_warningTens;
        m_face[2] = m_warningUnits[number];
    }
}

void CShotClockShell::StartFace()
{
    for (ShowAnimate* picture : m_face)
        StartPicture(picture);
}

void CShotClockShell::StopFace()
{
    for (ShowAnimate* picture : m_face)
        StopPicture(picture);
}

bool CShotClockShell::Tick()
{
    if (m_counting)
    {
        // Whole seconds elapsed: with a limit of 30, 12,400 ms leaves 18. Time expires only below
        // zero, so 0 stays up for a full second and expiry comes at 31 seconds.
        int remaining = m_limit - static_cast<int>(m_stopwatch.Since() / 1000);
        bool expired = false;
        if (remaining < 0)
        {
            remaining = 0;
            expired = true;
        }
        if (remaining != m_seconds)
        {
            m_seconds = remaining;
            StopFace();
            PickFace(m_seconds);
            StartFace();
        }
        if (expired)
            OnTimeExpired();
    }
    else if (m_clockShown && m_stopwatch.Since() > static_cast<DWORD>(BlinkInterval))
    {
        // After expiry the face and the newest marker blink together, while the background, title
        // and older markers stay lit.
        m_blinkPhase = !m_blinkPhase;
        const int violations = ViolationsOf(GetCurrentPlayer());
        ShowAnimate* latest = violations > 0 ? m_markers[violations - 1] : nullptr;
        if (m_blinkPhase)
        {
            StartFace();
            StartPicture(latest);
        }
        else
        {
            StopFace();
            StopPicture(latest);
        }
        m_stopwatch.Stamp();
    }
    return CAnimatedControlShell::Tick();
}

// Runs once per count, since it clears the counting flag. With 2 violations stored, it lights the
// third marker, stores 3, shows the third text and adds a stroke.
void CShotClockShell::OnTimeExpired()
{
    HumanPlayer* player = m_current ? m_current->player : nullptr;
    int violations = ViolationsOf(player);
    // The blink interval is measured from here.
    m_stopwatch.Stamp();
    // The stored count is also the index of the next unlit marker; at the maximum none is left,
    // yet the penalty still applies.
    if (violations < MarkerCount)
        StartPicture(m_markers[violations]);
    violations = std::min(violations + 1, static_cast<int>(MarkerCount));
    if (player)
        player->SetViolations(violations);
    m_counting = false;

    // The text number stops at the third, so a fifth violation shows the same message as the
    // third.
    CErrorCommand().Show(ViolationCaption + std::min(violations, kPenaltyFrom), ViolationCaption, 0);

    if (violations >= kPenaltyFrom && player)
    {
        player->AddStroke();
        ShowPlayerScore(player);
    }
}

// The name display is optional; without one the stroke still counts but is not shown here.
void CShotClockShell::ShowPlayerScore(CPlayer* player)
{
    if (m_nameDisplay)
        m_nameDisplay->ShowPlayer(player);
}
