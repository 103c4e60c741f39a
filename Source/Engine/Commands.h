#pragma once
// Short-lived facades onto the engine, built on the caller's stack for one scope.

#include "Platform/Win/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CGolfKernel;
class CourseInfoC;
class CPlayer;
class CGameSettings;
class CHole;
class CTeam;
class Animate;
class BackgroundFrame;
class Camera;
class CameraPos;
class LoadStatus;
class SwingMessageCallBackC;
class TriClickMeter;
struct Position;
struct APosition;
struct PlayerInformation;
struct ViewSettings;

namespace Round
{
class RoundGame;
}

class CGolfCommand
{
public:
    // Binds to the process's kernel.
    CGolfCommand();
    // Binds to the given kernel (the application's own command).
    explicit CGolfCommand(CGolfKernel* kernel);
    virtual ~CGolfCommand() = default;
    virtual int Execute() { return 0; }
    CGolfKernel* GetKernel() const { return m_kernel; }

protected:
    CGolfKernel* m_kernel;
};

// The game being played: selected by game id (a group's pairing number). Every answer comes from
// the selected game's state; with no such game the questions answer false, 0 or null.
class CGameCommand : public CGolfCommand
{
public:
    CGameCommand() = default;
    explicit CGameCommand(int gameId) : m_gameId(gameId) {}
    void Select(int gameId) { m_gameId = gameId; }
    int GetGameId() const { return m_gameId; }

    // Makes the group's game (its id is the group number, -1 without golfers) and selects it.
    int Create(int group);
    // Starts the selected game: false when there is none.
    // resume: the group plays on from the state of the loaded saved game, when it has one.
    bool StartGame(LoadStatus* load, bool resume = false);
    // keepBackup: see RoundGame::End.
    void EndGame(bool keepBackup = false);
    CGameSettings* GetSettings();

    int GetNumPlayers();
    // The golfer at an index of the selected game, or null.
    CPlayer* GetPlayer(int index);
    // The index of a golfer in the selected game, -1 when it is not in it.
    int GetPlayerId(const CPlayer* player);

    void StartHole();
    // True while the hole goes on.
    bool PlayHole();
    void FinishHole();
    void ResumeHole();
    bool IsLastHole();
    // Whether the hole in play has been finished (a saved game that stood between two holes).
    bool IsHoleFinished();
    bool IsEndOfRound();
    bool IsCanceled();
    bool IsSuspended();
    int GetHoleNumber();
    void SetHoleNumber(int hole);
    bool IsViewed();
    void ClearNextToPlay();
    bool PlayerHasHonors(int player);
    int GetNextToPlay();
    // The side whose shot is being played or chosen; between shots, the side of the golfer with the
    // honour. Null without sides, or with nobody left to play.
    CTeam* GetTeamWithHonors();
    int GetNumMalePlayers();
    // The hole in play on the loaded course, or null.
    CHole* GetHole();

    // The wind of the game: UpdateWind answers true when it changed since it was last read.
    // SetWind (the wind another machine sends) is taken between holes only: a hole in play keeps
    // the wind it started with.
    bool UpdateWind();
    void GetWind(float& x, float& z);
    void SetWind(float x, float z, float speed);
    // The wind's speed in miles per hour (0 without a game).
    void GetWindSpeed(float& speed);

    // Team play from one ball: once a side's golfers have all played its shot and finished their
    // turns, a side with a human golfer of this machine chooses the ball here (IsShotSelection);
    // otherwise the choice is waited for (IsWaitShotSelection), a computer side making it itself.
    bool IsShotSelection(int player);
    bool IsWaitShotSelection(int player);
    // The tournament gallery steps back from the golfer's line.
    void ClearOutGallery(int player);
    // What a golfer has won (below 0: lost) on a side bet so far.
    int PlayerWinBetAmount(int player, int betType);

