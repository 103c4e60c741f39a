/*
 * Keeps the display settings in two parts: a packed base of 48 bytes for the numbers, and a
 * FlagHandler beside it for the on/off switches. CRenderSettings inherits the base and wraps both
 * in accessor pairs, where the call without an argument reads and the one with an argument writes.
 * The inline setters change only the object in memory, so a change that should last needs
 * SaveToRegistry afterwards. Byte-sized numbers are clamped on the way in, while 32-bit ones are
 * stored as given.
 */
#pragma once
// The render settings record: detail levels, distances, the video mode and the renderer's
// switches, kept in the registry.

#include "Platform/Utils/FlagHandler.h"

#include <cstddef>
#include <cstdint>

// Each value is a single bit of one 32-bit word, so switches combine with a bitwise or: 0x2 and
// 0x4 together give 0x6. Two names must not share a bit, or setting one would change the other.
enum RenderSettingsFlags : uint32_t
{
    RENDER_DYNAMICCAMERAS = 0x1,
    RENDER_ANIMATEDSKY = 0x2,
    RENDER_ANIMATEDWATER = 0x4,
    RENDER_ANIMATEDTREES = 0x8,
    RENDER_WAVINGFLAG = 0x10,
    RENDER_ANIMATEDGALLERY = 0x20,
    RENDER_SHOWREFLECTIONS = 0x40,
    RENDER_COMPRESSGALLERY = 0x80,
    RENDER_COMPRESSLEAVES = 0x100,
    RENDER_COMPRESSTREES = 0x200,
    RENDER_COMPRESSTERRAIN = 0x400,
    RENDER_COMPRESSMAINTERRAIN = 0x800,
    RENDER_GALLERY = 0x1000,
    RENDER_GRASSEFFECTS = 0x2000,
    RENDER_TREEGRASSEFFECTS = 0x4000,
    RENDER_ANIMATEDSURF = 0x8000,
    RENDER_GOLFERSHADOW = 0x10000,
};

// Screen modes of the game display, numbered as the display numbers them.
enum ScreenModeE : uint32_t
{
    SCREENMODE_640X480 = 0,
    SCREENMODE_800X600 = 1,
    SCREENMODE_1024X768 = 2,
    SCREENMODE_1152X864 = 3,
    SCREENMODE_1280X960 = 4,
    SCREENMODE_1280X1024 = 5,
    SCREENMODE_1600X1200 = 6,
};

// Colour depths of the game display, as the display numbers them.
enum BitDepthE : uint32_t
{
    BITDEPTH_16 = 0,
    BITDEPTH_32 = 1,
};

#pragma pack(push, 1)
// Packing removes the padding, which leaves 32-bit fields at unaligned offsets, such as
// m_numberObjects at 7. Read and write them through the struct; an ordinary uint32_t pointer to
// one of them may be misaligned. Adding, resizing or reordering a field moves those after it and
// changes the layout asserted below.
struct CBaseRenderSettings
{
    uint32_t m_numberAnimatedTrees;   // 0
    uint8_t m_numberMovingGolfers;    // 4
    uint8_t m_opponentDetail;         // 5
    uint8_t m_golferDetail;           // 6
    uint32_t m_numberObjects;         // 7
    uint32_t m_numberAnimatedGallery; // 11
    uint8_t m_terrainDetail;          // 15
    uint8_t m_numberVisibleGolfers;   // 16
    uint8_t m_golferRenderMethod;     // 17
    uint32_t m_patchClipDistance;     // 18
    uint32_t m_treeLODTransition1;    // 22
    uint32_t m_treeLODTransition2;    // 26
    uint32_t m_holeLoadSize;          // 30
    uint32_t m_skirtDistance;         // 34
    uint8_t m_staticMode;             // 38
    uint32_t m_videoMode;             // 39
    uint32_t m_bitDepth;              // 43
    uint8_t m_softwareMode;           // 47
};
#pragma pack(pop)

