/*
 * Runs the notes page of the caddie book, from its texts and editable notes to the point readout
 * and the fly-over. The constructor makes the texts and controls without showing them, Activate
 * finds the hole in play and loads the notes, and Open and Close show and hide the page. Tick
 * hands each command to its method. The field holds the shown hole's text until CommitNotes copies
 * it into m_notes, so it must be committed before the hole changes or the file is written. During
 * a fly-over the page is closed and a command it posts to itself watches for the end.
 */
#include "Game/Screens/CaddieBook/CourseNotesShell.h"

#include "Engine/Commands.h"
#include "Engine/CourseManager.h"
#include "Engine/OverheadPicture.h"
#include "Engine/SystemCommand.h"
#include "EngineTypes/Course.h"
#include "EngineTypes/GameSettings.h"
#include "EngineTypes/Player.h"
#include "Game/Framework/Buttons.h"
#include "Game/Framework/EditTextShell.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"
#include "Game/Screens/CaddieBook/NotesOverheadViewShell.h"
#include "Platform/Animator/AnimFrame.h"
#include "Platform/Animator/Animate.h"
#include "Platform/Animator/TextInfo.h"
#include "Platform/Animator/Widgets.h"
#include "Platform/CourseData/CourseInfo.h"
#include "Platform/Image/Image.h"
#include "Platform/Language/Language.h"

#include <cmath>

namespace
{
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kInk = 0x973300;
constexpr int kRightLine = TextFormat::Right | TextFormat::VCenter | TextFormat::SingleLine;
constexpr int kCentredLine = TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine;
constexpr int kLeftLine = TextFormat::VCenter | TextFormat::SingleLine;

// Automatic deletion is turned off because a text is shown and hidden many times as the page opens
// and closes; the page deletes it in its destructor.
AnimatedText* MakeText(const char* text, const RECT& rect, int size, int format, COLORREF colour)
{
    auto* info = new TextInfo(text, rect, size, format, colour);
    auto* animation = new AnimatedText(info);
    animation->SetSortOrder(CaddieBookShell::SortOrder);
    animation->AutoDelete(false);
    return animation;
}

AnimatedText* MakeText(int textId, const RECT& rect, int size, int format, COLORREF colour)
{
    CString text;
    GetString(textId, text);
    return MakeText(text.GetString(), rect, size, format, colour);
}

// The looked-up text is used as a format with a single integer argument, so a string given to this
// function must expect exactly one integer.
CString Formatted(int textId, int value)
{
    CString format, text;
    GetString(textId, format);
    text.Format(format.GetString(), value);
    return text;
}

// The settings' course comes first, then the loaded one; null means neither was found, and the
// callers then leave the name and the paths empty.
CourseInfoC* PlayedCourse()
{
    CGameSettings* settings = CSystemCommand().GetGameSettings();
    if (CourseInfoC* chosen = settings ? settings->GetCourseInfo() : nullptr)
        return chosen;
    // A round started without a course named in the settings plays the course the engine loaded.
    CCourse* loaded = CCourseManager::Instance().GetCourse();
    return loaded ? CCourseManager::Instance().GetCourseInfo(loaded->GetGuid()) : nullptr;
}

// This asks the course the engine has loaded, not the one named in the settings. The hole number
// counts from 1.
CHole* HoleOfCourse(int hole)
{
    CCourse* course = CCourseManager::Instance().GetCourse();
    return course ? course->GetHole(hole) : nullptr;
}

void Delete(AnimatedText*& text)
{
    delete text;
    text = nullptr;
}
} // namespace