    // Shoot-out: a tie for the highest score of a hole needs a chip-off; the golfer put out on the
    // last finished hole; the last golfer left (empty while more are in).
    bool IsChipOffRequired();
    void SetupChipOff();
    const char* GetEliminatedPlayerName();
    const char* GetShootoutWinner();
    // A play-off: whether the golfer of the selected game has been put out of it, beaten on one of
    // its holes (false outside a play-off, and for a golfer the game does not have).
    bool IsOutOfPlayoff(const CPlayer* player);
    // How far behind those still in the play-off such a golfer stands: 1 when it was put out on the
    // last hole played, 2 on the hole before, and so on; 0 while it is in (or outside a play-off).
    int GetPlayoffHolesBehind(const CPlayer* player);
    // Where a golfer ranks against those who contend for the lead, the one order the card and the
    // leader board keep: 0 for a golfer who contends, the play-off holes behind for one put out
    // of a play-off, and kOutOfRound for one taken out before the round's end (its machine left
    // the game, or stayed silent): whatever its total, it is listed after every golfer who
    // finished.
    static constexpr int kOutOfRound = 512;
    int GetPlacesBehind(const CPlayer* player);
    // Skills: the contest of the hole in play, one contest for every hole, and the last winner.
    int GetSkillType();
    void SetOneSkillType(int type);
    const char* GetSkillWinnerName();
    bool IsSkillWinnerHuman();

    // Match play between the game's first two golfers (or sides).
    bool IsMatchFinished();
    const char* GetMatchWinnerName();
    int GetMatchWinnerScore();
    // Skins: the last hole was tied, so its skins are left over.
    bool IsLastHoleSkinsCarry();

    // Groups: the par of the hole in play, and what a golfer's card holds: the strokes on a hole
    // (1 to 18; 0 while it is not played, or outside the card) and the score to par so far.
    int GetHolePar();
    int GetPlayerHoleStrokes(int player, int hole);
    int GetPlayerScoreToPar(int player);

    Round::RoundGame* Game() const;

    // Level modes: a hole of the loaded course by number (null outside 1 to 18 or without a
    // course), and the winners of a match and of a shoot-out as golfers (null while undecided).
    CHole* GetHole(int number);
    CPlayer* GetMatchWinner();
    CPlayer* GetShootoutWinnerPlayer();

    // Boards: how many games the round's groups have made (one past the highest game id), so that
    // every game can be selected in turn; a game id without a game has no golfers.
    int GetNumTotalGames();

private:
    int m_gameId = -1;
};

// ----- The engine's analysis of an analogue swing -----
// Read by the swing feedback panel at fixed places of the record (byte offsets 0, 4, 8, 16, 20).
#pragma pack(push, 1)
struct KolaSwingInfo
{
    float m_path = 0.0f;      // 0: the swing path, signed: in to out above 0
    float m_pathDepth = 0.0f; // 4: how far the path runs past the ball
    float m_face = 0.0f;      // 8: the club face at impact, signed: open above 0
    float m_reserved = 0.0f;  // 12
    float m_tempo = 0.0f;     // 16: the tempo, 1 for an even one
    float m_balance = 0.0f;   // 20: the balance, signed
};
#pragma pack(pop)
static_assert(sizeof(KolaSwingInfo) == 24, "KolaSwingInfo layout");
static_assert(offsetof(KolaSwingInfo, m_face) == 8, "KolaSwingInfo layout");
static_assert(offsetof(KolaSwingInfo, m_tempo) == 16, "KolaSwingInfo layout");
// ----- end of the analogue swing record -----

// One golfer of a game: its turns and its ball.
class PlayerCommand : public CGolfCommand
{
public:
    PlayerCommand() = default;
    PlayerCommand(int gameId, int playerId) : m_gameId(gameId), m_playerId(playerId) {}
    void Select(int gameId, int playerId)
    {
        m_gameId = gameId;
        m_playerId = playerId;
    }
    int GetGameId() const { return m_gameId; }
    int GetPlayerId() const { return m_playerId; }

