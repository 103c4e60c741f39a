#pragma once
// The wrapper objects of the display and sound libraries. In this build they wrap no real
// device interface: each keeps the words its callers read and answers as an idle device would,
// so that code written against the wrappers runs unchanged.

#include "Platform/DXWrap/DXTypes.h"
#include "Platform/Mfc/Types.h"

#include <cstdint>
#include <vector>

class CDisplay;

// Base of every wrapper. DDERR answers the code it is given (the libraries log it on the way).
class CDXObject
{
public:
    CDXObject() = default;
    virtual ~CDXObject() = default;
    virtual HRESULT DDERR(HRESULT code) const { return code; }
    // The wrapped interface, 0 when there is none.
    virtual intptr_t GetInterface() const { return 0; }
    virtual const char* TypeName() const { return "CDXObject"; }
};

class CDirectDrawSurface : public CDXObject
{
public:
    const char* TypeName() const override { return "CDirectDrawSurface"; }
    uint32_t GetWord(int index) const { return (index >= 0 && index < 8) ? m_words[index] : 0; }
    void SetWord(int index, uint32_t value)
    {
        if (index >= 0 && index < 8)
            m_words[index] = value;
    }

private:
    uint32_t m_words[8] = {};
};

class CDirect3DTexture : public CDXObject
{
public:
    const char* TypeName() const override { return "CDirect3DTexture"; }
};

class CVertexBufferBase : public CDXObject
{
public:
    const char* TypeName() const override { return "CVertexBufferBase"; }
};

class CIndexBufferBase : public CDXObject
{
public:
    const char* TypeName() const override { return "CIndexBufferBase"; }
};

class CRenderToTexture : public CDXObject
{
public:
    const char* TypeName() const override { return "CRenderToTexture"; }
};

class CSprite : public CDXObject
{
public:
    const char* TypeName() const override { return "CSprite"; }
};

class CDirectXSound : public CDXObject
{
public:
    const char* TypeName() const override { return "CDirectXSound"; }
    CCriticalSection* GetLock() { return &m_lock; }

private:
    CCriticalSection m_lock;
};