CourseNotesShell::CourseNotesShell(CaddieBookShell* book, const RECT& rect)
    : TabShell(book, rect), m_book(book), m_layout(book->Layout())
{
    if (CourseInfoC* course = PlayedCourse())
    {
        m_courseFile = course->GetFileName().GetString();
        m_soundFolder = course->GetAudioPath().GetString();
    }
    // The notes path is derived from the course file, so the course has to be looked up first.
    m_notesPath = CourseNotesFile::PathFor(m_courseFile);
    const BookLayout& l = m_layout;

    // The page starts on the first hole's picture; ShowHole swaps in the others by number.
    m_holePicture =
        new ShowAnimate(new SurfaceFrame(FirstHolePicture, l.Point(220, 201), l.scale, GetBmpInstance()),
                        CaddieBookShell::SortOrder);
    m_holePicture->AutoDelete(false);
    m_courseName = MakeText("", l.Rect(186, 21, 339, 35), l.Size(20), kRightLine, kInk);
    m_holeLine = MakeText("", l.Rect(186, 45, 345, 59), l.Size(16), kRightLine, kBlack);
    m_parLine = MakeText("", l.Rect(186, 63, 345, 77), l.Size(16), kRightLine, kBlack);
    m_handicapLine = MakeText("", l.Rect(186, 81, 345, 95), l.Size(16), kRightLine, kBlack);
    for (int i = 0; i < 5; ++i)
    {
        // The tee lines start at 110, 127, 144, 161 and 178, each 14 high with a gap of 3. The
        // last ends at 192, just above the hole picture at 201.
        const int y = 110 + 17 * i;
        m_teeLines[i] = MakeText("", l.Rect(186, y, 345, y + 14), l.Size(16), kRightLine, kBlack);
    }
    m_holeText = MakeText("", l.Rect(422, 22, 712, 224), l.Size(HoleTextSize), TextFormat::WordBreak, kBlack);
    m_holeText->GetTextInfo()->SetTextColorOn(kBlack, COLOUR_NONE);
    m_notesHeading = MakeText(NotesHeadingText, l.Rect(426, 246, 721, 260), l.Size(20), kLeftLine, kBlack);

    struct Heading
    {
        int text, x, y, w, h;
    };
    const Heading headings[5] = {{BallColumnText, 238, 348, 53, 17},
                                 {PinColumnText, 291, 348, 53, 17},
                                 {DistanceRowText, 181, 365, 57, 18},
                                 {HeightRowText, 182, 383, 57, 19},
                                 {LieRowText, 181, 401, 58, 19}};
    for (int i = 0; i < 5; ++i)
        m_headings[i] =
            MakeText(headings[i].text, l.Box(headings[i].x, headings[i].y, headings[i].w, headings[i].h),
                     l.Size(14), kCentredLine, kBlack);
    // The order must be that of the Cell enum, which is used as the index. The lie has a single
    // value for the point, so its cell is 106 wide and spans the ball and pin columns.
    const RECT cells[CELL_COUNT] = {l.Box(238, 365, 54, 18), l.Box(291, 365, 54, 18), l.Box(238, 383, 54, 19),
                                    l.Box(291, 383, 54, 19), l.Box(238, 401, 106, 19)};
    for (int i = 0; i < CELL_COUNT; ++i)
        m_cells[i] = MakeText("", cells[i], l.Size(14), kCentredLine, kBlack);

    auto* fieldInfo =
        new TextInfo("", l.Rect(431, 273, 688, 431), l.Size(NotesTextSize), TextFormat::WordBreak, kBlack);
    fieldInfo->SetTextColorOn(kInk, COLOUR_NONE);
    fieldInfo->SetMaxLength(MaxNotesLength);
    // The field's id is also the command by which Tick learns that the notes were edited.
    m_field = new CEditTextShell(book, fieldInfo, NotesField);
    m_field->SetDrawOrder(CaddieBookShell::SortOrder);

    m_flyOver = MakeBookButton(book, l, FlyOverButton, 88, 463);
    // Without a sound folder there is no narration button, so m_narration may be null and is
    // tested wherever it is used.
    if (!m_soundFolder.empty())
        m_narration = MakeBookButton(book, l, NarrationButton, 202, 463);
    m_save = MakeBookButton(book, l, SaveButton, 445, 463);
    m_done = MakeBookButton(book, l, DoneButton, 559, 463);
    // The hole arrows are made but never shown: the book keeps to the hole in play.
    m_previous =
        MakeBookArrow(book, l, PreviousHoleArrow, 41, 456, PreviousArrowPicture, PreviousArrowLitPicture);
    m_next = MakeBookArrow(book, l, NextHoleArrow, 683, 456, NextArrowPicture, NextArrowLitPicture);

    // The overhead view belongs to this page until Activate adds it as a child; the destructor
    // tests its parent for that reason.
    m_overhead = new NotesOverheadViewShell(book, this, l.Point(43, 13), l.scale);
}

