// Captures and searches on a real window whose pixels are known.
#include <gtest/gtest.h>

#include "TestImages.h"
#include "TestWindow.h"
#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

using testimg::Bmp;
using testimg::Picture;
using testwin::Window;

namespace {

// Each test works on the shared lastCapture through the toolkit's window functions; tests either
// set it with CaptureWholeWindow or assign it directly.
class Capture : public testimg::SearchStateTest {};

// The screen position of every test window; the desktop searches add it to window coordinates, so
// a hit at window x 125 is expected at screen x 60 + 125 = 185.
const int kLeft = 60, kTop = 50;

}  // namespace

TEST_F(Capture, WholeWindowIsOneLargerAndPixelExact) {
    const Picture art = testimg::Noise(200, 150, 77);
    Window win(kLeft, kTop, art);
    ASSERT_NE(win.hwnd(), nullptr);

    // The capture is one pixel larger than the 200 x 150 client picture in each direction, 201 x
    // 151. Only the 200 x 150 picture pixels are compared, because the extra row and column hold
    // nothing the art defines.
    CaptureWholeWindow(win.hwnd(), lastCapture);
    ASSERT_NE(lastCapture, nullptr);
    const SIZE s = GetBitmapSize(lastCapture);
    EXPECT_EQ(s.cx, 201);
    EXPECT_EQ(s.cy, 151);
    const Picture got = testimg::Read(lastCapture);
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) wrong += got.at(x, y) != art.at(x, y);
    EXPECT_EQ(wrong, 0);

    // A refresh replaces the bitmap and deletes the old one.
    HBITMAP old = lastCapture;
    CaptureWholeWindow(win.hwnd(), lastCapture);
    BITMAP bm;
    EXPECT_NE(lastCapture, nullptr);
    // GetObjectA returns 0 for a handle that no longer names a bitmap, so this shows that the
    // second capture deleted the first one while replacing it.
    EXPECT_EQ(GetObjectA(old, sizeof(bm), &bm), 0);
}

TEST_F(Capture, SearchesOnTheCapturedWindow) {
    Picture art = testimg::Noise(200, 150, 78);
    // Twenty pixels of one colour on row 140, at x 10 to 29. The counts below use them.
    for (int x = 10; x < 30; ++x) art.at(x, 140) = RGB(1, 250, 3);
    Window win(kLeft, kTop, art);
    CaptureWholeWindow(win.hwnd(), lastCapture);

    const Picture needle = testimg::Crop(art, 120, 70, 11, 11);
    Bmp n(testimg::MakeBitmap32(needle));
    POINT out = {-1, -1};
    // The needle is cut at (120, 70) and is 11 x 11. The answer is its centre, 120 + 11/2 = 125
    // and 70 + 11/2 = 75, in window coordinates.
    ASSERT_TRUE(FindTemplateInWindow(win.hwnd(), n, out, RECT{100, 50, 180, 120}, false, false));
    EXPECT_EQ(out.x, 125);
    EXPECT_EQ(out.y, 75);
    // The same search on the desktop takes the screen and screen coordinates.
    out = {-1, -1};
    const RECT screenRect = {kLeft + 100, kTop + 50, kLeft + 180, kTop + 120};
    ASSERT_TRUE(FindTemplateInWindow(GetDesktopWindow(), n, out, screenRect, false, false));
    EXPECT_EQ(out.x, kLeft + 125);
    EXPECT_EQ(out.y, kTop + 75);

    EXPECT_EQ(CountColourInWindow(win.hwnd(), RGB(1, 250, 3), RECT{0, 130, 199, 149}, 0), 20);
    // On the desktop the rectangle is in screen coordinates. Screen x 60..79 is window x 0..19,
    // and only columns 10..19 of that hold the colour, so the count is 10 and not 20.
    EXPECT_EQ(CountColourInWindow(GetDesktopWindow(), RGB(1, 250, 3),
                                  RECT{kLeft, kTop + 140, kLeft + 19, kTop + 140}, 0), 10);
}

