/*
 * Keeps the whole file in m_data and gives typed access to it: reads move m_position through the
 * bytes, while writes append to the end. The integer, float and string methods all go through
 * ReadBytes or WriteBytes, which check the mode. A failure sets m_failed, which lasts until the
 * next open, so a caller can run a series of reads and test only the last result. For a file on
 * disk, nothing is written before Close.
 */
#include "EngineTypes/TBFile.h"

#include "Platform/Win/Files.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

TBFile::TBFile(const char* path, const char* mode)
{
    Open(path, mode);
}

TBFile::~TBFile()
{
    // The result of Close is lost here, so a caller that must know whether the save worked calls
    // Close itself first.
    if (m_mode == ModeWrite)
        Close();
}

bool TBFile::Open(const char* path, const char* mode)
{
    if (IsOpen())
        Close();
    m_data.clear();
    m_position = 0;
    m_failed = false;
    m_path.clear();
    if (!path || !*path || !mode)
        return false;
    const std::string native = Files::MapPath(path);
    if (mode[0] == 'r')
    {
        // Profiles and game files are small; anything far larger is not one of them.
        std::string error;
        if (!Files::ReadSmallFile(native, kMaxFileBytes, m_data, error))
        {
            m_data.clear();
            return false;
        }
        m_mode = ModeRead;
        return true;
    }
    if (mode[0] == 'w')
    {
        // The disk is not touched yet, so a path that cannot be written shows up only when Close
        // answers false.
        m_path = native;
        m_mode = ModeWrite;
        return true;
    }
    return false;
}

bool TBFile::OpenMemory(const void* data, size_t size)
{
    if (IsOpen())
        Close();
    m_failed = false;
    m_position = 0;
    m_path.clear();
    // A null block counts as an empty one, whatever size says.
    m_data.assign(static_cast<const char*>(data), data ? size : 0);
    m_mode = ModeRead;
    return true;
}

bool TBFile::OpenBuffer()
{
    if (IsOpen())
        Close();
    m_failed = false;
    m_position = 0;
    m_path.clear();
    m_data.clear();
    m_mode = ModeWrite;
    return true;
}

bool TBFile::Close()
{
    bool ok = !m_failed;
    if (m_mode == ModeWrite && !m_path.empty())
    {
        // A write that failed on the way is not put in place of the file that is there.
        if (ok)
            ok = Files::WriteFileAtomic(m_path, m_data.data(), m_data.size());
        m_path.clear();
    }
    // m_data is kept, so Data() and Size() still answer after closing, until the next open.
    m_mode = ModeNone;
    return ok;
}

bool TBFile::Seek(size_t position)
{
    // A position equal to the size is allowed and means the end. A good seek does not clear an
    // earlier failure.
    if (m_mode == ModeNone || position > m_data.size())
        return Fail();
    m_position = position;
    return true;
}

bool TBFile::ReadBytes(void* out, size_t size)
{
    // Comparing with Remaining() avoids the sum m_position + size, which could wrap round for a
    // huge size.
    if (m_mode != ModeRead || m_failed || size > Remaining())
        return Fail();
    if (size)
        std::memcpy(out, m_data.data() + m_position, size);
    m_position += size;
    return true;
}

bool TBFile::ReadInt16(int16_t& v)
{
    uint16_t u;
    if (!ReadUint16(u))
        return false;
    v = static_cast<int16_t>(u);
    return true;
}

bool TBFile::ReadUint16(uint16_t& v)
{
    uint8_t b[2];
    if (!ReadBytes(b, 2))
        return false;
    v = static_cast<uint16_t>(b[0] | (b[1] << 8));
    return true;
}

bool TBFile::ReadInt32(int32_t& v)
{
    uint32_t u;
    if (!ReadUint32(u))
        return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool TBFile::ReadUint32(uint32_t& v)
{
    uint8_t b[4];
    if (!ReadBytes(b, 4))
        return false;
    // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would not
    // fit when shifted by 24.
    v = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
        (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return true;
}

bool TBFile::ReadFloat(float& v)
{
    uint32_t u;
    if (!ReadUint32(u))
        return false;
    std::memcpy(&v, &u, 4);
    return true;
}

bool TBFile::ReadString(std::string& out, size_t maxLength)
{
    const size_t start = m_position;
    uint16_t length;
    if (!ReadUint16(length))
        return false;
    if (length > maxLength || length > Remaining())
    {
        // Steps back over the length: a bad string at position 10 has moved it to 12, and it
        // returns to 10.
        m_position = start;
        return Fail();
    }
    out.assign(m_data.data() + m_position, length);
    m_position += length;
    return true;
}

bool TBFile::WriteBytes(const void* data, size_t size)
{
    if (m_mode != ModeWrite)
        return Fail();
    m_data.append(static_cast<const char*>(data), size);
    return true;
}

bool TBFile::WriteInt16(int16_t v)
{
    return WriteUint16(static_cast<uint16_t>(v));
}

bool TBFile::WriteUint16(uint16_t v)
{
    const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    return WriteBytes(b, 2);
}

bool TBFile::WriteInt32(int32_t v)
{
    return WriteUint32(static_cast<uint32_t>(v));
}

bool TBFile::WriteUint32(uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
    return WriteBytes(b, 4);
}

bool TBFile::WriteFloat(float v)
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return WriteUint32(u);
}

bool TBFile::WriteString(const std::string& s)
{
    // A longer size would be cut to 16 bits, 65536 becoming 0. Failing here also makes Close leave
    // the old file alone.
    if (s.size() > 0xFFFF)
        return Fail();
    return WriteUint16(static_cast<uint16_t>(s.size())) && WriteBytes(s.data(), s.size());
}

uint32_t TBFile::Crc32(const void* data, size_t size, uint32_t crc)
{
    // zlib's CRC-32 (the standard one), taken in pieces a uInt can count.
    const Bytef* p = static_cast<const Bytef*>(data);
    uLong value = crc;
    while (size > 0)
    {
        // With a 64-bit size_t, 2.5 GiB goes in pieces of 1, 1 and 0.5 GiB, each continuing from
        // the last value. Size 0 returns crc unchanged.
        const uInt piece = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        value = crc32(value, p, piece);
        p += piece;
        size -= piece;
    }
    return static_cast<uint32_t>(value);
}
