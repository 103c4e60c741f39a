#pragma once
// Golfers: the stored profile (PlayerTraits), the game state (BasePlayer), the golfer in a game
// (CPlayer and its kinds) and the records that travel between machines.

#include "EngineTypes/GolfShot.h"
#include "EngineTypes/GolferMotion.h"
#include "EngineTypes/Position.h"
#include "EngineTypes/Stats.h"
#include "Platform/Mfc/Types.h"
#include "Platform/Utils/FlagHandler.h"

#include <cstddef>
#include <cstdint>

class TBFile;
class CTeam;

// The version a golfer file is written with; files of the version before still load.
constexpr int kGolferFileVersion = 2;
class CPlayer;
class SwingMessageCallBackC;
class TriClickMeter;

// The golfer's ball as the engine's objects see it: its golfer and where it came to rest. The
// stand-in settles a shot at once, so the ball never moves while anyone waits for it.
class CGolfBall
{
public:
    explicit CGolfBall(CPlayer* player = nullptr) : m_player(player) {}
    CPlayer* GetPlayer() const { return m_player; }
    const Position& EndPosition() const { return m_end; }
    void UpdateEndPosition(const Position& position) { m_end = position; }
    bool IsMoving() const { return false; }
    // Waits until the ball is at rest; answers true once it is.
    bool WaitForBall() const { return !IsMoving(); }

private:
    CPlayer* m_player;
    Position m_end;
};

// The golfer's body: idle between motions, with the aim control the swing cameras switch, and its
// sex word (non-zero for a female body). Its walks and waiting motions are drawn only: they never
// hold the game up, so the body answers idle through them.
class BodyC
{
public:
    bool IsIdle() const { return true; }
    // The motions the golfer plays besides its strokes (GolferMotions in the engine plays them).
    GolferMotionState& Motions() { return m_motions; }
    const GolferMotionState& Motions() const { return m_motions; }
    bool WaitForIdle() const { return IsIdle(); }
    void EnableAimControl(bool on) { m_aimControl = on; }
    bool AimControlEnabled() const { return m_aimControl; }
    int GetSex() const { return m_sex; }
    void SetSex(int sex) { m_sex = sex; }
    // The skeleton that takes the shot set-up before the swing.
    SkeletonC* GetSkeleton() { return &m_skeleton; }

    // ----- The render governor and the graphics hardware test -----
    // Whether the body is drawn; the render governor sets the switch directly.
    unsigned char m_visible = 1;
    // Whether the body's motions are played.
    void CanMove(bool on) { m_canMove = on; }
    bool CanMove() const { return m_canMove; }
    void SetDetailLevel(int level, bool now) { m_detailLevel = level; }
    int GetDetailLevel() const { return m_detailLevel; }
    // Places the body's skeleton at a point of the course (inches).
    void OffsetGlobal(float x, float y, float z) { m_global.Set(x, y, z); }
    const APosition& GetGlobalPosition() const { return m_global; }
    // The motion the body plays on each update (-1 none).
    void SetUpdatable(int motion, bool) { m_motion = motion; }
    void FlushUpdatable() { m_motion = -1; }
    int GetUpdatable() const { return m_motion; }
    // One step of the motion, and one drawing of the body.
    void GetNext(int time) { ++m_motionSteps; }
    void Render() { ++m_renders; }
    int GetMotionSteps() const { return m_motionSteps; }
    int GetRenderCount() const { return m_renders; }
    // ----- end of the render governor block -----

private:
    SkeletonC m_skeleton;
    GolferMotionState m_motions;
    bool m_aimControl = false;
    int m_sex = 0;
    bool m_canMove = true;
    int m_detailLevel = 2;
    APosition m_global;
    int m_motion = -1;
    int m_motionSteps = 0;
    int m_renders = 0;
};

// Golfer kind codes.
enum PlayerKind
{
    PLAYERKIND_HUMAN = 10,
    PLAYERKIND_AI = 11,
    PLAYERKIND_NEW_AI = 12,
    PLAYERKIND_AIGROUP = 13,
    PLAYERKIND_REMOTE_OFFSET = 10, // a golfer of another machine: the local kind + 10
};

enum PlayerFlags : uint32_t
{
    PLAYERFLAG_ENDOFROUND = 0x2,
    PLAYERFLAG_QUITTER = 0x4,
    PLAYERFLAG_MUSTDROP = 0x8,
    PLAYERFLAG_FINISHEDTURN = 0x20,
    PLAYERFLAG_FORCEMOTION = 0x40,
    PLAYERFLAG_MOVETOBALL = 0x80,
    PLAYERFLAG_MOVETOWAIT = 0x100,
    PLAYERFLAG_PRESHOT = 0x200,
    PLAYERFLAG_MOVEPLAYER = 0x400,
    PLAYERFLAG_MOVEMANUAL = 0x800,
    PLAYERFLAG_SHOTSELECTION = 0x1000,
    PLAYERFLAG_TEAMNEXTTURN = 0x2000,
    PLAYERFLAG_GONEFROMGAME = 0x4000,
    PLAYERFLAG_CUTPLAYER = 0x8000,
    PLAYERFLAG_NOTELIGIBLE = 0x10000,
};

// The kinds of shot, numbered as the shot set-up names them (its bar's choices 0 to 4 and the
// bunker's chip).
enum ShotTypeE
{
    SHOTTYPE_NORMAL = 0,
    SHOTTYPE_KNOCKDOWN = 1,
    SHOTTYPE_PUNCH = 2,
    SHOTTYPE_FLOP = 3,
    SHOTTYPE_PUTT = 4,
    SHOTTYPE_CHIP = 5,
};

enum ShotZone
{
    SHOTZONE_NONE = 0,
    SHOTZONE_TEE = 1,
    SHOTZONE_FAIRWAY = 2,
    SHOTZONE_GREEN = 3,
};

static const int kClubCount = 14;
// The putter as the interface names clubs (see BagSlotOfClub).
static const int kPutterClub = 20;
static const int kHoleCount = 18;
// The rounds of a four-round event.
static const int kEventRounds = 4;
static const int kStrokeEntries = 73;

