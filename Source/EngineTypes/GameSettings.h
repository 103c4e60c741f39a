#pragma once
// The game settings record: the game being set up or played. The base part is a flat,
// byte-packed record that the host sends to the other machines and that save files carry;
// the tail holds the golfer lists, the flag words and the session strings.

#include "Platform/Mfc/Types.h"
#include "Platform/Utils/FlagHandler.h"
#include "Platform/Win/Guid.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class PlayerReference;
class CourseInfoC;

// The kind of game (the session kind follows it: Internet, LAN or local).
enum PLAYGOLFTYPE : uint8_t
{
    PLAYGOLF_STANDARD = 1,
    PLAYGOLF_PRACTICE = 2,
    PLAYGOLF_PLAYNOW = 3,
    PLAYGOLF_SEASON = 7,
    PLAYGOLF_INTERNET = 9,
    PLAYGOLF_LAN = 10,
    PLAYGOLF_LAN2 = 11,
};

enum TYPEOFPLAY : uint8_t
{
    TYPEOFPLAY_STROKE = 1,
    TYPEOFPLAY_MATCH = 2,
    TYPEOFPLAY_3 = 3,
    TYPEOFPLAY_TEAM = 4,
    TYPEOFPLAY_5 = 5,
    TYPEOFPLAY_6 = 6,
    TYPEOFPLAY_SKINS = 7,
    TYPEOFPLAY_8 = 8,
    TYPEOFPLAY_9 = 9,
    TYPEOFPLAY_10 = 10,
    TYPEOFPLAY_11 = 11,
    TYPEOFPLAY_TEAM_SHOT_SELECT = 12,
    TYPEOFPLAY_SHOOTOUT = 13,
    TYPEOFPLAY_SKILLS = 14,
    TYPEOFPLAY_TOLVO = 15,
};

// Practice choices: the whole course, or one of the three practice holes.
enum PRACTICEHOLE : uint8_t
{
    PRACTICEHOLE_COURSE = 1,
    PRACTICEHOLE_RANGE = 19,
    PRACTICEHOLE_CHIPPING = 20,
    PRACTICEHOLE_PUTTING = 21,
};

// Side-bet indexes of the bet amounts.
enum BET_TYPES
{
    BET_FRONT9 = 0,
    BET_BACK9 = 1,
    BET_FULLROUND = 2,
    BET_ACE = 3,
    BET_LOWBALL = 4,
    BET_GREENIES = 5,
    BET_SANDIES = 6,
    BET_BIRDIES = 7,
    BET_LOWPUTT = 8,
    BET_UPANDDOWNS = 9,
    BET_SPLASHIES = 10,
    BET_LONGDRIVE = 11,
    BET_CHIPINS = 12,
    BET_TYPES_COUNT = 13,
};

// The rules flag word.
enum GameRulesFlags : uint32_t
{
    RULES_USEHANDICAP = 0x1,
    RULES_ALLTOURNTEE = 0x2,
    RULES_ALLADVANCED = 0x4,
    RULES_SUDDENDEATH = 0x8,
    RULES_READYPLAY = 0x10,
    RULES_ALLOWPICKUP = 0x20,
    RULES_REGULATION = 0x40,
    RULES_COUNTMISS = 0x80,
    RULES_NEWGAME = 0x100,
    RULES_GAMEOVER = 0x200,
    RULES_INSUDDENDEATH = 0x400,
    RULES_FOURROUNDS = 0x800,
    RULES_CUTPLAYERS = 0x1000,
    RULES_TOURNAMENT = 0x2000,
    RULES_TOURNAMENTAMBIENCE = 0x8000,
};

