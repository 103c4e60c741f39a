#pragma once
// The course notes section of the caddie book: one page per hole with the hole's picture and
// figures (hole, par, handicap, the length from each of five tees), a read-only hole text, the
// player's own notes, the overhead view of the hole in play with a readout of the point under the
// mouse, and a fly-over of the hole with its narration. The texts and notes of all 18 holes are
// one notes file in the user folder (CaddieBookFiles.h).

#include "EngineTypes/Position.h"
#include "Engine/Commands.h"
#include "Game/Framework/TabShell.h"
#include "Game/Screens/CaddieBook/CaddieBookFiles.h"
#include "Game/Screens/CaddieBook/CaddieBookShell.h"
#include "Platform/Utils/StampClock.h"

#include <string>

class AnimatedText;
class CEditTextShell;
class CHighlightBtnShell;
class CPushButtonShell;
class NotesOverheadViewShell;
class ShowAnimate;

class CourseNotesShell : public TabShell
{
public:
    enum : int
    {
        DoneButton = 25170,
        SaveButton = 25171,
        HoleLineText = 25174,
        ParLineText = 25175,
        HandicapLineText = 25176,
        FirstTeeLineText = 25177, // tee 4; 25181 is tee 0
        FlyOverButton = 25182,
        NarrationButton = 25183,
        NotesField = 25184,
        NotesHeadingText = 25184,
        DistanceRowText = 25185,
        HeightRowText = 25186,
        LieRowText = 25187,
        PinColumnText = 25188,
        BallColumnText = 25189,
        NextHoleArrow = 12324,
        PreviousHoleArrow = 12326,
        FlyOverEnd = 100,
        FirstHolePicture = 12331,
        ButtonPicture = 12322,
        ButtonLitPicture = 12321,
        NextArrowPicture = 12325,
        NextArrowLitPicture = 12324,
        PreviousArrowPicture = 12327,
        PreviousArrowLitPicture = 12326,
        MaxNotesLength = 385,
        // The hole text and the notes are set large enough to read on an 800-pixel display.
        HoleTextSize = 14,
        NotesTextSize = 14,
        // The readout's limits (inches): 1000 yards away, 100 yards above or below.
        FarDistance = 36000,
        FarHeight = 3600,
        // A fly-over that has not ended by then is ended: the page and the camera come back.
        FlyOverLimitMs = 20000,
        // The clock channel of the fly-over's bound.
        FlyOverClock = 0,
    };
    // The readout's five value cells.
    enum Cell : int
    {
        CELL_BALL_DISTANCE = 0,
        CELL_PIN_DISTANCE = 1,
        CELL_BALL_HEIGHT = 2,
        CELL_PIN_HEIGHT = 3,
        CELL_LIE = 4,
        CELL_COUNT = 5,
    };
    static constexpr const char* kFar = "---";

    CourseNotesShell(CaddieBookShell* book, const RECT& rect);
    ~CourseNotesShell() override;

    void SetGame(int gameId);
    void Activate() override;
    int Deactivate() override;
    bool Open() override;
    bool Close() override;
    bool Tick() override;
    int GetHelpIdAtPoint(POINT* point, int defaultId) override { return 0; }

    void ShowHole(int hole);
    void NextHole();
    void PreviousHole();
    // The notes field's text becomes the notes of the shown hole.
    void CommitNotes();
    // Reads the notes file; false when there is none or it is damaged (the notes then empty).
    bool LoadNotes();
    // Writes every hole's notes at once; true when written (changed is then cleared). A failed
    // write leaves the file as it was and the notes changed.
    bool SaveNotes();
    const std::string& GetNotesFileName() const { return m_notesPath; }
    bool IsChanged() const { return m_changed; }
    void PlayHoleSound();
    void ShowPointInfo(const APosition& point);
    void ClearPointInfo();

    int GetShownHole() const { return m_shownHole; }
    int GetHoleInPlay() const { return m_holeInPlay; }
    bool IsFlyingOver() const { return m_flyingOver; }
    const CourseNotesFile::Notes& GetNotes() const { return m_notes; }
    CEditTextShell* GetNotesField() const { return m_field; }
    NotesOverheadViewShell* GetOverheadView() const { return m_overhead; }
    AnimatedText* GetHoleText() const { return m_holeText; }
    AnimatedText* GetCell(int cell) const { return cell >= 0 && cell < CELL_COUNT ? m_cells[cell] : nullptr; }
    AnimatedText* GetTeeLine(int index) const
    {
        return index >= 0 && index < 5 ? m_teeLines[index] : nullptr;
    }
    AnimatedText* GetHoleLine() const { return m_holeLine; }
    AnimatedText* GetParLine() const { return m_parLine; }
    AnimatedText* GetHandicapLine() const { return m_handicapLine; }
    CPushButtonShell* GetFlyOverButton() const { return m_flyOver; }
    CPushButtonShell* GetNarrationButton() const { return m_narration; }
    CaddieBookShell* GetBook() const { return m_book; }
    StampClock& GetClock() { return m_clock; }

private:
    void StartFlyOver();
    void EndFlyOver();
    void ShowFigures();
    void SetField(const std::string& text);

    CaddieBookShell* m_book;
    BookLayout m_layout;
    ShowAnimate* m_holePicture = nullptr;
    CEditTextShell* m_field = nullptr;
    AnimatedText* m_holeText = nullptr;
    AnimatedText* m_courseName = nullptr;
    AnimatedText* m_holeLine = nullptr;
    AnimatedText* m_parLine = nullptr;
    AnimatedText* m_handicapLine = nullptr;
    AnimatedText* m_notesHeading = nullptr;
    AnimatedText* m_teeLines[5] = {};
    AnimatedText* m_headings[5] = {};
    AnimatedText* m_cells[CELL_COUNT] = {};
    CPushButtonShell* m_done = nullptr;
    CPushButtonShell* m_save = nullptr;
    CPushButtonShell* m_flyOver = nullptr;
    CPushButtonShell* m_narration = nullptr;
    CHighlightBtnShell* m_previous = nullptr;
    CHighlightBtnShell* m_next = nullptr;
    int m_shownHole = 1;
    int m_holeInPlay = 1;
    int m_gameId = -1;
    bool m_changed = false;
    NotesOverheadViewShell* m_overhead = nullptr;
    CourseNotesFile::Notes m_notes;
    std::string m_courseFile;
    std::string m_notesPath;
    std::string m_soundFolder;
    CCameraCommand m_camera;
    StampClock m_clock;
    bool m_flyingOver = false;
    int m_savedAttach = 0;
    int m_savedTarget = 0;
    APosition m_savedPosition;
    float m_savedPan = 0.0f;
    float m_savedPitch = 0.0f;
};