// The picture and the texts were made without automatic deletion, so they are deleted here. After
// Deactivate the control pointers are already null and are passed over.
CourseNotesShell::~CourseNotesShell()
{
    delete m_holePicture;
    Delete(m_courseName);
    Delete(m_holeLine);
    Delete(m_parLine);
    Delete(m_handicapLine);
    Delete(m_holeText);
    Delete(m_notesHeading);
    for (AnimatedText*& text : m_teeLines)
        Delete(text);
    for (AnimatedText*& text : m_headings)
        Delete(text);
    for (AnimatedText*& text : m_cells)
        Delete(text);
    // Controls the screen never took are the page's own.
    DeleteUnplacedControls({m_field, m_flyOver, m_narration, m_save, m_done, m_previous, m_next});
    if (m_overhead && !m_overhead->GetParent())
        delete m_overhead;
}

void CourseNotesShell::SetGame(int gameId)
{
    m_gameId = gameId;
    if (m_overhead)
        m_overhead->SetGame(gameId);
}

void CourseNotesShell::Activate()
{
    TabShell::Activate();
    AddShell(m_overhead);
    CGameCommand game(m_gameId);
    const int hole = game.GetHoleNumber();
    // A hole number outside 1 to 18, such as 0, falls back to hole 1. Both members are set before
    // the notes are loaded because LoadNotes uses m_shownHole as an index.
    m_holeInPlay = m_shownHole = hole >= 1 && hole <= CourseNotesFile::kHoles ? hole : 1;
    if (CourseInfoC* course = PlayedCourse())
        m_courseName->SetText(course->GetName().GetString());
    if (m_overhead)
        m_overhead->SetHole(m_holeInPlay);
    // Loading must come before ShowHole, which first commits the field. LoadNotes has by then put
    // the loaded text in the field; in the other order the field's older text would be committed
    // and ShowHole would display notes not yet read.
    LoadNotes();
    ShowHole(m_holeInPlay);
    // The view stays hidden until Open shows it.
    if (m_overhead)
        m_overhead->Hide();
}

int CourseNotesShell::Deactivate()
{
    // Close still works with the controls, so it runs before they are dropped and their pointers
    // cleared.
    Close();
    DropPageControl(this, m_field);
    DropPageControl(this, m_flyOver);
    DropPageControl(this, m_narration);
    DropPageControl(this, m_save);
    DropPageControl(this, m_done);
    DropPageControl(this, m_previous);
    DropPageControl(this, m_next);
    const int result = TabShell::Deactivate();
    // The overhead view went with the page's children.
    m_overhead = nullptr;
    return result;
}

// When TabShell::Open returns false nothing is shown or added.
bool CourseNotesShell::Open()
{
    if (!TabShell::Open())
        return false;
    ShowAnimation(m_holePicture);
    for (AnimatedText* text :
         {m_courseName, m_parLine, m_holeLine, m_handicapLine, m_holeText, m_notesHeading})
        ShowAnimation(text);
    for (AnimatedText* text : m_teeLines)
        ShowAnimation(text);
    for (AnimatedText* text : m_headings)
        ShowAnimation(text);
    for (AnimatedText* text : m_cells)
        ShowAnimation(text);
    AddControl(m_field);
    AddControl(m_done);
    AddControl(m_save);
    AddControl(m_flyOver);
    if (m_narration)
        AddControl(m_narration);
    // The fly-over is for the hole in play only.
    if (m_shownHole == m_holeInPlay)
        m_flyOver->EnableButton(BUTTON_OFF);
    else
        m_flyOver->DisableButton(BUTTON_OFF);
    // The overhead view follows the same rule as the fly-over button: it appears for the hole in
    // play and for no other.
    if (m_overhead && m_shownHole == m_holeInPlay)
        m_overhead->Show();
    return true;
}