// The side-game flag word.
enum SideGameFlags : uint32_t
{
    SIDE_USELOWBALL = 0x1,
    SIDE_USELOWPUTT = 0x2,
    SIDE_USEACE = 0x4,
    SIDE_USEGREENIES = 0x8,
    SIDE_USEBIRDIES = 0x10,
    SIDE_USEUPANDDOWNS = 0x20,
    SIDE_USESANDIES = 0x40,
    SIDE_USESPLASHIES = 0x80,
    SIDE_USELONGDRIVE = 0x100,
    SIDE_USECHIPINS = 0x200,
    SIDE_USEFRONT9 = 0x400,
    SIDE_USEBACK9 = 0x800,
    SIDE_USEFULLROUND = 0x1000,
};

#pragma pack(push, 1)
// The flat part of the game settings (236 bytes). The bytes the program does not read carry the
// engine's own state: the hole range and round, side bets, the pin placements, a copy of both flag words
// (so that a machine that receives the record gets the rules too) and the skin value of each hole.
struct CBaseGameSettings
{
    uint8_t m_firstHole;        // 0
    uint8_t m_lastHole;         // 1
    uint8_t m_round;            // 2: round of a four-round event, 0 for a single round
    uint8_t m_sideBets;         // 3
    uint32_t m_pinPlacements;   // 4: two bits per hole, holes 1 to 16
    uint8_t m_gameType;         // 8
    uint8_t m_gimmieDistance;   // 9
    uint8_t m_mulligansAllowed; // 10
    uint8_t m_reserved11[2];    // 11
    uint8_t m_practiceHole;     // 13
    uint8_t m_roughLength;      // 14
    uint8_t m_windSpeed;        // 15
    uint8_t m_greenCond;        // 16
    uint8_t m_fairwayCond;      // 17
    uint8_t m_skyType;          // 18
    uint8_t m_userMode;         // 19
    uint8_t m_typeOfPlay;       // 20
    // The copies are brought up to date whenever the record is asked for its base, even through a
    // const settings record, so they may change under const.
    mutable uint32_t m_rulesFlagsCopy;     // 21
    mutable uint32_t m_sideFlagsCopy;      // 25
    mutable int32_t m_tournamentEventCopy; // 29
    mutable int32_t m_tournamentRoundCopy; // 33
    mutable uint8_t m_flagsCopyValid;      // 37
    uint32_t m_pinPlacementsHigh;          // 38: holes 17 to 21
    int32_t m_totalSkinPurse;              // 42
    int32_t m_totalSkillsPurse;            // 46
    int32_t m_skinValue[18];               // 50
    GUID m_gameGuid;                       // 122
    GUID m_courseGuid;                     // 138
    uint32_t m_libraryCRC;                 // 154
    uint32_t m_courseCRC;                  // 158
    char m_tourName[32];                   // 162
    uint16_t m_betAmount[13];              // 194
    int16_t m_watchGroup;                  // 220
    int16_t m_shotClockTime;               // 222
    float m_bestShotVal;                   // 224
    float m_bestPuttVal;                   // 228
    float m_greenSpeedScale;               // 232
};
#pragma pack(pop)

static_assert(sizeof(CBaseGameSettings) == 236, "the game settings record is 236 bytes");
static_assert(offsetof(CBaseGameSettings, m_gameType) == 8, "layout");
static_assert(offsetof(CBaseGameSettings, m_practiceHole) == 13, "layout");
static_assert(offsetof(CBaseGameSettings, m_typeOfPlay) == 20, "layout");
static_assert(offsetof(CBaseGameSettings, m_totalSkinPurse) == 42, "layout");
static_assert(offsetof(CBaseGameSettings, m_totalSkillsPurse) == 46, "layout");
static_assert(offsetof(CBaseGameSettings, m_gameGuid) == 122, "layout");
static_assert(offsetof(CBaseGameSettings, m_courseGuid) == 138, "layout");
static_assert(offsetof(CBaseGameSettings, m_libraryCRC) == 154, "layout");
static_assert(offsetof(CBaseGameSettings, m_tourName) == 162, "layout");
static_assert(offsetof(CBaseGameSettings, m_betAmount) == 194, "layout");
static_assert(offsetof(CBaseGameSettings, m_watchGroup) == 220, "layout");
static_assert(offsetof(CBaseGameSettings, m_shotClockTime) == 222, "layout");
static_assert(offsetof(CBaseGameSettings, m_bestShotVal) == 224, "layout");
static_assert(offsetof(CBaseGameSettings, m_greenSpeedScale) == 232, "layout");