    bool StartTurn();
    // Plays the golfer's swing record (CPlayer::GetSwing); the callback hears of the swing. False
    // when the engine refuses it. A local human golfer holding a click meter (CPlayer::ClickMeter)
    // swings with it: the meter starts now (the first click) and the swing is played once its
    // clicks are done, with their power and accuracy (IsBodyMoving steps it).
    bool Swing(SwingMessageCallBackC* callback);
    bool SuggestSwing(SwingMessageCallBackC* callback);
    void EndTurn();
    void FinishTurn();
    bool TakeGimmie();
    // Takes the last stroke back (one of the settings' mulligans).
    bool TakeMulligan();
    bool CanTakeMulligan();
    // The golfer (one without a meter) will strike its ball at a time of the process clock: the
    // view shows its backswing and downswing up to then.
    void PlanSwing(DWORD dueAt);
    // Dropping: begin (the golfer lifts the ball), step back or forward by a distance (inches)
    // while the ball is held, drop at the golfer's feet, then finish (PlaceDrop keeps the ball
    // where it fell) or re-drop at the place it was lifted from; a cancel puts the ball back.
    void BeginDrop();
    void PickupBall();
    bool MoveBodyBackward(float inches, bool = true, bool = true);
    bool MoveBodyForward(float inches, bool = true, bool = true);
    bool AllowsBackDrop(float inches);
    // Whether the rules let the lifted ball be dropped at a place (RoundGame::AllowsDropAt).
    bool AllowsDropAt(const Position& place);
    void DropBall();
    void FinishDrop();
    void PlaceDrop();
    void Redrop(const Position& origin);
    void CancelDrop();
    void MoveToFairwayRelief();
    // Whether a golfer of the game stands at a point (the ball's own position by default).
    bool IsPlayerLocation();
    bool IsPlayerLocation(float x, float y, float z);
    bool AtBallPosition();
    // Puts the golfer at its ball when it may go there; answers whether it moved.
    bool AdjustPosition();
    // Puts the golfer at its waiting place beside its ball, wherever it stands (a golfer taken out
    // of the round leaves the place it addressed the ball from free); answers whether it moved.
    bool StepClear();
    void AllowMoveToBall();
    void AllowMoveToPosition(bool toBall);
    void CalculateIdealPosition(const Position& target);
    void MoveToPosition(const Position& target);
    bool MoveInTeeZone(float x, float z);
    void MoveBallPosition(const Position& target);
    void MoveBall(const Position& position);
    void MoveBody(const Position& position, bool = true);
    void ChangeClub(int club);
    void SetShotType(int type);
    void SetShotZone();
    // Applies a received golfer state; what selects the parts (see CPlayer::SetCurrentInformation).
    void SetInformation(const PlayerInformation& info, int what);
    void MissedBall();
    void ReplayShot();
    void ReplayFinish();
    // Whether the stroke of a loaded replay is flying again: the replay is played for whichever
    // golfer's control asks, but the ball that flies is the one of the golfer who struck it.
    bool IsReplayInFlight();
    void RotateToFlag();
    void DoMotion(unsigned int motion);
    void SelectShot(int player);
    bool IsShotSelected();
    bool ShotTraceSwing(SwingMessageCallBackC* callback);
    void TakeAnotherShot();
    bool WaitForBall() { return true; }
    bool IsBallInCup();
    bool IsNextToPlay();
    bool IsGone();
    bool IsTurnFinished();
    bool IsPostshot();
    void SetPreshot();
    void SetPostshot();
    bool IsDropRequired();
    bool IsBallUnplayable();
    // The ball is shown at rest at once: the stand-in has no flight to wait for.
    // Whether the golfer's ball flies (see the analogue swing block below).
    bool IsBallInFlight();
    // A human golfer swinging on its click meter counts as moving until the meter's clicks are
    // done; then the swing is played (see Swing).
    bool IsBodyMoving();
    bool GetBallPosition(Position& position);
    void GetCurrentInformation(PlayerInformation& info);
    bool IsViewed();
    void ViewPlayer(bool on);

    CPlayer* GetPlayer() const;

