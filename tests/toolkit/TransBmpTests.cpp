// Transparent drawing read back pixel by pixel, and the buffered paint context.
#include <gtest/gtest.h>

#include <functional>

#include "TestImages.h"
#include "TestWindow.h"
#include "framework/Wnd.h"
#include "toolkit/TransBmp.h"

using testimg::Bmp;
using testimg::Picture;

namespace {

// The background colour, unlike every colour in Sample, so any change drawn onto it shows up.
const COLORREF kBack = RGB(10, 100, 200);
const COLORREF kWhite = RGB(255, 255, 255);

// A 32-bit memory canvas to draw on.
class Canvas {
public:
    Canvas(int w, int h, COLORREF fill) : w_(w), h_(h) {
        bmp_ = testimg::MakeBitmap32(Picture(w, h, fill));
        dc_ = CreateCompatibleDC(nullptr);
        old_ = SelectObject(dc_, bmp_);
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteDC(dc_);
        DeleteObject(bmp_);
    }
    HDC dc() const { return dc_; }
    // Deselects the bitmap before reading it, because GetDIBits needs a bitmap that is not
    // selected into a device context, then selects it again for further drawing.
    Picture Pixels() {
        GdiFlush();
        SelectObject(dc_, old_);
        Picture p = testimg::Read(bmp_);
        SelectObject(dc_, bmp_);
        return p;
    }

private:
    int w_, h_;
    HBITMAP bmp_;
    HDC dc_;
    HGDIOBJ old_;
};

// A picture with white (transparent), near-white and coloured pixels.
Picture Sample() {
    // Coloured except for a white top row, a white pixel at (4, 4), three pixels each one step
    // below white in a single channel, and black at (2, 6). It checks that only exact white is
    // transparent.
    Picture p(10, 8, RGB(200, 30, 40));
    for (int x = 0; x < 10; ++x) p.at(x, 0) = kWhite;
    p.at(4, 4) = kWhite;
    p.at(5, 4) = RGB(254, 255, 255);
    p.at(6, 4) = RGB(255, 254, 255);
    p.at(7, 4) = RGB(255, 255, 254);
    p.at(2, 6) = RGB(0, 0, 0);
    return p;
}

// Gives the picture to t in the screen's device-dependent format.
void Hold(CTransBmp& t, const Picture& p) { t.Attach(testimg::MakeScreenBitmap(p)); }

}  // namespace

TEST(TransBmp, WhiteIsTransparentNearWhiteIsDrawn) {
    const Picture pic = Sample();
    CTransBmp t;
    Hold(t, pic);
    SIZE s;
    t.GetSize(s);
    EXPECT_EQ(s.cx, 10);
    EXPECT_EQ(s.cy, 8);

    Canvas canvas(40, 30, kBack);
    t.DrawTransparent(canvas.dc(), 5, 6);
    const Picture got = canvas.Pixels();
    // Each canvas pixel maps to the picture by subtracting the offset. For example, canvas (9, 10)
    // is picture (4, 4), which is white, so the canvas must still show kBack there.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const int px = x - 5, py = y - 6;
            COLORREF want = kBack;
            if (px >= 0 && py >= 0 && px < 10 && py < 8 && pic.at(px, py) != kWhite)
                want = pic.at(px, py);
            ASSERT_EQ(got.at(x, y), want) << x << "," << y;
        }
}

TEST(TransBmp, MaskMarksExactlyTheWhitePixels) {
    const Picture pic = Sample();
    CTransBmp t;
    Hold(t, pic);
    HDC screen = GetDC(nullptr);
    Bmp mask(t.CreateMask(screen));
    ReleaseDC(nullptr, screen);
    BITMAP bm;
    ASSERT_NE(GetObjectA(mask, sizeof(bm), &bm), 0);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    const Picture m = testimg::Read(mask);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(m.at(x, y), pic.at(x, y) == kWhite ? kWhite : RGB(0, 0, 0)) << x << "," << y;
}

TEST(TransBmp, AllWhiteDrawsNothingOpaqueCoversAll) {
    struct Case { COLORREF fill; bool covers; };
    for (Case c : {Case{kWhite, false}, Case{RGB(1, 2, 3), true}}) {
        CTransBmp t;
        Hold(t, Picture(6, 5, c.fill));
        Canvas canvas(20, 20, kBack);
        t.DrawTransparent(canvas.dc(), 3, 4);
        const Picture got = canvas.Pixels();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                // The picture covers x from 3 to 8 and y from 4 to 8. An all-white picture must
                // leave even those pixels as kBack.
                const bool inside = x >= 3 && x < 9 && y >= 4 && y < 9;
                ASSERT_EQ(got.at(x, y), inside && c.covers ? c.fill : kBack) << x << "," << y;
            }
    }
}

