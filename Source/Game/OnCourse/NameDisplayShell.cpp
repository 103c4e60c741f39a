/*
 * Fills the panel of the golfer at play: photo, name, score, hole, par, stroke, winnings, and a
 * bottom line shared by the last shot's distance and a notice. ShowPlayer pushes a player's values
 * into text widgets that the constructor built and laid out. The bottom line is run by m_stamps,
 * which is 0 when no distance is up, 1 while it is shown and 2 while it fades; Tick moves it on by
 * m_clock and then gives the place back to the notice. The shell owns its widgets, and Widgets()
 * is the list used for fading and deleting them.
 */
#include "Game/OnCourse/NameDisplayShell.h"

#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/DisplayableShell.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/Widgets.h"
#include "Engine/GolferStore.h"
#include "Platform/Language/Language.h"
#include "Platform/Win/Files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

CString NameDisplayShell::DefaultMugShot()
{
    return CString((GolferStore::MugShotFolder() + "/" + GolferStore::kDefaultMugShot).c_str());
}

namespace
{
constexpr int kHoleLabel = 24048;
constexpr int kParLabel = 24047;
constexpr int kStrokeLabel = 24039;
constexpr int kCentred = 37;
constexpr int kTwoLines = 17;
constexpr int kMoneyFormat = 2;
constexpr int kSortOrder = 9;
// The golfer's flag that keeps the last shot's length off the panel.
constexpr uint32_t kNoDistanceFlag = 32;

AnimatedText* MakeText(const RECT& box, int size, int format, COLORREF colour)
{
    auto* info = new TextInfo("", box, 7, TextFormat::SingleLine, 0xFFFFFF, COLOUR_NONE);
    info->SetFormat(format);
    // Drawn in the panel's colour whether lit or not.
    info->SetTextColor(colour);
    info->SetTextColorOn(colour, COLOUR_NONE);
    info->SetFont(size, "Arial", true, false, -1);
    auto* text = new AnimatedText(info);
    // The shell keeps ownership, as its destructor deletes the text through Widgets().
    text->AutoDelete(false);
    text->SetSortOrder(kSortOrder + 1);
    return text;
}
} // namespace

// Accepts bare file names only, so that the result stays within the mug shot folder. A slash,
// backslash, colon or double dot anywhere leads to the default picture: "ann.bmp" passes,
// "x/ann.bmp" and "a..b.bmp" do not.
CString NameDisplayShell::MugShotPath(const char* fileName)
{
    if (!fileName || !*fileName)
        return DefaultMugShot();
    const std::string name(fileName);
    const bool plain =
        name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
    if (!plain)
        return DefaultMugShot();
    // A picture of the old kind's name is found under its new one.
    const std::string found = GolferStore::MugShotPath(fileName);
    // When the store finds nothing the plain path is returned although the file may not exist;
    // SetMugShot checks for that and falls back. The joined string is a temporary that lives to
    // the end of this statement, long enough for the CString to be built from it.
    return CString(found.empty() ? (GolferStore::MugShotFolder() + "/" + name).c_str() : found.c_str());
}

// Breaks the text at its first blank, in place, and returns the format that fits the result: "E
// 36" becomes two lines, "E" over "36". Without a blank, or with one at the very start, the text
// stays as it is on one line.
int NameDisplayShell::SplitScore(CString& text)
{
    const int blank = text.Find(' ');
    if (blank < 1)
        return kCentred;
    text.SetAt(blank, '\n');
    return kTwoLines;
}