#define PARVELLA_DX_WRAPPER(Name)                                                                            \
    class Name : public CDXObject                                                                            \
    {                                                                                                        \
    public:                                                                                                  \
        const char* TypeName() const override { return #Name; }                                              \
    }
PARVELLA_DX_WRAPPER(CDirectSoundBuffer);
PARVELLA_DX_WRAPPER(CDirectSound3DBuffer);
PARVELLA_DX_WRAPPER(CDirectSound3DListener);
PARVELLA_DX_WRAPPER(CDirectSoundCapture);
PARVELLA_DX_WRAPPER(CDirectSoundCaptureBuffer);
PARVELLA_DX_WRAPPER(CDirectSoundNotify);
PARVELLA_DX_WRAPPER(CKsPropertySet);
#undef PARVELLA_DX_WRAPPER

// Holders of one base wrapper: the arrow reaches it, the integer conversion answers the wrapped
// interface through the wrapper, or 0 without one.
template <class Base> class CBufferHolder
{
public:
    explicit CBufferHolder(Base* base = nullptr) : m_base(base) {}
    Base* operator->() const { return m_base; }
    operator intptr_t() const { return m_base ? m_base->GetInterface() : 0; }
    void Set(Base* base) { m_base = base; }
    Base* Get() const { return m_base; }

private:
    Base* m_base;
};
typedef CBufferHolder<CVertexBufferBase> CVertexBuffer;
typedef CBufferHolder<CIndexBufferBase> CIndexBuffer;

// The Direct3D 8 forms: the interface pointer after the table. The conversions answer it, its
// address, or whether it is set; the older-interface conversion answers 0.
template <class Base> class CInterface8 : public Base
{
public:
    intptr_t GetInterface() const override { return m_interface; }
    void SetInterface(intptr_t value) { m_interface = value; }
    intptr_t* GetInterfaceAddress() { return &m_interface; }
    bool IsSet() const { return m_interface != 0; }
    intptr_t GetOlderInterface() const { return 0; }

private:
    intptr_t m_interface = 0;
};

class CVertexBuffer8 : public CInterface8<CVertexBufferBase>
{
public:
    const char* TypeName() const override { return "CVertexBuffer8"; }
};
class CIndexBuffer8 : public CInterface8<CIndexBufferBase>
{
public:
    const char* TypeName() const override { return "CIndexBuffer8"; }
};
class CRenderToTexture8 : public CInterface8<CRenderToTexture>
{
public:
    const char* TypeName() const override { return "CRenderToTexture8"; }
};
class CSprite8 : public CInterface8<CSprite>
{
public:
    const char* TypeName() const override { return "CSprite8"; }
};
class CDirectDrawSurface8 : public CInterface8<CDirectDrawSurface>
{
public:
    const char* TypeName() const override { return "CDirectDrawSurface8"; }
};

// The display's device.
class CDirect3DDevice8 : public CDXObject
{
public:
    explicit CDirect3DDevice8(CDisplay* display) : m_display(display) {}
    const char* TypeName() const override { return "CDirect3DDevice8"; }
    intptr_t GetInterface() const override { return reinterpret_cast<intptr_t>(this); }
    explicit operator bool() const { return true; }

    CDirectDrawSurface8* GetSurface() { return &m_backSurface; }
    CDisplay* GetDisplay() const { return m_display; }
    bool CreateFromDD() { return true; }
    void SetViewer() {}
    // Makes a texture of the given size: answers S_OK for sizes the device takes, an
    // invalid-call failure otherwise.
    HRESULT CreateTexture(int width, int height, CDirect3DTexture** texture);

private:
    CDisplay* m_display;
    CDirectDrawSurface8 m_backSurface;
};

// Rectangle holders: the rectangle (or the list of rectangles) is the record's first member.
class RenderDXExtents
{
public:
    RenderDXExtents() : m_rect{0, 0, 0, 0} {}
    explicit RenderDXExtents(const RECT& r) : m_rect(r) {}
    const RECT& GetExtentRect() const { return m_rect; }
    void SetExtentRect(const RECT& r) { m_rect = r; }

private:
    RECT m_rect;
};

class CRectInverse
{
public:
    // The parts of an outer rectangle that an inner one leaves uncovered (up to four).
    void Build(const RECT& outer, const RECT& inner);
    const std::vector<RECT>& GetInverseRects() const { return m_rects; }

private:
    std::vector<RECT> m_rects;
};

// A device-independent bitmap in memory: 32-bit pixels, rows from the top.
#pragma pack(push, 1)
struct DibInfoHeader
{
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 32;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
#pragma pack(pop)
static_assert(sizeof(DibInfoHeader) == 40, "the bitmap info header is 40 bytes");

class CDib
{
public:
    CDib() = default;
    virtual ~CDib() = default;
    bool Create(int width, int height, bool hasAlpha);
    uint8_t* Bits() { return m_bits.empty() ? nullptr : m_bits.data(); }
    const uint8_t* Bits() const { return m_bits.empty() ? nullptr : m_bits.data(); }
    const DibInfoHeader* Info() const { return &m_header; }
    const DibInfoHeader* InfoHeader() const { return &m_header; }
    bool HasAlpha() const { return m_hasAlpha; }
    int Width() const { return m_header.width; }
    int Height() const { return m_header.height < 0 ? -m_header.height : m_header.height; }

private:
    DibInfoHeader m_header;
    std::vector<uint8_t> m_bits;
    bool m_hasAlpha = false;
};

class CDDbmp : public CDib
{
};

// Scoped locks of the sound library and of any object with a critical section: taken at
// construction, let go by the destructor.
class ObjectLock
{
public:
    explicit ObjectLock(CCriticalSection* section) : m_lock(section, true) {}
    bool IsLocked() const { return m_lock.IsLocked(); }

private:
    CSingleLock m_lock;
};

class CDirectSoundLock
{
public:
    explicit CDirectSoundLock(CDirectXSound* sound)
        : m_sound(sound), m_lock(sound ? sound->GetLock() : nullptr, true)
    {
    }
    CDirectXSound* operator->() const { return m_sound; }
    bool IsLocked() const { return m_lock.IsLocked(); }

private:
    CDirectXSound* m_sound;
    CSingleLock m_lock;
};