typedef CTypedPtrArray<CPtrArray, PlayerReference*> PlayerReferenceArray;

class CGameSettings : public CBaseGameSettings
{
public:
    CGameSettings();
    ~CGameSettings();
    CGameSettings(const CGameSettings&) = delete;
    CGameSettings& operator=(const CGameSettings&) = delete;

    // The record itself as its flat base, carrying the current rules: whoever copies or sends the
    // base hands the rules on with it.
    CBaseGameSettings* GetBase()
    {
        UpdateRuleCopies();
        return this;
    }
    const CBaseGameSettings* GetBase() const
    {
        UpdateRuleCopies();
        return this;
    }
    // Copies a flat record whole (a host's record received over the network, for one). A record
    // whose figures do not fit (RecordChecks::SettingsFit) is refused whole: false, and nothing of
    // it is taken.
    bool CopyBase(const CBaseGameSettings& base);
    // Writes the copies of the tail's flag words into the flat record and terminates its texts.
    void PrepareBase();

    // Byte fields. Setters that take an int keep the value within the byte.
    PLAYGOLFTYPE GameType() const { return static_cast<PLAYGOLFTYPE>(m_gameType); }
    void GameType(int type) { m_gameType = ClampByte(type); }
    int GimmieDistance() const { return m_gimmieDistance; }
    void GimmieDistance(int distance) { m_gimmieDistance = ClampByte(distance); }
    int MulligansAllowed() const { return m_mulligansAllowed; }
    void MulligansAllowed(int count) { m_mulligansAllowed = ClampByte(count); }
    int PracticeHole() const { return m_practiceHole; }
    void PracticeHole(int hole) { m_practiceHole = ClampByte(hole); }
    int RoughLength() const { return m_roughLength; }
    void RoughLength(int value) { m_roughLength = ClampByte(value); }
    int WindSpeed() const { return m_windSpeed; }
    void WindSpeed(int value) { m_windSpeed = ClampByte(value); }
    int GreenCond() const { return m_greenCond; }
    void GreenCond(int value) { m_greenCond = ClampByte(value); }
    int FairwayCond() const { return m_fairwayCond; }
    void FairwayCond(int value) { m_fairwayCond = ClampByte(value); }
    int SkyType() const { return m_skyType; }
    void SkyType(int value) { m_skyType = ClampByte(value); }
    int UserMode() const { return m_userMode; }
    void UserMode(int value) { m_userMode = ClampByte(value); }
    TYPEOFPLAY TypeOfPlay() const { return static_cast<TYPEOFPLAY>(m_typeOfPlay); }
    void TypeOfPlay(int type) { m_typeOfPlay = ClampByte(type); }

    int GetTotalSkinPurse() const { return m_totalSkinPurse; }
    void SetTotalSkinPurse(int purse) { m_totalSkinPurse = purse; }
    int GetTotalSkillsPurse() const { return m_totalSkillsPurse; }
    void SetTotalSkillsPurse(int purse) { m_totalSkillsPurse = purse; }

    const GUID* GameGUID() const { return &m_gameGuid; }
    void GameGUID(const GUID* guid);
    const GUID* CourseGuid() const { return &m_courseGuid; }
    void CourseGuid(const GUID* guid);
    uint32_t LibraryCRC() const { return m_libraryCRC; }
    void LibraryCRC(uint32_t crc) { m_libraryCRC = crc; }
    uint32_t CourseCRC() const { return m_courseCRC; }
    void CourseCRC(uint32_t crc) { m_courseCRC = crc; }