    // ----- The analogue swing and the club in hand (the swing feedback panel) -----
    // A golfer who swings with the analogue swing has the engine's analysis of its last swing;
    // null for any other golfer. The ball of an analysed swing flies until the engine puts it at
    // rest (the stand-in settles shots at once, so only the analogue swing's record makes it fly).
    bool IsKeelSwingPlayer();
    const KolaSwingInfo* GetKeelSwingInfo();
    void SetKeelSwingInfo(const KolaSwingInfo& info);
    void SetBallInFlight(bool flying);
    // The kind of club the golfer holds (its swing record's club).
    bool IsUsingPutter();
    bool IsUsingWood();
    bool IsUsingIronTypeClub();
    // Every golfer's analysis dropped (tests start from here).
    static void ResetKeelSwings();
    // ----- end of the analogue swing block -----

private:
    // The swing on the golfer's meter: starting it, and playing it once the meter is complete.
    // The live meter of a local human golfer, or null (the swing is played at once).
    TriClickMeter* SwingMeter() const;
    bool StartMeterSwing(SwingMessageCallBackC* callback);
    // Brings the pending meter swing up to date; true while it still waits for clicks.
    bool StepMeterSwing();

    int m_gameId = -1;
    int m_playerId = -1;
};

// The engine's sound service: every sound of the program goes through the kernel's sound manager.
class CSoundCommand : public CGolfCommand
{
public:
    // Plays an interface sound by number, or a wave file; answers whether it sounds (false without
    // a kernel, and whenever the sound manager plays nothing).
    bool Play(int sound);
    bool Play(const char* path, bool stream);
    void FlushAllSounds();
    void StartMusic(int music);
    void StopMusic();
    void TurnOn();
    // Hands the machine settings' volumes to the mixer at once, so that what plays now (the
    // music above all) is heard at the new levels.
    void ApplyVolumes();
    // The music chosen now (0: none).
    int CurrentMusic() const;
    // Says the next spoken line of a speaker ("announcer", "analyst", "caddie") for an event and
    // case of the round's spoken text; answers how long it speaks (ms), 0 when nothing is heard.
    int SpeakLine(const char* speaker, const char* event, const char* kase);
};

class CAnimationCommand : public CGolfCommand
{
public:
    void UpdateAnimations();
    void Pause();
    void Play();
    // The engine's list of drawn objects it steps with the scene; each is listed once.
    void AddAnimation(Animate* animation);
    void RemoveAnimation(Animate* animation);
    void SortAnimation(Animate* animation);
    bool HasAnimation(Animate* animation) const;
    // The game whose golfers the animations follow.
    void SelectGame(int gameId);
    // The slope grid over the ground near the ball, drawn by the course renderer while on.
    void SetGridVisible(bool visible);
    bool GetGridVisible() const;
    // ----- Camera motion -----
    // A static display cuts from one camera view to the next; a dynamic one flies the camera.
    void SetStatic();
    void SetDynamic();
    bool IsDynamic() const;
    // ----- end of the camera motion block -----
    // ----- Hardware test and render governor -----
    // Drops every animation the engine steps (the hardware test's scene is gone).
    void FlushAll();
    // The animator's average frame rate (frames per second) over its last steps.
    float GetAverageFrameRate();
    // ----- end of the hardware test block -----
};

// ----- The animator's frame rate (the render governor reads it) -----
class FrameRateStatistics
{
public:
    // One frame of the animator, at a time of the process clock (milliseconds).
    static void AddFrame(DWORD now);
    // Frames per second over the last frames; 0 until two frames were seen.
    static float GetAverage();
    static void Reset();
};
// ----- end of the frame rate block -----

// The engine's scripts: a script is selected by number (its place among the loaded scripts), and
// situations, actions and responses within it. Events the program raises on a script are recorded
// (EngineCalls); the responses are kept per script.
class ScriptCommand : public CGolfCommand
{
public:
    void Select(int script) { m_script = script; }
    int GetSelected() const { return m_script; }
    bool LoadFromFile(const char* name, const char* second = nullptr);
    void Unload(const char* name = nullptr);

