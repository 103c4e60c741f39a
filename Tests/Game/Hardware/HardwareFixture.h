#pragma once
// A program with a kernel and a display whose graphics device is a double that answers chosen
// capabilities, for the render settings shell and the hardware test.

#include "EngineTypes/MachineSettings.h"
#include "EngineTypes/RenderSettings.h"
#include "Game/Screens/Options/HardwareTest.h"
#include "Game/Screens/Options/RenderSettingsShell.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/GraphicsDevice.h"
#include "Engine/Commands.h"
#include "Engine/GolfKernel.h"
#include "Engine/SituationCommand.h"
#include "Engine/SystemCommand.h"
#include "Platform/Utils/RegEntry.h"
#include "Platform/Win/Clock.h"
#include "Support/ProgramFixture.h"

#include <cstring>
#include <memory>
#include <string>

// A graphics device that answers what the test chose.
class FakeGraphicsDevice : public IGraphicsDevice
{
public:
    FakeGraphicsDevice(std::string name, uint64_t memory, uint32_t maxTexture, bool hardware)
    {
        m_info.rendererName = std::move(name);
        m_info.videoMemoryBytes = memory;
        m_info.maxTextureSize = maxTexture;
        m_info.hardware = hardware;
    }
    bool Describe(GraphicsDeviceInfo* info) override
    {
        if (!m_answers)
            return false;
        *info = m_info;
        return true;
    }
    GraphicsDeviceInfo m_info;
    bool m_answers = true;
};

// A frame clock that moves only when a test moves it.
class ManualFrameClock : public IFrameClock
{
public:
    uint64_t NowMicroseconds() override { return m_now; }
    void Advance(uint64_t microseconds) { m_now += microseconds; }
    uint64_t m_now = 5000000;
};

constexpr uint64_t kMiB = 1ull << 20;

class HardwareTestBase : public ProgramTest
{
protected:
    HardwareTestBase()
    {
        SetDisplay(&m_display);
        m_display.SetGraphicsDevice(&m_device);
        FrameRateStatistics::Reset();
    }
    ~HardwareTestBase() override
    {
        FrameRateStatistics::Reset();
        CModelManager::Get()->FailCreateGolfer(false);
        SetDisplay(nullptr);
    }

    CRenderSettings* Render() { return CSystemCommand().GetRenderSettings(); }
    CMachineSettings* Machine() { return CSystemCommand().GetMachineSettings(); }

    // The stored hardware record, or an empty string when there is none.
    static std::string StoredRecord()
    {
        RegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath("Interface").c_str());
        const int size = entry.IsOpen() ? entry.GetValueSize("Hardware Info") : -1;
        if (size <= 0)
            return std::string();
        std::string bytes(static_cast<size_t>(size), '\0');
        entry.GetValue("Hardware Info", &bytes[0], size);
        return bytes;
    }
    static void StoreRecord(const void* data, int size)
    {
        CreateRegEntry entry(HKEY_LOCAL_MACHINE, RegEntry::ProductPath("Interface").c_str());
        ASSERT_TRUE(entry.SetValue("Hardware Info", data, size, REG_BINARY));
    }
    // The record of this machine as it stands now.
    HardwareInfoRecord CurrentRecord()
    {
        HardwareInfoRecord record{};
        record.cpuSpeed = static_cast<int32_t>(Machine()->CPUSpeed());
        record.availableRAM = static_cast<int32_t>(Machine()->AvailableRAM());
        std::memcpy(&record.caps, &m_display.GetCaps(), sizeof(record.caps));
        return record;
    }

    CGolfKernel m_kernel;
    CDisplay m_display;
    FakeGraphicsDevice m_device{"Test Card 9000", 8192 * kMiB, 16384, true};
};