    // The tournament name: at most 31 characters and always a terminator.
    const char* TourName() const { return m_tourName; }
    void TourName(const char* name);

    int BetAmount(int index) const;
    void BetAmount(int index, int amount);
    int ActualBetAmount(int index) const { return BetAmount(index); }
    void ActualBetAmount(int index, int amount) { BetAmount(index, amount); }
    int WatchGroup() const { return m_watchGroup; }
    void WatchGroup(int group) { m_watchGroup = static_cast<int16_t>(group); }
    int ShotClockTime() const { return m_shotClockTime; }
    void ShotClockTime(int seconds) { m_shotClockTime = static_cast<int16_t>(seconds); }
    float GetBestShotVal() const { return m_bestShotVal; }
    void SetBestShotVal(float value) { m_bestShotVal = value; }
    float GetBestPuttVal() const { return m_bestPuttVal; }
    void SetBestPuttVal(float value) { m_bestPuttVal = value; }
    float GreenSpeedScale() const { return m_greenSpeedScale; }
    void GreenSpeedScale(float scale) { m_greenSpeedScale = scale; }

    // Golfer lists: each accessor answers the list itself. The records hold references that the
    // settings own; the flush operations delete them.
    PlayerReferenceArray& GetSelectedPlayers() { return m_selectedPlayers; }
    PlayerReferenceArray& GetAvailablePlayers() { return m_availablePlayers; }
    PlayerReferenceArray& GetTourChallengePlayers() { return m_tourChallengePlayers; }

    // Flag words.
    FlagHandler& RulesFlags() { return m_rulesFlags; }
    const FlagHandler& RulesFlags() const { return m_rulesFlags; }
    FlagHandler& SideGameFlags() { return m_sideGameFlags; }
    const FlagHandler& SideGameFlags() const { return m_sideGameFlags; }
    uint32_t RulesFlagWord() const;
    void RulesFlagWord(uint32_t word);
    uint32_t SideGameFlagWord() const;
    void SideGameFlagWord(uint32_t word);

    // Rules getters: the ones a practice game does not play by answer false in practice.
    bool UseHandicap() const { return NotPractice(RULES_USEHANDICAP); }
    void UseHandicap(bool on) { m_rulesFlags.SetFlag(RULES_USEHANDICAP, on); }
    bool AllTournTee() const { return NotPractice(RULES_ALLTOURNTEE); }
    void AllTournTee(bool on) { m_rulesFlags.SetFlag(RULES_ALLTOURNTEE, on); }
    bool AllAdvanced() const { return false; }
    void AllAdvanced(bool on) { m_rulesFlags.SetFlag(RULES_ALLADVANCED, on); }
    bool SuddenDeath() const;
    void SuddenDeath(bool on) { m_rulesFlags.SetFlag(RULES_SUDDENDEATH, on); }
    bool ReadyPlay() const { return m_rulesFlags.GetFlag(RULES_READYPLAY); }
    void ReadyPlay(bool on) { m_rulesFlags.SetFlag(RULES_READYPLAY, on); }
    bool AllowPickup() const { return NotPractice(RULES_ALLOWPICKUP); }
    void AllowPickup(bool on) { m_rulesFlags.SetFlag(RULES_ALLOWPICKUP, on); }
    bool Regulation() const { return NotPractice(RULES_REGULATION); }
    void Regulation(bool on) { m_rulesFlags.SetFlag(RULES_REGULATION, on); }
    bool CountMiss() const { return NotPractice(RULES_COUNTMISS); }
    void CountMiss(bool on) { m_rulesFlags.SetFlag(RULES_COUNTMISS, on); }
    bool NewGame() const { return m_rulesFlags.GetFlag(RULES_NEWGAME); }
    void NewGame(bool on) { m_rulesFlags.SetFlag(RULES_NEWGAME, on); }
    bool GameOver() const { return m_rulesFlags.GetFlag(RULES_GAMEOVER); }
    void GameOver(bool on) { m_rulesFlags.SetFlag(RULES_GAMEOVER, on); }
    bool InSuddenDeath() const { return NotPractice(RULES_INSUDDENDEATH); }
    void InSuddenDeath(bool on) { m_rulesFlags.SetFlag(RULES_INSUDDENDEATH, on); }
    bool FourRounds() const { return NotPractice(RULES_FOURROUNDS); }
    void FourRounds(bool on) { m_rulesFlags.SetFlag(RULES_FOURROUNDS, on); }
    bool CutPlayers() const { return NotPractice(RULES_CUTPLAYERS); }
    void CutPlayers(bool on) { m_rulesFlags.SetFlag(RULES_CUTPLAYERS, on); }
    bool Tournament() const { return NotPractice(RULES_TOURNAMENT); }
    void Tournament(bool on) { m_rulesFlags.SetFlag(RULES_TOURNAMENT, on); }
    bool TournamentAmbience() const { return NotPractice(RULES_TOURNAMENTAMBIENCE); }
    void TournamentAmbience(bool on) { m_rulesFlags.SetFlag(RULES_TOURNAMENTAMBIENCE, on); }