#pragma pack(push, 1)
// One shot of the golfer's swing memory.
struct EncodedShotS
{
    uint8_t club;
    uint8_t power;
    uint8_t accuracy;
};

// The golfer profile (501 bytes). Bytes the program does not name hold the engine's own values:
// alias, group, kind, body, abilities and the bag of clubs.
struct PlayerTraits
{
    char m_name[32];                  // 0
    char m_alias[32];                 // 32
    char m_group[32];                 // 64: the computer golfer group it belongs to
    char m_modelName[32];             // 96
    char m_mugShot[32];               // 128
    uint8_t m_kind;                   // 160
    uint8_t m_male;                   // 161
    uint8_t m_lefty;                  // 162
    uint8_t m_tee;                    // 163
    int16_t m_handicap;               // 164: tenths of a stroke
    uint8_t m_abilityLevel;           // 166
    uint8_t m_controlMethod;          // 167
    uint8_t m_tourChallenge;          // 168
    uint8_t m_redress;                // 169
    uint8_t m_chipClub;               // 170
    uint8_t m_bodyTable;              // 171
    uint32_t m_ballMarkColor;         // 172
    uint8_t m_reserved176[13];        // 176
    EncodedShotS m_shots[8];          // 189
    uint8_t m_clubs[kClubCount];      // 213: 1 when the club is in the bag
    uint16_t m_clubYards[kClubCount]; // 227
    uint8_t m_reserved255[218];       // 255
    int32_t m_ballType;               // 473
    int32_t m_clubHeadType;           // 477
    int32_t m_clubShaftType;          // 481
    uint8_t m_reserved485[16];        // 485
};

// One hole's record of the game state: the engine's block, then seven positions (the tee, the
// pin and the places the ball came to rest).
struct HoleRecord
{
    uint8_t m_block[130];
    Position m_positions[7];
};

// The golfer's game state (5903 bytes), copied whole into the player list.
struct BasePlayer
{
    PlayerTraits m_profile;             // 0
    uint32_t m_gameId;                  // 501
    uint32_t m_playerIndex;             // 505
    int32_t m_pairing;                  // 509
    int32_t m_teamNumber;               // 513
    uint16_t m_runningHole;             // 517
    Position m_position;                // 519: the golfer
    Position m_ballPosition;            // 540
    Position m_lastBallPosition;        // 561
    Position m_waitPosition;            // 582
    uint8_t m_lastClub;                 // 603
    uint32_t m_totalScore;              // 604: strokes of the game so far
    uint16_t m_strokesThisHole;         // 608
    uint16_t m_puttsThisHole;           // 610
    uint16_t m_penaltiesThisHole;       // 612
    uint16_t m_adjustedStrokes;         // 614
    uint16_t m_holesPlayed;             // 616
    uint8_t m_mulligansLeft;            // 618
    uint16_t m_mulligansUsed;           // 619
    uint16_t m_gimmiesUsed;             // 621
    int32_t m_winnings;                 // 623
    uint8_t m_shotType;                 // 627
    int32_t m_remoteId;                 // 628
    uint16_t m_currentHole;             // 632
    uint32_t m_toPar;                   // 634: the score to par of the holes in the total
    uint16_t m_strokes[kStrokeEntries]; // 638: strokes by running hole number
    uint8_t m_shotZone;                 // 784
    // Each round of a four-round event (a round of its own is the first): what it came to in its
    // format's own terms (strokes, points, money, a match's or a Nassau's code of the round alone)
    // and its side bets' money; and a play-off's strokes by the course's hole, kept apart from the
    // card of the round it decides.
    int32_t m_roundResults[kEventRounds]; // 785
    int32_t m_roundMoney[kEventRounds];   // 801
    uint8_t m_playoffStrokes[kHoleCount]; // 817
    uint8_t m_block835[80];               // 835
    HoleRecord m_holes[kHoleCount];     // 915
    uint16_t m_violations;              // 5901
};

// A golfer's game state read from outside (a saved game): its counts of the hole in play and the
// strokes of its card within what a hole can take (a byte's worth), so that no score is made of a
// damaged number.
bool HasSoundCounts(const BasePlayer& base);

// A golfer's state as sent to the other machines (102 bytes).
struct PlayerInformation
{
    uint32_t m_pendingCommand; // 0
    uint32_t m_flags;          // 4
    uint32_t m_state;          // 8: the strokes of the game so far
    int16_t m_runningHole;     // 12
    int16_t m_strokes;         // 14
    uint16_t m_putts;          // 16
    Position m_positions[4];   // 18: golfer, ball, last ball, wait
};

// A golfer's state received from another machine: its counts within the same bounds as a saved
// game's (a byte's worth on the hole, the game's strokes within a byte's worth a hole) and its
// running hole one the card has an entry for.
bool HasSoundCounts(const PlayerInformation& info);
// The rest of a golfer's state received from another machine: a flag word of the flags a golfer
// has, and places that are numbers on the course (no course reaches farther out than 5,000 yards).
bool HasSoundState(const PlayerInformation& info);

// The swing record of one shot (518 bytes).
struct SWINGINFO_MSG
{
    uint32_t m_playerId;   // 0
    uint32_t m_club;       // 4
    float m_power;         // 8
    float m_accuracy;      // 12
    float m_aimAngle;      // 16
    uint32_t m_shotType;   // 20
    float m_spin;          // 24
    float m_loft;          // 28
    float m_fromX;         // 32
    float m_fromY;         // 36
    float m_fromZ;         // 40
    uint8_t m_engine[474]; // 44
};

// A computer golfer's abilities (79 bytes).
struct AIAbilityVal
{
    uint8_t m_engine[46];
    float m_driveDistance; // inches
    float m_driveAccuracy; // fraction
    float m_puttsPerHole;
    float m_birdies;            // per round
    float m_averageScore;       // strokes per round
    float m_greensInRegulation; // fraction
    float m_sandSaves;          // fraction
    float m_scrambling;         // fraction
    uint8_t m_option;
};
#pragma pack(pop)

