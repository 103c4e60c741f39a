#pragma once
// The machine settings record: options, sound and detail settings of this computer, kept in the
// registry. Distances and sizes are stored scaled down in single bytes.

#include "Platform/Utils/FlagHandler.h"
#include "Platform/Win/Guid.h"

#include <cstddef>
#include <cstdint>

// The machine settings flag word.
enum MachineSettingsFlags : uint32_t
{
    MACHINE_GENERALOPTIONCHANGES = 0x1,
    MACHINE_COURSEOPTIONCHANGES = 0x2,
    MACHINE_GOLFEROPTIONCHANGES = 0x4,
    MACHINE_SOUNDOPTIONCHANGES = 0x8,
    MACHINE_SOUNDISENABLED = 0x10,
    MACHINE_USEPANORAMA = 0x20,
    MACHINE_HIGHDETAILPANORAMA = 0x40,
    MACHINE_HIGHDETAILOBJECT = 0x80,
    MACHINE_VARYCONDITIONS = 0x100,
    MACHINE_ALWAYSVARY = 0x200,
    MACHINE_GOLFERSHADOW = 0x400,
    MACHINE_CROWDSOUNDS = 0x800,
    MACHINE_PLAYBYPLAY = 0x1000,
    MACHINE_USEHARDWARE = 0x2000,
    MACHINE_SAVEDEBRIS = 0x4000,
    MACHINE_HOST = 0x8000,
    MACHINE_ONLINESCORING = 0x10000,
    MACHINE_HIGHLATENCY = 0x20000,
    MACHINE_ANTIALIASING = 0x40000,
    MACHINE_GRASSEFFECTS = 0x80000,
    MACHINE_BALLTRACER = 0x100000,
    MACHINE_HELPTIPS = 0x200000,
};

// When the slope grid shows by itself at a turn's start, as the Game page lists it (the player
// switches it on and off at any time as well).
enum GridShowE : uint8_t
{
    GRID_NONE = 0,         // never: only when the player asks for it
    GRID_GREEN = 1,        // for a ball on the green
    GRID_AROUND_GREEN = 2, // on the green, its fringe, or near enough the hole to chip
    GRID_ALWAYS = 3,       // for every ball
};

#pragma pack(push, 1)
struct CBaseMachineSettings
{
    uint8_t m_soundFrequency[12];       // 0
    uint8_t m_motionFrequency[12];      // 12
    uint8_t m_otherMotionFrequency[12]; // 24
    uint8_t m_autoContinueDelay;        // 36
    uint8_t m_swapFileSizeMB;           // 37: megabytes / 5
    uint8_t m_horizonDistance;          // 38: distance / 1800
    uint8_t m_shadowDistance;           // 39: distance / 1800
    uint8_t m_golferDetail;             // 40
    uint8_t m_ballSize;                 // 41
    uint8_t m_chippingDistance;         // 42: distance / 36
    uint8_t m_showGrid;                 // 43
    uint8_t m_cameraView;               // 44
    GUID m_machineGuid;                 // 45
    int32_t m_ambientVolume;            // 61
    int32_t m_golferVolume;             // 65
    int32_t m_caddieVolume;             // 69
    int32_t m_musicVolume;              // 73
    int32_t m_tvAnnounceVolume;         // 77
    int32_t m_crowdVolume;              // 81
    int32_t m_usrInitVolume;            // 85
    uint8_t m_showOverhead;             // 89
    uint8_t m_showSwingFeedback;        // 90
};
#pragma pack(pop)

static_assert(sizeof(CBaseMachineSettings) == 91, "the machine settings base is 91 bytes");
static_assert(offsetof(CBaseMachineSettings, m_autoContinueDelay) == 36, "layout");
static_assert(offsetof(CBaseMachineSettings, m_machineGuid) == 45, "layout");
static_assert(offsetof(CBaseMachineSettings, m_ambientVolume) == 61, "layout");
static_assert(offsetof(CBaseMachineSettings, m_showOverhead) == 89, "layout");

// Packed like every other settings record: the tail follows the base directly. The tail's flag
// word therefore sits at an odd offset, so it is kept as a plain word and only ever read and written
// by value; no reference is bound to it.
#pragma pack(push, 1)
class CMachineSettings : public CBaseMachineSettings
{
public:
    // Scaling of the byte-stored values.
    static constexpr int kSwapFileUnit = 5;
    static constexpr int kDistanceUnit = 1800; // 50 x 36
    static constexpr int kChippingUnit = 36;
    static constexpr int kFrequencyCount = 12;

