/*
 * Tests for the colour helpers on small bitmaps built from Picture values, 32-bit or 8-bit
 * paletted: FindColourPixel's scan orders, clipping and tolerance, CountColourPixels and its
 * windowed form on lastCapture, the two-tone keying, and the checksum. FindColourPixel takes its
 * tolerance from the global colourTolerance, while the counting and keying calls take it as an
 * argument. Tests that change colourTolerance set it back to 0 themselves. Each helper below
 * builds a fresh bitmap per call, so cases do not share pixels.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "TestImages.h"
#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"

using testimg::Bmp;
using testimg::Picture;

namespace {

class Colour : public testimg::SearchStateTest {};

// The key and the background differ in every channel by far more than any tolerance used here, so
// the background is never counted as near the key.
const COLORREF kKey = RGB(200, 40, 90);
const COLORREF kBack = RGB(10, 10, 10);

Picture WithPixels(int w, int h, std::initializer_list<POINT> pts, COLORREF c = kKey) {
    Picture p(w, h, kBack);
    for (POINT q : pts) p.at(q.x, q.y) = c;
    return p;
}

struct Hit {
    bool found;
    POINT at;
};

// out starts at (-50, -60). A call that writes its "not found" value gives (-1, -1), so tests can
// tell a written miss from an untouched point.
Hit FindIn(const Picture& p, int x0, int y0, int x1, int y1, int mode, int last, bool inclusive,
           COLORREF colour = kKey) {
    Bmp b(testimg::MakeBitmap32(p));
    Hit h{false, {-50, -60}};
    h.found = FindColourPixel(b, colour, h.at, x0, y0, x1, y1, mode, last, inclusive);
    return h;
}

}  // namespace

// In mode 0 the scan goes by columns and in mode 1 by rows. last picks the rightmost column or
// bottom row instead of the first. In both cases the hit is that line's first pixel: the top one
// of a column, the leftmost one of a row.
TEST_F(Colour, FindColourPixelModes) {
    struct Case {
        std::vector<POINT> pixels;
        int mode, last;
        POINT want;
    };
    const Case cases[] = {
        {{{5, 9}, {5, 2}}, 0, 0, {5, 2}},
        {{{5, 9}, {5, 2}, {3, 8}}, 0, 0, {3, 8}},          // leftmost column wins
        {{{5, 9}, {5, 2}, {3, 8}}, 0, 1, {5, 2}},          // rightmost column, its top
        {{{7, 4}, {2, 4}}, 1, 0, {2, 4}},
        {{{7, 4}, {2, 4}}, 1, 1, {2, 4}},                  // leftmost, not rightmost
        {{{7, 4}, {2, 4}, {6, 1}}, 1, 0, {6, 1}},          // topmost row
        {{{7, 4}, {2, 4}, {6, 1}}, 1, 1, {2, 4}},          // bottom-most row
        {{{0, 0}, {11, 11}}, 1, 1, {11, 11}},
        {{{0, 0}, {11, 11}}, 0, 1, {11, 11}},
    };
    for (const Case& c : cases) {
        Picture p(12, 12, kBack);
        for (POINT q : c.pixels) p.at(q.x, q.y) = kKey;
        // The far bounds 12, 12 are exclusive, so the whole 12 x 12 picture is searched.
        const Hit h = FindIn(p, 0, 0, 12, 12, c.mode, c.last, false);
        EXPECT_TRUE(h.found) << "mode " << c.mode << " last " << c.last;
        EXPECT_EQ(h.at.x, c.want.x) << "mode " << c.mode << " last " << c.last;
        EXPECT_EQ(h.at.y, c.want.y) << "mode " << c.mode << " last " << c.last;
    }
}

TEST_F(Colour, FindColourPixelRectangleEdges) {
    const Picture p = WithPixels(12, 12, {{10, 10}});
    // Column x1 and row y1 are excluded unless inclusive.
    Hit h = FindIn(p, 0, 0, 10, 10, 0, 0, false);
    EXPECT_FALSE(h.found);
    EXPECT_EQ(h.at.x, -1);
    EXPECT_EQ(h.at.y, -1);
    h = FindIn(p, 0, 0, 10, 10, 1, 1, true);
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.at.x, 10);
    EXPECT_EQ(h.at.y, 10);
    h = FindIn(p, 0, 0, 10, 11, 1, 0, false);  // column 10 still excluded
    EXPECT_FALSE(h.found);
    // x1 and y1 past the picture are clipped to it.
    const Picture corner = WithPixels(12, 12, {{11, 11}});
    h = FindIn(corner, 0, 0, 100, 100, 0, 0, true);
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.at.x, 11);
    // Starting at the right or bottom edge: false, the point untouched.
    for (POINT start : {POINT{12, 0}, POINT{0, 12}, POINT{40, 40}}) {
        h = FindIn(corner, start.x, start.y, 20, 20, 0, 0, false);
        EXPECT_FALSE(h.found);
        EXPECT_EQ(h.at.x, -50);
        EXPECT_EQ(h.at.y, -60);
    }
    // Starting on the last column searches it.
    h = FindIn(WithPixels(12, 12, {{11, 3}}), 11, 0, 12, 12, 0, 0, false);
    EXPECT_TRUE(h.found);
    EXPECT_EQ(h.at.y, 3);
}

TEST_F(Colour, FindColourPixelNeverReadsOutside) {
    const Picture p = WithPixels(12, 12, {{0, 0}, {4, 7}});
    struct Case { int x0, y0, x1, y1; bool found; };
    const Case cases[] = {
        {-5, -5, 3, 3, true},            // clipped from below
        {-100000, -3, 100000, 5, true},
        {5, 5, 2, 2, false},             // inverted: empty
        {3, 3, 3, 20, false},            // zero width
        {4, 7, 4, 7, false},             // empty unless inclusive
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, true},
    };
    for (const Case& c : cases) {
        for (bool inclusive : {false, true}) {
            const Hit h = FindIn(p, c.x0, c.y0, c.x1, c.y1, 0, 1, inclusive);
            // Only the single-pixel rectangle at (4, 7) changes with inclusive. The zero-width
            // column 3 holds no key pixel even when its edges are included.
            const bool want = c.found || (inclusive && c.x0 == 4 && c.y0 == 7);
            EXPECT_EQ(h.found, want) << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1;
        }
    }
}

TEST_F(Colour, FindColourPixelOtherModesSearchNothing) {
    const Picture p = WithPixels(8, 8, {{1, 1}});
    for (POINT ml : {POINT{2, 0}, POINT{0, 2}, POINT{-1, 1}}) {
        // Any mode or last value other than 0 and 1 searches nothing but still writes (-1, -1). A
        // null bitmap, below, leaves the point untouched.
        const Hit h = FindIn(p, 0, 0, 8, 8, ml.x, ml.y, false);
        EXPECT_FALSE(h.found);
        EXPECT_EQ(h.at.x, -1);
        EXPECT_EQ(h.at.y, -1);
    }
    Bmp none;
    POINT out = {-50, -60};
    EXPECT_FALSE(FindColourPixel(none, kKey, out, 0, 0, 5, 5, 0, 0, false));
    EXPECT_EQ(out.x, -50);
}

TEST_F(Colour, FindColourPixelUsesTheSearchTolerance) {
    for (int channel = 0; channel < 3; ++channel) {
        // One channel at a time is moved by 25, then by 26. d[0] moves blue, d[1] moves green and
        // d[2] moves red. For channel 0: near25 = RGB(200, 40, 115) and near26 = RGB(200, 40,
        // 116). So a tolerance of 25 includes a difference of exactly 25 and stops at 26, per
        // channel.
        const int d[3] = {channel == 0 ? 25 : 0, channel == 1 ? -25 : 0, channel == 2 ? 25 : 0};
        const COLORREF near25 = RGB(200 + d[2], 40 + d[1], 90 + d[0]);
        const COLORREF near26 = RGB(200 + d[2] * 26 / 25, 40 + d[1] * 26 / 25, 90 + d[0] * 26 / 25);
        colourTolerance = 25;
        EXPECT_TRUE(FindIn(WithPixels(6, 6, {{2, 3}}, near25), 0, 0, 6, 6, 1, 0, false).found);
        EXPECT_FALSE(FindIn(WithPixels(6, 6, {{2, 3}}, near26), 0, 0, 6, 6, 1, 0, false).found);
        colourTolerance = 0;
        EXPECT_FALSE(FindIn(WithPixels(6, 6, {{2, 3}}, near25), 0, 0, 6, 6, 1, 0, false).found);
    }
}

TEST_F(Colour, FindColourPixelIndexedIsExact) {
    // RGBQUAD lists blue, green, red. Entry 1 is the key RGB(200, 40, 90), and entry 2 has blue
    // one higher.
    std::vector<RGBQUAD> pal = {{10, 10, 10, 0}, {90, 40, 200, 0}, {91, 40, 200, 0}};
    // 4 x 3, colour 2 (one off the key) at (1, 0), colour 1 (the key) at (3, 2).
    Bmp b(testimg::MakeBitmap8(4, 3, pal, {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    colourTolerance = 30;
    POINT out = {0, 0};
    // Mode 1 scans row 0 first, so the one-off pixel at (1, 0) would come first if tolerance
    // applied. The answer (3, 2) shows that paletted pictures are matched exactly, even with
    // colourTolerance 30.
    ASSERT_TRUE(FindColourPixel(b, kKey, out, 0, 0, 4, 3, 1, 0, false));
    EXPECT_EQ(out.x, 3);
    EXPECT_EQ(out.y, 2);
}

TEST_F(Colour, CountColourPixels) {
    Picture p(25, 25, kBack);
    const COLORREF samples[] = {kKey, RGB(210, 40, 90), RGB(190, 30, 100), RGB(211, 40, 90),
                                RGB(200, 40, 79)};
    // Tolerance 10: the first three are near, the last two are 11 off.
    for (int i = 0; i < 5; ++i)
        for (int k = 0; k <= i; ++k) p.at(i * 4, k) = samples[i];
    Bmp b(testimg::MakeBitmap32(p));
    EXPECT_EQ(CountColourPixels(b, kKey, 10), 1 + 2 + 3);
    EXPECT_EQ(CountColourPixels(b, kKey, 11), 1 + 2 + 3 + 4 + 5);
    EXPECT_EQ(CountColourPixels(b, kKey, 0), 1);
    EXPECT_EQ(CountColourPixels(b, kBack, 0), 625 - 15);
    EXPECT_EQ(CountColourPixels(nullptr, kKey, 10), 0);

    // Entry 1 is RGB(205, 40, 90), 5 off the key in red. Counting honours the tolerance on
    // paletted pictures, unlike FindColourPixel above.
    std::vector<RGBQUAD> pal = {{10, 10, 10, 0}, {90, 40, 205, 0}};
    Bmp idx(testimg::MakeBitmap8(3, 1, pal, {1, 0, 1}));
    EXPECT_EQ(CountColourPixels(idx, kKey, 5), 2);  // indexed pictures honour the tolerance
    EXPECT_EQ(CountColourPixels(idx, kKey, 4), 0);
}

TEST_F(Colour, CountColourInWindowCropsLastCapture) {
    Picture cap(100, 80, kBack);
    for (int x = 40; x < 50; ++x) cap.at(x, 30) = kKey;  // ten pixels on row 30
    // The window handle is not used to locate the rectangle here; it is cut from lastCapture with
    // both edges counted. {40,30,49,30} holds all 10 pixels, x 41..48 holds 8, and x 0..39 holds
    // none.
    lastCapture = testimg::MakeBitmap32(cap);
    EXPECT_EQ(CountColourInWindow(nullptr, kKey, RECT{40, 30, 49, 30}, 0), 10);  // both edges
    EXPECT_EQ(CountColourInWindow(nullptr, kKey, RECT{41, 29, 48, 31}, 0), 8);
    EXPECT_EQ(CountColourInWindow(nullptr, kKey, RECT{0, 0, 39, 79}, 0), 0);
}

TEST_F(Colour, KeyingMakesTwoTones) {
    const COLORREF keep = RGB(255, 255, 255), other = RGB(0, 0, 0);
    Picture p(4, 3, RGB(120, 60, 30));
    p.at(0, 0) = RGB(250, 250, 250);
    p.at(3, 2) = RGB(235, 255, 240);  // 20 off: near with tolerance 20
    p.at(1, 1) = RGB(234, 255, 255);  // 21 off
    Bmp src(testimg::MakeBitmap32(p));
    Bmp unrelated(testimg::MakeBitmap32(Picture(2, 2, 0)));
    // out starts by holding an unrelated bitmap. The call puts a new handle in it and leaves the
    // old bitmap alive, so the caller still owns and frees it.
    HBITMAP out = unrelated;
    ASSERT_TRUE(KeyColourToTwoTone(src, keep, other, out, 20));
    Bmp keyed(out);
    ASSERT_NE(out, unrelated.get());
    BITMAP bm;
    EXPECT_NE(GetObjectA(unrelated, sizeof(bm), &bm), 0);  // overwritten, not deleted
    EXPECT_NE(GetObjectA(src, sizeof(bm), &bm), 0);        // the source stays
    const Picture got = testimg::Read(keyed);
    ASSERT_EQ(got.width, 4);
    ASSERT_EQ(got.height, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            // (250, 250, 250) is 5 off white and (235, 255, 240) is 20 off, so both become keep.
            // (234, 255, 255), 21 off, becomes other along with the rest. The source pixels
            // themselves are left unchanged.
            const bool isNear = (x == 0 && y == 0) || (x == 3 && y == 2);
            EXPECT_EQ(got.at(x, y), isNear ? keep : other) << x << "," << y;
        }
    EXPECT_EQ(testimg::Read(src).at(1, 1), RGB(234, 255, 255));
}

TEST_F(Colour, KeyingReplacesTheSourceHeldInTheVariable) {
    HBITMAP src = testimg::MakeBitmap32(Picture(5, 5, RGB(1, 2, 3)));
    HBITMAP var = src;
    // No pixel near the key: all other colour, false, the source deleted.
    EXPECT_FALSE(KeyColourToTwoTone(src, RGB(255, 0, 0), RGB(0, 0, 255), var, 10));
    Bmp keyed(var);
    BITMAP bm;
    EXPECT_EQ(GetObjectA(src, sizeof(bm), &bm), 0);
    const Picture got = testimg::Read(keyed);
    ASSERT_EQ(got.width, 5);
    for (COLORREF c : got.pixels) EXPECT_EQ(c, RGB(0, 0, 255));
}

TEST_F(Colour, KeyingIndexedPictureUsesItsPalette) {
    std::vector<RGBQUAD> pal = {{0, 0, 0, 0}, {255, 255, 255, 0}, {100, 100, 100, 0}};
    Bmp src(testimg::MakeBitmap8(3, 1, pal, {2, 1, 0}));
    HBITMAP out = nullptr;
    // Matching uses the palette colours: index 2 is grey 100, the key, and becomes keep. Black
    // index 0 and white index 1 both become the other colour, white.
    ASSERT_TRUE(KeyColourToTwoTone(src, RGB(100, 100, 100), RGB(255, 255, 255), out, 0));
    Bmp keyed(out);
    const Picture got = testimg::Read(keyed);
    ASSERT_EQ(got.width, 3);
    EXPECT_EQ(got.at(0, 0), RGB(100, 100, 100));
    EXPECT_EQ(got.at(1, 0), RGB(255, 255, 255));
    EXPECT_EQ(got.at(2, 0), RGB(255, 255, 255));
}

TEST_F(Colour, ChecksumValues) {
    DWORD v = 0xFFFFFFFFu;
    // UpdateCrc folds one byte into v in place and returns 0. The fixed results pin the exact
    // table and the byte order.
    for (BYTE b : {0x61, 0x62, 0x63}) EXPECT_EQ(UpdateCrc(b, v), 0);
    EXPECT_EQ(v, 0xA6FFBCB0u);

    struct Case { COLORREF colour; DWORD want; };
    for (Case c : {Case{RGB(255, 255, 255), 0x6C240272u}, Case{RGB(0, 0, 0), 0x6C9A2460u}}) {
        Bmp b(testimg::MakeBitmap32(Picture(1, 1, c.colour)));  // 1 x 1: a row of 3 + 1 padding
        DWORD out = 0;
        ASSERT_TRUE(ComputeBitmapChecksum(b, out));
        EXPECT_EQ(out, c.want);
    }
}

TEST_F(Colour, ChecksumReadsRowsFromTheTop) {
    Picture p(2, 2, 0);
    p.at(0, 0) = RGB(1, 2, 3);
    p.at(1, 0) = RGB(4, 5, 6);
    p.at(0, 1) = RGB(7, 8, 9);
    p.at(1, 1) = RGB(10, 11, 12);
    DWORD want = 0xFFFFFFFFu;
    // Expected bytes run top row first, each pixel as blue, green, red (RGB(1, 2, 3) gives 3, 2,
    // 1), with no fourth byte per pixel.
    for (BYTE b : {3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}) UpdateCrc(b, want);
    Bmp b(testimg::MakeBitmap32(p));
    DWORD out = 0;
    ASSERT_TRUE(ComputeBitmapChecksum(b, out));
    EXPECT_EQ(out, want);

    std::vector<RGBQUAD> pal = {{0, 0, 0, 0}, {1, 1, 1, 0}};
    Bmp idx(testimg::MakeBitmap8(2, 2, pal, {0, 1, 1, 0}));
    out = 0;
    // A paletted picture reports success yet leaves out at 0xFFFFFFFF, so no bytes were folded in.
    // A null bitmap fails but still sets out to 0xFFFFFFFF.
    EXPECT_TRUE(ComputeBitmapChecksum(idx, out));
    EXPECT_EQ(out, 0xFFFFFFFFu);
    out = 0;
    EXPECT_FALSE(ComputeBitmapChecksum(nullptr, out));
    EXPECT_EQ(out, 0xFFFFFFFFu);
}
