/*
 * Keeps the current screen mode, the last selected game mode and a device made on first use, and
 * decides which numbered modes may be used. SetMode and SelectMode pass a request through
 * IsModeAvailable before they change anything, and RestoreSelectedMode feeds the stored selection
 * back into SetMode. Release drops the device, after which GetDXDevice8 answers null until a
 * SetMode succeeds. The current display and the program's graphics device are file-wide pointers,
 * not owned here.
 */
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/FullScreen.h"
#include "Platform/Win/Window.h"

#include "Platform/DXWrap/DXObjects.h"

namespace
{
struct ModeEntry
{
    int width;
    int height;
};

// The game's resolutions by mode number; mode 1 is also the front end's window.
const ModeEntry kModes[CDisplay::ModeCount] = {
    {640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1280, 1024}, {1600, 1200},
};

CDisplay* g_display = nullptr;
IGraphicsDevice* g_programDevice = nullptr;

IGraphicsDevice* ProgramGraphicsDevice()
{
    return g_programDevice;
}
} // namespace

CDisplay::CDisplay()
{
    // FillCaps sets only some of the words when no device has answered, so the whole record is
    // zeroed first.
    std::memset(&m_caps, 0, sizeof(m_caps));
    FillCaps();
    // The program's device is read only here, so setting another one later does not reach a
    // display that already exists.
    if (IGraphicsDevice* device = ProgramGraphicsDevice())
        SetGraphicsDevice(device);
}

CDisplay::~CDisplay()
{
    // Clears the global pointer only if it still names this display; another one may have been set
    // since.
    if (g_display == this)
        g_display = nullptr;
    delete m_device;
}

bool CDisplay::ModeSize(int mode, int* width, int* height)
{
    if (mode < 0 || mode >= ModeCount)
        return false;
    if (width)
        *width = kModes[mode].width;
    if (height)
        *height = kModes[mode].height;
    return true;
}

bool CDisplay::IsModeAvailable(int mode, int bitDepth, bool software) const
{
    if (mode < 0 || mode >= ModeCount || bitDepth < 0 || bitDepth > 1)
        return false;
    if (!software && !m_hardwareAvailable)
        return false;
    // The front-end mode passes before the masks are looked at, so it stays usable even on a
    // desktop too small for it.
    if (mode == FrontEndMode)
        return true;
    return (m_availableModes & m_showableModes & (1u << mode)) != 0;
}

uint32_t CDisplay::ModesThatFit(int width, int height)
{
    uint32_t mask = 0;
    // Both sides must fit: 1280 x 1000 admits modes 0 to 4 and gives 0x1F, as mode 5 needs 1024
    // rows.
    for (int mode = 0; mode < ModeCount; ++mode)
        if (width <= 0 || height <= 0 || (kModes[mode].width <= width && kModes[mode].height <= height))
            mask |= 1u << mode;
    return mask;
}

void CDisplay::SetAvailableModes(uint32_t mask)
{
    // The front end's bit is forced on: a mask of 0x08 is stored as 0x0A.
    m_availableModes = mask | (1u << FrontEndMode);
}

void CDisplay::SetHardwareAvailable(bool available)
{
    m_hardwareAvailable = available;
    FillCaps();
}

bool CDisplay::SetMode(int mode, int bitDepth, int softwareMode)
{
    CSingleLock hold(&m_lock, true);
    // Without hardware the request turns into a software one, so IsModeAvailable does not refuse
    // it for lack of hardware.
    bool software = softwareMode != 0 || !m_hardwareAvailable;
    if (!IsModeAvailable(mode, bitDepth, software))
        return false;
    if (mode != FrontEndMode)
    {
        m_selectedMode = mode;
        m_selectedDepth = bitDepth;
        m_selectedSoftware = software;
    }
    // Coming back from a release counts as a change even when mode, depth and software flag are
    // the same.
    if (m_released || mode != m_mode || bitDepth != m_bitDepth || software != m_software)
        ++m_modeChanges;
    m_mode = mode;
    m_bitDepth = bitDepth;
    m_software = software;
    m_width = kModes[mode].width;
    m_height = kModes[mode].height;
    // The screen now runs at the mode's resolution.
    SetScreenMetrics(m_width, m_height);
    m_released = false;
    return true;
}

bool CDisplay::SelectMode(int mode, int bitDepth, int softwareMode)
{
    CSingleLock hold(&m_lock, true);
    const bool software = softwareMode != 0 || !m_hardwareAvailable;
    if (mode == FrontEndMode || !IsModeAvailable(mode, bitDepth, software))
        return false;
    m_selectedMode = mode;
    m_selectedDepth = bitDepth;
    m_selectedSoftware = software;
    return true;
}

bool CDisplay::RestoreSelectedMode(HWND window)
{
    m_window = window;
    // A negative selection means no game mode was chosen yet, so the front end's mode is set at
    // the current depth.
    if (m_selectedMode < 0)
        return SetMode(FrontEndMode, m_bitDepth, m_software ? 1 : 0);
    return SetMode(m_selectedMode, m_selectedDepth, m_selectedSoftware ? 1 : 0);
}

bool CDisplay::IsHardware() const
{
    return m_hardwareAvailable && !m_software;
}

void CDisplay::FullScreenRect(RECT* rect) const
{
    if (!rect)
        return;
    rect->left = 0;
    rect->top = 0;
    rect->right = m_width;
    rect->bottom = m_height;
}

void CDisplay::Release()
{
    CSingleLock hold(&m_lock, true);
    // Mode, size and selection are left alone, so RestoreSelectedMode can still return to the
    // selected mode.
    delete m_device;
    m_device = nullptr;
    m_released = true;
}

CDirect3DDevice8* CDisplay::GetDXDevice8()
{
    if (m_released)
        return nullptr;
    if (!m_device)
        m_device = new CDirect3DDevice8(this);
    return m_device;
}

void CDisplay::FillCaps()
{
    if (m_hasDeviceInfo)
    {
        FillCapsFromDevice();
        return;
    }
    // Built-in answers, used while no graphics device has given its own: type 1 with hardware, 3
    // without.
    m_caps.DeviceType = m_hardwareAvailable ? 1 : 3;
    m_caps.DevCaps = m_hardwareAvailable ? (DEVCAPS_HWTRANSFORMANDLIGHT | DEVCAPS_HWRASTERIZATION) : 0;
    m_caps.MaxTextureWidth = 2048;
    m_caps.MaxTextureHeight = 2048;
    m_caps.MaxTextureAspectRatio = 2048;
    m_caps.MaxAnisotropy = 1;
    m_caps.MaxVertexW = 1.0e10f;
}

void CDisplay::SetProgramGraphicsDevice(IGraphicsDevice* device)
{
    g_programDevice = device;
}

CDisplay* GetDisplay()
{
    return g_display;
}

void SetDisplay(CDisplay* display)
{
    g_display = display;
}

CDirectDrawLock::CDirectDrawLock(CDisplay* display)
    : m_display(display), m_lock(display ? display->GetLock() : nullptr, true)
{
}

CDirectDrawLock::~CDirectDrawLock() = default;

RECT FullScreenRectOr(int defaultWidth, int defaultHeight)
{
    RECT rect{0, 0, defaultWidth, defaultHeight};
    if (CDisplay* display = GetDisplay())
    {
        RECT full{0, 0, 0, 0};
        display->FullScreenRect(&full);
        // The default size stands when there is no display or its rectangle is empty.
        if (full.right > full.left && full.bottom > full.top)
            rect = RECT{0, 0, full.right - full.left, full.bottom - full.top};
    }
    return rect;
}