NameDisplayShell::NameDisplayShell(CAnimatedDisplayShell* owner, POINT defaultPoint)
    : IndicatorShell(owner, defaultPoint, INDICATOR_NAME)
{
    m_width = ScaleX(358);
    // The kind of game is looked at once, here. It fixes the height, the background picture and
    // the scale of the rows for the life of the panel.
    m_baseHeight = PlaysForMoney() ? kMoneyHeight : kShortHeight;
    m_height = ScaleY(static_cast<float>(m_baseHeight));
    const int background = m_baseHeight == kMoneyHeight ? kMoneyBackground : kBackground;
    m_background = new ShowAnimate(new SurfaceFrame(background, m_position, m_xScale, nullptr), kSortOrder);
    m_background->AutoDelete(false);
    if (m_ownerDisplay)
        m_ownerDisplay->AddBackgroundAnimation(m_background);

    // The photo's offset is not worked out yet at this point; the Move at the end of the
    // constructor puts the photo in its place.
    SetMugShot(DefaultMugShot());

    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    const float b = static_cast<float>(m_baseHeight);
    // Turns a row counted in units of the unscaled panel into screen pixels: if a base height of
    // 100 were drawn 150 high, row 48 would land at 72. Columns are fractions of the width
    // instead, so 0.7536 of 358 gives 269.
    auto row = [&](float units) { return static_cast<int>(units / b * h); };
    m_mugShotOffset = POINT{ScaleX(-10), row(1)};
    m_nameOffset = POINT{static_cast<int>(0.2434782f * w), row(19)};
    m_scoreOffset = POINT{static_cast<int>(0.7536f * w), row(35)};
    m_holeOffset = POINT{static_cast<int>(0.24797f * w), row(48)};
    m_parOffset = POINT{static_cast<int>(0.4321f * w), row(48)};
    // The stroke line's box reaches a little either side of its place, so that "Stroke 12" in the
    // smallest text of the smallest mode still fits.
    m_strokeOffset = POINT{static_cast<int>(0.54956f * w) - ScaleX(9), row(48)};
    m_distanceOffset = POINT{static_cast<int>(0.24637f * w), row(80)};
    // Both texts stand in the same place, so the code has to keep them from showing together.
    m_noticeOffset = m_distanceOffset;
    m_moneyOffset = POINT{static_cast<int>(0.3268f * w), row(107)};

    auto box = [&](int index, float width, float height)
    {
        m_boxes[index] = RECT{0, 0, ScaleX(width), ScaleY(height)};
        return m_boxes[index];
    };
    m_nameText = MakeText(box(0, 157, 22), TextSize(15), kCentred, 0x73);
    m_scoreText = MakeText(box(1, 48, 27), TextSize(23), kCentred, 0x73);
    m_holeText = MakeText(box(2, 74, 19), TextSize(10), kCentred, 0x4E2400);
    m_parText = MakeText(box(3, 40, 19), TextSize(10), kCentred, 0x4E2400);
    m_strokeText = MakeText(box(4, 76, 19), TextSize(10), kCentred, 0x4E2400);
    m_distanceText = MakeText(box(5, 176, 15), TextSize(12), kCentred, 0xFFFF);
    // A notice is a short sentence: it has the bottom line from the mug shot to the panel's edge.
    m_noticeText = MakeText(box(6, 266, 15), TextSize(8), kCentred, 0xFFFFFF);
    m_moneyText = MakeText(box(7, 151, 14), TextSize(8), kMoneyFormat, 0xFFFFFF);

    // Distance, notice and money are left out, because each is started by its own setter once it
    // has something to show.
    if (m_ownerDisplay)
        for (Animate* widget : {static_cast<Animate*>(m_nameText), static_cast<Animate*>(m_scoreText),
                                static_cast<Animate*>(m_holeText), static_cast<Animate*>(m_parText),
                                static_cast<Animate*>(m_strokeText), m_mugShot})
            m_ownerDisplay->StartAnimation(widget, 0);

    POINT at = m_position;
    SIZE size{m_width, m_height};
    Move(&at, &size);
}

// The deletes run in the destructor's body, before the members are destroyed, so the photo's frame
// is gone before the texture it points to.
NameDisplayShell::~NameDisplayShell()
{
    for (Animate* widget : Widgets())
        delete widget;
}

// The list is built anew on each call because SetMugShot replaces the photo. That entry may be
// null, which delete accepts and the fading loops test for.
std::vector<Animate*> NameDisplayShell::Widgets() const
{
    return {m_background, m_nameText,  m_scoreText,    m_holeText,   m_parText,
            m_strokeText, m_moneyText, m_distanceText, m_noticeText, m_mugShot};
}

bool NameDisplayShell::PlaysForMoney()
{
    CGameSettings* settings = m_gameCommand.GetSettings();
    return settings && (settings->TypeOfPlay() == TYPEOFPLAY_SKINS || settings->SideBets());
}

bool NameDisplayShell::Tick()
{
    // The clock is stamped again when the fade begins, so the second stage is timed from there and
    // not from the shot.
    if (m_stamps == 1 && m_clock.Since() > static_cast<DWORD>(kDistanceShownFor))
    {
        m_distanceText->FadeOut(kDistanceFade);
        m_clock.Stamp();
        m_stamps = 2;
    }
    else if (m_stamps == 2 && m_clock.Since() > static_cast<DWORD>(kDistanceFade + 100))
    {
        m_distanceText->SetText("");
        if (m_noticeHasText)
            ShowNoticeLine(true);
        m_stamps = 0;
    }
    return IndicatorShell::Tick();
}

bool NameDisplayShell::OnMouse(ShellEvent* event)
{
    return IndicatorShell::OnMouse(event);
}