static_assert(sizeof(PlayerTraits) == 501, "golfer traits are 501 bytes");
static_assert(offsetof(PlayerTraits, m_shots) == 189, "layout");
static_assert(offsetof(PlayerTraits, m_ballType) == 473, "layout");
static_assert(offsetof(PlayerTraits, m_clubHeadType) == 477, "layout");
static_assert(offsetof(PlayerTraits, m_clubShaftType) == 481, "layout");
static_assert(sizeof(HoleRecord) == 277, "a hole record is 277 bytes");
static_assert(sizeof(BasePlayer) == 5903, "the golfer record is 5903 bytes");
static_assert(offsetof(BasePlayer, m_gameId) == 501, "layout");
static_assert(offsetof(BasePlayer, m_position) == 519, "layout");
static_assert(offsetof(BasePlayer, m_ballPosition) == 540, "layout");
static_assert(offsetof(BasePlayer, m_lastBallPosition) == 561, "layout");
static_assert(offsetof(BasePlayer, m_lastClub) == 603, "layout");
static_assert(offsetof(BasePlayer, m_strokesThisHole) == 608, "layout");
static_assert(offsetof(BasePlayer, m_puttsThisHole) == 610, "layout");
static_assert(offsetof(BasePlayer, m_mulligansLeft) == 618, "layout");
static_assert(offsetof(BasePlayer, m_mulligansUsed) == 619, "layout");
static_assert(offsetof(BasePlayer, m_gimmiesUsed) == 621, "layout");
static_assert(offsetof(BasePlayer, m_winnings) == 623, "layout");
static_assert(offsetof(BasePlayer, m_remoteId) == 628, "layout");
static_assert(offsetof(BasePlayer, m_strokes) == 638, "layout");
static_assert(offsetof(BasePlayer, m_shotZone) == 784, "layout");
static_assert(offsetof(BasePlayer, m_roundResults) == 785, "layout");
static_assert(offsetof(BasePlayer, m_playoffStrokes) == 817, "layout");
static_assert(offsetof(BasePlayer, m_holes) == 915, "layout");
static_assert(offsetof(BasePlayer, m_violations) == 5901, "layout");
static_assert(sizeof(PlayerInformation) == 102, "player information is 102 bytes");
static_assert(offsetof(PlayerInformation, m_runningHole) == 12, "layout");
static_assert(offsetof(PlayerInformation, m_positions) == 18, "layout");
static_assert(sizeof(SWINGINFO_MSG) == 518, "the swing record is 518 bytes");
static_assert(offsetof(SWINGINFO_MSG, m_aimAngle) == 16, "layout");
static_assert(offsetof(SWINGINFO_MSG, m_fromX) == 32, "layout");
static_assert(sizeof(AIAbilityVal) == 79, "computer golfer abilities are 79 bytes");

// Reads and changes a golfer profile.
class PlayerTraitsInterp
{
public:
    explicit PlayerTraitsInterp(PlayerTraits* traits = nullptr) : m_traits(traits) {}
    PlayerTraits* GetPlayerTraits() const { return m_traits; }
    PlayerTraits* operator->() const { return m_traits; }

    const char* GetTraitsName() const { return m_traits->m_name; }
    void SetName(const char* name);
    void SetAliasText(const char* alias);
    const char* GetModelName() const { return m_traits->m_modelName; }
    void SetModelName(const char* name);
    const char* GetMugShot() const { return m_traits->m_mugShot; }
    void SetMugShot(const char* file);
    int GetTee() const { return m_traits->m_tee; }
    void SetTee(int tee) { m_traits->m_tee = static_cast<uint8_t>(tee < 0 ? 0 : (tee > 255 ? 255 : tee)); }
    void SetBallMarkColor(uint32_t color) { m_traits->m_ballMarkColor = color; }
    uint32_t GetBallMarkColor() const { return m_traits->m_ballMarkColor; }
    int GetAbilityLevel(bool = true) const { return m_traits->m_abilityLevel; }
    void SetAbilityLevel(int level);
    // The control methods are multiples of 256 (256, 512, 1024, 2048); the profile's one byte keeps
    // the method divided by 256, so no method is cut to nothing on its way in. A method the byte
    // cannot hold leaves the stored one as it is.
    int GetControlMethod() const { return m_traits->m_controlMethod * 256; }
    void SetControlMethod(int method)
    {
        if (method >= 0 && method % 256 == 0 && method / 256 <= 0xFF)
            m_traits->m_controlMethod = static_cast<uint8_t>(method / 256);
    }
    int GetBodyTable() const { return m_traits->m_bodyTable; }
    bool GetRedress() const { return m_traits->m_redress != 0; }
    void RedressBody() { m_traits->m_redress = 0; }
    int GetCalHandicap() const { return m_traits->m_handicap; }
    // The bag: fourteen places, 0 to 13, the longest club first and the putter in the last. Each
    // place holds one club as the interface names it (see BagSlotOfClub) or nothing.
    int NumClubs() const;
    // Whether a place holds a club.
    bool ClubExists(int place) const;
    // A place emptied, or given back the club the standard bag has there.
    void MarkClubExists(int place, bool inBag);
    // The standard bag: driver, 3 and 5 wood, irons 3 to 9, three wedges, putter.
    void SuggestClubs();
    // The club in a place (0-20), -1 for an empty place.
    int ClubInPlace(int place) const;
    // The place of a club (0-20, or an alternate 22-45), -1 when the golfer does not carry it.
    int PlaceOfClub(int club) const;
    bool CarriesClub(int club) const { return PlaceOfClub(club) >= 0; }
    // Puts a club (0-19) in the bag or takes it out, and lays the bag out again: the clubs carried,
    // longest first, from place 0, the putter always in the last place. False, and the bag as it
    // was, for the putter, a club that is not one, or a fifteenth club. The chip club stays the
    // same club when it is still carried.
    bool SetClubCarried(int club, bool carried);
    // The chip club's place in the bag.
    int GetChipClub() const { return m_traits->m_chipClub; }
    void SetChipClub(int place);
    // The carry of the club in a place, in yards.
    int ClubYards(int place) const;
    // The carry of a club (0-20) that the bag gives it unless told otherwise, in yards.
    static int DefaultClubYards(int club);

protected:
    PlayerTraits* m_traits;
    intptr_t m_reserved[2] = {0, 0};
};