TEST(TransBmp, StretchedCoversExactlyTheTargetRectangle) {
    struct Case { int w, h; };
    for (Case c : {Case{40, 10}, Case{20, 20}, Case{7, 33}}) {
        CTransBmp t;
        Hold(t, Picture(20, 20, RGB(220, 20, 20)));
        Canvas canvas(60, 50, kBack);
        t.DrawTransparentStretched(canvas.dc(), 8, 9, c.w, c.h);
        const Picture got = canvas.Pixels();
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inside = x >= 8 && x < 8 + c.w && y >= 9 && y < 9 + c.h;
                if (inside) {
                    // The source is one solid colour, so every pixel inside the target rectangle
                    // must change and every pixel outside it must not, whether the picture is
                    // widened, kept the same or squeezed.
                    ASSERT_NE(got.at(x, y), kBack) << c.w << "x" << c.h << " at " << x << "," << y;
                } else {
                    ASSERT_EQ(got.at(x, y), kBack) << c.w << "x" << c.h << " at " << x << "," << y;
                }
            }
    }
}

TEST(TransBmp, StretchedAtOwnSizeMatchesTheUnstretchedDraw) {
    const Picture pic = Sample();
    CTransBmp t;
    Hold(t, pic);
    Canvas a(30, 30, kBack), b(30, 30, kBack);
    t.DrawTransparent(a.dc(), 4, 4);
    t.DrawTransparentStretched(b.dc(), 4, 4, 10, 8);
    const Picture pa = a.Pixels(), pb = b.Pixels();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) ASSERT_EQ(pb.at(x, y), pa.at(x, y)) << x << "," << y;
    // Stretched twice as wide: the white top row stays transparent in its middle.
    Canvas c(40, 30, kBack);
    t.DrawTransparentStretched(c.dc(), 0, 0, 20, 16);
    const Picture pc = c.Pixels();
    // At double size, canvas (10, 0) comes from picture (5, 0) in the white top row, and (12, 12)
    // comes from the coloured picture (6, 6).
    EXPECT_EQ(pc.at(10, 0), kBack);
    EXPECT_EQ(pc.at(12, 12), RGB(200, 30, 40));
}

TEST(TransBmp, EmptyObjectDrawsNothing) {
    CTransBmp empty;
    SIZE s = {5, 5};
    // s starts non-zero to show that GetSize writes zeros for an empty object.
    empty.GetSize(s);
    EXPECT_EQ(s.cx, 0);
    EXPECT_EQ(s.cy, 0);
    Canvas canvas(20, 20, kBack);
    empty.DrawTransparent(canvas.dc(), 0, 0);
    empty.DrawTransparentStretched(canvas.dc(), 0, 0, 10, 10);
    CDC wrapper;
    wrapper.Attach(canvas.dc());
    empty.Draw(&wrapper, 2, 2);
    empty.DrawStretched(&wrapper, 2, 2, 8, 8);
    wrapper.Detach();
    empty.Draw(nullptr, 0, 0);
    empty.DrawStretched(nullptr, 0, 0, 4, 4);
    for (COLORREF c : canvas.Pixels().pixels) ASSERT_EQ(c, kBack);

    // A picture drawn into a null context does nothing either.
    CTransBmp t;
    Hold(t, Picture(3, 3, RGB(1, 1, 1)));
    t.Draw(nullptr, 0, 0);
    // A zero-width target must draw nothing.
    t.DrawTransparentStretched(canvas.dc(), 0, 0, 0, 5);
    for (COLORREF c : canvas.Pixels().pixels) ASSERT_EQ(c, kBack);
}

TEST(TransBmp, DrawThroughAFrameworkContextOnAWindow) {
    testwin::Window win(80, 80, Picture(50, 40, kBack));
    CTransBmp t;
    Hold(t, Sample());
    HDC wdc = GetDC(win.hwnd());
    CDC dc;
    dc.Attach(wdc);
    t.Draw(&dc, 20, 10);
    t.DrawStretched(&dc, 0, 30, 10, 8);
    dc.Detach();
    // The picture sits at (20, 10). Picture (4, 4) is white, (5, 4) is near-white and drawn, and
    // (19, 10) lies one pixel left of the picture.
    EXPECT_EQ(GetPixel(wdc, 20 + 4, 10 + 4), kBack);           // white: transparent
    EXPECT_EQ(GetPixel(wdc, 20 + 5, 10 + 4), RGB(254, 255, 255));
    EXPECT_EQ(GetPixel(wdc, 20 + 1, 10 + 1), RGB(200, 30, 40));
    EXPECT_EQ(GetPixel(wdc, 19, 10), kBack);
    // The stretched draw at its own size puts picture (5, 3) at (5, 33), and that pixel is
    // coloured.
    EXPECT_EQ(GetPixel(wdc, 5, 33), RGB(200, 30, 40));
    ReleaseDC(win.hwnd(), wdc);
}