bool CourseNotesShell::Close()
{
    if (!TabShell::Close())
        return false;
    // Editing is ended first, so that a hidden field is not left in its editing state. The text
    // stays in the field and is not committed here.
    if (m_field && m_field->IsEditing())
        m_field->SetEditing(false);
    HideAnimation(m_holePicture);
    for (AnimatedText* text :
         {m_courseName, m_parLine, m_holeLine, m_handicapLine, m_holeText, m_notesHeading})
        HideAnimation(text);
    for (AnimatedText* text : m_teeLines)
        HideAnimation(text);
    for (AnimatedText* text : m_headings)
        HideAnimation(text);
    for (AnimatedText* text : m_cells)
        HideAnimation(text);
    for (CAnimatedControlShell* control :
         std::initializer_list<CAnimatedControlShell*>{m_field, m_done, m_save, m_flyOver, m_narration})
        if (control)
            HideControl(control);
    if (m_overhead)
        m_overhead->Hide();
    return true;
}

bool CourseNotesShell::Tick()
{
    switch (GetCommand())
    {
    case NotesField:
        // The mark stays set until SaveNotes succeeds; CloseBook reads it to decide whether to ask
        // about saving.
        m_changed = true;
        break;
    case SaveButton:
        // Notes that were not written stay in the book, and the player is told.
        if (!SaveNotes())
            CErrorCommand().Show(CaddieBookShell::SaveFailedText, CaddieBookShell::CaptionText, 0);
        break;
    case DoneButton:
        // The book decides about closing, as it may first have to ask about changed notes.
        m_book->CloseBook();
        break;
    case NarrationButton:
        PlayHoleSound();
        break;
    case FlyOverButton:
        StartFlyOver();
        break;
    // StartFlyOver and EndFlyOver post this command themselves; it comes back here once a step
    // while the camera is still moving.
    case FlyOverEnd:
        EndFlyOver();
        break;
    case NextHoleArrow:
        NextHole();
        break;
    case PreviousHoleArrow:
        PreviousHole();
        break;
    default:
        break;
    }
    return CGolfShell::Tick();
}

void CourseNotesShell::SetField(const std::string& text)
{
    if (m_field)
        m_field->SetText(text.c_str());
}

// Holes count from 1 and the array from 0, so hole 18 is stored at index 17. Once Deactivate has
// dropped the field this does nothing.
void CourseNotesShell::CommitNotes()
{
    if (m_field && m_shownHole >= 1 && m_shownHole <= CourseNotesFile::kHoles)
        m_notes.notes[static_cast<size_t>(m_shownHole - 1)] = m_field->GetText().GetString();
}

// Going from hole 3 to hole 4 stores the field in notes[2], then shows texts[3] and notes[3] with
// picture 12331 + 3 = 12334. A number outside 1 to 18 leaves the page as it is.
void CourseNotesShell::ShowHole(int hole)
{
    if (hole < 1 || hole > CourseNotesFile::kHoles)
        return;
    // The commit must happen while m_shownHole is still the old hole, or the text would be stored
    // under the new one.
    CommitNotes();
    m_shownHole = hole;
    m_holeText->SetText(m_notes.texts[static_cast<size_t>(hole - 1)].c_str());
    SetField(m_notes.notes[static_cast<size_t>(hole - 1)]);
    m_holePicture->SwapAnim(FirstHolePicture + hole - 1);
    if (hole == m_holeInPlay)
    {
        // Activate calls this method before the page is open, so the view must wait for Open in
        // that case.
        if (IsOpen() && m_overhead)
            m_overhead->Show();
        m_flyOver->EnableButton(BUTTON_OFF);
    }
    else
    {
        if (m_overhead)
            m_overhead->Hide();
        m_flyOver->DisableButton(BUTTON_OFF);
    }
    ShowFigures();
}