// A golfer taking part in a game.
class CPlayer : public PlayerTraitsInterp, public BasePlayer
{
public:
    CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // The table, in its fixed order.
    virtual ~CPlayer();
    // Asks the engine's computer golfer for this golfer's swing (see SetSwingFinder).
    virtual bool FindSwing() { return s_swingFinder && s_swingFinder(*this); }
    virtual void EndTurn();
    virtual void ClearStats();
    virtual int GetPlayerType() const = 0;
    virtual float GetAbilityFactor() const { return 1.0f; }
    virtual float GetAverageDistance() const;
    virtual bool IsLocalHuman() const { return false; }
    virtual bool IsRemote() const { return false; }
    virtual bool IsAIGolfer() const { return false; }
    virtual bool IsRemoteAIGolfer() const { return false; }
    virtual bool IsAIGroup() const { return false; }
    virtual bool IsRemoteAIGroup() const { return false; }
    virtual bool IsCyborg() const { return false; }
    virtual bool IsMale() const { return m_traits->m_male != 0; }
    // Whole golfer (profile, kind block and career statistics) and profile alone.
    virtual bool WriteAllPlayer(TBFile& file) const;
    // The version is the golfer file's: the first has no career counters after the statistics.
    virtual bool ReadAllPlayer(TBFile& file, int version = kGolferFileVersion);
    virtual bool WritePlayer(TBFile& file) const;
    virtual bool ReadPlayer(TBFile& file);
    // The profile's file name, "Players\<name>.plr"; false when the name cannot be a file name.
    virtual bool MakeFileName(CString& fileName) const;
    virtual void SetLastClub(int club) { m_lastClub = static_cast<uint8_t>(club); }
    virtual bool ShouldPickup() const { return false; }
    virtual int GetHandicap() const { return m_traits->m_handicap; }
    virtual void AfterStrokeStats(const StrokeInfo& stroke);
    virtual void InHoleStats(const HoleResult& hole);
    virtual int RunningHoleNumber() const { return m_runningHole; }
    virtual int CurrentHoleNumber() const { return m_currentHole; }
    virtual int GetCurrentHole() const { return m_currentHole; }
    virtual int BetterTerrainType(int a, int b) const { return a < b ? a : b; }
    virtual void UpdatePosition(const Position& position, uint32_t attributes);
    virtual bool Swing() { return true; }
    virtual float GetCalibrationFactor() const { return 1.0f; }

    // The game state record, or null for no golfer.
    BasePlayer* GetBase() { return this; }
    static BasePlayer* GetBase(CPlayer* player) { return player ? player->GetBase() : nullptr; }

    const char* GetName() const { return m_traits->m_name; }
    // The alias, or the name when there is none.
    const char* GetAlias() const { return m_traits->m_alias[0] ? m_traits->m_alias : m_traits->m_name; }
    void SetAlias(const char* alias) { SetAliasText(alias); }
    bool IsLefty() const { return m_traits->m_lefty != 0; }
    bool IsTourChallengePlayer() const { return m_traits->m_tourChallenge != 0; }
    void SetTourChallengePlayer(bool on) { m_traits->m_tourChallenge = on ? 1 : 0; }
    void SetHandicap(int tenths) { m_traits->m_handicap = static_cast<int16_t>(tenths); }

    int GetBallType() const { return m_traits->m_ballType; }
    void SetBallType(int type) { m_traits->m_ballType = type; }
    int GetClubheadType() const { return m_traits->m_clubHeadType; }
    void SetClubheadType(int type) { m_traits->m_clubHeadType = type; }
    int GetClubShaftType() const { return m_traits->m_clubShaftType; }
    void SetClubShaftType(int type) { m_traits->m_clubShaftType = type; }

    // Flags.
    FlagHandler& Flags() { return m_flags; }
    const FlagHandler& Flags() const { return m_flags; }
    uint32_t GetBaseFlags() const;
    void SetBaseFlags(uint32_t flags);
    void SetEndOfRound(bool on) { m_flags.SetFlag(PLAYERFLAG_ENDOFROUND, on); }
    bool IsEndOfRound() const { return m_flags.GetFlag(PLAYERFLAG_ENDOFROUND); }
    bool IsQuitter() const { return m_flags.GetFlag(PLAYERFLAG_QUITTER); }
    void MarkQuitter(bool on) { m_flags.SetFlag(PLAYERFLAG_QUITTER, on); }
    bool MustDrop() const { return m_flags.GetFlag(PLAYERFLAG_MUSTDROP); }
    void SetMustDrop(bool on) { m_flags.SetFlag(PLAYERFLAG_MUSTDROP, on); }
    bool FinishedTurn() const { return m_flags.GetFlag(PLAYERFLAG_FINISHEDTURN); }
    void SetFinishedTurn(bool on) { m_flags.SetFlag(PLAYERFLAG_FINISHEDTURN, on); }
    bool ForceMotion() const { return m_flags.GetFlag(PLAYERFLAG_FORCEMOTION); }
    void SetForceMotionFlag(bool on) { m_flags.SetFlag(PLAYERFLAG_FORCEMOTION, on); }
    bool MoveToBall() const { return m_flags.GetFlag(PLAYERFLAG_MOVETOBALL); }
    void SetMoveToBall(bool on) { m_flags.SetFlag(PLAYERFLAG_MOVETOBALL, on); }
    bool MoveToWait() const { return m_flags.GetFlag(PLAYERFLAG_MOVETOWAIT); }
    void SetMoveToWait(bool on) { m_flags.SetFlag(PLAYERFLAG_MOVETOWAIT, on); }
    bool Preshot() const { return m_flags.GetFlag(PLAYERFLAG_PRESHOT); }
    bool Postshot() const { return !Preshot(); }
    void SetPreshot() { m_flags.SetFlag(PLAYERFLAG_PRESHOT, true); }
    void SetPostshot() { m_flags.SetFlag(PLAYERFLAG_PRESHOT, false); }
    bool MovePlayer() const { return m_flags.GetFlag(PLAYERFLAG_MOVEPLAYER); }
    void SetMovePlayer(bool on) { m_flags.SetFlag(PLAYERFLAG_MOVEPLAYER, on); }
    bool MoveManual() const { return m_flags.GetFlag(PLAYERFLAG_MOVEMANUAL); }
    void SetMoveManual(bool on) { m_flags.SetFlag(PLAYERFLAG_MOVEMANUAL, on); }
    bool ShotSelection() const { return m_flags.GetFlag(PLAYERFLAG_SHOTSELECTION); }
    void SetShotSelection(bool on) { m_flags.SetFlag(PLAYERFLAG_SHOTSELECTION, on); }
    bool TeamNextTurn() const { return m_flags.GetFlag(PLAYERFLAG_TEAMNEXTTURN); }
    void SetTeamNextTurn(bool on) { m_flags.SetFlag(PLAYERFLAG_TEAMNEXTTURN, on); }
    bool GoneFromGame() const { return m_flags.GetFlag(PLAYERFLAG_GONEFROMGAME); }
    void SetGoneFromGame(bool on) { m_flags.SetFlag(PLAYERFLAG_GONEFROMGAME, on); }
    bool CutPlayer() const { return m_flags.GetFlag(PLAYERFLAG_CUTPLAYER); }
    void SetCutPlayer(bool on) { m_flags.SetFlag(PLAYERFLAG_CUTPLAYER, on); }
    bool NotEligible() const { return m_flags.GetFlag(PLAYERFLAG_NOTELIGIBLE); }
    void SetNotEligible(bool on) { m_flags.SetFlag(PLAYERFLAG_NOTELIGIBLE, on); }