// A null position keeps the panel where it is and places the widgets again. The size passed in is
// not used; the base is given the panel's own.
void NameDisplayShell::Move(POINT* position, SIZE* size)
{
    if (position)
        m_position = *position;
    auto place = [&](Animate* widget, POINT offset)
    {
        if (widget)
            widget->MoveAnim(m_position.x + offset.x, m_position.y + offset.y);
    };
    place(m_background, POINT{0, 0});
    place(m_mugShot, m_mugShotOffset);
    place(m_nameText, m_nameOffset);
    place(m_scoreText, m_scoreOffset);
    place(m_holeText, m_holeOffset);
    place(m_parText, m_parOffset);
    place(m_strokeText, m_strokeOffset);
    place(m_distanceText, m_distanceOffset);
    place(m_noticeText, m_noticeOffset);
    place(m_moneyText, m_moneyOffset);
    SIZE own{m_width, m_height};
    IndicatorShell::Move(&m_position, &own);
}

void NameDisplayShell::ShowPlayer(CPlayer* player)
{
    if (!player)
        return;

    // The profile's file name is a fixed field that a damaged or foreign profile may fill to the
    // end without a terminator.
    const char* mugShot = player->GetMugShot();
    const std::string fileName(mugShot, strnlen(mugShot, sizeof(PlayerTraits::m_mugShot)));
    SetMugShot(MugShotPath(fileName.c_str()));

    m_nameText->SetText(player->GetName());
    ShowStanding(player);

    CString label;
    CString line;
    GetString(kHoleLabel, label);
    const int hole = player->CurrentHoleNumber();
    // Past the eighteenth hole there is no number to show, so a dash stands in.
    if (hole <= 18)
        line.Format("%s %d", label.GetString(), hole);
    else
        line.Format("%s %s", label.GetString(), "-");
    m_holeText->SetText(line);

    CHole* current = m_gameCommand.GetHole(player->GetCurrentHole());
    // A hole that cannot be found counts as par 0, and a par below 3 is shown as a dash.
    const int par = current ? current->GetPar() : 0;
    if (par < 3)
    {
        line = "-";
    }
    else
    {
        GetString(kParLabel, label);
        line.Format("%s %d", label.GetString(), par);
    }
    m_parText->SetText(line);

    // Shows the stroke about to be played, not those already made: after two strokes with the ball
    // still out the line says 3. Once the ball is in the hole the count stands, so a hole finished
    // in four says 4.
    int strokes = player->GetStrokesThisHole();
    if (!player->GetBallPosition().IsThis(POSATTR_INTHEHOLE))
        ++strokes;
    GetString(kStrokeLabel, label);
    line.Format("%s %d", label.GetString(), strokes);
    m_strokeText->SetText(line);

    // A golfer who has not played the hole yet has no last shot on it: the line of a shot of the
    // last hole (measured from where it was played to a ball now on the next tee) is not shown.
    if (player->GetStrokesThisHole() == 0)
        ClearDistance();
    else
    {
        // A distance of zero makes SetLastDistance return at once, so for a flagged golfer no new
        // line appears, and one already up runs out its time.
        const float distance =
            player->Flags().GetFlag(kNoDistanceFlag)
                ? 0.0f
                : player->GetPosition().GetPoint().DistanceFrom(player->GetBallPosition().GetPoint());
        SetLastDistance(distance);
    }
}

void NameDisplayShell::ShowStanding(CPlayer* player)
{
    if (!player)
        return;
    CString score;
    if (CGameSettings* settings = m_gameCommand.GetSettings())
        settings->GetScoreText(score, player->TotalScore(), false);
    // SplitScore changes the score as well as choosing its format, so it has to run before the
    // text is set. Without settings the score is empty and keeps the one-line format.
    m_scoreText->GetTextInfo()->SetFormat(SplitScore(score));
    m_scoreText->SetText(score);
    SetMoney(player->GetWinnings());
}

