#pragma once
// The display: the screen mode the program draws in, its device, and the lock that keeps the
// window thread and the drawing from using the display at the same time.
//
// Display modes are numbered. Mode 1 is the front end's 800 x 600 window; the other modes are the
// game's full-screen resolutions chosen in the render settings. Nothing here touches real video
// hardware: the mode decides the size of the framebuffer that the scene is drawn into.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/DXWrap/GraphicsDevice.h"
#include "Platform/Mfc/Types.h"

#include <utility>
#include <vector>

class CDirect3DDevice8;

class CDisplay
{
public:
    enum : int
    {
        FrontEndMode = 1,
        ModeCount = 7,
    };

    CDisplay();
    virtual ~CDisplay();
    CDisplay(const CDisplay&) = delete;
    CDisplay& operator=(const CDisplay&) = delete;

    // The size of a mode; false for a number that names no mode.
    static bool ModeSize(int mode, int* width, int* height);

    // Switches to a mode. The bit depth is 0 (16 bit) or 1 (32 bit); a software mode draws
    // without the hardware device. An unknown or unavailable mode is refused (false) and the
    // current mode stays. The front-end mode is always a window; the others are full screen.
    // A game mode (any but the front end's) becomes the selected mode that
    // RestoreSelectedMode goes back to.
    bool SetMode(int mode, int bitDepth, int softwareMode);
    // Makes a game mode the selected mode that RestoreSelectedMode goes to, without leaving the
    // mode the display is in (the network front end stays in the front end's mode until its round
    // starts). False, selecting nothing, for the front-end mode or a mode that is not available.
    bool SelectMode(int mode, int bitDepth, int softwareMode);
    // Goes back to the last selected game mode (the front-end mode when none was selected) on
    // the given window, for instance after the window was restored. False when the display was
    // released and cannot be brought back.
    bool RestoreSelectedMode(HWND window);
    // Whether the device offers a mode at that depth, with or without hardware.
    bool IsModeAvailable(int mode, int bitDepth, bool software) const;
    // Which modes the device offers: bit n for mode n (all by default). The front-end mode is
    // always offered. Of those, only the modes the graphics device says the desktop shows whole
    // are available: a larger one would reach past the desktop's edge.
    void SetAvailableModes(uint32_t mask);
    // The modes no larger than width x height (every mode when either is 0 or less).
    static uint32_t ModesThatFit(int width, int height);
    // Whether the device draws in hardware at all (true by default).
    void SetHardwareAvailable(bool available);

    int GetMode() const { return m_mode; }
    int GetBitDepth() const { return m_bitDepth; }
    int GetSelectedMode() const { return m_selectedMode; }
    HWND GetWindow() const { return m_window; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsHardware() const;
    bool IsFullScreen() const { return m_mode != FrontEndMode; }
    // The full-screen rectangle of the current mode: (0, 0, width, height).
    void FullScreenRect(RECT* rect) const;

    // The display's synchronisation object; CDirectDrawLock takes it.
    CCriticalSection* GetLock() { return &m_lock; }

    // Gives the device up (the window is going away). A later SetMode or RestoreSelectedMode
    // creates it again.
    void Release();
    bool IsReleased() const { return m_released; }

    CDirect3DDevice8* GetDXDevice8();
    CDirect3DDevice8* Get3DDevice() { return GetDXDevice8(); }
    const DeviceCaps& GetCaps() const { return m_caps; }

    // How many times the mode changed (tests and the trace read it).
    int GetModeChanges() const { return m_modeChanges; }

    // ----- The graphics device behind the display (hardware detection) -----
    // The device whose answers make the capability record and the hardware question; not owned.
    // Null goes back to the built-in answers: a hardware device with 2048-pixel textures and no
    // known video memory (or software after SetHardwareAvailable(false)).
    void SetGraphicsDevice(IGraphicsDevice* device);
    IGraphicsDevice* GetGraphicsDevice() const { return m_graphicsDevice; }
    // The device every display made from now on starts with (the program's window, set before
    // the main frame makes its display); not owned. Null: the built-in answers.
    static void SetProgramGraphicsDevice(IGraphicsDevice* device);
    // Asks the device again (after its context was made or remade); false without an answer.
    bool RefreshDeviceInfo();
    // The device's answers as the display last took them (empty without a device).
    const GraphicsDeviceInfo& GetDeviceInfo() const { return m_deviceInfo; }
    // A texture in video memory, for the video-memory probe: it counts against the memory the
    // device reports and is refused with DXERR_OUTOFVIDEOMEMORY once that is used up. A device
    // that does not tell its memory refuses every such texture with DXERR_NOTAVAILABLE, as does a
    // released display; a size beyond the device's limit, or a format or pool other than
    // A8R8G8B8 in the default pool, is an invalid call. The handle is never 0 on success.
    HRESULT CreateVideoTexture(int width, int height, uint32_t format, uint32_t pool, intptr_t* texture);
    void ReleaseVideoTexture(intptr_t texture);
    // Bytes the video-memory textures hold now.
    uint64_t GetVideoMemoryInUse() const { return m_videoMemoryInUse; }
    // ----- end of the graphics device block -----

private:
    void FillCaps();

    CCriticalSection m_lock;
    int m_mode = FrontEndMode;
    int m_bitDepth = 0;
    bool m_software = false;
    int m_selectedMode = -1;
    int m_selectedDepth = 0;
    bool m_selectedSoftware = false;
    int m_width = 800;
    int m_height = 600;
    uint32_t m_availableModes = 0x7F;
    // The modes the desktop shows whole, by the graphics device's answer.
    uint32_t m_showableModes = 0x7F;
    bool m_hardwareAvailable = true;
    bool m_released = false;
    HWND m_window = nullptr;
    int m_modeChanges = 0;
    CDirect3DDevice8* m_device = nullptr;
    DeviceCaps m_caps;
    IGraphicsDevice* m_graphicsDevice = nullptr;
    GraphicsDeviceInfo m_deviceInfo;
    bool m_hasDeviceInfo = false;
    uint64_t m_videoMemoryInUse = 0;
    std::vector<std::pair<intptr_t, uint64_t>> m_videoTextures;
    intptr_t m_nextVideoTexture = 1;
    // The capability record from the device's answers (GraphicsDevice.cpp).
    void FillCapsFromDevice();
};

// The display the kernel was booted with. Null until the program (or a test) sets one.
CDisplay* GetDisplay();
void SetDisplay(CDisplay* display);

// A scoped hold of the display's lock, taken at construction and let go by the destructor.
class CDirectDrawLock
{
public:
    explicit CDirectDrawLock(CDisplay* display = GetDisplay());
    ~CDirectDrawLock();
    CDirectDrawLock(const CDirectDrawLock&) = delete;
    CDirectDrawLock& operator=(const CDirectDrawLock&) = delete;

    CDisplay* operator->() const { return m_display; }
    bool IsLocked() const { return m_lock.IsLocked(); }
    void Unlock() { m_lock.Unlock(); }

private:
    CDisplay* m_display;
    CSingleLock m_lock;
};