void CourseNotesShell::ShowFigures()
{
    // The hole number needs no course data, so it is written even when the other lines have to be
    // emptied.
    m_holeLine->SetText(Formatted(HoleLineText, m_shownHole).GetString());
    // A course that is not loaded has no figures to show: the lines stay empty.
    CHole* hole = HoleOfCourse(m_shownHole);
    if (!hole)
    {
        for (AnimatedText* text : {m_parLine, m_handicapLine})
            text->SetText("");
        for (AnimatedText* text : m_teeLines)
            text->SetText("");
        return;
    }
    m_parLine->SetText(Formatted(ParLineText, hole->GetPar()).GetString());
    m_handicapLine->SetText(Formatted(HandicapLineText, hole->GetHandicap()).GetString());
    const bool metric = InMetric();
    for (int i = 0; i < 5; ++i)
    {
        const int tee = 4 - i;
        // Yards are turned into inches before the conversion, so 400 yards go in as 14400. The
        // cast drops any fraction instead of rounding.
        const int length = static_cast<int>(StandardizeDistance(hole->GetYards(tee) * 36.0, metric));
        m_teeLines[i]->SetText(Formatted(FirstTeeLineText + i, length).GetString());
    }
}

// After the last hole the book goes on to the start of the tutorials, while PreviousHole wraps
// from hole 1 to hole 18 within the notes.
void CourseNotesShell::NextHole()
{
    if (m_shownHole >= CourseNotesFile::kHoles)
        m_book->ShowTutorials(true);
    else
        ShowHole(m_shownHole + 1);
}

void CourseNotesShell::PreviousHole()
{
    ShowHole(m_shownHole <= 1 ? CourseNotesFile::kHoles : m_shownHole - 1);
}

// The result speaks for the notes file alone; whether the course had its own texts is not
// reported. m_shownHole must already be from 1 to 18.
bool CourseNotesShell::LoadNotes()
{
    const bool read = CourseNotesFile::Load(m_notesPath, m_notes) == CourseNotesFile::ReadResult::Ok;
    // The hole texts are the course's own when it has them.
    CourseNotesFile::LoadCourseTexts(CourseNotesFile::CourseTextsPathFor(m_courseFile), m_notes.texts);
    const size_t shown = static_cast<size_t>(m_shownHole - 1);
    // The texts are set directly because ShowHole would first commit the old field text over the
    // notes just read.
    m_holeText->SetText(m_notes.texts[shown].c_str());
    SetField(m_notes.notes[shown]);
    return read;
}

// The field is committed first, since typing reaches m_notes in no other way. When writing fails
// m_changed is left alone, so closing the book asks again.
bool CourseNotesShell::SaveNotes()
{
    CommitNotes();
    if (!CourseNotesFile::Save(m_notesPath, m_notes))
        return false;
    m_changed = false;
    return true;
}

void CourseNotesShell::PlayHoleSound()
{
    if (m_soundFolder.empty())
        return;
    std::string path = m_soundFolder;
    // The folder may come with or without a closing separator: "sounds" and "sounds/" both give
    // "sounds/hole7.wav" for hole 7. The test for an empty folder above keeps back() valid.
    if (path.back() != '/' && path.back() != '\\')
        path += '/';
    path += "hole" + std::to_string(m_shownHole) + ".wav";
    // A path longer than 259 characters is not played at all.
    if (path.size() > 259)
        return;
    CSoundCommand().Play(path.c_str(), true);
}

// A second start during a flight is ignored, as is one from another hole's page. The narration
// starts with the flight, and the page and the book's picture are taken away to uncover the
// course.
void CourseNotesShell::StartFlyOver()
{
    if (m_flyingOver || m_shownHole != m_holeInPlay)
        return;
    PlayHoleSound();
    Close();
    m_book->ShowBackground(false);
    // The page posts the end command to itself, and Tick passes it to EndFlyOver, which checks
    // whether the flight is over.
    PostCommand(FlyOverEnd);
    m_camera.Select(0);
    // The camera flies over the hole of the book's game.
    const int next = CGameCommand(m_gameId).GetNextToPlay();
    m_camera.SelectGame(m_gameId);
    // A negative number means no player is next, and player 0 is used instead.
    m_camera.SelectPlayer(next >= 0 ? next : 0);
    // The view is saved after the game and player are selected and before the flight moves the
    // camera; EndFlyOver restores it from these members.
    m_camera.GetLastCameraData(m_savedAttach, m_savedTarget, m_savedPosition, m_savedPan, m_savedPitch);
    m_camera.FlyOverHole(2.0f);
    m_flyingOver = true;
    m_clock.Stamp(FlyOverClock);
}