    // Positions.
    const Position& GetPosition() const { return m_position; }
    const Position& GetBallPosition() const { return m_ballPosition; }
    void UpdateBallPosition(const Position& position, uint32_t attributes);
    void UpdateBodyPosition(const Position& position) { m_position = position; }
    void UpdateWaitPosition(const Position& position) { m_waitPosition = position; }
    float GetDistanceFromHole(const APosition& pin) const { return m_ballPosition.m_point.FlatDistance(pin); }
    // From the pin of the hole in play (inches); 0 with the ball in the cup. The flag is the engine's
    // (the three-dimensional distance); the ground distance is answered either way.
    float GetDistanceFromHole(bool = false) const
    {
        return m_ballPosition.InTheHole() ? 0.0f : m_ballPosition.m_point.FlatDistance(m_holePin);
    }
    void SetHolePin(const APosition& pin) { m_holePin = pin; }
    const APosition& GetHolePin() const { return m_holePin; }
    const Position& GetBodyPosition() const { return m_position; }
    // Where the golfer waits while others play near a position (its ball): three yards to the side
    // of it and two behind, away from the line of play.
    void CalculateIdealPosition(const Position& position);
    // Yards the last stroke went.
    float GetDistanceHit() const { return m_distanceHit; }
    void SetDistanceHit(float yards) { m_distanceHit = yards; }
    // The ball in play, or null while the golfer has none (holed, picked up, between holes).
    CGolfBall* GetGolfBall() { return m_ballInPlay ? &m_ball : nullptr; }
    void SetBallInPlay(bool on) { m_ballInPlay = on; }
    BodyC* GetBody()
    {
        m_body.SetSex(IsMale() ? 0 : 1);
        return &m_body;
    }
    // A hole-out the golfer asked for outside its turn (a computer golfer giving up the hole):
    // 0 none, 1 holed (a conceded putt), 2 picked up. The round takes it up and clears it.
    int HoleOutRequest() const { return m_holeOutRequest; }
    void RequestHoleOut(int kind) { m_holeOutRequest = kind; }

    // Scoring of the hole in play and of the game.
    int GetStrokesThisHole() const { return m_strokesThisHole; }
    void SetStrokesThisHole(int strokes)
    {
        m_strokesThisHole = static_cast<uint16_t>(strokes < 0 ? 0 : strokes);
    }
    void AddStroke() { ++m_strokesThisHole; }
    void RemoveStroke()
    {
        if (m_strokesThisHole > 0)
            --m_strokesThisHole;
    }
    int GetPuttsThisHole() const { return m_puttsThisHole; }
    void SetPuttsThisHole(int putts) { m_puttsThisHole = static_cast<uint16_t>(putts < 0 ? 0 : putts); }
    void ResetStrokes()
    {
        m_strokesThisHole = 0;
        m_puttsThisHole = 0;
    }
    int GetMulligansLeft() const { return m_mulligansLeft; }
    // Also clears the mulligans used: a new allowance starts a new count.
    void SetMulligansLeft(int count);
    int GetMulligansUsed() const { return m_mulligansUsed; }
    // Takes one mulligan: answers false when none is left (255 means unlimited).
    bool UseMulligan();
    int GetGimmiesUsed() const { return m_gimmiesUsed; }
    void UseGimmie() { ++m_gimmiesUsed; }
    int GetWinnings() const { return m_winnings; }
    void SetWinnings(int winnings) { m_winnings = winnings; }
    int GetRemoteID() const { return m_remoteId; }
    void SetRemoteID(int id) { m_remoteId = id; }
    // Strokes by running hole number (1 to 72); index 0 and indexes outside answer 0.
    int GetStrokesEntry(int index) const;
    void SetStrokesEntry(int index, int strokes);
    int TotalScore() const { return static_cast<int>(m_totalScore); }
    // The score to par of the holes the total counts (an event's or a season tournament's so far).
    int ScoreToPar() const { return static_cast<int>(m_toPar); }
    // A round's result and its side bets' money (round 1 to 4; 0 for any other), as the round
    // left them or stands so far.
    int GetRoundResult(int round) const;
    void SetRoundResult(int round, int result);
    int GetRoundMoney(int round) const;
    void SetRoundMoney(int round, int money);
    // The side bets' money of rounds 1 to the round given, added up.
    int EventMoney(int round) const;
    // The rounds from this one on (1 to 4) start again: their results and money are cleared.
    void ClearRoundsFrom(int round);
    // Strokes of a play-off on the course's hole (1 to 18; 0 while not played).
    int GetPlayoffStrokes(int hole) const;
    void SetPlayoffStrokes(int hole, int strokes);
    void ClearPlayoffStrokes();
    // Strokes of the round in play: the front nine (out) and the back nine (in). The round in
    // play is the one of the running hole number (holes 1-18 the first, 19-36 the second...).
    int OutScore() const;
    int InScore() const;
    // Strokes on a running hole number (1 to 72); the engine keeps no handicap strokes apart, so
    // the adjusted and the plain count are the same.
    int GetAdjustedStrokes(int hole, bool adjusted) const;
    // The handicap in whole strokes (the profile keeps tenths), rounded to the nearest.
    int GetLocalHandicap() const;
    void AddToTotalScore(int strokes) { m_totalScore += static_cast<uint32_t>(strokes); }
    void SetRunningHoleNumber(int hole) { m_runningHole = static_cast<uint16_t>(hole < 0 ? 0 : hole); }
    void SetCurrentHoleNumber(int hole) { m_currentHole = static_cast<uint16_t>(hole < 0 ? 0 : hole); }
    int GetLastClub() const { return m_lastClub; }
    ShotTypeE GetShotType() const { return static_cast<ShotTypeE>(m_shotType); }
    void SetShotType(ShotTypeE type) { m_shotType = static_cast<uint8_t>(type); }
    ShotZone GetShotZone() const { return static_cast<ShotZone>(m_shotZone); }
    void SetShotZone(ShotZone zone) { m_shotZone = static_cast<uint8_t>(zone); }
    int Pairing() const { return m_pairing; }
    void Pairing(int pairing) { m_pairing = pairing; }