// ------------------------------------------------------------------ CBufferDC

namespace {

// Global because PaintProc is a plain window procedure; each test sets it before painting and
// clears it afterwards.
std::function<void(HWND)> gPaint;

LRESULT CALLBACK PaintProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT && gPaint) {
        gPaint(h);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcA(h, msg, wp, lp);
}

HWND MakePaintWindow() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = PaintProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KorrBufferDCTest";
        RegisterClassA(&wc);
        registered = true;
    }
    // 60 by 40, the same rectangle that Fill paints, so (30, 20) is its centre.
    return CreateWindowExA(WS_EX_TOPMOST, "KorrBufferDCTest", "", WS_POPUP | WS_VISIBLE, 400, 300,
                           60, 40, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void Fill(HDC dc, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    RECT r = {0, 0, 60, 40};
    FillRect(dc, &r, b);
    DeleteObject(b);
}

}  // namespace

TEST(BufferDC, ShowsNothingUntilDestroyed) {
    const COLORREF before = RGB(30, 60, 90), drawn = RGB(200, 150, 100);
    COLORREF during = 0, after = 0;
    bool redirected = false, restored = false;
    int paints = 0;
    gPaint = [&](HWND h) {
        CWnd w(h);
        ++paints;
        // The first paint draws `before` straight to the window. The second draws `drawn` through
        // the buffer and reads the screen both inside the buffer's scope and after it ends.
        if (paints == 1) {
            CPaintDC dc(&w);
            Fill(dc.m_hDC, before);
            return;
        }
        {
            CBufferDC dc(&w);
            // Drawing and attribute calls must both go to the same non-null buffer context.
            redirected = dc.m_hDC != nullptr && dc.m_hDC == dc.m_hAttribDC;
            Fill(dc.m_hDC, drawn);
            HDC probe = GetDC(h);
            during = GetPixel(probe, 30, 20);
            ReleaseDC(h, probe);
        }
        HDC probe = GetDC(h);
        after = GetPixel(probe, 30, 20);
        ReleaseDC(h, probe);
        restored = true;
    };
    HWND h = MakePaintWindow();
    ASSERT_NE(h, nullptr);
    // The first UpdateWindow runs paint one. Invalidating and updating again runs paint two.
    UpdateWindow(h);
    testwin::Window::Settle(50);
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
    testwin::Window::Settle(50);
    DestroyWindow(h);
    // Cleared before the assertions, so no later paint can call a lambda whose captured locals
    // have gone.
    gPaint = nullptr;
    ASSERT_EQ(paints, 2);
    EXPECT_TRUE(redirected);
    EXPECT_TRUE(restored);
    // While the buffer is alive the screen still shows the first paint; its contents reach the
    // window only when it is destroyed.
    EXPECT_EQ(during, before);
    EXPECT_EQ(after, drawn);
}

TEST(BufferDC, RuntimeClassAndNoWindow) {
    // With no window there is no context, and Flush is still called on it.
    CBufferDC none(nullptr);
    EXPECT_EQ(none.m_hDC, nullptr);
    none.Flush();
    const CRuntimeClass* rc = none.GetRuntimeClass();
    EXPECT_STREQ(rc->m_lpszClassName, "CBufferDC");
    EXPECT_EQ(rc->m_pBaseClass, RUNTIME_CLASS(CPaintDC));
    // A null creation function means the run-time class cannot be created dynamically.
    EXPECT_EQ(rc->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(none.IsKindOf(RUNTIME_CLASS(CPaintDC)));
}

TEST(TransBmp, RepeatedDrawsReleaseTheirObjects) {
    // Five contexts and two bitmaps per draw: a leak would exhaust the GDI
    // table well before the last draw, which must still land.
    CTransBmp t;
    Hold(t, Sample());
    Canvas canvas(30, 30, kBack);
    // The difference between the two counts is the number of GDI objects the draws left allocated;
    // fewer than 20 is allowed as noise.
    const int before = testimg::FreeGdiSlots();
    for (int i = 0; i < 2500; ++i) {
        t.DrawTransparent(canvas.dc(), 1, 1);
        t.DrawTransparentStretched(canvas.dc(), 12, 12, 15, 9);
    }
    const int after = testimg::FreeGdiSlots();
    EXPECT_LT(before - after, 20) << "objects left behind";
    Canvas fresh(30, 30, kBack);
    t.DrawTransparent(fresh.dc(), 1, 1);
    const Picture got = fresh.Pixels();
    // Drawn at (1, 1), canvas (2, 2) is picture (1, 1), which is coloured, and canvas (5, 5) is
    // picture (4, 4), which is white and so stays kBack.
    EXPECT_EQ(got.at(2, 2), RGB(200, 30, 40));
    EXPECT_EQ(got.at(5, 5), kBack);  // picture (4, 4) is white
}