void CourseNotesShell::EndFlyOver()
{
    // An end command that arrives when no flight is running changes nothing.
    if (!m_flyingOver)
        return;
    m_camera.Select(0);
    // The camera's word that it has arrived is waited for, once a step, but never longer than the
    // bound: a transition that never ends must not keep the book closed.
    if (m_camera.IsTransition() && m_clock.Since(FlyOverClock) < static_cast<DWORD>(FlyOverLimitMs))
    {
        PostCommand(FlyOverEnd);
        return;
    }
    // The saved position is where the eye stood on the course: it goes back there as a free
    // point (given with the object it was placed by, it would be taken as an offset from it).
    m_camera.Attach(CCameraCommand::OBJECT_FREE, 0.0f, m_savedPosition, 0, 0);
    m_camera.Target(m_savedTarget, 0.0f, 0, 0);
    m_camera.Pan(m_savedPan, 0, 0);
    m_camera.Pitch(m_savedPitch, 0, 0);
    m_flyingOver = false;
    // The picture comes back before the page is opened again; Open also sets the fly-over button
    // and the overhead view anew.
    m_book->ShowBackground(true);
    Open();
}

void CourseNotesShell::ShowPointInfo(const APosition& point)
{
    CGameCommand game(m_gameId);
    // The hole in play and the golfer whose ball is measured from may both be missing (between
    // holes, a game without golfers): the readout then keeps what it can.
    CHole* hole = game.GetHole();
    // Without a hole, or with a coordinate that is not a finite number, the readout keeps its last
    // values. The point's own y is not tested.
    if (!hole || !std::isfinite(point.x) || !std::isfinite(point.z))
        return;
    Position at = hole->PositionAt(point);
    if (!at.IsValid())
        return;
    m_cells[CELL_LIE]->SetText(at.GetLieText());
    const float height = OverheadPicture::GroundHeight(*hole, point);

    auto fill = [this](int distanceCell, int heightCell, float d, float h)
    {
        // Distance and height appear together or not at all: a point 1100 yards away is 39600
        // inches, over the 36000 limit, so both cells show dashes even if its height is in range.
        // A value that is not a number fails the comparison and also gives dashes.
        if (d < FarDistance && std::fabs(h) < FarHeight)
        {
            CString distance, rise;
            PrintShortDistance(distance, d, false);
            PrintShortDistance(rise, h, true);
            m_cells[distanceCell]->SetText(distance.GetString());
            m_cells[heightCell]->SetText(rise.GetString());
        }
        else
        {
            m_cells[distanceCell]->SetText(kFar);
            m_cells[heightCell]->SetText(kFar);
        }
    };
    const int next = game.GetNextToPlay();
    CPlayer* player = game.GetPlayer(next >= 0 ? next : 0);
    // Without a player the two ball cells keep what they showed, while the pin cells are still
    // filled.
    if (player)
    {
        const APosition ball = player->GetBallPosition().GetPoint();
        // Heights read in the direction of play, from ball to point and from point to pin. With
        // the ball at 100, the point at 160 and the pin at 130, the ball cell gets 60 and the pin
        // cell -30.
        fill(CELL_BALL_DISTANCE, CELL_BALL_HEIGHT, ball.FlatDistance(point), height - ball.y);
    }
    APosition pin = hole->GetPinPosition();
    // The pin's height is taken from the ground under it, so that it is measured in the same way
    // as the point's.
    pin.y = OverheadPicture::GroundHeight(*hole, pin);
    fill(CELL_PIN_DISTANCE, CELL_PIN_HEIGHT, pin.FlatDistance(point), pin.y - height);
}

// This blanks the readout's values only; the row and column headings are separate texts and stay.
void CourseNotesShell::ClearPointInfo()
{
    for (AnimatedText* cell : m_cells)
        cell->SetText("");
}
