/*
 * Checks the toolkit's template search: pictures built with the testimg helpers become 32-bit or
 * indexed bitmaps, are searched with FindTemplate and FindTemplateFuzzy, and the point returned is
 * the needle's centre in haystack coordinates. Tests set colourTolerance and lastCapture before
 * calling, and the window and resource searches crop the given rectangle from the capture a test
 * just stored. A pixel-by-pixel ReferenceSearch defines the expected first match, and two
 * randomised tests demand agreement with it on both the outcome and the point. Other tests pin
 * FuzzyBudget's rounding, CropBitmap's inclusive rectangles, DrawFrameRect's outline and the pens'
 * colours.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "TestImages.h"
#include "toolkit/ImageSearch.h"

using testimg::Bmp;
using testimg::Picture;

namespace {

// Adds nothing to SearchStateTest; every test below runs on it.
class Search : public testimg::SearchStateTest {};

// Sentinel no search can return as a centre, since centres are never negative; a test that still
// sees it knows out was not written.
const POINT kUntouched = {-77, -88};

bool IsSamePointForTest(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Converts both pictures to 32-bit bitmaps held by Bmp for the call and runs the exact search; the
// tests expect out to be written only on success.
bool Find(const Picture& hay, const Picture& needle, POINT& out) {
    Bmp h(testimg::MakeBitmap32(hay)), n(testimg::MakeBitmap32(needle));
    return FindTemplate(h, n, out);
}

bool FindFuzzy(const Picture& hay, const Picture& needle, POINT& out, int percent) {
    Bmp h(testimg::MakeBitmap32(hay)), n(testimg::MakeBitmap32(needle));
    return FindTemplateFuzzy(h, n, out, percent);
}

// Shifts one channel (0 blue, 1 green, 2 red) of a colour by d.
COLORREF Shift(COLORREF c, int channel, int d) {
    // Adds d without clamping, so callers keep the channel in 0..255: the tolerance test shifts
    // 100, 120 or 140 by at most 51.
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    (channel == 0 ? b : channel == 1 ? g : r) += d;
    return RGB(r, g, b);
}

}  // namespace

// Two copies of the needle on noise: rows are scanned top to bottom and each row left to right, so
// the answer is the centre of the first copy met, offset (2, 2) from its corner for a 5 x 4
// needle.
TEST_F(Search, FirstMatchIsHighestRowThenLeftmost) {
    const Picture needle = testimg::Noise(5, 4, 99);
    struct Case { int ax, ay, bx, by, wantX, wantY; };
    const Case cases[] = {
        {20, 3, 2, 10, 22, 5},    // higher row wins although further right
        {25, 7, 8, 7, 10, 9},     // same row: the left one
        {8, 7, 25, 7, 10, 9},
        {0, 0, 35, 26, 2, 2},     // the very first candidate
        {35, 26, 35, 26, 37, 28}, // only the last candidate (W - w, H - h)
    };
    for (const Case& c : cases) {
        Picture hay = testimg::Noise(40, 30, 1);
        hay.Paste(needle, c.ax, c.ay);
        hay.Paste(needle, c.bx, c.by);
        POINT out = kUntouched;
        ASSERT_TRUE(Find(hay, needle, out)) << c.ax << "," << c.ay;
        EXPECT_EQ(out.x, c.wantX);
        EXPECT_EQ(out.y, c.wantY);
    }
}

// The centre is corner plus width/2 and height/2 in integer division: both 10/2 and 11/2 are 5, so
// corner (4, 7) gives (9, 12).
TEST_F(Search, CentreRoundsDown) {
    for (int size : {10, 11}) {
        const Picture needle = testimg::Noise(size, size, 7);
        Picture hay = testimg::Noise(30, 30, 2);
        hay.Paste(needle, 4, 7);
        POINT out = kUntouched;
        ASSERT_TRUE(Find(hay, needle, out)) << size;
        EXPECT_EQ(out.x, 9) << size;
        EXPECT_EQ(out.y, 12) << size;
    }
    // A template as large as the haystack: the single candidate (0, 0).
    const Picture same = testimg::Noise(7, 6, 3);
    POINT out = kUntouched;
    // For 7 x 6, 7/2 = 3 and 6/2 = 3.
    ASSERT_TRUE(Find(same, same, out));
    EXPECT_EQ(out.x, 3);
    EXPECT_EQ(out.y, 3);
}

// Needle pixel (3, 2) lands on haystack (20, 11), which is also the centre (17 + 6/2, 9 + 5/2),
// and is shifted by diff in one channel at a time; a difference equal to the tolerance must still
// match, one more must not.
TEST_F(Search, ToleranceIsInclusivePerChannel) {
    struct Case { int tolerance, diff; bool found; };
    const Case cases[] = {
        {25, 25, true}, {25, -25, true}, {25, 26, false}, {25, -26, false},
        {0, 0, true},   {0, 1, false},   {50, 50, true},  {50, 51, false},
    };
    Picture needle = testimg::Noise(6, 5, 11);
    // A mid-range colour, so shifts of up to 51 stay inside 0..255.
    needle.at(3, 2) = RGB(100, 120, 140);
    for (const Case& c : cases) {
        for (int channel = 0; channel < 3; ++channel) {
            Picture hay = testimg::Noise(40, 30, 5);
            hay.Paste(needle, 17, 9);
            hay.at(20, 11) = Shift(needle.at(3, 2), channel, c.diff);
            colourTolerance = c.tolerance;
            POINT out = kUntouched;
            EXPECT_EQ(Find(hay, needle, out), c.found)
                << "tolerance " << c.tolerance << " diff " << c.diff << " channel " << channel;
            if (c.found) {
                EXPECT_EQ(out.x, 20);
                EXPECT_EQ(out.y, 11);
            } else {
                EXPECT_EQ(out.x, kUntouched.x);
            }
        }
    }
}

// Needles wider, taller or both than the 20 x 20 haystack have no candidate position at all.
TEST_F(Search, NotFoundCasesLeaveThePointAlone) {
    const Picture hay = testimg::Noise(20, 20, 8);
    struct Case { int w, h; };
    for (Case c : {Case{21, 5}, Case{5, 21}, Case{21, 21}}) {
        POINT out = kUntouched;
        EXPECT_FALSE(Find(hay, testimg::Noise(c.w, c.h, 1), out));
        EXPECT_EQ(out.x, kUntouched.x);
        EXPECT_EQ(out.y, kUntouched.y);
    }
    Bmp h(testimg::MakeBitmap32(hay));
    POINT out = kUntouched;
    EXPECT_FALSE(FindTemplate(h, nullptr, out));            // a template that did not load
    EXPECT_FALSE(FindTemplate(nullptr, h, out));
    EXPECT_FALSE(FindTemplateFuzzy(h, nullptr, out, 100));
    EXPECT_EQ(out.x, kUntouched.x);
    // Absent needle.
    EXPECT_FALSE(Find(hay, testimg::Noise(4, 4, 1234), out));
    EXPECT_EQ(out.y, kUntouched.y);
}

// Expected budgets drop the fraction of percent * w * h: 15% of 529 is 79.35, giving 79. For 29%
// of 100 the double product 28.999999999999996 would give 28 that way, so 29 holds only if the
// product is formed in single precision, where it is exactly 29.0f.
TEST_F(Search, FuzzyBudgetRoundsThroughSinglePrecision) {
    struct Case { int percent, w, h, budget; };
    const Case cases[] = {
        {29, 10, 10, 29},  // 28.999999999999996 in double, 29.0f
        {57, 10, 10, 57},  // 56.99999999999999 in double
        {15, 23, 23, 79},  // 79.35
        {15, 11, 11, 18},  // 18.15
        {100, 5, 4, 20},   {0, 9, 9, 0},   {1, 10, 10, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FuzzyBudget(c.percent, c.w, c.h), c.budget)
            << c.percent << "% of " << c.w << "x" << c.h;
}

// A 10 x 10 needle at (31, 17), centre (36, 22); the budget is taken over all 100 pixels, so 29%
// accepts exactly 29 mismatching pixels and rejects 30.
TEST_F(Search, FuzzyAcceptsExactlyTheBudget) {
    // Mismatches spread over several rows: the count runs over the whole needle.
    struct Case { int percent, mismatches; bool found; };
    const Case cases[] = {
        {29, 29, true}, {29, 30, false}, {10, 10, true}, {10, 11, false}, {0, 0, true},
        {0, 1, false},
        {-5, 0, true},  // a budget below zero still takes a perfect match
        {-5, 1, false},
    };
    const Picture needle = testimg::Noise(10, 10, 21);
    for (const Case& c : cases) {
        Picture hay = testimg::Noise(50, 40, 22);
        hay.Paste(needle, 31, 17);
        for (int k = 0; k < c.mismatches; ++k) {
            const int idx = (k * 7) % 100;  // distinct pixels, spread over the rows
            // idx % 10 is the column and idx / 10 the row inside the pasted needle; since 7 and
            // 100 share no factor, each k below 100 gives a distinct idx, and the XOR flips each
            // channel's top bit, a change of exactly 128.
            COLORREF& px = hay.at(31 + idx % 10, 17 + idx / 10);
            px ^= 0x00808080;               // far off in every channel
        }
        POINT out = kUntouched;
        EXPECT_EQ(FindFuzzy(hay, needle, out, c.percent), c.found)
            << c.percent << "% with " << c.mismatches;
        if (c.found) {
            EXPECT_EQ(out.x, 36);
            EXPECT_EQ(out.y, 22);
        }
    }
}

// Green is shifted by 20 at needle pixels (0, 0), (1, 2) and (2, 4), away from the nearer limit.
// At tolerance 19 these are three mismatches against a budget of 2, which is 2% of 100; at 20 none
// remain, so even 0% finds the centre (12 + 5, 4 + 5).
TEST_F(Search, FuzzyMismatchHonoursTolerance) {
    const Picture needle = testimg::Noise(10, 10, 31);
    Picture hay = testimg::Noise(30, 30, 32);
    hay.Paste(needle, 12, 4);
    // Three pixels off by 20 in one channel: within tolerance 20 they match.
    for (int k = 0; k < 3; ++k) {
        COLORREF& px = hay.at(12 + k, 4 + 2 * k);
        px = Shift(px, 1, GetGValue(px) > 127 ? -20 : 20);
    }
    POINT out = kUntouched;
    colourTolerance = 19;
    EXPECT_FALSE(FindFuzzy(hay, needle, out, 2));  // budget 2 < 3 mismatches
    colourTolerance = 20;
    EXPECT_TRUE(FindFuzzy(hay, needle, out, 0));
    EXPECT_EQ(out.x, 17);
    EXPECT_EQ(out.y, 9);
}

// A 100% budget equals the needle's 48 pixels, so no candidate can be rejected and the first, (0,
// 0), wins with centre (8/2, 6/2).
TEST_F(Search, FuzzyHundredPercentTakesTheFirstCandidate) {
    POINT out = kUntouched;
    ASSERT_TRUE(FindFuzzy(testimg::Noise(30, 20, 1), testimg::Noise(8, 6, 2), out, 100));
    EXPECT_EQ(out.x, 4);
    EXPECT_EQ(out.y, 3);
}

// RGBQUAD lists blue, green, red, so palette 1 is RGB(50, 100, 200) and palette 2 is one off it in
// blue. With tolerance 50 the almost-match at (0, 0) would come first in scan order, so finding (3
// + 1, 1 + 1) = (4, 2) shows indexed pixels are compared exactly.
TEST_F(Search, IndexedPicturesCompareExactly) {
    std::vector<RGBQUAD> pal = {{0, 0, 0, 0}, {200, 100, 50, 0}, {201, 100, 50, 0}, {9, 9, 9, 0}};
    // 6 x 4 haystack, needle 2 x 2 of colours 1 and 3 at (3, 1).
    std::vector<BYTE> hayIdx(24, 0);
    hayIdx[1 * 6 + 3] = 1; hayIdx[1 * 6 + 4] = 3; hayIdx[2 * 6 + 3] = 3; hayIdx[2 * 6 + 4] = 1;
    // An almost-match (colour 2 is one off colour 1) at (0, 0).
    hayIdx[0] = 2; hayIdx[1] = 3; hayIdx[6] = 3; hayIdx[7] = 2;
    Bmp hay(testimg::MakeBitmap8(6, 4, pal, hayIdx));
    Bmp needle(testimg::MakeBitmap8(2, 2, pal, {1, 3, 3, 1}));
    colourTolerance = 50;  // ignored for indexed pictures
    POINT out = kUntouched;
    ASSERT_TRUE(FindTemplate(hay, needle, out));
    EXPECT_EQ(out.x, 4);
    EXPECT_EQ(out.y, 2);
    out = kUntouched;
    ASSERT_TRUE(FindTemplateFuzzy(hay, needle, out, 100));  // no mismatch allowed either
    EXPECT_EQ(out.x, 4);
    // A 32-bit needle against the indexed haystack: compared exactly too.
    Picture rgb(2, 2, RGB(50, 100, 200));
    rgb.at(1, 0) = rgb.at(0, 1) = RGB(9, 9, 9);
    Bmp n32(testimg::MakeBitmap32(rgb));
    out = kUntouched;
    ASSERT_TRUE(FindTemplate(hay, n32, out));
    EXPECT_EQ(out.x, 4);
    // One off in red matches neither palette 1 nor palette 2, which differs in blue, so no
    // position matches.
    rgb.at(0, 0) = RGB(51, 100, 200);
    Bmp off(testimg::MakeBitmap32(rgb));
    EXPECT_FALSE(FindTemplate(hay, off, out));
}

// Rectangles are inclusive, so width is right - left + 1; the cases reach past every edge and down
// to a single pixel, and only crop pixels that fall inside the 20 x 20 source are compared.
TEST_F(Search, CropKeepsPixelsAndFormat) {
    const Picture src = testimg::Noise(20, 20, 40);
    Bmp source(testimg::MakeBitmap32(src));
    struct Case { RECT r; };
    const Case cases[] = {{{0, 0, 9, 9}}, {{15, 15, 24, 24}}, {{-5, -5, 4, 4}},
                          {{-3, 12, 30, 13}}, {{3, 4, 3, 4}}};
    for (const Case& c : cases) {
        HBITMAP out = nullptr;
        EXPECT_TRUE(CropBitmap(source, c.r, out));
        Bmp crop(out);
        const SIZE s = GetBitmapSize(crop);
        const int w = c.r.right - c.r.left + 1, h = c.r.bottom - c.r.top + 1;
        ASSERT_EQ(s.cx, w);
        ASSERT_EQ(s.cy, h);
        BITMAP bm;
        GetObjectA(crop, sizeof(bm), &bm);
        // The crop keeps the source's 32 bits per pixel.
        EXPECT_EQ(bm.bmBitsPixel, 32);
        const Picture got = testimg::Read(crop);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int sx = c.r.left + x, sy = c.r.top + y;
                if (sx >= 0 && sy >= 0 && sx < 20 && sy < 20) {
                    ASSERT_EQ(got.at(x, y), src.at(sx, sy)) << x << "," << y;
                }
            }
    }
}

// The needle's corner is the rectangle's corner, so the centre found in the crop, (5, 6), comes
// back offset by (100, 200) into capture coordinates.
TEST_F(Search, InWindowSearchCropsLastCaptureAndOffsetsThePoint) {
    Picture cap = testimg::Noise(300, 300, 50);
    const Picture needle = testimg::Noise(11, 13, 51);
    cap.Paste(needle, 100, 200);  // centre (5, 6) inside the rectangle below
    lastCapture = testimg::MakeBitmap32(cap);
    Bmp n(testimg::MakeBitmap32(needle));
    const RECT rect = {100, 200, 150, 260};
    POINT out = kUntouched;
    ASSERT_TRUE(FindTemplateInWindow(nullptr, n, out, rect, false, false));
    EXPECT_EQ(out.x, 105);
    EXPECT_EQ(out.y, 206);
    out = kUntouched;
    ASSERT_TRUE(FindTemplateInWindowFuzzy(nullptr, n, out, rect, false, false, 15));
    EXPECT_EQ(out.x, 105);
    EXPECT_EQ(out.y, 206);
    // A rectangle that misses the needle, and one partly outside the capture
    // that still holds it.
    out = kUntouched;
    // Starting one column further right cuts off the needle's first column, so no full copy fits
    // inside.
    EXPECT_FALSE(FindTemplateInWindow(nullptr, n, out, RECT{101, 200, 150, 260}, false, false));
    EXPECT_EQ(out.x, kUntouched.x);
    // A 10 x 9 needle cut at (290, 291) touches the capture's right and bottom edges; the
    // rectangle runs past the 300 x 300 capture, and the centre is (290 + 5, 291 + 4).
    const Picture edgeNeedle = testimg::Crop(cap, 290, 291, 10, 9);
    Bmp e(testimg::MakeBitmap32(edgeNeedle));
    ASSERT_TRUE(FindTemplateInWindow(nullptr, e, out, RECT{280, 280, 340, 330}, false, false));
    EXPECT_EQ(out.x, 295);
    EXPECT_EQ(out.y, 295);
}

// No bitmap resource has ID 54321, so loading yields null and both resource searches report not
// found without writing out.
TEST_F(Search, MissingResourceIsNotFound) {
    lastCapture = testimg::MakeBitmap32(testimg::Noise(50, 50, 1));
    EXPECT_EQ(LoadResourceBitmap(54321), nullptr);
    POINT out = kUntouched;
    EXPECT_FALSE(FindResourceInWindow(nullptr, 54321, out, RECT{0, 0, 49, 49}, false, false));
    EXPECT_FALSE(FindResourceInWindowFuzzy(nullptr, 54321, out, RECT{0, 0, 49, 49}, false, false, 100));
    EXPECT_EQ(out.x, kUntouched.x);
}

TEST_F(Search, BitmapSizeAndFrameOutline) {
    Bmp canvas(testimg::MakeBitmap32(Picture(12, 12, RGB(0, 0, 0))));
    const SIZE s = GetBitmapSize(canvas);
    EXPECT_EQ(s.cx, 12);
    EXPECT_EQ(s.cy, 12);
    // A null bitmap gives width 0.
    const SIZE none = GetBitmapSize(nullptr);
    EXPECT_EQ(none.cx, 0);

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, canvas);
    // The frame rectangle is inclusive: the corners, including (7, 8), and points on every side
    // turn red, while (4, 5) inside and (1, 3), (8, 8) and (2, 9) just outside stay black.
    DrawFrameRect(dc, RECT{2, 3, 7, 8}, foundSpotPen);
    SelectObject(dc, old);
    DeleteDC(dc);
    const Picture got = testimg::Read(canvas);
    const COLORREF red = RGB(255, 0, 0);
    for (POINT p : {POINT{2, 3}, POINT{7, 3}, POINT{7, 8}, POINT{2, 8}, POINT{5, 3}, POINT{7, 6},
                    POINT{4, 8}, POINT{2, 5}})
        EXPECT_EQ(got.at(p.x, p.y), red) << p.x << "," << p.y;
    for (POINT p : {POINT{4, 5}, POINT{1, 3}, POINT{8, 8}, POINT{2, 9}})
        EXPECT_EQ(got.at(p.x, p.y), RGB(0, 0, 0)) << p.x << "," << p.y;
}

// Nothing in this test creates the pens, so they must already be valid; GetObjectA returns
// sizeof(LOGPEN) only when it reads a pen.
TEST_F(Search, PensAreMadeBeforeMain) {
    LOGPEN lp;
    ASSERT_EQ(GetObjectA(searchAreaPen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnColor, RGB(0, 255, 0));
    EXPECT_EQ(lp.lopnStyle, UINT(PS_SOLID));
    ASSERT_EQ(GetObjectA(foundSpotPen, sizeof(lp), &lp), int(sizeof(lp)));
    EXPECT_EQ(lp.lopnColor, RGB(255, 0, 0));
}

// ------------------------------------------- agreement with a plain search

namespace {

// The searches written out pixel by pixel, in their defining order.
bool ReferenceSearch(const Picture& hay, const Picture& ndl, int tol, int budget, bool fuzzy,
                     POINT& out) {
    // Inclusive per-channel tolerance, the rule ToleranceIsInclusivePerChannel pins.
    auto isNear = [tol](COLORREF a, COLORREF b) {
        return std::abs(int(GetBValue(a)) - int(GetBValue(b))) <= tol &&
               std::abs(int(GetGValue(a)) - int(GetGValue(b))) <= tol &&
               std::abs(int(GetRValue(a)) - int(GetRValue(b))) <= tol;
    };
    // Candidates go in row-major order from the top-left, the order
    // FirstMatchIsHighestRowThenLeftmost pins.
    for (int y = 0; y + ndl.height <= hay.height; ++y)
        for (int x = 0; x + ndl.width <= hay.width; ++x) {
            // Exact mode rejects at the first miss; fuzzy mode rejects once misses exceed the
            // budget, so a negative budget still admits a perfect match.
            int misses = 0;
            bool rejected = false;
            for (int j = 0; j < ndl.height && !rejected; ++j)
                for (int i = 0; i < ndl.width && !rejected; ++i)
                    if (!isNear(hay.at(x + i, y + j), ndl.at(i, j)))
                        rejected = !fuzzy || ++misses > budget;
            if (!rejected) {
                // Centre by integer division; when nothing matches, out keeps its value.
                out = {x + ndl.width / 2, y + ndl.height / 2};
                return true;
            }
        }
    return false;
}

// Few colours, close together, so that near and partial matches abound.
Picture FewColours(int w, int h, std::uint32_t seed) {
    // Colours 1, 2 and 3 differ from colour 0 by 10 in red, 30 in green and 31 in blue, matching
    // the tolerances 10, 30 and 31 tried below, so each step merges more colours.
    const COLORREF colours[] = {RGB(100, 100, 100), RGB(110, 100, 100), RGB(100, 130, 100),
                                RGB(100, 100, 131)};
    Picture p(w, h, 0);
    std::uint32_t s = seed;
    for (auto& c : p.pixels) {
        s = s * 1664525u + 1013904223u;
        // The top byte picks a colour, but when it picks colour 3 the next bits turn it into
        // colour 0 in two of three residues, which makes colour 3 rare.
        c = colours[(s >> 24) % 4 == 3 && (s >> 16) % 3 ? 0 : (s >> 24) % 4];
    }
    return p;
}

}  // namespace

// Six rounds per needle size, each with its own haystack; round k overwrites k needle positions,
// which may coincide on small needles, so later rounds fail more often.
TEST_F(Search, AgreesWithThePlainSearchOnManyPictures) {
    struct Size { int w, h; };
    const Size needleSizes[] = {{1, 1}, {3, 2}, {5, 4}, {6, 3}, {11, 3}, {13, 2}, {16, 2}, {17, 3}, {21, 2}, {2, 9}};
    std::uint32_t seed = 7;
    int found = 0, compared = 0;
    for (Size ns : needleSizes) {
        for (int round = 0; round < 6; ++round, ++seed) {
            const Picture hay = FewColours(40, 14, seed);
            // Offsets stay within 0..40-w and 0..14-h, so the crop lies inside the haystack and
            // round 0 always has an exact copy to find.
            Picture ndl = testimg::Crop(hay, (seed * 7) % (40 - ns.w + 1), (seed * 3) % (14 - ns.h + 1),
                                        ns.w, ns.h);
            // Disturb a few needle pixels so that only some searches succeed.
            for (int k = 0; k < round; ++k) ndl.at((k * 5) % ns.w, (k * 3) % ns.h) = RGB(100, 145, 100);
            Bmp h(testimg::MakeBitmap32(hay)), n(testimg::MakeBitmap32(ndl));
            // The tolerances straddle the colour gaps; 300 exceeds any channel difference, so then
            // the first candidate always matches.
            for (int tol : {0, 10, 29, 30, 31, 300}) {
                colourTolerance = tol;
                POINT want = kUntouched, got = kUntouched;
                const bool wantFound = ReferenceSearch(hay, ndl, tol, 0, false, want);
                ASSERT_EQ(FindTemplate(h, n, got), wantFound)
                    << ns.w << "x" << ns.h << " seed " << seed << " tol " << tol;
                // An equal point also proves the same first-match order and centre; when neither
                // search finds anything, both stay kUntouched.
                ASSERT_TRUE(IsSamePointForTest(got, want));
                found += wantFound;
                ++compared;
                for (int percent : {0, 5, 15, 50}) {
                    // The budget comes from FuzzyBudget itself, so this checks mismatch counting
                    // and order, not the budget formula.
                    const int budget = FuzzyBudget(percent, ns.w, ns.h);
                    want = got = kUntouched;
                    const bool wf = ReferenceSearch(hay, ndl, tol, budget, true, want);
                    ASSERT_EQ(FindTemplateFuzzy(h, n, got, percent), wf)
                        << ns.w << "x" << ns.h << " seed " << seed << " tol " << tol << " " << percent << "%";
                    ASSERT_TRUE(IsSamePointForTest(got, want));
                }
            }
        }
    }
    // Both outcomes occurred, so the comparison meant something.
    EXPECT_GT(found, 0);
    EXPECT_LT(found, compared);
}

TEST_F(Search, FuzzyAgreesWithThePlainSearchOverFlatAreas) {
    // Flat blocks wider than the needle, noise around them, needles cut from
    // the picture or flat in one of its colours, changed here and there.
    const int tolerances[] = {0, 0, 15, 25, 50};
    const int percents[] = {0, 5, 15, 15, 29, 60};
    int found = 0, compared = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        testimg::Random rnd(seed);
        // Sizes and contents follow from the seed alone, so the seed and case printed on failure
        // reproduce it.
        const Picture hay = testimg::BlockPicture(rnd.Between(20, 90), rnd.Between(15, 60), rnd);
        Bmp h(testimg::MakeBitmap32(hay));
        for (int k = 0; k < 6; ++k) {
            const int w = std::min(rnd.Between(1, 14), hay.width), ht = std::min(rnd.Between(1, 14), hay.height);
            // A nonzero draw cuts the needle from the haystack; otherwise it is flat in one
            // haystack colour, to meet the flat blocks.
            Picture ndl = rnd.Below(3) ? testimg::Crop(hay, rnd.Below(hay.width - w + 1), rnd.Below(hay.height - ht + 1), w, ht)
                                       : Picture(w, ht, hay.at(rnd.Below(hay.width), rnd.Below(hay.height)));
            // Each pass XORs a pixel with a random value confined to the low seven bits of every
            // channel; the value may be zero and the same pixel may be hit twice.
            for (int n = rnd.Below(6); n > 0; --n) ndl.at(rnd.Below(w), rnd.Below(ht)) ^= rnd.Next() & 0x7F7F7F;
            Bmp n(testimg::MakeBitmap32(ndl));
            colourTolerance = rnd.Pick(tolerances);
            const int percent = rnd.Pick(percents);
            POINT want = kUntouched, got = kUntouched;
            const bool wantFound =
                ReferenceSearch(hay, ndl, colourTolerance, FuzzyBudget(percent, w, ht), true, want);
            ASSERT_EQ(wantFound, FindTemplateFuzzy(h, n, got, percent)) << "seed " << seed << " case " << k;
            ASSERT_TRUE(IsSamePointForTest(want, got)) << "seed " << seed << " case " << k;
            found += wantFound;
            ++compared;
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_LT(found, compared);
}

// -------------------------------------------------- templates as resources

namespace {

// The pixels of bitmap resource 4701 (data/needle.bmp).
Picture ResourceNeedle() {
    // Formula for the 7 x 5 bitmap stored as resource 4701; each channel wraps modulo 256.
    Picture p(7, 5, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            p.at(x, y) = RGB((x * 37 + y * 91 + 13) % 256, (x * 53 + y * 17 + 200) % 256,
                             (x * 11 + y * 71 + 77) % 256);
    return p;
}

}  // namespace

TEST_F(Search, ResourceTemplateIsLoadedAndFound) {
    // The loaded bitmap must equal the formula pixel for pixel, so a wrong resource or a change of
    // format on loading shows here.
    Bmp loaded(LoadResourceBitmap(4701));
    ASSERT_NE(loaded.get(), nullptr);
    const Picture want = ResourceNeedle();
    const Picture got = testimg::Read(loaded);
    ASSERT_EQ(got.width, 7);
    ASSERT_EQ(got.height, 5);
    EXPECT_EQ(got.pixels, want.pixels);

    Picture cap = testimg::Noise(120, 90, 60);
    // Corner (70, 40) plus centre offset (7/2, 5/2) = (3, 2) gives (73, 42).
    cap.Paste(want, 70, 40);
    lastCapture = testimg::MakeBitmap32(cap);
    POINT out = kUntouched;
    ASSERT_TRUE(FindResourceInWindow(nullptr, 4701, out, RECT{60, 30, 100, 60}, false, false));
    EXPECT_EQ(out.x, 73);
    EXPECT_EQ(out.y, 42);
    out = kUntouched;
    ASSERT_TRUE(FindResourceInWindowFuzzy(nullptr, 4701, out, RECT{60, 30, 100, 60}, false, false, 15));
    EXPECT_EQ(out.x, 73);
    EXPECT_EQ(out.y, 42);
    // Outside the rectangle it is not found.
    out = kUntouched;
    // The needle spans x 70..76, right of this rectangle's right edge at 60.
    EXPECT_FALSE(FindResourceInWindow(nullptr, 4701, out, RECT{0, 0, 60, 44}, false, false));
    EXPECT_EQ(out.x, kUntouched.x);
}
