/*
 * Exercises the GDI wrappers against the raw Win32 calls: run-time class data and IsKindOf, bitmap
 * loading and handle ownership, drawing through a memory context, and state save and restore. Each
 * result is checked by reading pixels or objects straight from the handle, so a wrapper cannot
 * confirm its own output. Every object selected into a context is swapped back out before the
 * context or the object is destroyed.
 */
#include <gtest/gtest.h>

#include "framework/Gdi.h"
#include "framework_test_ids.h"

namespace {

// A paint context like the program's double-buffered one: it only declares
// its run-time class.
class CProbePaintDC : public CPaintDC {
    DECLARE_DYNAMIC(CProbePaintDC)
public:
    // Built with no window, so the test expects no context to be obtained and nothing to be
    // released.
    CProbePaintDC() : CPaintDC(nullptr) {}
};
IMPLEMENT_DYNAMIC(CProbePaintDC, CPaintDC)

COLORREF PixelOf(CDC& dc, int x, int y)
{
    // Reads through the raw handle, independently of the wrapper under test.
    return ::GetPixel(dc.m_hDC, x, y);
}

}  // namespace

TEST(RuntimeClass, NamesAndBaseChain)
{
    CProbePaintDC dc;
    const CRuntimeClass* rc = dc.GetRuntimeClass();
    EXPECT_STREQ(rc->m_lpszClassName, "CProbePaintDC");
    EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CPaintDC));
    // DECLARE_DYNAMIC gives no factory, so the creation pointer stays null.
    EXPECT_EQ(rc->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(dc.IsKindOf(RUNTIME_CLASS(CDC)));
    EXPECT_TRUE(dc.IsKindOf(RUNTIME_CLASS(CObject)));
    // The base chain runs CPaintDC, CDC, CObject; the walk must reach the root without matching
    // CGdiObject.
    EXPECT_FALSE(dc.IsKindOf(RUNTIME_CLASS(CGdiObject)));
    const CObject& asObject = dc;
    EXPECT_STREQ(asObject.GetRuntimeClass()->m_lpszClassName, "CProbePaintDC");
    // Built for no window it has no context and ends nothing.
    EXPECT_EQ(dc.m_hDC, nullptr);
}

TEST(CBitmap, LoadsProgramResourcesAndReportsTheirSize)
{
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(IDB_TEST_PICTURE));
    BITMAP info{};
    // The return value is the number of bytes written, which must be the full BITMAP struct.
    ASSERT_EQ(bmp.GetBitmap(&info), (int)sizeof(BITMAP));
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 4);

    // Its pixels, through a memory context: top row green, then red | blue.
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(nullptr));
    HBITMAP old = mem.SelectObject(&bmp);
    EXPECT_EQ(PixelOf(mem, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(mem, 1, 2), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(mem, 6, 3), RGB(0, 0, 255));
    // Restoring the previous bitmap is needed because GDI will not delete a bitmap while it is
    // selected into a context.
    mem.SelectObject(old);

    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(IDB_MISSING));
    EXPECT_EQ(missing.m_hObject, nullptr);
    // A failed load must leave no handle, so GetObject fails with 0.
    EXPECT_EQ(missing.GetObject(sizeof(BITMAP), &info), 0);
}

TEST(CBitmap, AttachDetachAndDeleteOwnTheHandle)
{
    HBITMAP raw = ::CreateBitmap(3, 2, 1, 1, nullptr);
    ASSERT_NE(raw, nullptr);
    {
        CBitmap bmp;
        ASSERT_TRUE(bmp.Attach(raw));
        EXPECT_EQ((HBITMAP)bmp, raw);
        // Detach returns the handle and clears m_hObject, so the destructor leaves raw alive; the
        // GetObjectA call below confirms it.
        EXPECT_EQ(bmp.Detach(), raw);
        EXPECT_EQ(bmp.m_hObject, nullptr);
    }   // detached: the destructor leaves it alone
    BITMAP info{};
    EXPECT_EQ(::GetObjectA(raw, sizeof(info), &info), (int)sizeof(info));

    {
        CBitmap bmp;
        bmp.Attach(raw);
        EXPECT_TRUE(bmp.DeleteObject());
        // The first call cleared the handle, so a second delete has nothing to act on.
        EXPECT_FALSE(bmp.DeleteObject());   // nothing left to delete
    }
    EXPECT_EQ(::GetObjectA(raw, sizeof(info), &info), 0);   // the handle is gone

    HBITMAP first = ::CreateBitmap(2, 2, 1, 1, nullptr);
    HBITMAP second = ::CreateBitmap(4, 4, 1, 1, nullptr);
    {
        CBitmap bmp;
        bmp.Attach(first);
        // Attaching over a held bitmap deletes the old one, and the destructor later deletes
        // second.
        bmp.Attach(second);   // replacing a held bitmap releases it
        EXPECT_EQ(::GetObjectA(first, sizeof(info), &info), 0);
    }
    EXPECT_EQ(::GetObjectA(second, sizeof(info), &info), 0);
}

