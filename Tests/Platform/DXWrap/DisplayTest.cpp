/*
 * Checks the display's modes, the renderer it drives, the texture cache and the small DirectX
 * wrapper objects through their return values and recorded state, with no real window. A mode
 * request passes through the display's list of available modes, and an accepted one sets the size,
 * depth and drawing path that the tests read back. The current display and the texture cache are
 * shared by the whole process, so the tests that touch them put the old display back or empty the
 * cache.
 */
#include "Platform/DXWrap/DXObjects.h"
#include "Platform/DXWrap/Display.h"
#include "Platform/DXWrap/Render3D.h"
#include "Platform/DXWrap/Texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <cmath>
#include <thread>

namespace
{
RECT FullScreen(const CDisplay& d)
{
    // Starts from an impossible rectangle, so a FullScreenRect that writes nothing fails the
    // comparison instead of passing on leftover values.
    RECT r{-1, -1, -1, -1};
    d.FullScreenRect(&r);
    return r;
}

void ExpectRect(const RECT& r, int l, int t, int rr, int b)
{
    EXPECT_EQ(l, r.left);
    EXPECT_EQ(t, r.top);
    EXPECT_EQ(rr, r.right);
    EXPECT_EQ(b, r.bottom);
}
} // namespace

TEST(Display, FrontEndModeIsAnEightHundredBySixHundredWindow)
{
    CDisplay display;
    // The arguments are the mode, the index of its colour depth and a flag that asks for software
    // drawing when it is not 0.
    ASSERT_TRUE(display.SetMode(CDisplay::FrontEndMode, 0, 0));
    EXPECT_FALSE(display.IsFullScreen());
    EXPECT_TRUE(display.IsHardware());
    EXPECT_EQ(800, display.GetWidth());
    EXPECT_EQ(600, display.GetHeight());
    ExpectRect(FullScreen(display), 0, 0, 800, 600);
}

TEST(Display, GameModesAreFullScreenAtTheirResolution)
{
    struct Case
    {
        int mode;
        int width;
        int height;
    };
    // Each row gets a display of its own, so no mode or selection carries over from the row
    // before.
    const Case cases[] = {{0, 640, 480}, {2, 1024, 768}, {3, 1152, 864}, {5, 1280, 1024}, {6, 1600, 1200}};
    for (const Case& c : cases)
    {
        CDisplay display;
        ASSERT_TRUE(display.SetMode(c.mode, 1, 0)) << c.mode;
        EXPECT_TRUE(display.IsFullScreen()) << c.mode;
        EXPECT_EQ(c.mode, display.GetSelectedMode());
        ExpectRect(FullScreen(display), 0, 0, c.width, c.height);
    }
}

TEST(Display, UnknownOrUnavailableModesAreRefusedAndTheModeStays)
{
    CDisplay display;
    display.SetMode(2, 0, 0);
    // One bit stands for each mode: 0x07 has bits 0 to 2 set, so modes 3 and 6 are refused for
    // their missing bits, while -1 names no mode at all.
    display.SetAvailableModes(0x07); // up to 1024 x 768
    for (int mode : {-1, 7, 3, 6})
        EXPECT_FALSE(display.SetMode(mode, 0, 0)) << mode;
    EXPECT_FALSE(display.SetMode(2, 5, 0)); // no such depth
    // Mode 2 was set before the list was narrowed, and the five refusals since must not have
    // touched the mode or its size.
    EXPECT_EQ(2, display.GetMode());
    EXPECT_EQ(1024, display.GetWidth());
    EXPECT_TRUE(display.IsModeAvailable(1, 1, false));
    EXPECT_FALSE(display.IsModeAvailable(4, 0, true));

    display.SetAvailableModes(0); // the front-end mode is always there
    EXPECT_TRUE(display.SetMode(1, 0, 0));
}

TEST(Display, SoftwareModesAreNotHardware)
{
    CDisplay display;
    ASSERT_TRUE(display.SetMode(2, 0, 1));
    EXPECT_FALSE(display.IsHardware());
    ASSERT_TRUE(display.SetMode(2, 0, 0));
    EXPECT_TRUE(display.IsHardware());

    // Without hardware a mode is still available for software drawing. SetMode therefore succeeds
    // even when asked for hardware, and a caller has to ask IsHardware afterwards to learn which
    // one it got.
    display.SetHardwareAvailable(false);
    EXPECT_FALSE(display.IsModeAvailable(2, 0, false));
    EXPECT_TRUE(display.IsModeAvailable(2, 0, true));
    ASSERT_TRUE(display.SetMode(2, 0, 0)); // falls back to drawing in software
    EXPECT_FALSE(display.IsHardware());
    EXPECT_EQ(0u, display.GetCaps().DevCaps);
}

