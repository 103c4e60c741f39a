// The accelerator tables (Data/Text/Accelerators.txt), read for the main window's table and for
// one of another number.

#include "FuzzSupport.h"

#include "Platform/Language/Accelerators.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int table : {129, -1})
        for (const ACCEL& entry : ParseAcceleratorTable(text, table))
            Fuzz::Check(entry.cmd != 0 && (entry.fVirt & ACCEL::FVIRTKEY) != 0, "an entry has a command and a key");
    return 0;
}