    // The golfer's state for the other machines, and applying one received.
    void GetCurrentInformation(PlayerInformation& info) const;
    void SetCurrentInformation(const PlayerInformation& info, int what = 0xFF);

    // Statistics: career, round (hole 0) and each hole (1 to 18).
    PlayerStats& GetStats() { return m_careerStats; }
    const PlayerStats& GetStats() const { return m_careerStats; }
    HoleStats& GetRoundStats() { return m_roundStats; }
    // Hole 0 is the round; a hole outside 0 to 18 answers null.
    HoleStats* GetHoleStats(int hole);
    void ClearRoundStats();

    // Swings.
    SWINGINFO_MSG& GetSwing() { return m_swing; }
    SWINGINFO_MSG& GetLastSwing() { return m_lastSwing; }
    void SetSwing(const SWINGINFO_MSG& swing);
    float AimAngle() const { return m_swing.m_aimAngle; }
    void AimAngle(float angle) { m_swing.m_aimAngle = angle; }

    CTeam* GetTeam() const { return m_team; }
    void SetTeam(CTeam* team) { m_team = team; }
    bool IsViewed() const { return m_viewers > 0; }
    void AddViewer(int delta) { m_viewers += delta; }
    // Seen or not: one viewer at most is added or taken for the golfer.
    void SetViewed(bool on)
    {
        if (on != IsViewed())
            AddViewer(on ? 1 : -1);
    }
    void SetSwingMessageCallBack(SwingMessageCallBackC* callback) { m_swingCallback = callback; }
    SwingMessageCallBackC* GetSwingMessageCallBack() const { return m_swingCallback; }
    CPlayer* GetCaddie() { return m_caddie; }

    // Copies the game state of another golfer (a player list entry).
    void CopyGameBase(const BasePlayer& base);

    // ----- Player controls -----
    // Turns the aim by an angle (relative non-zero) or sets it.
    void AimAngle(float angle, int relative)
    {
        m_swing.m_aimAngle = relative ? m_swing.m_aimAngle + angle : angle;
    }
    // The engine's computer golfer, which finds swings for golfers of its games: for a golfer at
    // the cameras it chooses the swing into the swing record; for one nobody watches it settles the
    // shot at once. It answers false when the golfer has no swing to play (the hole is over for it,
    // or it gives the hole up). The engine installs it when it starts.
    // The three-click meter a human golfer swings with (the swing view gives it while the meter
    // shows); null: the swing record is played as it stands.
    TriClickMeter* ClickMeter() const { return m_clickMeter; }
    void ClickMeter(TriClickMeter* meter) { m_clickMeter = meter; }
    // A swing started on the meter that waits for its clicks before it is played.
    bool IsMeterSwingPending() const { return m_meterSwingPending; }
    void SetMeterSwingPending(bool pending) { m_meterSwingPending = pending; }
    using SwingFinder = bool (*)(CPlayer& golfer);
    static void SetSwingFinder(SwingFinder finder) { s_swingFinder = finder; }
    static inline SwingFinder s_swingFinder = nullptr;

protected:
    FlagHandler m_flags;
    CPlayer* m_caddie = nullptr;
    PlayerStats m_careerStats;
    HoleStats m_roundStats;
    HoleStats m_holeStats[kHoleCount];
    SWINGINFO_MSG m_swing;
    SWINGINFO_MSG m_lastSwing;
    int32_t m_viewers = 0;
    CTeam* m_team = nullptr;
    SwingMessageCallBackC* m_swingCallback = nullptr;
    APosition m_holePin;
    float m_distanceHit = 0.0f;
    CGolfBall m_ball{this};
    bool m_ballInPlay = false;
    BodyC m_body;
    int m_holeOutRequest = 0;
    TriClickMeter* m_clickMeter = nullptr;
    bool m_meterSwingPending = false;
};

class HumanPlayer : public CPlayer
{
public:
    HumanPlayer();
    ~HumanPlayer() override;
    void ClearStats() override;
    int GetPlayerType() const override { return PLAYERKIND_HUMAN; }
    bool IsLocalHuman() const override { return true; }
    bool WriteAllPlayer(TBFile& file) const override;
    bool ReadAllPlayer(TBFile& file, int version = kGolferFileVersion) override;
    bool WritePlayer(TBFile& file) const override;
    bool ReadPlayer(TBFile& file) override;
    void SetLastClub(int club) override;
    void AfterStrokeStats(const StrokeInfo& stroke) override;
    bool Swing() override { return true; }