TEST(Display, RestoreSelectedModeReturnsToTheGameMode)
{
    CDisplay display;
    // The handle is only stored and compared, so any value other than null will do.
    HWND window = reinterpret_cast<HWND>(0x1234);
    // Nothing selected yet: the front end's window.
    ASSERT_TRUE(display.RestoreSelectedMode(window));
    EXPECT_EQ(CDisplay::FrontEndMode, display.GetMode());
    EXPECT_EQ(window, display.GetWindow());

    // Setting a game mode also selects it, and the front end's mode does not replace that
    // selection. Going 3, front end, restore thus ends in mode 3 again, with its depth index of 1.
    display.SetMode(3, 1, 0);
    display.SetMode(CDisplay::FrontEndMode, 0, 0);
    EXPECT_EQ(3, display.GetSelectedMode());
    ASSERT_TRUE(display.RestoreSelectedMode(window));
    EXPECT_EQ(3, display.GetMode());
    EXPECT_EQ(1, display.GetBitDepth());
    EXPECT_TRUE(display.IsFullScreen());
}

TEST(Display, SelectingAModeKeepsTheDisplayInItsModeUntilItIsRestored)
{
    CDisplay display;
    // Modes 1 and 2 are available; mode 4 is refused below because its bit is clear.
    display.SetAvailableModes((1u << 1) | (1u << 2));
    struct Case
    {
        int mode;
        bool taken;
    };
    // Only an available game mode can be selected; the front end's mode and a missing one leave
    // the selection as it was.
    for (Case c : {Case{CDisplay::FrontEndMode, false}, Case{4, false}, Case{CDisplay::ModeCount, false},
                   Case{2, true}})
    {
        // All the rows share one display, so the accepted row has to come last: the refused ones
        // expect a selection of -1, which means that nothing has been selected yet.
        EXPECT_EQ(display.SelectMode(c.mode, 1, 0), c.taken) << c.mode;
        EXPECT_EQ(display.GetSelectedMode(), c.taken ? c.mode : -1) << c.mode;
        EXPECT_EQ(display.GetMode(), CDisplay::FrontEndMode) << c.mode;
        EXPECT_EQ(display.GetModeChanges(), 0) << c.mode;
    }
    // Only now does the selection take effect, with both the mode and the depth that were given to
    // SelectMode.
    ASSERT_TRUE(display.RestoreSelectedMode(nullptr));
    EXPECT_EQ(display.GetMode(), 2);
    EXPECT_EQ(display.GetBitDepth(), 1);
}

TEST(Display, ReleaseGivesTheDeviceUpUntilTheNextModeChange)
{
    CDisplay display;
    ASSERT_NE(nullptr, display.GetDXDevice8());
    display.Release();
    EXPECT_TRUE(display.IsReleased());
    EXPECT_EQ(nullptr, display.GetDXDevice8());
    // Nothing was selected, so this sets the front end's mode; any successful mode change is
    // enough to bring the device back.
    ASSERT_TRUE(display.RestoreSelectedMode(nullptr));
    EXPECT_FALSE(display.IsReleased());
    EXPECT_NE(nullptr, display.Get3DDevice());
}

TEST(Display, LockIsHeldForTheLockObjectsLifetime)
{
    CDisplay display;
    std::atomic<bool> taken{false};
    {
        // The inner scope ends before the second thread starts, since the destructor is what
        // releases the lock.
        CDirectDrawLock lock(&display);
        EXPECT_TRUE(lock.IsLocked());
        EXPECT_EQ(&display, lock.operator->());
        // The lock is re-entrant on the holding thread.
        CSingleLock again(display.GetLock(), true);
        EXPECT_TRUE(again.IsLocked());
    }
    // Released: another thread can take it (this would hang if it were still held).
    std::thread other(
        [&]
        {
            CSingleLock hold(display.GetLock(), true);
            taken = hold.IsLocked();
        });
    other.join();
    EXPECT_TRUE(taken);

    // A lock object built on no display holds nothing and must say so, rather than fail.
    CDirectDrawLock none(nullptr);
    EXPECT_FALSE(none.IsLocked());
}

TEST(Display, TheBootedDisplayIsTheOneSet)
{
    // The pointer is process-wide, so the old one is kept and put back at the end for the tests
    // that follow.
    CDisplay* old = GetDisplay();
    {
        CDisplay display;
        SetDisplay(&display);
        EXPECT_EQ(&display, GetDisplay());
        display.SetMode(2, 0, 0);
        // The global renderer takes its size from the display that is set, here 1024 x 768 for
        // mode 2.
        EXPECT_EQ(1024, GetGlobalRenderer()->Width());
        EXPECT_EQ(768, GetGlobalRenderer()->Height());
    }
    // A destroyed display is forgotten.
    EXPECT_EQ(nullptr, GetDisplay());
    SetDisplay(old);
}