    void SelectSituation(int situation) { m_situation = situation; }
    void SelectAction(int action) { m_action = action; }
    void SelectResponse(int response) { m_response = response; }
    void SelectGame(int gameId) { m_gameId = gameId; }
    void SelectPlayer(int player) { m_player = player; }
    int GetSituation() const { return m_situation; }
    int GetAction() const { return m_action; }
    int GetResponse() const { return m_response; }
    int GetGameId() const { return m_gameId; }
    int GetPlayerId() const { return m_player; }

    // Raises the selected situation on the selected script; its response becomes the last one.
    void UserSituationOccurs();
    int GetLastResponse();
    void SetLastResponse(int response);
    // Whether the selected script is speaking: a comment speaks for the script manager's speaking
    // time; a last response of -1 cuts it off.
    bool InProgress();
    void DisableAll(int kind);
    void EnableEvents(int kind);
    bool EventsEnabled(int kind) const;

    void LoadMotionScript(int gameId, int player);
    void GolferStanceChange();
    void GolferAddressBall();
    void GolferUnaddressBall();
    void GolferAmbientMotion(bool addressed);
    void BallInFlight(const Position& position);
    void BallAtRest();
    void CommentatorInFlight();
    void Swing();

    // Level: selects the loaded script of that name (the user-situation scripts "fuser" and
    // "muser"); false, and the selection unchanged, when no loaded script has it.
    bool SelectByName(const char* name);
    // Commentary: the television commentators' comments. Each one that is said speaks for a while
    // (InProgress) and gives the script a new last response.
    // The number of a loaded script by name, -1 when it is not loaded.
    static int FindScript(const char* name);
    void BeginTournament();
    void WindComment();
    void GreensComment();
    void RoughComment();
    void BeginHole();
    void EndHole();
    bool QueueBeginShotComment();
    void BeginShot(bool queued);
    void DoQueuedBeginShotComment();
    void EndShot();
    void OnClubSelectionComment();
    // ----- The club bag: golfer script events held back while the bag is out -----
    void DisableEvents(int kind);
    void ClubSelection();
    void ClubChosen();
    // ----- end of the club bag block -----
    void OnShotSetupComment();
    void CommentatorInFlight(const Position& position);

    // ----- Camera views -----
    // The camera scripts' views, taken by the game camera (camera 0) of the selected game and
    // golfer: at the tee behind the golfer looking down the hole; behind the golfer at address;
    // following the ball; at the landing area looking back; beside the ball after the shot; the
    // green at the end of the hole; the golfer next to play.
    void ViewTee();
    void ViewSwing();
    void ViewBall();
    void ViewLanding();
    void ViewPostshot();
    void ViewEndOfHole();
    void ViewOtherPlayer();
    // ----- end of the camera views block -----

private:
    void Speak(const char* comment);
    void Raise(const char* event);

    int m_script = 0;
    int m_situation = 0;
    int m_action = 0;
    int m_response = 0;
    int m_gameId = -1;
    int m_player = -1;
};

// The camera of the engine: selected by number; the shells attach it to, and aim it at, objects of
// the selected game and golfer. A camera stands at a viewer (where it is and what it looks at);
// each new view moves it there over a transition on the process clock, and its viewer goes to the
// global renderer while it is the camera the renderer draws from (RenderCommand::SetCamera/
// ResetCamera). Distances are inches, angles radians.
class CCameraCommand : public CGolfCommand
{
public:
    // What a camera is placed by or looks at.
    enum ObjectType : int
    {
        OBJECT_FREE = 0,   // a point of the course (the position given)
        OBJECT_BALL = 1,   // the selected golfer's ball
        OBJECT_PIN = 2,    // the pin of the hole in play
        OBJECT_TEE = 3,    // the selected golfer's tee
        OBJECT_GOLFER = 5, // the selected golfer's body
    };