    // Side games (plain).
    bool UseLowBall() const { return m_sideGameFlags.GetFlag(SIDE_USELOWBALL); }
    void UseLowBall(bool on) { m_sideGameFlags.SetFlag(SIDE_USELOWBALL, on); }
    bool UseLowPutt() const { return m_sideGameFlags.GetFlag(SIDE_USELOWPUTT); }
    void UseLowPutt(bool on) { m_sideGameFlags.SetFlag(SIDE_USELOWPUTT, on); }
    bool UseAce() const { return m_sideGameFlags.GetFlag(SIDE_USEACE); }
    void UseAce(bool on) { m_sideGameFlags.SetFlag(SIDE_USEACE, on); }
    bool UseGreenies() const { return m_sideGameFlags.GetFlag(SIDE_USEGREENIES); }
    void UseGreenies(bool on) { m_sideGameFlags.SetFlag(SIDE_USEGREENIES, on); }
    bool UseBirdies() const { return m_sideGameFlags.GetFlag(SIDE_USEBIRDIES); }
    void UseBirdies(bool on) { m_sideGameFlags.SetFlag(SIDE_USEBIRDIES, on); }
    bool UseUpAndDowns() const { return m_sideGameFlags.GetFlag(SIDE_USEUPANDDOWNS); }
    void UseUpAndDowns(bool on) { m_sideGameFlags.SetFlag(SIDE_USEUPANDDOWNS, on); }
    bool UseSandies() const { return m_sideGameFlags.GetFlag(SIDE_USESANDIES); }
    void UseSandies(bool on) { m_sideGameFlags.SetFlag(SIDE_USESANDIES, on); }
    bool UseSplashies() const { return m_sideGameFlags.GetFlag(SIDE_USESPLASHIES); }
    void UseSplashies(bool on) { m_sideGameFlags.SetFlag(SIDE_USESPLASHIES, on); }
    bool UseLongDrive() const { return m_sideGameFlags.GetFlag(SIDE_USELONGDRIVE); }
    void UseLongDrive(bool on) { m_sideGameFlags.SetFlag(SIDE_USELONGDRIVE, on); }
    bool UseChipIns() const { return m_sideGameFlags.GetFlag(SIDE_USECHIPINS); }
    void UseChipIns(bool on) { m_sideGameFlags.SetFlag(SIDE_USECHIPINS, on); }
    bool UseFront9() const { return m_sideGameFlags.GetFlag(SIDE_USEFRONT9); }
    void UseFront9(bool on) { m_sideGameFlags.SetFlag(SIDE_USEFRONT9, on); }
    bool UseBack9() const { return m_sideGameFlags.GetFlag(SIDE_USEBACK9); }
    void UseBack9(bool on) { m_sideGameFlags.SetFlag(SIDE_USEBACK9, on); }
    bool UseFullRound() const { return m_sideGameFlags.GetFlag(SIDE_USEFULLROUND); }
    void UseFullRound(bool on) { m_sideGameFlags.SetFlag(SIDE_USEFULLROUND, on); }