TEST(Render3D, ProjectsPointsAheadOfTheViewerOntoTheScreen)
{
    Render3D r;
    r.SetWidth(800);
    r.SetHeight(600);
    // The viewer stands 2 above the origin and looks along +z. A point at the same height straight
    // ahead lands in the middle of the screen, at 800 / 2 = 400 and 600 / 2 = 300.
    r.SetView(DXVector3{0, 0, 1}, DXVector3{0, 2, 0});
    float sx = 0;
    float sy = 0;
    ASSERT_TRUE(r.GlobalToScreen(0, 2, 50, &sx, &sy, false));
    EXPECT_NEAR(400.0f, sx, 0.5f);
    EXPECT_NEAR(300.0f, sy, 0.5f);
    ASSERT_TRUE(r.GlobalToScreen(5, 2, 50, &sx, &sy, false));
    EXPECT_GT(sx, 400.0f); // to the right
    ASSERT_TRUE(r.GlobalToScreen(0, 10, 50, &sx, &sy, false));
    EXPECT_LT(sy, 300.0f); // higher up is nearer the top
    // A point behind the viewer has no place on the screen, which the return value tells.
    EXPECT_FALSE(r.GlobalToScreen(0, 2, -50, &sx, &sy, false));

    EXPECT_NEAR(1.5707964f, r.LocalizeDirection(0, 1), 1e-5f);
    EXPECT_NEAR(0.0f, r.LocalizeDirection(1, 0), 1e-5f);
    // Once the view turns to +x, the direction (1, 0) that was to the right, at angle 0, lies
    // ahead, at pi / 2.
    r.SetView(DXVector3{1, 0, 0}, DXVector3{0, 0, 0});
    EXPECT_NEAR(1.5707964f, r.LocalizeDirection(1, 0), 1e-5f);
    EXPECT_TRUE(r.GetIdentityMatrix().IsIdentity());
}

TEST(Render3D, RemembersWhatTheLastDirectSceneDrew)
{
    Render3D r;
    CachableTextureC bar;
    ASSERT_TRUE(bar.Load(11134));
    r.Blt(&bar, RECT{0, 0, 1, 1}); // outside a scene: ignored
    r.BeginScene();
    r.Clear(nullptr, 3);
    r.Blt(&bar, RECT{364, 367, 664, 391});
    r.EndScene();
    ASSERT_EQ(1u, r.GetLastSceneBlits().size());
    EXPECT_EQ(11134, r.GetLastSceneBlits()[0].bitmapId);
    EXPECT_EQ(1, r.GetSceneCount());
}

TEST(Render3D, LetsTheLastScenesPicturesGoOnceTheScreenIsReleased)
{
    Render3D r;
    // A weak pointer watches the picture without keeping it alive, so it expires when the last
    // real owner lets go.
    std::weak_ptr<const Picture> shown;
    {
        // The texture dies with this scope, which leaves the renderer's record of the scene as the
        // picture's only owner.
        CachableTextureC background;
        ASSERT_TRUE(background.Load(11135));
        shown = background.SharePicture();
        r.BeginScene();
        r.Blt(&background, RECT{0, 0, 1024, 768});
        r.EndScene();
    }
    // While the scene is on the screen its picture is what the screen shows.
    ASSERT_TRUE(r.IsSceneOnScreen());
    ASSERT_EQ(1u, r.GetLastScene().size());
    EXPECT_FALSE(shown.expired());
    r.ReleaseScreen();
    EXPECT_FALSE(r.IsSceneOnScreen());
    EXPECT_TRUE(shown.expired());
    EXPECT_TRUE(r.GetLastScene().empty());
    // Releasing the screen drops the pictures but keeps the plain record of what was drawn, so the
    // bitmap's number can still be read.
    ASSERT_EQ(1u, r.GetLastSceneBlits().size());
    EXPECT_EQ(11135, r.GetLastSceneBlits()[0].bitmapId);
}

TEST(TextureCache, KeepsOneTexturePerNumberUntilDeleted)
{
    // Empties what earlier tests may have cached, as the count below must be exactly 1.
    DeleteTextureCache();
    TextureCacheC* cache = GetTextureCache();
    CachableTextureC* a = cache->GetTexture(12019, nullptr, -1);
    ASSERT_NE(nullptr, a);
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_EQ(12019, a->GetBitmapId());
    // The number alone is the key: other instance and last arguments still give the same texture.
    // Number 0 gives none and adds nothing to the count.
    EXPECT_EQ(a, cache->GetTexture(12019, GetBmpInstance(), 0));
    EXPECT_EQ(nullptr, cache->GetTexture(0, nullptr, 0));
    EXPECT_EQ(1, cache->GetCount());
    DeleteTextureCache();
    EXPECT_EQ(0, cache->GetCount());
}

