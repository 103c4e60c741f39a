/*
 * Keeps the running totals of one course's finished rounds and carries them between a record its
 * caller owns and a small checked file. Load reads the bytes and passes them to Parse, which tests
 * them in stages and hands over a record only when every test passes; Save goes the other way
 * through Format. AddRound changes the record in memory alone, so a caller that wants the round
 * kept has to call Save afterwards. Load and Save leave the reason of a failure in m_lastError and
 * empty it on success.
 */
#include "EngineTypes/CourseStats.h"

#include "EngineTypes/Stats.h"
#include "EngineTypes/TBFile.h"
#include "Platform/Win/Files.h"

#include <algorithm>

#include <cerrno>
#include <cstring>

namespace
{
const char kMagic[4] = {'P', 'Z', 'S', 'T'};
// 68 / 4 = 17 words. This holds only while every field of the record is 32 bits wide.
const int kCounters = static_cast<int>(sizeof(CourseStatsData) / 4);

void PutU16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Low byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::string& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

uint16_t GetU16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t GetU32(const unsigned char* p)
{
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The counters in their stored order, one 32-bit word each.
void ToWords(const CourseStatsData& data, int32_t (&words)[kCounters])
{
    // A plain copy works because the record is packed and made of int32_t fields alone, so word i
    // is field i.
    std::memcpy(words, &data, sizeof(data));
}

void FromWords(const int32_t (&words)[kCounters], CourseStatsData& data)
{
    std::memcpy(&data, words, sizeof(data));
}
} // namespace

// Only the pointer is kept and the record is not cleared here, so it must not be null and must
// outlive this object.
CourseStats::CourseStats(CourseStatsData* data) : m_data(data) {}

void CourseStats::Clear()
{
    std::memset(m_data, 0, sizeof(*m_data));
}

std::string CourseStats::Format(const CourseStatsData& data)
{
    std::string out;
    out.reserve(FileSize);
    out.append(kMagic, 4);
    PutU16(out, FormatVersion);
    PutU16(out, static_cast<uint16_t>(sizeof(CourseStatsData)));
    int32_t words[kCounters];
    ToWords(data, words);
    for (int32_t word : words)
        PutU32(out, static_cast<uint32_t>(word));
    // The sum is taken before its own four bytes are appended, so it covers exactly the 8 + 68 =
    // 76 bytes of header and record.
    PutU32(out, TBFile::Crc32(out.data(), out.size()));
    return out;
}

bool CourseStats::Parse(const void* bytes, size_t size, CourseStatsData& out, std::string& error)
{
    const auto* p = static_cast<const unsigned char*>(bytes);
    // This test comes first because the fixed offsets read below are within bounds only for a file
    // of exactly 80 bytes.
    if (!p || size != static_cast<size_t>(FileSize))
    {
        error = "the file is " + std::to_string(size) + " bytes, not " + std::to_string(FileSize);
        return false;
    }
    if (std::memcmp(p, kMagic, 4) != 0)
    {
        error = "the file is not a course statistics file";
        return false;
    }
    // Tested ahead of the check sum, so that a file of another version is reported as that and not
    // as damaged.
    if (GetU16(p + 4) != FormatVersion)
    {
        error = "the file is of format version " + std::to_string(GetU16(p + 4)) + ", not " +
                std::to_string(FormatVersion);
        return false;
    }
    if (GetU16(p + 6) != sizeof(CourseStatsData))
    {
        error = "the file's record is of the wrong size";
        return false;
    }
    const size_t body = HeaderSize + sizeof(CourseStatsData);
    if (GetU32(p + body) != TBFile::Crc32(p, body))
    {
        error = "the file is damaged (its check sum does not match)";
        return false;
    }
    int32_t words[kCounters];
    for (int i = 0; i < kCounters; ++i)
    {
        words[i] = static_cast<int32_t>(GetU32(p + HeaderSize + 4 * i));
        if (words[i] < 0)
        {
            error = "the file holds a negative count";
            return false;
        }
    }
    CourseStatsData read;
    FromWords(words, read);
    // Summed in 64 bits, since six counters near the 32-bit limit would overflow an int.
    const int64_t scored = static_cast<int64_t>(read.holesInOne) + read.eagles + read.birdies + read.pars +
                           read.bogeys + read.others;
    // At most one drive, one green in regulation and one result can fall to a hole. Fewer results
    // than holes are accepted; only more are refused.
    if (read.fairwayDrives > read.drives || read.regulationGreens > read.holes || scored > read.holes ||
        read.drives > read.holes || (read.rounds > 0 && read.holes == 0))
    {
        error = "the file's counts contradict each other";
        return false;
    }
    out = read;
    return true;
}

bool CourseStats::Load(const char* path)
{
    std::string bytes;
    std::string error;
    if (!path || !*path)
    {
        Clear();
        m_lastError = "no statistics file is named";
        return false;
    }
    if (!Files::ReadSmallFile(Files::MapPath(path), 4096, bytes, error))
    {
        Clear();
        m_lastError = error;
        return false;
    }
    CourseStatsData read;
    if (!Parse(bytes.data(), bytes.size(), read, error))
    {
        Clear();
        m_lastError = std::string(path) + ": " + error;
        return false;
    }
    *m_data = read;
    m_lastError.clear();
    return true;
}

bool CourseStats::Save(const char* path) const
{
    if (!path || !*path)
    {
        m_lastError = "no statistics file is named";
        return false;
    }
    const std::string native = Files::MapPath(path);
    const size_t slash = native.rfind('/');
    // The result is not looked at: if the folder could not be made, the write below fails and
    // reports it.
    if (slash != std::string::npos)
        Files::CreateFolders(native.substr(0, slash));
    const std::string bytes = Format(*m_data);
    if (!Files::WriteFileAtomic(native, bytes.data(), bytes.size()))
    {
        m_lastError = std::string(path) + ": " + std::strerror(errno);
        return false;
    }
    m_lastError.clear();
    return true;
}

float CourseStats::PerRound(int32_t count) const
{
    // Scales to eighteen holes: 120 strokes over 27 holes give 18 * 120 / 27 = 80. The product is
    // 64 bits wide so a large count cannot overflow it.
    return Ratio(int64_t{kHolesOfWholeRound} * count, m_data->holes);
}

void CourseStats::AddRound(const CommonStats& round, int courseYards, int coursePar)
{
    const StatsCounters& c = round.Counters();
    // A round without holes changes nothing, not even the stored length and par.
    if (c.holes <= 0)
        return;
    CourseStatsData& d = *m_data;
    // Every hole played counts hole by hole; only a round over the course's eighteen holes is a
    // round played and can be the best round.
    const bool whole = IsWholeRound(c.holes);
    if (whole)
        d.rounds = SaturatingAdd(d.rounds, 1);
    d.holes = SaturatingAdd(d.holes, c.holes);
    d.strokes = SaturatingAdd(d.strokes, c.strokes);
    d.parTotal = SaturatingAdd(d.parTotal, c.parTotal);
    // Counters kept within each other's bounds, so the file stays consistent whatever the round
    // record holds.
    const int32_t drives = std::min(c.drives, c.holes);
    d.drives = SaturatingAdd(d.drives, drives);
    // The inner limit corrects this round, the outer one the total, which could otherwise pass
    // d.drives once that has reached its ceiling. With 18 holes, 20 drives and 19 fairways, both
    // grow by 18.
    d.fairwayDrives = std::min(SaturatingAdd(d.fairwayDrives, std::min(c.fairwayDrives, drives)), d.drives);
    d.putts = SaturatingAdd(d.putts, c.putts);
    d.regulationGreens =
        std::min(SaturatingAdd(d.regulationGreens, std::min(c.regulationGreens, c.holes)), d.holes);
    d.holesInOne = SaturatingAdd(d.holesInOne, c.holesInOne);
    // The record has no field for double eagles, so they join the eagles, added in 64 bits before
    // the total is capped.
    d.eagles = SaturatingAdd(d.eagles, static_cast<int64_t>(c.eagles) + c.doubleEagles);
    d.birdies = SaturatingAdd(d.birdies, c.birdies);
    d.pars = SaturatingAdd(d.pars, c.pars);
    d.bogeys = SaturatingAdd(d.bogeys, c.bogeys);
    d.others = SaturatingAdd(d.others, static_cast<int64_t>(c.doubleBogeys) + c.others);
    // A nine-hole score must not compete here, as it would beat nearly every full round. bestRound
    // is 0 until the first whole round, so a bare less-than would never let a score in.
    if (whole && IsBetterRound(c.strokes, d.bestRound))
        d.bestRound = c.strokes;
    // Replaced, not added up; a length of 0 or less keeps the one already stored.
    if (courseYards > 0)
        d.totalYards = courseYards;
    if (coursePar > 0)
        d.totalPar = coursePar;
}
