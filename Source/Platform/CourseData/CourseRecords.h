#pragma once
// Records of the packed course data: descriptors of the data blocks, the course header, patches,
// objects, and the helpers around them (file mapping, swap files, the course's registry record).
// Records that point into their data hold 32-bit offsets from the start of the record (or of
// the block it lies in), never addresses.

#include "Platform/Mfc/Types.h"
#include "Platform/Win/Guid.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LoadStatus;
class CourseInfoC;

#pragma pack(push, 1)
// Where a block of course data is: on the CD (bit 0 clear), on the hard disk (bit 0) and in
// memory (bit 1) of the location byte.
struct tagDescriptor
{
    int32_t m_cdLocation; // 0: also the cache id
    int32_t m_hdLocation; // 4
    uint32_t m_memory;    // 8: offset in memory, 0 when not loaded
    int32_t m_size;       // 12
    uint16_t m_word16;    // 16
    uint8_t m_location;   // 18

    tagDescriptor() { Clear(); }
    void Clear()
    {
        m_cdLocation = 0;
        m_hdLocation = 0;
        m_memory = 0;
        m_size = 0;
        m_word16 = 0;
        m_location = 0;
    }

    int32_t GetCDLocation() const { return m_cdLocation; }
    void SetCDLocation(int32_t v) { m_cdLocation = v; }
    void SetCacheId(int32_t v) { m_cdLocation = v; }
    int32_t GetHDLocation() const { return m_hdLocation; }
    void SetHDLocation(int32_t v) { m_hdLocation = v; }
    bool IsNull() const { return m_memory == 0; }
    void SetMemory(uint32_t offset) { m_memory = offset; }
    int32_t GetSize() const { return m_size; }
    void SetSize(int32_t v) { m_size = v; }
    void SetLocations(int32_t v)
    {
        m_cdLocation = v;
        m_hdLocation = v;
        m_memory = static_cast<uint32_t>(v);
    }
    bool IsInRam() const { return (m_location & 0x2) != 0; }
    bool IsOnHD() const { return (m_location & 0x1) != 0; }
    bool IsOnCD() const { return (m_location & 0x1) == 0; }
    void SetLocToRam() { m_location = static_cast<uint8_t>(m_location | 0x2); }
    void RemoveFromRam() { m_location = static_cast<uint8_t>(m_location & ~0x2); }
    void SetLocToHD() { m_location = static_cast<uint8_t>(m_location | 0x1); }
    void SetLocToCD() { m_location = static_cast<uint8_t>(m_location & ~0x1); }
    // Leaves memory; and leaves the hard disk too when the hard-disk location plus n, added as
    // 32-bit signed numbers that wrap, is not below n.
    void SetToCD(int32_t n);
};

// The position information header.
struct CourseInfoHeader2
{
    uint8_t m_bytes[114];
    // Adds delta to the offsets the header holds (the library's rule: the two words at 0 and 4
    // while they are not zero).
    void Fixup(int32_t delta);
};

// The course data header (804 bytes).
struct tagCourse
{
    uint8_t m_fixedUp;          // 0
    uint8_t m_reserved1;        // 1
    GUID m_guid;                // 2
    uint8_t m_reserved18[52];   // 18
    int16_t m_patchCount;       // 70
    int16_t m_num3DObjects;     // 72
    uint8_t m_reserved74[6];    // 74
    int16_t m_numTextures;      // 80
    uint8_t m_reserved82[26];   // 82
    uint32_t m_firstDesc;       // 108: offset of the first descriptor from this record
    uint8_t m_reserved112[84];  // 112
    uint32_t m_lastDesc;        // 196
    uint8_t m_reserved200[24];  // 200
    uint32_t m_positionInfo;    // 224
    uint8_t m_reserved228[4];   // 228
    float m_maxX;               // 232
    float m_maxY;               // 236
    float m_maxZ;               // 240
    uint8_t m_reserved244[16];  // 244
    uint32_t m_patchTable;      // 260
    uint8_t m_reserved264[528]; // 264
    float m_minX;               // 792
    float m_minY;               // 796
    float m_minZ;               // 800

    tagCourse();
    float MaxX() const { return m_maxX; }
    float MaxY() const { return m_maxY; }
    float MaxZ() const { return m_maxZ; }
    float MinX() const { return m_minX; }
    float MinY() const { return m_minY; }
    float MinZ() const { return m_minZ; }
    uint32_t GetLastDesc() const { return m_lastDesc; }
    // The number of a descriptor that lies in the same block as this record:
    // (its address - the first descriptor's) / 19, whole division.
    int GetDescNum(const tagDescriptor* descriptor) const;
    const tagDescriptor* GetFirstDescriptor() const;
    // The library's fixup: adds delta to every offset the record holds.
    void Fixup(int32_t delta);
    void FixupOffsets() { Fixup(+1); }
    void UnFixupOffsets() { Fixup(-1); }
};