    void Select(int camera) { m_camera = camera; }
    void SelectGame(int gameId) { m_gameId = gameId; }
    void SelectPlayer(int player) { m_player = player; }
    int GetSelected() const { return m_camera; }
    int GetGameId() const { return m_gameId; }
    int GetPlayerId() const { return m_player; }

    // Makes (or makes anew) the camera numbered by the position record's view number, on the
    // display's background frame, and selects it. The record stays the caller's.
    bool Create(BackgroundFrame* frame, CameraPos* position);
    // The selected camera, or null when it was never created.
    Camera* GetCamera();
    // Places the camera at an offset from an object (x to the right of the line of play, y up, z
    // along it) and aims it at an object; start 0 cuts, anything else moves there over a
    // transition.
    void Attach(int objectType, float distance, const APosition& offset, int pathType, int start);
    void Target(int objectType, float distance, int pathType, int start);
    // Whether the camera is still moving to its last view.
    bool IsTransition();
    // Flies the camera from behind the tee of the hole in play over the line of play to the green
    // (speed 2.0: about 80 yards a second, the flight kept between 2 and 12 seconds); IsTransition
    // answers true until it has arrived.
    void FlyOverHole(float speed);
    // One of the ten golfer-camera presets (0 to 9; others count as 1).
    void DefaultView(int preset);
    // The record of a preset never stored: where the preset puts the camera.
    void GetDefaultViewSettings(int preset, ViewSettings& record);
    // Puts the camera where a preset record says.
    void MoveToView(const ViewSettings& record);
    // What the camera is placed by and looks at, where it stands, and its turn and tilt.
    void GetLastCameraData(int& attachType, int& targetType, APosition& position, float& pan, float& pitch);
    // Absolute turns of the look (pan about the vertical, pitch up positive) and of the orbit
    // about the looked-at point (rotate X raises the camera, rotate Y goes round to the left).
    void Pan(float angle, int = 0, int = 0);
    void Pitch(float angle, int = 0, int = 0);
    void RotateX(float angle, int = 0, int = 0);
    void RotateY(float angle, int = 0, int = 0);
    // Moves along the look (flat), sideways and up; the looked-at point moves with the camera.
    void MoveForward(float distance, int = 0);
    void MoveBackward(float distance, int = 0);
    void MoveLeft(float distance, int = 0);
    void MoveRight(float distance, int = 0);
    void MoveUp(float distance, int = 0);
    void MoveDown(float distance, int = 0);
    // The flag seen from the golfer's ball: the dynamic camera flies there, the static one cuts.
    void ViewFlagDynamic();
    void ViewFlagSoftware();
    // Brings the camera's transition up to the process clock and, when it is the camera the
    // renderer draws from, puts its viewer into the global renderer.
    void Update();
    // Where the camera is now and the point it looks at (false without the camera).
    bool GetViewer(APosition& eye, APosition& target);

    // Forgets every camera (the engine shuts down, or a test starts clean).
    static void DestroyAll();

    // Re-places the golfers of a game (its id) after the player's golfer options changed: each takes
    // the motions the options now choose and stands at its place, a walk or a waiting motion
    // under way ended there.
    void AdjustGolfers(int gameId);

private:
    int m_camera = 0;
    int m_gameId = -1;
    int m_player = -1;
};