    int TournamentEvent() const { return m_tournamentEvent; }
    void TournamentEvent(int id) { m_tournamentEvent = id; }
    int TournamentRound() const { return m_tournamentRound; }
    void TournamentRound(int round) { m_tournamentRound = round; }
    bool IsReplay() const { return m_isReplay; }
    void SetIsReplay(bool replay) { m_isReplay = replay; }

    // The network login kept for the session: empty when unset.
    const char* Login() const { return m_login.c_str(); }
    void Login(const char* name) { m_login = name ? name : ""; }
    const char* Password() const { return m_password.c_str(); }
    void Password(const char* password) { m_password = password ? password : ""; }
    // Whether the session's Internet login creates the account first (asked for on the login
    // screen); the session clears it once the login was sent.
    bool CreatingAccount() const { return m_creatingAccount; }
    void CreatingAccount(bool on) { m_creatingAccount = on; }

    // The name of the network game this machine is about to host, kept in memory only: the game
    // creation screen sets it when the player confirms a name, and the network session creates the
    // game under it once the course settings are accepted. A name holds 1 to kNetworkGameNameMax
    // bytes of printable text; anything else is refused (false) and the slot keeps what it held.
    static constexpr size_t kNetworkGameNameMax = 25;
    const char* NetworkGameName() const { return m_networkGameName.c_str(); }
    bool NetworkGameName(const char* name);
    void ClearNetworkGameName() { m_networkGameName.clear(); }

    // Kinds of game.
    bool IsPracticeGame() const { return m_gameType == PLAYGOLF_PRACTICE; }
    bool IsRemoteGame() const
    {
        return m_gameType == PLAYGOLF_INTERNET || m_gameType == PLAYGOLF_LAN || m_gameType == PLAYGOLF_LAN2;
    }
    bool IsInternetGame() const { return m_gameType == PLAYGOLF_INTERNET; }
    bool IsLANGame() const { return m_gameType == PLAYGOLF_LAN || m_gameType == PLAYGOLF_LAN2; }
    bool IsPlayNowGame() const { return m_gameType == PLAYGOLF_PLAYNOW; }
    bool IsSeasonGame() const { return m_gameType == PLAYGOLF_SEASON; }