    CMachineSettings();

    CBaseMachineSettings* GetBase() { return this; }
    const CBaseMachineSettings* GetBase() const { return this; }

    // Frequencies by index (0 to 11); an index outside answers 0 and changes nothing.
    int SoundFrequency(int index) const;
    void SoundFrequency(int index, int value);
    int MotionFrequency(int index) const;
    void MotionFrequency(int index, int value);
    int OtherMotionFrequency(int index) const;
    void OtherMotionFrequency(int index, int value);

    int AutoContinueDelay() const { return m_autoContinueDelay; }
    void AutoContinueDelay(int delay) { m_autoContinueDelay = ClampByte(delay); }
    // Stored scaled down; a value too large for the byte keeps the largest one it can hold.
    int SwapFileSizeMB() const { return m_swapFileSizeMB * kSwapFileUnit; }
    void SwapFileSizeMB(int megabytes) { m_swapFileSizeMB = Scaled(megabytes, kSwapFileUnit); }
    int HorizonDistance() const { return m_horizonDistance * kDistanceUnit; }
    void HorizonDistance(int distance) { m_horizonDistance = Scaled(distance, kDistanceUnit); }
    int ShadowDistance() const { return m_shadowDistance * kDistanceUnit; }
    void ShadowDistance(int distance) { m_shadowDistance = Scaled(distance, kDistanceUnit); }
    int GolferDetail() const { return m_golferDetail; }
    void GolferDetail(int detail) { m_golferDetail = ClampByte(detail); }
    int BallSize() const { return m_ballSize; }
    void BallSize(int size) { m_ballSize = ClampByte(size); }
    int ChippingDistance() const { return m_chippingDistance * kChippingUnit; }
    void ChippingDistance(int distance) { m_chippingDistance = Scaled(distance, kChippingUnit); }
    GridShowE ShowGrid() const { return static_cast<GridShowE>(m_showGrid); }
    void ShowGrid(int show) { m_showGrid = ClampByte(show); }
    int CameraView() const { return m_cameraView; }
    void CameraView(int view) { m_cameraView = ClampByte(view); }
    const GUID* MachineGUID() const { return &m_machineGuid; }
    void MachineGUID(const GUID* guid);

    int AmbientVolume() const { return m_ambientVolume; }
    void AmbientVolume(int percent) { m_ambientVolume = percent; }
    int GolferVolume() const { return m_golferVolume; }
    void GolferVolume(int percent) { m_golferVolume = percent; }
    int CaddieVolume() const { return m_caddieVolume; }
    void CaddieVolume(int percent) { m_caddieVolume = percent; }
    int MusicVolume() const { return m_musicVolume; }
    void MusicVolume(int percent) { m_musicVolume = percent; }
    int TVAnnounceVolume() const { return m_tvAnnounceVolume; }
    void TVAnnounceVolume(int percent) { m_tvAnnounceVolume = percent; }
    int CrowdVolume() const { return m_crowdVolume; }
    void CrowdVolume(int percent) { m_crowdVolume = percent; }
    int UsrInitVolume() const { return m_usrInitVolume; }
    void UsrInitVolume(int percent) { m_usrInitVolume = percent; }
    bool ShowOverhead() const { return m_showOverhead != 0; }
    void ShowOverhead(bool show) { m_showOverhead = show ? 1 : 0; }
    bool ShowSwingFeedback() const { return m_showSwingFeedback != 0; }
    void ShowSwingFeedback(bool show) { m_showSwingFeedback = show ? 1 : 0; }

    uint32_t CPUSpeed() const { return m_cpuSpeed; }
    uint32_t AvailableRAM() const { return m_availableRAM; }
    uint32_t AvailableRame() const { return m_availableRAM; }
    uint32_t CpuType() const { return m_cpuType; }