// Boxes and questions the engine shows through the program's message manager.
class CourseInfoC;
class CErrorCommand : public CGolfCommand
{
public:
    int Show(const char* text, const char* caption, UINT type);
    int Show(const char* text, int captionId, UINT type);
    int Show(int textId, const char* caption, UINT type);
    int Show(int textId, int captionId, UINT type);
    // Asks whether the player really wants to quit the running game; warnHandicap adds the note
    // that the handicap is being calculated, and a note (a text id, 0 for none) a line saying what
    // leaving does to the round. Answers true to go on quitting.
    bool ReallyQuit(bool warnHandicap, bool remote, bool network, int noteId = 0);
    // Tells the player that a saved game or replay could not be loaded.
    void LoadError(const char* path);
    // Tells the player that a game or replay could not be saved to the path.
    void SaveError(const char* path);
    // Tells the player that a season's file is damaged and the season cannot be played; why
    // names the file and what is wrong with it.
    void SeasonFileDamaged(const char* why, int captionId);
    // A yes/no question: the text (with the detail on a line of its own when given) under the
    // game's caption, or under the caption text given. True for yes.
    bool ReallyDo(int textId, const char* detail);
    bool ReallyDo(int textId, int captionId);
    // Whether a course can be played: its course file is still there and still reads. The key
    // path and value name say where an installation would record the course; this engine keeps
    // no such record, so the file itself decides.
    bool IsCourseInfoValid(const CourseInfoC* course, const char* keyPath, const char* valueName);
    // Tells the player that the named course cannot be played and another must be chosen.
    void SelectAnotherCourse(const char* name);
    // Asks the player to install a course again (the name may be empty); the second argument is
    // kept for the callers that pass one.
    void ReInstall(const char* courseName, const char* extra);
};

// Base of the engine's commands with a virtual destructor of their own.
class DCommand
{
public:
    virtual ~DCommand() = default;
};

class CachableTextureC;
class RenderCommand : public DCommand
{
public:
    void EnableReflections(bool on);
    // ----- The overhead picture of a hole (Engine/OverheadPicture.cpp) -----
    // Paints the picture of a hole of the loaded course seen from above into the engine's
    // overhead texture; false, and the texture unchanged, without such a hole.
    bool GetOverheadView(int hole);
    // The engine's overhead texture, null before the first picture. The engine owns it.
    CachableTextureC* GetTexture();
    // The picture's leftmost drawn column (scaled), kept for the panels that show the picture.
    void SetOverheadLeftBuffer(int left);
    int GetOverheadLeftBuffer();
    // Where a course point lies on the overhead picture at a scale, in pixels from its top-left
    // corner (0, 0 before the first picture).
    void GetXYCoordinate(const APosition& position, float scale, int& x, int& y);
    // The course point under a pixel of the picture at scale 1 of a hole, on the ground; the
    // engine shows the course from there until ResetCamera.
    APosition SetCamera(int x, int y, int hole);
    void ResetCamera();
    // Whether the overhead preview camera is in use.
    static bool IsPreviewCamera();
    // ----- end of the overhead picture block -----
};

// The engine's queue of messages from remote players, drawn as floating lines over the course
// (FloatingMessages.h): a few at most, each for a while.
class RemoteMessage
{
public:
    // Lets every line go and takes the drawing off the screen.
    static void Flush();
    // Level: lays the remote players' message lines out across a width, lets old ones go and
    // keeps the drawing of the rest on the screen.
    static void UpdateMessages(int width, bool force);
    static int GetLayoutWidth();

    // A new floating message line (a copy of the text, cut to a line's length, joins the engine's
    // list; it waits while the most lines are shown).
    explicit RemoteMessage(const char* text);
    // The lines kept, shown first and then those waiting, oldest first.
    static const std::vector<std::string>& Messages();
    static void ClearMessages();
};

// Commentary: the engine's situation ids of the commentators' scripts, and the interface the
// engine calls while a ball is in the air (null: none).
class CommentCallBackC;
class Script
{
public:
    static void ResetSituationIds(bool second);
};
void SetCommentCallBack(CommentCallBackC* callback);
CommentCallBackC* GetCommentCallBack();
// The engine's own shot calls tell the registered commentary about a golfer the views show: a
// stroke struck, and, each time the flight is asked after, where a ball struck into the air is
// (once more, once a stroke, when it has passed the top of its flight).
void CommentOnSwing(int gameId, int player);
void CommentOnFlight(int gameId, int player);

// The waving flag on the green.
class WavingFlag2
{
public:
    static void ToggleWind();
    static bool WindOn();
    // The pin is pulled while a golfer putts and put back afterwards (on the hole in play too).
    static void PullPin();
    static void PutInPin();
    static bool IsPinPulled();
};