    // Holes and rounds. Holes72 answers the round of a four-round event (1 to 4), or 0 for a
    // single round; after the last round of an event it answers 4.
    int Holes72() const { return m_round; }
    void Holes72(int round) { m_round = ClampByte(round); }
    // A round of a four-round event (the golfers' totals are the event's so far).
    bool IsFourRoundEvent() const { return m_round >= 1 && !IsPracticeGame(); }
    // An event between two of its rounds: round 1, 2 or 3 is over and its card shows. The event
    // is saved (and backed up) as it stands at the start of its next round, which a restore plays.
    // Taking in another record (CopyBase) or moving on to the next round ends it.
    bool BetweenRounds() const { return m_betweenRounds; }
    void BetweenRounds(bool on) { m_betweenRounds = on; }
    // Moves an event from the round just played to the next one: the round's number, its holes
    // as the card numbers them, and its game id (which seeds its play and wind) and pins, drawn
    // from the last round's game id and the round, so that an event restored between or during
    // its rounds plays the rounds the event never broken off would. False, changing nothing,
    // outside rounds 1 to 3 of an event.
    bool NextEventRound();
    int FirstHoleNumber() const { return m_firstHole; }
    void FirstHoleNumber(int hole);
    int LastHoleNumber() const { return m_lastHole; }
    void LastHoleNumber(int hole);
    bool SideBets() const { return m_sideBets != 0; }
    void SideBets(bool on) { m_sideBets = on ? 1 : 0; }
    // Skin value of a hole (1 to 18).
    int SkinValue(int hole) const;
    void SkinValue(int hole, int value);
    // The money a golfer must have to enter the side bets that are on.
    int BetAmountRequired() const;
    // Whether the side game that pays bet index betType is ticked.
    bool UsesBet(int betType) const;
    // Whether any of the thirteen side games is ticked.
    bool AnySideGame() const;
    // True when the lower score ranks first (false where money ranks).
    bool ScoreLowToHigh() const;
    int TypeOfPlayTeamSize() const;
    int TypeOfPlayMinGroupSize() const;
    int TypeOfPlayMaxGroupSize() const;
    // Text ids that name the holes choice, the practice choice and the type of play.
    int GetHoleString() const;
    int GetPracticeHoleString() const;
    int GetTypeOfPlayString() const;
    // A golfer's score as the panels and the scorecard show it: a number of strokes, or, asked
    // without asStrokes in a game played for money (skins), an amount of money. In a four-round
    // event the score is the event's so far (a Nassau's is the tally of its rounds' matches).
    void GetScoreText(CString& text, int score, bool asStrokes) const;
    // A round's own result as GetScoreText shows that of a round of its own (an event's round).
    void GetRoundScoreText(CString& text, int score, bool asStrokes) const;
    // The course this record names, or null.
    CourseInfoC* GetCourseInfo() const;
    // True when leaving now would count in the golfers' handicaps.
    bool WarnCalculatingHandicap() const;

    // The engine's operations.
    void LoadDefaultSettings();
    bool SaveDefaultSettings();
    void RandomizeTheDefaults();
    // Save files: with a null path the record's own file name is used. The flag marks a whole game
    // (true) as opposed to the settings alone. A damaged or short file is refused and changes nothing.
    bool LoadFromFile(const char* path, bool flag);
    bool SaveToFile(const char* path, bool flag);
    // With null answers the record's file name (never null, empty when none); else sets it.
    const char* SaveFile(const char* path = nullptr);
    bool SaveBackUp();
    bool RemoveBackup();
    // The groups' games as the last loaded game file kept them (the engine's own bytes, by game
    // id), until the group's game starts. Saving writes the live games' state over these.
    std::map<int, std::string>& RoundStates() { return m_roundStates; }
    const std::map<int, std::string>& RoundStates() const { return m_roundStates; }
    void LoadAvailablePlayers();
    void FlushAvailablePlayers();
    void FlushTourChallengePlayers();
    void FlushSelectedPlayers();
    void ExpandGroupReferences();
    void RandomizePinPlacements();
    void GenerateGameGUID();
    // The pin of a hole for the current placements (0 to 3).
    int PinPlacement(int hole) const;
    void PinPlacement(int hole, int pin);

    static uint8_t ClampByte(int value)
    {
        return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }

private:
    // SaveToFile, flushed to the disk or only safe from a killed program (the backup).
    bool WriteGameFile(const char* path, bool flag, bool durable);
    bool NotPractice(uint32_t mask) const { return !IsPracticeGame() && m_rulesFlags.GetFlag(mask); }
    void UpdateRuleCopies() const;

    PlayerReferenceArray m_selectedPlayers;
    PlayerReferenceArray m_availablePlayers;
    PlayerReferenceArray m_tourChallengePlayers;
    FlagHandler m_rulesFlags;
    FlagHandler m_sideGameFlags;
    int32_t m_tournamentEvent = 0;
    int32_t m_tournamentRound = 0;
    bool m_isReplay = false;
    std::string m_login;
    std::string m_password;
    bool m_creatingAccount = false;
    std::string m_networkGameName;
    std::string m_saveFile;
    std::map<int, std::string> m_roundStates;
    bool m_betweenRounds = false;
};