static_assert(sizeof(CBaseRenderSettings) == 48, "the render settings base is 48 bytes");
static_assert(offsetof(CBaseRenderSettings, m_patchClipDistance) == 18, "layout");
static_assert(offsetof(CBaseRenderSettings, m_videoMode) == 39, "layout");
static_assert(offsetof(CBaseRenderSettings, m_softwareMode) == 47, "layout");

// The flags are a member of this class and not of the base, so the 48 bytes of the base do not
// include them; code that copies only the base must carry the flags separately.
class CRenderSettings : public CBaseRenderSettings
{
public:
    CRenderSettings();

    // The pointer leads into this object, so writes through it take effect at once and bypass the
    // clamping of the setters. It lasts only as long as the object.
    CBaseRenderSettings* GetBase() { return this; }
    const CBaseRenderSettings* GetBase() const { return this; }

    // The 32-bit settings have no range check in either direction. A negative int passed here
    // converts to a huge unsigned number, -1 to 4294967295, so callers must check first.
    uint32_t NumberAnimatedTrees() const { return m_numberAnimatedTrees; }
    void NumberAnimatedTrees(uint32_t n) { m_numberAnimatedTrees = n; }
    int NumberMovingGolfers() const { return m_numberMovingGolfers; }
    // The field is one byte, so out-of-range values are pulled to the nearest end: 300 is stored
    // as 255 and -5 as 0.
    void NumberMovingGolfers(int n) { m_numberMovingGolfers = ClampByte(n); }
    int OpponentDetail() const { return m_opponentDetail; }
    void OpponentDetail(int n) { m_opponentDetail = ClampByte(n); }
    int GolferDetail() const { return m_golferDetail; }
    void GolferDetail(int n) { m_golferDetail = ClampByte(n); }
    uint32_t NumberObjects() const { return m_numberObjects; }
    void NumberObjects(uint32_t n) { m_numberObjects = n; }
    uint32_t NumberAnimatedGallery() const { return m_numberAnimatedGallery; }
    void NumberAnimatedGallery(uint32_t n) { m_numberAnimatedGallery = n; }
    int TerrainDetail() const { return m_terrainDetail; }
    void TerrainDetail(int n) { m_terrainDetail = ClampByte(n); }
    int NumberVisibleGolfers() const { return m_numberVisibleGolfers; }
    void NumberVisibleGolfers(int n) { m_numberVisibleGolfers = ClampByte(n); }
    int GolferRenderMethod() const { return m_golferRenderMethod; }
    void GolferRenderMethod(int n) { m_golferRenderMethod = ClampByte(n); }
    uint32_t PatchClipDistance() const { return m_patchClipDistance; }
    void PatchClipDistance(uint32_t d) { m_patchClipDistance = d; }
    uint32_t TreeLODTransition1() const { return m_treeLODTransition1; }
    void TreeLODTransition1(uint32_t d) { m_treeLODTransition1 = d; }
    uint32_t TreeLODTransition2() const { return m_treeLODTransition2; }
    void TreeLODTransition2(uint32_t d) { m_treeLODTransition2 = d; }
    uint32_t HoleLoadSize() const { return m_holeLoadSize; }
    void HoleLoadSize(uint32_t d) { m_holeLoadSize = d; }
    uint32_t SkirtDistance() const { return m_skirtDistance; }
    void SkirtDistance(uint32_t d) { m_skirtDistance = d; }

    // A nonzero byte of whatever value reads as on, while the setter writes only 1 or 0.
    bool UseStaticMode() const { return m_staticMode != 0; }
    void UseStaticMode(bool on) { m_staticMode = on ? 1 : 0; }
    // The cast does not check the number. SetVideoMode(9) is stored and comes back as a
    // ScreenModeE that matches no named mode, so a switch on the result needs a default case.
    // BitDepth works the same way.
    ScreenModeE VideoMode() const { return static_cast<ScreenModeE>(m_videoMode); }
    void SetVideoMode(uint32_t mode) { m_videoMode = mode; }
    BitDepthE BitDepth() const { return static_cast<BitDepthE>(m_bitDepth); }
    void SetBitDepth(uint32_t depth) { m_bitDepth = depth; }
    bool SoftwareMode() const { return m_softwareMode != 0; }
    void SetSoftware(bool software) { m_softwareMode = software ? 1 : 0; }