TEST(CDC, DrawingThroughTheWrappers)
{
    CDC screenLike;
    ASSERT_TRUE(screenLike.CreateCompatibleDC(nullptr));
    HDC screen = ::GetDC(nullptr);
    CBitmap target;
    // The bitmap is made compatible with the screen because a fresh memory context holds only a
    // monochrome bitmap, which would lose the colours.
    target.Attach(::CreateCompatibleBitmap(screen, 40, 20));
    ::ReleaseDC(nullptr, screen);
    HBITMAP old = screenLike.SelectObject(&target);

    RECT all = {0, 0, 40, 20};
    ::FillRect(screenLike.m_hDC, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    HPEN oldPen = screenLike.SelectObject(&red);
    // Draws a horizontal line along row 5 only, so row 6 must stay white.
    POINT line[] = {{0, 5}, {39, 5}};
    EXPECT_TRUE(screenLike.Polyline(line, 2));
    screenLike.SelectObject(oldPen);
    EXPECT_EQ(PixelOf(screenLike, 10, 5), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(screenLike, 10, 6), RGB(255, 255, 255));

    // A block copy from a loaded picture, and a stretched one.
    CBitmap pic;
    ASSERT_TRUE(pic.LoadBitmap(IDB_TEST_PICTURE));
    CDC src;
    ASSERT_TRUE(src.CreateCompatibleDC(&screenLike));
    HBITMAP oldSrc = src.SelectObject(&pic);
    // Copies the 8x4 picture to (20,10); (27,13) maps to source (7,3), which is in the blue
    // lower-right area.
    EXPECT_TRUE(screenLike.BitBlt(20, 10, 8, 4, &src, 0, 0, SRCCOPY));
    EXPECT_EQ(PixelOf(screenLike, 20, 10), RGB(0, 255, 0));
    EXPECT_EQ(PixelOf(screenLike, 27, 13), RGB(0, 0, 255));
    screenLike.SetStretchBltMode(COLORONCOLOR);
    // Doubles 8x4 into 16x8 at (0,10): (1,17) maps to source (0,3), which is red, and (15,17) maps
    // to (7,3), which is blue. COLORONCOLOR drops pixels instead of blending them, so the colours
    // stay exact.
    EXPECT_TRUE(screenLike.StretchBlt(0, 10, 16, 8, &src, 0, 0, 8, 4, SRCCOPY));
    EXPECT_EQ(PixelOf(screenLike, 1, 17), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(screenLike, 15, 17), RGB(0, 0, 255));
    src.SelectObject(oldSrc);

    // Text with a font of our own, transparent background.
    CFont font;
    // A negative height asks for a 13-unit character height, and 700 is bold; GetObject must
    // report both back.
    ASSERT_TRUE(font.CreateFont(-13, 0, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                "Arial"));
    LOGFONTA lf{};
    ASSERT_GT(font.GetObject(sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, 700);
    screenLike.SelectObject(&font);
    screenLike.SetBkMode(TRANSPARENT);
    screenLike.SetTextColor(RGB(0, 0, 0));
    RECT box = {0, 0, 18, 10};
    ::FillRect(screenLike.m_hDC, &box, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    screenLike.DrawText(CString("WWWW"), &box, DT_SINGLELINE);
    // Counts every non-white pixel in the box, which proves only that some text was drawn, not
    // which glyphs.
    int dark = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 18; ++x)
            dark += PixelOf(screenLike, x, y) != RGB(255, 255, 255);
    EXPECT_GT(dark, 0);
    // The stock font replaces ours so the font is not left selected when it is destroyed.
    screenLike.SelectObject(::GetStockObject(SYSTEM_FONT));

    screenLike.SelectObject(old);
}

TEST(CDC, SaveAndRestoreTheState)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetTextColor(RGB(1, 2, 3));
    // SaveDC returns a nonzero id for the pushed state, and RestoreDC with that id brings back the
    // first text colour.
    int saved = dc.SaveDC();
    ASSERT_NE(saved, 0);
    dc.SetTextColor(RGB(9, 9, 9));
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(::GetTextColor(dc.m_hDC), RGB(1, 2, 3));

    // A context given by someone else is left to them.
    HDC raw = ::CreateCompatibleDC(nullptr);
    {
        CDC wrapped;
        // Unlike CBitmap above, an attached context must survive the wrapper's destructor, so the
        // raw handle still answers and DeleteDC succeeds afterwards.
        wrapped.Attach(raw);
        EXPECT_EQ(wrapped.GetSafeHdc(), raw);
    }
    EXPECT_NE(::GetDeviceCaps(raw, BITSPIXEL), 0);
    EXPECT_TRUE(::DeleteDC(raw));
}