    // The flag word and its named bits. Flags answers a copy of the word; changes go through the
    // named setters or FlagWord.
    FlagHandler Flags() const { return FlagHandler(m_flagWord); }
    uint32_t FlagWord() const { return m_flagWord; }
    void FlagWord(uint32_t word) { m_flagWord = word; }
    bool GetFlag(uint32_t mask) const { return Flags().GetFlag(mask); }
    void SetFlag(uint32_t mask, bool on)
    {
        FlagHandler word(m_flagWord);
        word.SetFlag(mask, on);
        m_flagWord = word.GetFlags();
    }

#define MACHINE_FLAG_ACCESSORS(Name, Mask)                                                                   \
    bool Name() const                                                                                        \
    {                                                                                                        \
        return GetFlag(Mask);                                                                                \
    }                                                                                                        \
    void Name(bool on)                                                                                       \
    {                                                                                                        \
        SetFlag(Mask, on);                                                                                   \
    }
    MACHINE_FLAG_ACCESSORS(GeneralOptionChanges, MACHINE_GENERALOPTIONCHANGES)
    MACHINE_FLAG_ACCESSORS(CourseOptionChanges, MACHINE_COURSEOPTIONCHANGES)
    MACHINE_FLAG_ACCESSORS(GolferOptionChanges, MACHINE_GOLFEROPTIONCHANGES)
    MACHINE_FLAG_ACCESSORS(SoundOptionChanges, MACHINE_SOUNDOPTIONCHANGES)
    MACHINE_FLAG_ACCESSORS(SoundIsEnabled, MACHINE_SOUNDISENABLED)
    MACHINE_FLAG_ACCESSORS(UsePanorama, MACHINE_USEPANORAMA)
    MACHINE_FLAG_ACCESSORS(HighDetailPanorama, MACHINE_HIGHDETAILPANORAMA)
    MACHINE_FLAG_ACCESSORS(HighDetailObject, MACHINE_HIGHDETAILOBJECT)
    MACHINE_FLAG_ACCESSORS(VaryConditions, MACHINE_VARYCONDITIONS)
    MACHINE_FLAG_ACCESSORS(AlwaysVary, MACHINE_ALWAYSVARY)
    MACHINE_FLAG_ACCESSORS(GolferShadow, MACHINE_GOLFERSHADOW)
    MACHINE_FLAG_ACCESSORS(CrowdSounds, MACHINE_CROWDSOUNDS)
    MACHINE_FLAG_ACCESSORS(PlayByPlay, MACHINE_PLAYBYPLAY)
    MACHINE_FLAG_ACCESSORS(UseHardware, MACHINE_USEHARDWARE)
    MACHINE_FLAG_ACCESSORS(SaveDebris, MACHINE_SAVEDEBRIS)
    MACHINE_FLAG_ACCESSORS(OnlineScoring, MACHINE_ONLINESCORING)
    MACHINE_FLAG_ACCESSORS(HighLatency, MACHINE_HIGHLATENCY)
    MACHINE_FLAG_ACCESSORS(AntiAliasing, MACHINE_ANTIALIASING)
    MACHINE_FLAG_ACCESSORS(GrassEffects, MACHINE_GRASSEFFECTS)
    MACHINE_FLAG_ACCESSORS(BallTracer, MACHINE_BALLTRACER)
    MACHINE_FLAG_ACCESSORS(HelpTips, MACHINE_HELPTIPS)
#undef MACHINE_FLAG_ACCESSORS
    void SetOnlineScoring(bool on)
    {
        OnlineScoring(on);
    }
    bool AmIHost() const
    {
        return GetFlag(MACHINE_HOST);
    }
    void MakeMeHost()
    {
        SetFlag(MACHINE_HOST, true);
    }
    void MakeMeClient()
    {
        SetFlag(MACHINE_HOST, false);
    }

    // The engine's operations.
    void LoadDefaults();
    // Registry persistence under the product key; a stored record of another size or version is
    // refused and leaves the record as it was.
    bool LoadFromRegistry();
    bool SaveToRegistry() const;
    // At start: the stored settings, and this machine's id. A machine without an id gets one, made
    // once from the system's random source and stored at once, so that it is kept from then on. A
    // stored record that is refused is not overwritten here: the settings stay at their defaults
    // (with an id for this run) until the player saves them. Answers whether stored settings were
    // loaded.
    bool LoadAtStart();
    void ApplySettings();
    // Suggested option sets for this machine's speed: answer whether anything changed.
    bool SuggestCourse();
    bool SuggestGame();
    bool SuggestGolfer();
    bool SuggestSound();
    // Whether golfers of the given detail may be drawn in the given area.
    bool GolferAreaTable(int detail, int area) const;

    static uint8_t ClampByte(int value)
    {
        return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }
    static uint8_t Scaled(int value, int unit)
    {
        return ClampByte(value < 0 ? 0 : value / unit);
    }

private:
    uint32_t m_cpuSpeed = 0;     // 91
    uint32_t m_availableRAM = 0; // 95
    uint32_t m_cpuType = 0;      // 99
    uint32_t m_flagWord = 0;     // 103
};
#pragma pack(pop)

static_assert(sizeof(CMachineSettings) == 107, "the machine settings are packed: the tail follows the base");
