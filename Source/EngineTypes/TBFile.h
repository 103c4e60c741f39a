#pragma once
// The typed binary file: reads and writes little-endian integers, floats, byte blocks and
// strings. A file opened for reading is read whole first; every read is checked against its end,
// and a read that does not fit fails, leaves its target untouched and marks the file as failed,
// so a short or damaged file can never be read past. A file opened for writing collects its
// bytes and replaces the file on disk in one step when it is closed, so a failed save never
// leaves half a file in place of a good one.
//
// The same reader works over a block of memory (a record received from another machine).

#include <cstddef>
#include <cstdint>
#include <string>

class TBFile
{
public:
    enum Mode
    {
        ModeNone,
        ModeRead,
        ModeWrite,
    };

    // The largest file Open reads.
    static constexpr size_t kMaxFileBytes = 16u * 1024u * 1024u;

    TBFile() = default;
    // Opens at once; mode "rb" reads, "wb" writes. IsOpen tells whether it worked.
    TBFile(const char* path, const char* mode);
    ~TBFile();
    TBFile(const TBFile&) = delete;
    TBFile& operator=(const TBFile&) = delete;

    // The path is the program's own ("Players\\Defaults"), mapped to the file system.
    bool Open(const char* path, const char* mode);
    // Reads from a copy of a block of memory.
    bool OpenMemory(const void* data, size_t size);
    // A write file that collects bytes in memory only (Data() answers them).
    bool OpenBuffer();
    // Closing a write file writes it out; answers false when that fails (or when anything
    // failed before).
    bool Close();

    bool IsOpen() const { return m_mode != ModeNone; }
    bool Failed() const { return m_failed; }
    size_t Size() const { return m_data.size(); }
    size_t Tell() const { return m_position; }
    size_t Remaining() const { return m_position < m_data.size() ? m_data.size() - m_position : 0; }
    bool AtEnd() const { return Remaining() == 0; }
    const std::string& Data() const { return m_data; }

    void Rewind() { Seek(0); }
    bool Seek(size_t position);

    bool ReadBytes(void* out, size_t size);
    bool ReadInt8(int8_t& v) { return ReadBytes(&v, 1); }
    bool ReadUint8(uint8_t& v) { return ReadBytes(&v, 1); }
    bool ReadInt16(int16_t& v);
    bool ReadUint16(uint16_t& v);
    bool ReadInt32(int32_t& v);
    bool ReadUint32(uint32_t& v);
    bool ReadFloat(float& v);
    // A string written by WriteString: a 16-bit length, then the characters; a length above
    // maxLength fails.
    bool ReadString(std::string& out, size_t maxLength);

    bool Read(int8_t& v) { return ReadInt8(v); }
    bool Read(uint8_t& v) { return ReadUint8(v); }
    bool Read(int16_t& v) { return ReadInt16(v); }
    bool Read(uint16_t& v) { return ReadUint16(v); }
    bool Read(int32_t& v) { return ReadInt32(v); }
    bool Read(uint32_t& v) { return ReadUint32(v); }
    bool Read(float& v) { return ReadFloat(v); }

    bool WriteBytes(const void* data, size_t size);
    bool WriteInt8(int8_t v) { return WriteBytes(&v, 1); }
    bool WriteUint8(uint8_t v) { return WriteBytes(&v, 1); }
    bool WriteInt16(int16_t v);
    bool WriteUint16(uint16_t v);
    bool WriteInt32(int32_t v);
    bool WriteUint32(uint32_t v);
    bool WriteFloat(float v);
    bool WriteString(const std::string& s);

    bool Write(int8_t v) { return WriteInt8(v); }
    bool Write(uint8_t v) { return WriteUint8(v); }
    bool Write(int16_t v) { return WriteInt16(v); }
    bool Write(uint16_t v) { return WriteUint16(v); }
    bool Write(int32_t v) { return WriteInt32(v); }
    bool Write(uint32_t v) { return WriteUint32(v); }
    bool Write(float v) { return WriteFloat(v); }

    // Reads a packed record whole; the record type must be trivially copyable.
    template <class T> bool ReadRecord(T& record) { return ReadBytes(&record, sizeof(T)); }
    template <class T> bool WriteRecord(const T& record) { return WriteBytes(&record, sizeof(T)); }

    // The standard CRC-32 of a block (zlib's), used to tell a damaged file from a good one; crc
    // carries on from an earlier block.
    static uint32_t Crc32(const void* data, size_t size, uint32_t crc = 0);

private:
    bool Fail()
    {
        m_failed = true;
        return false;
    }

    Mode m_mode = ModeNone;
    std::string m_path; // native path of a write file; empty for a memory buffer
    std::string m_data;
    size_t m_position = 0;
    bool m_failed = false;
};