void NameDisplayShell::SetMugShot(const char* path)
{
    const char* wanted = path ? path : "";
    // The flag tells a first call with an empty path from a repeated one. The path asked for is
    // remembered even if the default was loaded in its place, so a missing file is not looked for
    // again each time the same player is shown.
    if (m_hasMugShotPath && m_mugShotPath == wanted)
        return;

    // The frame inside the animation points to the texture, so the animation is stopped and
    // deleted before the texture is released.
    if (m_mugShot)
    {
        if (m_ownerDisplay)
            m_ownerDisplay->StopAnimation(m_mugShot);
        delete m_mugShot;
        m_mugShot = nullptr;
    }
    m_mugShotTexture.Release();

    const char* file = nullptr;
    if (path && _access(path, 0) == 0)
        file = path;
    // file may point into this string, so it has to stay alive until the load below.
    const CString fallback = DefaultMugShot();
    if (!file && _access(fallback, 0) == 0)
        file = fallback;
    if (file && m_mugShotTexture.LoadFromFile(file, 0))
    {
        POINT at{m_position.x + m_mugShotOffset.x, m_position.y + m_mugShotOffset.y};
        auto* frame = new PassedSurfaceFrame(&m_mugShotTexture, at, 0.76f * m_xScale);
        m_mugShot = new ShowAnimate(frame, kSortOrder);
        m_mugShot->AutoDelete(false);
        if (m_ownerDisplay)
            m_ownerDisplay->StartAnimation(m_mugShot, 0);
    }

    m_hasMugShotPath = true;
    m_mugShotPath = wanted;
}

// m_noticeShown pairs the starts with the stops, so asking twice for the same state does nothing
// the second time.
void NameDisplayShell::ShowNoticeLine(bool show)
{
    if (show)
    {
        if (!m_noticeShown && m_ownerDisplay)
            m_ownerDisplay->StartAnimation(m_noticeText, 0);
        m_noticeShown = true;
    }
    else
    {
        if (m_noticeShown && m_ownerDisplay)
            m_ownerDisplay->StopAnimation(m_noticeText);
        m_noticeShown = false;
    }
}

void NameDisplayShell::SetNotice(const char* text)
{
    // Null and an empty text both count as no notice. The text is stored even while a distance is
    // up, and Tick or ClearDistance shows it afterwards.
    m_noticeHasText = text && *text;
    m_noticeText->SetText(text ? text : "");
    // The notice shares its place with the distance line and waits while that one is up.
    if (m_stamps == 0)
        ShowNoticeLine(m_noticeHasText && !m_spare);
}

void NameDisplayShell::SetLastDistance(float distance)
{
    if (distance == 0.0f)
        return;
    CString text;
    PrintLongDistance(text, distance);
    m_distanceText->SetText(text);
    // The notice has to leave before the distance starts in the same place.
    ShowNoticeLine(false);
    if (m_ownerDisplay)
        m_ownerDisplay->StartAnimation(m_distanceText, 0);
    // While the panels are hidden the line waits with them (it comes back when they fade in),
    // rather than standing alone over the course.
    if (m_hidden)
        m_distanceText->Fade(0.0f);
    else
        m_distanceText->FadeIn(0);
    // A new shot gets the full time even if the last line was still showing or already fading, as
    // both the clock and the stage start over.
    m_clock.Stamp();
    m_stamps = 1;
}

// Takes the line away without a fade and resets the stage, so Tick has nothing left to time and a
// waiting notice returns at once. It does nothing if no line is up and the text is already empty.
void NameDisplayShell::ClearDistance()
{
    if (m_stamps == 0 && m_distanceText->GetText().IsEmpty())
        return;
    m_distanceText->SetText("");
    m_stamps = 0;
    if (m_noticeHasText)
        ShowNoticeLine(true);
}

void NameDisplayShell::SetMoney(int amount)
{
    CGameSettings* settings = m_gameCommand.GetSettings();
    if (!settings)
        return;
    // Skins take precedence when side bets are on as well, and the two are printed differently. In
    // any other game the line is left alone.
    const bool skins = settings->TypeOfPlay() == TYPEOFPLAY_SKINS;
    if (!skins && !settings->SideBets())
        return;
    CString text;
    if (skins)
        PrintMoney(text, amount);
    else
        PrintSideBetAmount(text, amount);
    m_moneyText->SetText(text);
    // The widget is started with the first amount only; later calls just change its text.
    if (!m_hasMoney)
    {
        if (m_ownerDisplay)
            m_ownerDisplay->StartAnimation(m_moneyText, 0);
        m_hasMoney = true;
    }
}

void NameDisplayShell::FadeIn(int milliseconds)
{
    m_hidden = false;
    for (Animate* widget : Widgets())
        if (widget)
            widget->FadeIn(milliseconds);
}

// m_hidden is set as the fade begins, so a distance arriving during it starts out invisible in
// SetLastDistance.
void NameDisplayShell::FadeOut(int milliseconds)
{
    m_hidden = true;
    for (Animate* widget : Widgets())
        if (widget)
            widget->FadeOut(milliseconds);
}

void NameDisplayShell::Fade(float value)
{
    // Any value above zero counts as visible, so a panel at 0.1 still lets a new distance line
    // appear at once.
    m_hidden = value <= 0.0f;
    for (Animate* widget : Widgets())
        if (widget)
            widget->Fade(value);
}
