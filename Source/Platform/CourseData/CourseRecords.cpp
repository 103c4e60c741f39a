/*
 * Implements the packed course records and the helpers that hold them. The records start zeroed
 * and reach their data through byte offsets, so a course header and its descriptors must lie in
 * one block for descriptor lookup to work. The helpers keep simple state: a file's bytes in
 * memory, a list of swap names and tables of library pointers and objects. Range checks on slots
 * and sizes answer with null.
 */
#include "Platform/CourseData/CourseRecords.h"

#include "Platform/CourseData/CourseInfo.h"
#include "Platform/CourseData/LoadStatus.h"
#include "Platform/Win/Files.h"

#include <cstring>

SwapfileManagerC SwapManager;

void tagDescriptor::SetToCD(int32_t n)
{
    RemoveFromRam();
    if (!IsOnHD())
        return;
    // The sum is taken as the 32-bit machine took it: wrapping, not overflowing. Adding in
    // unsigned arithmetic is defined and gives the same bits.
    const int32_t sum = static_cast<int32_t>(static_cast<uint32_t>(m_hdLocation) + static_cast<uint32_t>(n));
    // With location 100 and n 50 the sum is 150, not below 50, so the block goes to the CD. With
    // location 2147483647 and n 1 the sum wraps negative and the block stays on the hard disk.
    if (!(sum < n))
        SetLocToCD();
}

void CourseInfoHeader2::Fixup(int32_t delta)
{
    for (int word = 0; word < 2; ++word)
    {
        uint32_t value;
        // Copied through a local because the packed bytes need not be aligned for a 32-bit read; a
        // zero word means no offset and must stay zero.
        std::memcpy(&value, m_bytes + 4 * word, 4);
        if (value != 0)
        {
            value = static_cast<uint32_t>(value + static_cast<uint32_t>(delta));
            std::memcpy(m_bytes + 4 * word, &value, 4);
        }
    }
}

tagCourse::tagCourse()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

const tagDescriptor* tagCourse::GetFirstDescriptor() const
{
    return reinterpret_cast<const tagDescriptor*>(reinterpret_cast<const uint8_t*>(this) + m_firstDesc);
}

int tagCourse::GetDescNum(const tagDescriptor* descriptor) const
{
    const std::ptrdiff_t bytes =
        reinterpret_cast<const uint8_t*>(descriptor) - reinterpret_cast<const uint8_t*>(GetFirstDescriptor());
    // Division truncates: a pointer 40 bytes past the first descriptor gives 40 / 19 = 2.
    return static_cast<int>(bytes / static_cast<std::ptrdiff_t>(sizeof(tagDescriptor)));
}

void tagCourse::Fixup(int32_t delta)
{
    // Offsets stay relative to the record here; the fixup only records its state, so that
    // fixing up twice or undoing without a fixup is harmless.
    if (delta > 0)
        m_fixedUp = 1;
    else if (delta < 0)
        m_fixedUp = 0;
}

tagPatch::tagPatch()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

int tagPatch::GetNumPoints() const
{
    int largest = 0;
    // The counts are read one by one: the record is packed and they are not aligned.
    for (int i = 0; i < 4; ++i)
        if (m_numPoints[i] > largest)
            largest = m_numPoints[i];
    return largest;
}

tagGolferPatch::tagGolferPatch()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

tagPolyObject::tagPolyObject()
{
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

void tagPolyObject::SetName(const char* name)
{
    std::memset(m_name, 0, sizeof(m_name));
    // Clearing first removes the tail of a longer earlier name; names over 24 characters are cut.
    if (name)
        std::memcpy(m_name, name, strnlen(name, 24));
    m_name[24] = 0;
}

void tagPolyObject::SetExtents(float x, float y, float z)
{
    // Collapses the box to one point. Call this before UpdateExtents, or the constructor's zero
    // box keeps the origin inside the extents.
    m_minX = m_maxX = x;
    m_minY = m_maxY = y;
    m_minZ = m_maxZ = z;
}

void tagPolyObject::UpdateExtents(float x, float y, float z)
{
    auto update = [](float value, float& low, float& high)
    {
        if (value < low)
            low = value;
        else if (value > high)
            high = value;
    };
    update(x, m_minX, m_maxX);
    update(y, m_minY, m_maxY);
    update(z, m_minZ, m_maxZ);
}

bool FileMapperC::Map(const char* nativePath)
{
    // Dropping the old file first means a failed Map leaves nothing mapped.
    Unmap();
    std::string data;
    if (!nativePath || !Files::ReadWholeFile(nativePath, data))
        return false;
    m_data.assign(data.begin(), data.end());
    m_name = nativePath;
    m_mapped = true;
    return true;
}

void FileMapperC::Unmap()
{
    m_data.clear();
    m_name.clear();
    m_position = 0;
    m_mapped = false;
}

bool SwapfileManagerC::Init(int64_t bytes, int64_t limit)
{
    if (bytes <= 0 || limit <= 0)
        return false;
    // A rejected call returns before this, so the earlier size stays.
    m_size = bytes < limit ? bytes : limit;
    return true;
}

bool SwapfileManagerC::CreateSwapFiles(LoadStatus* status)
{
    if (m_size <= 0)
        return false;
    m_files.clear();
    const int parts = 4;
    for (int i = 0; i < parts; ++i)
    {
        // Progress runs 0.25, 0.5, 0.75, 1; a cancel empties the list, so no partial set remains.
        if (status && !status->Update(static_cast<float>(i + 1) / parts))
        {
            m_files.clear();
            return false;
        }
        m_files.push_back("swap" + std::to_string(i));
    }
    return true;
}

CourseManager::CourseManager() = default;

CourseInfoC* CourseManager::GetLibrary(int slot) const
{
    if (slot < 0 || slot >= kLibraries)
        return nullptr;
    return m_libraries[slot];
}

void CourseManager::SetLibrary(int slot, CourseInfoC* library)
{
    // The pointer is stored without ownership: a replaced library is not deleted, and a slot
    // outside the range is ignored.
    if (slot >= 0 && slot < kLibraries)
        m_libraries[slot] = library;
}

const tagPolyObject* CourseManager::Get3DObjectBySize(int size) const
{
    if (size < 0 || size > 2)
        return nullptr;
    return &m_objects[size];
}