TEST_F(Capture, ScreenRegionAndOutlines) {
    const Picture art(120, 90, RGB(40, 40, 200));
    Window win(kLeft, kTop, art);
    // From the window's own DC, window coordinates.
    HBITMAP grab = nullptr;
    // Both edges are included, so x 10..30 and y 10..25 give a 21 x 16 bitmap. With the last
    // argument true, an outline is also drawn on the window.
    ASSERT_TRUE(CaptureScreenRegion(win.hwnd(), RECT{10, 10, 30, 25}, grab, true));
    Bmp first(grab);
    SIZE s = GetBitmapSize(first);
    EXPECT_EQ(s.cx, 21);
    EXPECT_EQ(s.cy, 16);
    // The outline is drawn after the copy: not in it...
    const Picture a = testimg::Read(first);
    EXPECT_EQ(a.at(0, 0), RGB(40, 40, 200));
    EXPECT_EQ(a.at(20, 15), RGB(40, 40, 200));
    // ...but on the window, both edges included.
    grab = nullptr;
    ASSERT_TRUE(CaptureScreenRegion(win.hwnd(), RECT{0, 0, 119, 89}, grab, false));
    Bmp second(grab);
    const Picture b = testimg::Read(second);
    EXPECT_EQ(b.at(10, 10), RGB(0, 255, 0));
    EXPECT_EQ(b.at(30, 25), RGB(0, 255, 0));
    EXPECT_EQ(b.at(20, 17), RGB(40, 40, 200));

    // A found template outlined in red around its centre.
    Picture withMark = art;
    Picture mark(9, 7, RGB(250, 250, 0));
    withMark.Paste(mark, 60, 40);
    Window marked(kLeft, kTop, withMark);
    CaptureWholeWindow(marked.hwnd(), lastCapture);
    Bmp needle(testimg::MakeBitmap32(mark));
    POINT out = {0, 0};
    // The 9 x 7 mark is pasted at (60, 40), so its centre is 60 + 9/2 = 64 and 40 + 7/2 = 43. The
    // red box runs from centre minus half size to centre plus half size: 60..68 and 40..46.
    ASSERT_TRUE(FindTemplateInWindow(marked.hwnd(), needle, out, RECT{50, 30, 100, 80}, true, true));
    EXPECT_EQ(out.x, 64);
    EXPECT_EQ(out.y, 43);
    grab = nullptr;
    CaptureScreenRegion(marked.hwnd(), RECT{0, 0, 119, 89}, grab, false);
    Bmp after(grab);
    const Picture c = testimg::Read(after);
    EXPECT_EQ(c.at(50, 30), RGB(0, 255, 0));         // area outline
    EXPECT_EQ(c.at(100, 80), RGB(0, 255, 0));
    EXPECT_EQ(c.at(60, 40), RGB(255, 0, 0));         // (x - w/2, y - h/2)
    EXPECT_EQ(c.at(68, 46), RGB(255, 0, 0));         // (x + w/2, y + h/2)
    EXPECT_EQ(c.at(64, 43), RGB(250, 250, 0));       // inside stays
}

// After the window is destroyed, the test checks only that capturing, hit-testing and searching on
// its stale handle return. Their results are not checked.
TEST_F(Capture, WindowThatIsGoneDoesNoHarm) {
    Window win(kLeft, kTop, Picture(50, 40, RGB(9, 9, 9)));
    const HWND h = win.hwnd();
    win.Destroy();
    CaptureWholeWindow(h, lastCapture);
    EXPECT_FALSE(IsPointInWindow(h, 0, 0));
    POINT out = {-3, -3};
    Bmp n(testimg::MakeBitmap32(Picture(2, 2, RGB(1, 1, 1))));
    FindTemplateInWindow(h, n, out, RECT{0, 0, 49, 39}, false, false);
    SUCCEED();
}

TEST_F(Capture, ManyCapturesDoNotLeak) {
    // Every operation releases its temporary objects: the number of GDI
    // objects that can still be made is the same before and after.
    Window win(kLeft, kTop, testimg::Noise(64, 48, 5));
    // The needle is cut at (20, 20) from the same seed-5 noise as the window, so it lies inside
    // the 10..40 search rectangle and every search must find it.
    Bmp n(testimg::MakeBitmap32(testimg::Crop(testimg::Noise(64, 48, 5), 20, 20, 5, 5)));
    CaptureWholeWindow(win.hwnd(), lastCapture);
    const int before = testimg::FreeGdiSlots();
    // Each of the 3000 rounds creates and frees several temporary GDI objects. A single leaked
    // object per round would use up thousands of slots, far more than the allowed slack of 20.
    for (int i = 0; i < 3000; ++i) {
        CaptureWholeWindow(win.hwnd(), lastCapture);
        POINT out = {0, 0};
        ASSERT_TRUE(FindTemplateInWindow(win.hwnd(), n, out, RECT{10, 10, 40, 40}, false, false))
            << "iteration " << i;
        ASSERT_TRUE(FindTemplateInWindowFuzzy(win.hwnd(), n, out, RECT{10, 10, 40, 40}, false,
                                              false, 10));
        ASSERT_EQ(CountColourInWindow(win.hwnd(), RGB(1, 2, 3), RECT{0, 0, 10, 10}, 0), 0);
        HBITMAP keyed = nullptr;
        // With out starting as nullptr, a new bitmap is made. It is deleted straight away so that
        // only leaks inside the call can show.
        KeyColourToTwoTone(n, RGB(0, 0, 0), RGB(255, 255, 255), keyed, 100);
        ASSERT_NE(keyed, nullptr);
        DeleteObject(keyed);
        HBITMAP grab = nullptr;
        CaptureScreenRegion(GetDesktopWindow(), RECT{kLeft, kTop, kLeft + 9, kTop + 9}, grab, false);
        DeleteObject(grab);
        POINT px;
        // The results of FindColourPixel and ComputeBitmapChecksum are ignored here; only their
        // object use is measured.
        FindColourPixel(n, RGB(0, 0, 0), px, 0, 0, 5, 5, 0, 0, false);
        DWORD crc;
        ComputeBitmapChecksum(n, crc);
    }
    const int after = testimg::FreeGdiSlots();
    EXPECT_LT(before - after, 20) << "objects left behind";
}