// One patch of terrain (310 bytes).
struct tagPatch
{
    uint8_t m_reserved0[51];
    uint16_t m_numPoints[4];    // 51, 53, 55, 57: by detail level
    uint8_t m_reserved59[90];   // 59
    uint8_t m_flags;            // 149: 0x80 in view
    uint8_t m_reserved150[160]; // 150

    tagPatch();
    int GetNumPoints() const;
    void MakeInView(bool inView)
    {
        m_flags = static_cast<uint8_t>(inView ? (m_flags | 0x80) : (m_flags & ~0x80));
    }
    bool IsInView() const { return (m_flags & 0x80) != 0; }
};

// A patch under a golfer (30 bytes).
struct tagGolferPatch
{
    uint8_t m_reserved0[8];
    uint32_t m_base;         // 8: offset of the point block
    uint8_t m_reserved12[7]; // 12
    uint32_t m_pointsOffset; // 19: offset of the points from the base
    int16_t m_numPoints;     // 23
    uint8_t m_reserved25[4]; // 25
    uint8_t m_flags;         // 29: 0x80 in view

    tagGolferPatch();
    // The points, in a block that starts at blockStart.
    const uint8_t* GetSPoints(const uint8_t* blockStart) const
    {
        return blockStart + m_base + m_pointsOffset;
    }
    int GetNumSPoints() const { return m_numPoints; }
    void MakeInView(bool inView)
    {
        m_flags = static_cast<uint8_t>(inView ? (m_flags | 0x80) : (m_flags & ~0x80));
    }
    bool IsInView() const { return (m_flags & 0x80) != 0; }
};

// The offsets of one detail level of an object (44 bytes).
struct tagPolyLevel
{
    uint8_t m_reserved0[4];
    uint32_t m_polys;         // 4
    uint8_t m_reserved8[4];   // 8
    uint32_t m_points;        // 12
    uint8_t m_reserved16[8];  // 16
    uint32_t m_extended;      // 24
    uint8_t m_reserved28[16]; // 28
};

// A three-dimensional object (105 bytes); its further detail levels follow it in its block.
struct tagPolyObject
{
    float m_minX, m_minY, m_minZ; // 0
    float m_maxX, m_maxY, m_maxZ; // 12
    uint32_t m_word24;            // 24
    uint32_t m_word28;            // 28
    uint32_t m_word32;            // 32
    char m_name[25];              // 36: 24 characters and a terminator at 60
    tagPolyLevel m_level;         // 61

    tagPolyObject();
    void SetName(const char* name);
    const char* Name() const { return m_name; }
    void SetExtents(float x, float y, float z);
    void UpdateExtents(float x, float y, float z);
    float Width() const { return m_maxX - m_minX; }
    float Height() const { return m_maxY - m_minY; }
    float Depth() const { return m_maxZ - m_minZ; }
    // Data of a detail level, relative to the object; the levels step 44 bytes.
    const uint8_t* GetPolys(int level) const { return At(LevelAt(level)->m_polys); }
    const uint8_t* GetPoints(int level) const { return At(LevelAt(level)->m_points); }
    const uint8_t* GetExtendedInfo(int level) const { return At(LevelAt(level)->m_extended); }

private:
    const tagPolyLevel* LevelAt(int level) const { return &m_level + level; }
    const uint8_t* At(uint32_t offset) const { return reinterpret_cast<const uint8_t*>(this) + offset; }
};

struct tagPanorama
{
    uint16_t m_a;
    uint16_t m_b;
    uint16_t m_c;
    tagPanorama() : m_a(0), m_b(0), m_c(0) {}
};

// The course's registry record (25 bytes): the course id at byte 9.
struct CourseRegEntry
{
    uint8_t m_header[9];
    GUID m_guid; // 9

    CourseRegEntry() : m_header{}, m_guid{} {}
    const GUID& GetCourseGuid() const { return m_guid; }
    void SetCourseGuid(const GUID& guid) { m_guid = guid; }
};
#pragma pack(pop)

static_assert(sizeof(tagDescriptor) == 19, "a descriptor is 19 bytes");
static_assert(offsetof(tagDescriptor, m_size) == 12 && offsetof(tagDescriptor, m_location) == 18, "layout");
static_assert(sizeof(CourseInfoHeader2) == 114, "the position header is 114 bytes");
static_assert(sizeof(tagCourse) == 804, "the course header is 804 bytes");
static_assert(offsetof(tagCourse, m_guid) == 2 && offsetof(tagCourse, m_patchCount) == 70, "layout");
static_assert(offsetof(tagCourse, m_num3DObjects) == 72 && offsetof(tagCourse, m_numTextures) == 80,
              "layout");