    float GetMagnetSwingPower() const { return m_magnetSwingPower; }
    void SetMagnetSwingPower(float power) { m_magnetSwingPower = power; }
    int GetViolations() const { return m_violations; }
    void SetViolations(int count) { m_violations = static_cast<uint16_t>(count < 0 ? 0 : count); }
    // Uses of each club.
    struct ClubStats
    {
        int32_t uses[kClubCount];
    };
    ClubStats& GetClubStats() { return m_clubStats; }

private:
    float m_magnetSwingPower = 1.0f;
    ClubStats m_clubStats{};
};

class AIGolfer;

// Works out and bounds a computer golfer's abilities.
class AICalcAbility
{
public:
    // Keeps the value within low..high.
    static void BoundIsOff(float& value, float low, float high);
    // True when every value lies within its bounds and birdies and average score together
    // reach 72: when the values are their own WithinBounds.
    static bool CheckBounds(const AIAbilityVal& values);
    // The values pulled within their bounds (the average score no lower than 72 less the
    // birdies); a value that is not a number stays one.
    static AIAbilityVal WithinBounds(const AIAbilityVal& values);
    // The ability levels: 0 the weakest to 3 the strongest.
    static constexpr int kLevels = 4;
    // The preset abilities of a level; a level below 0 is the weakest's, one above 3 the
    // strongest's.
    static AIAbilityVal ForLevel(int level);
    // Starts a new round of a computer golfer: nothing carried over from the last round's final
    // hole is pending, and it plays by its own abilities, pulled within their bounds (those of its
    // level when its own are not numbers).
    static void InitNewRound(AIGolfer* golfer);
};

class AIGolfer : public CPlayer
{
public:
    AIGolfer();
    ~AIGolfer() override;
    void EndTurn() override;
    void ClearStats() override;
    int GetPlayerType() const override { return PLAYERKIND_AI; }
    float GetAbilityFactor() const override;
    float GetAverageDistance() const override;
    bool IsAIGolfer() const override { return true; }
    bool WriteAllPlayer(TBFile& file) const override;
    bool ReadAllPlayer(TBFile& file, int version = kGolferFileVersion) override;
    bool WritePlayer(TBFile& file) const override;
    bool ReadPlayer(TBFile& file) override;
    bool MakeFileName(CString& fileName) const override;
    bool ShouldPickup() const override;
    void AfterStrokeStats(const StrokeInfo& stroke) override;
    void InHoleStats(const HoleResult& hole) override;
    int BetterTerrainType(int a, int b) const override { return a < b ? a : b; }
    bool Swing() override { return true; }

    AIAbilityVal& GetAIAbility() { return m_ability; }
    const AIAbilityVal& GetAIAbility() const { return m_ability; }
    const char* GetGroup() const { return m_traits->m_group; }
    void SetGroup(const char* group);
    bool IsLearning() const { return m_learning; }
    void SetLearning(bool learning) { m_learning = learning; }
    // Gives up the hole: holed true counts it as a conceded putt, false as a pick-up.
    void ForceHoleOut(bool holed) { RequestHoleOut(holed ? 1 : 2); }
    bool MustDropNextSwing() const { return m_mustDropNextSwing; }
    void MustDropNextSwing(bool on) { m_mustDropNextSwing = on; }

private:
    AIAbilityVal m_ability{};
    bool m_learning = false;
    bool m_mustDropNextSwing = false;
};

// ----- Player controls -----
// The engine's setting that hurries computer golfers: no address scripts and no pause after a shot.
class AIValues
{
public:
    static bool AcceleratePlay() { return s_acceleratePlay; }
    static void SetAcceleratePlay(bool on) { s_acceleratePlay = on; }

private:
    static inline bool s_acceleratePlay = false;
};

// A new computer golfer of the golfer editor.
class NewAIGolfer : public AIGolfer
{
public:
    int GetPlayerType() const override { return PLAYERKIND_NEW_AI; }
};

class PlayerReference;

// A group of computer golfers stored and offered as one golfer (a tour).
class AIGroup : public CPlayer
{
public:
    AIGroup();
    ~AIGroup() override;
    int GetPlayerType() const override { return PLAYERKIND_AIGROUP; }
    bool IsAIGroup() const override { return true; }
    bool WriteAllPlayer(TBFile& file) const override;
    bool ReadAllPlayer(TBFile& file, int version = kGolferFileVersion) override;
    bool WritePlayer(TBFile& file) const override;
    bool ReadPlayer(TBFile& file) override;
    bool MakeFileName(CString& fileName) const override;

    // The member golfers; the group owns them.
    CTypedPtrArray<CPtrArray, AIGolfer*>& GetMembers() { return m_members; }
    void AddMember(AIGolfer* golfer);
    void ClearMembers();

private:
    CTypedPtrArray<CPtrArray, AIGolfer*> m_members;
};

// Golfers of another machine: their own kind code plus 10.
class RemoteHumanPlayer : public HumanPlayer
{
public:
    int GetPlayerType() const override { return PLAYERKIND_HUMAN + PLAYERKIND_REMOTE_OFFSET; }
    bool IsLocalHuman() const override { return false; }
    bool IsRemote() const override { return true; }
};

// A computer golfer of another machine is played there: it is remote first, so it does not
// answer as a local computer golfer (that answer would give it a computer control here).
class RemoteAIGolfer : public AIGolfer
{
public:
    int GetPlayerType() const override { return PLAYERKIND_AI + PLAYERKIND_REMOTE_OFFSET; }
    bool IsRemote() const override { return true; }
    bool IsAIGolfer() const override { return false; }
    bool IsRemoteAIGolfer() const override { return true; }
};

class RemoteNewAIGolfer : public RemoteAIGolfer
{
public:
    int GetPlayerType() const override { return PLAYERKIND_NEW_AI + PLAYERKIND_REMOTE_OFFSET; }
};

// Makes an empty golfer of a kind code (10, 11, 12, 13, 20, 21, 22); null for any other code.
CPlayer* CreatePlayerOfKind(int kind);

// A reference to a stored golfer profile; it owns its golfer.
class PlayerReference
{
public:
    PlayerReference() = default;
    explicit PlayerReference(CPlayer* player) : m_player(player) {}
    ~PlayerReference();
    PlayerReference(const PlayerReference&) = delete;
    PlayerReference& operator=(const PlayerReference&) = delete;