TEST(TextureCache, TexturesLoadNumbersAndExistingFilesOnly)
{
    CachableTextureC t;
    EXPECT_FALSE(t.Load(-3));
    EXPECT_FALSE(t.IsLoaded());
    EXPECT_FALSE(t.LoadFromFile("/no/such/picture.dds", 1));
    EXPECT_FALSE(t.LoadFromFile(nullptr, 1));
    ASSERT_TRUE(t.LoadFromFile(PARVELLA_SOURCE_DATA "/Bitmaps/Bitmaps.txt", 1));
    EXPECT_TRUE(t.IsLoaded());
    // A texture from a file has no bitmap number, so it answers 0.
    EXPECT_EQ(0, t.GetBitmapId());
    EXPECT_GT(t.GetWidth(), 0);
    t.Release();
    EXPECT_FALSE(t.IsLoaded());
}

TEST(DXObjects, HoldersAnswerTheWrappedInterfaceOrZero)
{
    CVertexBuffer empty;
    EXPECT_EQ(0, static_cast<intptr_t>(empty));
    CVertexBuffer8 wrapped;
    CVertexBuffer holder(&wrapped);
    EXPECT_EQ(0, static_cast<intptr_t>(holder));
    EXPECT_FALSE(wrapped.IsSet());
    // The holder was built before this value was set and still answers it, so it reads through to
    // the wrapped object rather than keeping a copy.
    wrapped.SetInterface(0x5000);
    EXPECT_EQ(0x5000, static_cast<intptr_t>(holder));
    EXPECT_EQ(0, wrapped.GetOlderInterface());
    EXPECT_EQ(-5, wrapped.DDERR(-5));

    CDirectDrawSurface surface;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0u, surface.GetWord(i));
    EXPECT_EQ(0u, surface.GetWord(8));
}

TEST(DXObjects, DeviceMakesTexturesOnlyOfSizesItTakes)
{
    CDisplay display;
    CDirect3DDevice8* device = display.GetDXDevice8();
    ASSERT_NE(nullptr, device);
    CDirect3DTexture* texture = nullptr;
    EXPECT_EQ(S_OK, device->CreateTexture(256, 256, &texture));
    ASSERT_NE(nullptr, texture);
    // The caller owns a texture made by the device and has to delete it.
    delete texture;
    EXPECT_TRUE(FAILED(device->CreateTexture(0, 256, &texture)));
    // The pointer still held the deleted texture's address before the failed call, so null here
    // shows that a failure clears it.
    EXPECT_EQ(nullptr, texture);
    EXPECT_TRUE(FAILED(device->CreateTexture(4096, 16, &texture)));
    EXPECT_TRUE(device->CreateFromDD());
    EXPECT_NE(nullptr, device->GetSurface());
}

TEST(DXObjects, InverseRectanglesCoverTheOuterLessTheInner)
{
    CRectInverse inverse;
    // The inner rectangle leaves four strips round it. Their areas must add up to 8000 - 2000 =
    // 6000: an overlap would give more, a gap less.
    inverse.Build(RECT{0, 0, 100, 80}, RECT{20, 10, 70, 50});
    long area = 0;
    for (const RECT& r : inverse.GetInverseRects())
        area += static_cast<long>(r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(4u, inverse.GetInverseRects().size());
    EXPECT_EQ(100 * 80 - 50 * 40, area);

    // An inner rectangle that misses the outer one leaves it whole, and one that covers it leaves
    // nothing.
    inverse.Build(RECT{0, 0, 100, 80}, RECT{200, 200, 300, 300});
    ASSERT_EQ(1u, inverse.GetInverseRects().size());
    ExpectRect(inverse.GetInverseRects()[0], 0, 0, 100, 80);

    inverse.Build(RECT{0, 0, 100, 80}, RECT{-5, -5, 200, 200});
    EXPECT_TRUE(inverse.GetInverseRects().empty());
}

TEST(DXObjects, DibsHoldTopDownThirtyTwoBitPixels)
{
    CDDbmp dib;
    EXPECT_EQ(nullptr, dib.Bits());
    EXPECT_FALSE(dib.Create(0, 10, false));
    ASSERT_TRUE(dib.Create(16, 8, true));
    EXPECT_TRUE(dib.HasAlpha());
    EXPECT_EQ(16, dib.Width());
    EXPECT_EQ(8, dib.Height());
    EXPECT_EQ(32, dib.InfoHeader()->bitCount);
    // The size in bytes is 16 x 8 pixels of 4 bytes each, 512 in all.
    EXPECT_EQ(16u * 8u * 4u, dib.Info()->sizeImage);
    EXPECT_NE(nullptr, dib.Bits());
}