static_assert(offsetof(tagCourse, m_firstDesc) == 108 && offsetof(tagCourse, m_lastDesc) == 196, "layout");
static_assert(offsetof(tagCourse, m_positionInfo) == 224 && offsetof(tagCourse, m_maxX) == 232, "layout");
static_assert(offsetof(tagCourse, m_patchTable) == 260 && offsetof(tagCourse, m_minX) == 792, "layout");
static_assert(sizeof(tagPatch) == 310 && offsetof(tagPatch, m_numPoints) == 51, "layout");
static_assert(offsetof(tagPatch, m_flags) == 149, "layout");
static_assert(sizeof(tagGolferPatch) == 30 && offsetof(tagGolferPatch, m_base) == 8, "layout");
static_assert(offsetof(tagGolferPatch, m_pointsOffset) == 19 && offsetof(tagGolferPatch, m_numPoints) == 23,
              "layout");
static_assert(offsetof(tagGolferPatch, m_flags) == 29, "layout");
static_assert(sizeof(tagPolyLevel) == 44, "a detail level record is 44 bytes");
static_assert(sizeof(tagPolyObject) == 105, "an object is 105 bytes");
static_assert(offsetof(tagPolyObject, m_name) == 36 && offsetof(tagPolyObject, m_level) == 61, "layout");
static_assert(sizeof(tagPanorama) == 6, "a panorama record is 6 bytes");
static_assert(sizeof(CourseRegEntry) == 25 && offsetof(CourseRegEntry, m_guid) == 9, "layout");

// A file read into memory.
class FileMapperC
{
public:
    bool Map(const char* nativePath);
    void Unmap();
    const uint8_t* GetMem() const { return m_data.empty() ? nullptr : m_data.data(); }
    // The memory at an offset; null outside the file.
    const uint8_t* GetPointer(size_t offset) const
    {
        return offset < m_data.size() ? m_data.data() + offset : nullptr;
    }
    bool IsFileMapped() const { return m_mapped; }
    size_t Size() const { return m_data.size(); }
    const char* GetName() const { return m_name.c_str(); }
    size_t Position() const { return m_position; }
    void SetPosition(size_t position) { m_position = position < m_data.size() ? position : m_data.size(); }

private:
    std::vector<uint8_t> m_data;
    std::string m_name;
    size_t m_position = 0;
    bool m_mapped = false;
};

// The swap files that hold course data on the hard disk. Our courses are small and stay in
// memory, so the swap files are only bookkeeping.
class SwapfileManagerC
{
public:
    // Sets the size of the swap space (bytes, at most the limit); false when it is not positive.
    bool Init(int64_t bytes, int64_t limit);
    // Creates the swap files, reporting progress; false when cancelled or not initialised.
    bool CreateSwapFiles(LoadStatus* status);
    bool IsListEmpty() const { return m_files.empty(); }
    int64_t GetSize() const { return m_size; }

private:
    int64_t m_size = 0;
    std::vector<std::string> m_files;
};

extern SwapfileManagerC SwapManager;

// The course checker: a table and nothing else.
class CourseChecker
{
public:
    CourseChecker() = default;
    virtual ~CourseChecker() = default;
};

// The library's side of a loaded course.
class CourseManager
{
public:
    static constexpr int kLibraries = 32;

    CourseManager();
    tagCourse* GetCourseDataPtr() { return &m_course; }
    const GUID& GetCourseGUID() const { return m_course.m_guid; }
    uint32_t GetPositionInfo() const { return m_course.m_positionInfo; }
    int GetNumTextures() const { return m_course.m_numTextures; }
    int GetNum3DObjects() const { return m_course.m_num3DObjects; }
    int PatchCount() const { return m_course.m_patchCount; }
    uint32_t GetPatchTablePtr() const { return m_course.m_patchTable; }
    void BeginPatchIteration() { m_patchIterator = 0; }
    int PatchIterator() const { return m_patchIterator; }
    CourseInfoC* GetCourseInfo() const { return m_courseInfo; }
    void SetCourseInfo(CourseInfoC* info) { m_courseInfo = info; }
    int GetMaxObjectCount() const { return m_maxObjects; }
    int GetMaxPointsCount() const { return m_maxPoints; }
    // Slots 0 to 31; null outside.
    CourseInfoC* GetLibrary(int slot) const;
    void SetLibrary(int slot, CourseInfoC* library);
    const tagPolyObject* Get3DObjectBySize(int size) const;
    const tagPolyObject* GetSmallObject() const { return Get3DObjectBySize(0); }
    const tagPolyObject* GetMediumObject() const { return Get3DObjectBySize(1); }
    const tagPolyObject* GetLargeObject() const { return Get3DObjectBySize(2); }

private:
    tagCourse m_course;
    int m_patchIterator = 0;
    CourseInfoC* m_courseInfo = nullptr;
    int m_maxObjects = 0;
    int m_maxPoints = 0;
    CourseInfoC* m_libraries[kLibraries] = {};
    tagPolyObject m_objects[3];
};