    CPlayer* GetPlayer() const { return m_player; }
    CPlayer* operator->() const { return m_player; }
    // Replaces the golfer with a fresh one of the kind; false for an unknown kind.
    bool CreatePlayer(int kind);
    // Takes a golfer (deleting the one held).
    void SetPlayer(CPlayer* player);
    CPlayer* Detach();

    // Reads a whole golfer from an open file (its kind first); false leaves the reference as it was.
    bool Load(TBFile& file);
    bool Save(TBFile& file) const;
    // The golfer's own file, "Players\<name>.plr" in the user folder.
    bool SaveFile() const;
    bool SavePlayer() const { return SaveFile(); }
    bool LoadFile(const char* fileName);
    // Removes every file of a golfer stored as a group.
    static bool DeleteGroupFiles(const char* fileName);

    // The kind a golfer of a sender's kind takes here as a copy from a network game's player list:
    // always a remote kind (a local kind + 10; a remote kind stays as it is); -1 for a kind that
    // has no copy elsewhere (a group of computer golfers is sent as its members).
    static int GetRemoteEquivalent(int kind);
    // Whether `copy` (made from a player list) is the other machines' copy of this machine's
    // golfer `local`: its kind is the remote kind of local's, it has the same name, and the list
    // gives this machine (ownClientId) as its owner.
    static bool IsRemoteEquivalent(const CPlayer* local, const CPlayer* copy, int ownClientId);
    // Deletes and removes the references of a list whose golfer is a group of computer golfers (or
    // no golfer at all): a game's list holds single golfers only.
    static void CloseGroupReferences(CPtrArray& references);

    static void SortByAlias(CPtrArray& references);
    static void SortByName(CPtrArray& references);
    static void SortByPairing(CPtrArray& references);
    static void SortByScores(CPtrArray& references);
    static void SortByTeamScores(CPtrArray& references);

private:
    CPlayer* m_player = nullptr;
};

// The golfer record names clubs as the interface does: 0 driver, 1-7 woods 1 to 7, 8-16 irons 1 to
// 9, 17-19 the pitching, sand and lob wedges, 20 the putter; 22-33 and 34-45 are clubs 9 to 20
// again, held for the other shot kinds. The standard bag's fourteen places (driver, 3 and 5 wood,
// irons 3 to 9, three wedges, putter) are also the clubs of the golf physics' table: a golfer's
// bag holds any fourteen clubs in its places (PlayerTraitsInterp::ClubInPlace). The place of a
// club in the standard bag, -1 for a club it has no place for.
int BagSlotOfClub(int club);
// The club of a place of the standard bag, -1 for a place outside the bag.
int ClubOfBagSlot(int slot);
// A club as the interface names it without its alternates (22-45 become 9-20); -1 for none.
int PlainClub(int club);

// The caddie: the golfer it carries for.
class Caddy
{
public:
    CPlayer* GetPlayer() const { return m_player; }
    void SetPlayer(CPlayer* player) { m_player = player; }
    // The carry the caddie gives a place of its golfer's bag, in yards (0 without a golfer).
    float GCD(int club) const { return m_player ? static_cast<float>(m_player->ClubYards(club)) : 0.0f; }
    // The club of the bag (engine numbering, putter last) the caddie hands over for a shot of a
    // type from where the ball lies: the putter for a putt or on the green; otherwise the club whose
    // carry is the shortest that still reaches the pin, or the longest club when none does (the
    // driver only from the tee). -1 without a golfer or clubs.
    int ChooseShotClub(int shotType) const;

private:
    CPlayer* m_player = nullptr;
};

struct AIStats
{
    float values[8];
};

class AIStatsInterp
{
public:
    AIStats* GetStats() const { return m_stats; }
    void SetStats(AIStats* stats) { m_stats = stats; }

private:
    AIStats* m_stats = nullptr;
};

// The golfers playing one side of a team game. In the formats where a side plays on from one ball
// chosen after each shot, the team keeps the choice: the golfer (its place in the team's array) whose
// ball the side plays, once chosen.
class CTeam
{
public:
    virtual ~CTeam() = default;
    CTypedPtrArray<CPtrArray, CPlayer*>& GetPlayerArray() { return m_players; }
    int GetSize() const { return m_players.GetSize(); }
    int GetTeamNumber() const { return m_teamNumber; }
    void SetTeamNumber(int number) { m_teamNumber = number; }
    void SetTurnOver(bool over) { m_turnOver = over ? 1 : 0; }
    bool IsTurnOver() const { return m_turnOver != 0; }

    // Team numbers are handed out from 1 again (a new level).
    static void ResetTeamNumbers();
    // The next free team number.
    static int NextTeamNumber();

    // The side chooses its ball by itself: it has no human golfer, of this machine or another.
    virtual bool ChoosesItself() const;
    // The ball the side would choose: the golfer with a ball in play nearest the hole (-1 none).
    virtual int ChooseShot() const;
    // A ball has been chosen since the side last played.
    virtual bool IsChoiceMade() const { return m_choice >= 0; }
    // The side's shot is still being played: a golfer of it with a ball in play has not finished
    // its turn.
    virtual bool IsShotBeingPlayed() const;
    int PeekShotSelection() const { return m_choice; }
    void SetShotSelection(int member) { m_choice = member >= 0 && member < GetSize() ? member : -1; }
    void ClearShotSelection() { m_choice = -1; }
    // The team hears where a golfer's ball was dropped.
    void OnBallDropped(const Position& position) { m_lastDrop = position; }
    const Position& LastDrop() const { return m_lastDrop; }

    // Whether the live game's type of play can be played by this many golfers that must play
    // (players) and computer golfers that may be left out. Positive: how many golfers play (the
    // players and as many computer golfers as fit); 0: no golfer at all; -1 to -10: that many
    // golfers must be added; below -10: -(answer + 10) players must be removed.
    static int PlayerNumbersValid(int players, int computers);

private:
    CTypedPtrArray<CPtrArray, CPlayer*> m_players;
    int m_teamNumber = 0;
    uint8_t m_turnOver = 0;
    int m_choice = -1;
    Position m_lastDrop;
};