    FlagHandler& Flags() { return m_flags; }
    const FlagHandler& Flags() const { return m_flags; }
    uint32_t FlagWord() const;
    void FlagWord(uint32_t word);

    // Dynamic cameras need a hardware display as well as their bit.
    bool DynamicCameras() const;
    // This changes the bit alone. Reading back can still give false after setting true, because
    // the getter also asks about the display.
    void DynamicCameras(bool on) { m_flags.SetFlag(RENDER_DYNAMICCAMERAS, on); }
// Writes a getter and a setter of the same name for one mask, told apart by their arguments. The
// macro is undefined after the list so that it does not leak into files that include this header.
#define RENDER_FLAG_ACCESSORS(Name, Mask)                                                                    \
    bool Name() const                                                                                        \
    {                                                                                                        \
        return m_flags.GetFlag(Mask);                                                                        \
    }                                                                                                        \
    void Name(bool on)                                                                                       \
    {                                                                                                        \
        m_flags.SetFlag(Mask, on);                                                                           \
    }
    // For example, this line makes AnimatedSky(), which tests bit 0x2, and AnimatedSky(bool),
    // which sets or clears that bit.
    RENDER_FLAG_ACCESSORS(AnimatedSky, RENDER_ANIMATEDSKY)
    RENDER_FLAG_ACCESSORS(AnimatedWater, RENDER_ANIMATEDWATER)
    RENDER_FLAG_ACCESSORS(AnimatedTrees, RENDER_ANIMATEDTREES)
    RENDER_FLAG_ACCESSORS(WavingFlag, RENDER_WAVINGFLAG)
    RENDER_FLAG_ACCESSORS(AnimatedGallery, RENDER_ANIMATEDGALLERY)
    RENDER_FLAG_ACCESSORS(ShowReflections, RENDER_SHOWREFLECTIONS)
    RENDER_FLAG_ACCESSORS(CompressGallery, RENDER_COMPRESSGALLERY)
    RENDER_FLAG_ACCESSORS(CompressLeaves, RENDER_COMPRESSLEAVES)
    RENDER_FLAG_ACCESSORS(CompressTrees, RENDER_COMPRESSTREES)
    RENDER_FLAG_ACCESSORS(CompressTerrain, RENDER_COMPRESSTERRAIN)
    RENDER_FLAG_ACCESSORS(CompressMainTerrain, RENDER_COMPRESSMAINTERRAIN)
    RENDER_FLAG_ACCESSORS(Gallery, RENDER_GALLERY)
    RENDER_FLAG_ACCESSORS(GrassEffects, RENDER_GRASSEFFECTS)
    RENDER_FLAG_ACCESSORS(TreeGrassEffects, RENDER_TREEGRASSEFFECTS)
    RENDER_FLAG_ACCESSORS(AnimatedSurf, RENDER_ANIMATEDSURF)
    RENDER_FLAG_ACCESSORS(GolferShadow, RENDER_GOLFERSHADOW)
#undef RENDER_FLAG_ACCESSORS

    // The engine's operations.
    void RestoreDefaults();
    // Registry persistence; a stored record of another size or version is refused.
    bool LoadFromRegistry();
    bool SaveToRegistry() const;

    // Where the hardware question is answered: the display the kernel was booted with. Tests
    // and a machine without a display replace it.
    static void SetHardwareQuery(bool (*query)());

    // The range is tested before the cast, since a bare cast keeps only the low eight bits: 256
    // would become 0 and -1 would become 255.
    static uint8_t ClampByte(int value)
    {
        return static_cast<uint8_t>(value < 0 ? 0 : (value > 255 ? 255 : value));
    }

private:
    FlagHandler m_flags;
};
