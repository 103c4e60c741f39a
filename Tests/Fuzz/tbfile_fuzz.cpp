// The record reader over a block of memory. The first bytes choose a sequence of reads (and
// seeks); the rest is the file. Every read must stay inside the block, and a read that does not
// fit must fail and leave its target as it was.

#include "FuzzSupport.h"

#include "EngineTypes/TBFile.h"

#include <cstring>

// Splits the input into a script and a file: the first byte gives the number of operations, the
// next bytes are the operations, and what is left is the block that TBFile reads. The low three
// bits of an operation choose the call and, for strings, blocks and seeks, the upper five give its
// size or place. The position is noted before each call, so that the checks after the switch can
// compare it with where the call left the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // From 0 to 31 operations: a first byte of 35 gives 3, which needs at least 4 bytes of input
    // and leaves an empty block if there are no more.
    const size_t opCount = data[0] % 32;
    if (size < 1 + opCount)
        return 0;
    const uint8_t* ops = data + 1;
    const uint8_t* body = data + 1 + opCount;
    // The length check above keeps this subtraction from wrapping round.
    const size_t bodySize = size - 1 - opCount;

    TBFile file;
    Fuzz::Check(file.OpenMemory(body, bodySize), "a block opens");
    for (size_t i = 0; i < opCount; ++i)
    {
        const size_t before = file.Tell();
        const uint8_t op = ops[i];
        bool ok = false;
        switch (op % 8)
        {
        case 0:
        {
            // The starting value is a marker, compared only after a failure, since a good read may
            // happen to give the same value.
            int8_t v = 0x5A;
            ok = file.ReadInt8(v);
            Fuzz::Check(ok || v == 0x5A, "a failed read leaves its target");
            break;
        }
        case 1:
        {
            uint16_t v = 0xA55A;
            ok = file.ReadUint16(v);
            Fuzz::Check(ok || v == 0xA55A, "a failed read leaves its target");
            break;
        }
        case 2:
        {
            int32_t v = 0x12345678;
            ok = file.ReadInt32(v);
            Fuzz::Check(ok || v == 0x12345678, "a failed read leaves its target");
            break;
        }
        case 3:
        {
            float v = 1.5f;
            ok = file.ReadFloat(v);
            Fuzz::Check(ok || v == 1.5f, "a failed read leaves its target");
            break;
        }
        case 4:
        {
            std::string s = "kept";
            ok = file.ReadString(s, op >> 3);
            Fuzz::Check(ok || s == "kept", "a failed read leaves its target");
            Fuzz::Check(!ok || s.size() <= static_cast<size_t>(op >> 3), "a string keeps its limit");
            break;
        }
        case 5:
        {
            uint8_t block[40];
            std::memset(block, 0xEE, sizeof(block));
            // From 9 to 40 bytes, so the largest request exactly fills the 40-byte block; a wider
            // range here needs a larger array.
            const size_t n = (op >> 3) + 9;
            ok = file.ReadBytes(block, n);
            Fuzz::Check(ok ? std::memcmp(block, body + before, n) == 0 : block[0] == 0xEE,
                        "a block reads what is there, or nothing");
            break;
        }
        case 6:
            ok = file.Seek(op >> 3);
            // The end itself is a valid place: with 5 bytes in the block, a seek to 5 succeeds and
            // a seek to 6 fails.
            Fuzz::Check(ok == (static_cast<size_t>(op >> 3) <= bodySize), "a seek stays inside");
            break;
        default:
            file.Rewind();
            ok = true;
            break;
        }
        Fuzz::Check(file.Tell() <= file.Size(), "the position stays inside the file");
        // Seeks are left out here; a failed one is held only to the bounds check above.
        Fuzz::Check(ok || (op % 8 == 6) || file.Tell() == before, "a failed read does not move");
        Fuzz::Check(ok || file.Failed(), "a failed read marks the file");
    }
    return 0;
}
