// ReadText keys, cuts and codes its region in memory; here it is held to the
// plain way through GDI bitmaps (ReadTextFromBitmaps: KeyColourToTwoTone,
// GetPixel column by column, a cropped bitmap per glyph) on random pictures
// of every capture format with random colours, tolerances, steps and trims,
// and on numbers of both fonts read back from the screen.
#include "digits/GlyphRenderer.h"
#include "digits/TextRecog.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "NumberPictures.h"
#include "TestCanvas.h"
#include "TestPictures.h"
#include "tests/toolkit/TestPictures.h"

namespace {

const HWND kGameWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));  // not the desktop

struct Reading {
    RECT r;
    COLORREF text, back;
    int tolerance, step;
    bool trim;
    int fontKey;

    std::string Describe() const
    {
        char s[200];
        snprintf(s, sizeof s, "rect (%ld,%ld,%ld,%ld) text %08lx back %08lx tolerance %d step %d trim %d font %d "
                              "colourTolerance %d",
                 r.left, r.top, r.right, r.bottom, text, back, tolerance, step, trim, fontKey, colourTolerance);
        return s;
    }
};

// Both ways of one reading, outside learn mode; returns the text.
std::string CompareReading(HWND source, const Reading& c)
{
    TextRecog recog;
    recog.SetSource(source, 0, 0, c.fontKey);
    const CString fast = recog.ReadText(c.r.left, c.r.top, c.r.right, c.r.bottom, c.text, c.back, false,
                                        c.tolerance, c.step, c.trim);
    const CString plain = recog.ReadTextFromBitmaps(c.r.left, c.r.top, c.r.right, c.r.bottom, c.text, c.back,
                                                    false, c.tolerance, c.step, c.trim, CString());
    EXPECT_EQ(plain.str(), fast.str()) << c.Describe();
    return fast.str();
}

TEST(ReadTextRoutes, RandomPicturesInEveryFormat)
{
    HBITMAP saved = lastCapture;
    const int tolerances[] = {25, 25, 25, 0, 10, 60, -1, 255};
    const int steps[] = {1, 1, 1, 1, 2, 0, -3, 5};
    const int colourTolerances[] = {0, 0, 0, 25, 90, -1};
    int readings = 0, digitsRead = 0;
    for (testimg::Format f : testimg::kEveryFormat) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            testimg::Random rnd(seed * 7 + static_cast<std::uint32_t>(f));
            const int fontKey = rnd.Below(2) ? FONT_KEY_SCORE : FONT_KEY_TOKENS;
            const COLORREF ink = rnd.Below(3) ? kWhite : rnd.Next() & 0xFFFFFF;
            const COLORREF back = rnd.Below(3) ? kBlack : rnd.Next() & 0xFFFFFF;
            RECT box;
            const testimg::Picture p = NumberPicture(rnd, fontKey, ink, back, &box);
            lastCapture = testimg::MakeCapture(p, f);
            ASSERT_NE(nullptr, lastCapture);
            for (int k = 0; k < 8; ++k) {
                Reading c;
                c.r = RECT{box.left - rnd.Between(-2, 6), box.top - rnd.Between(-2, 6), box.right + rnd.Between(-2, 6),
                           box.bottom + rnd.Between(-2, 6)};
                if (rnd.Below(6) == 0)  // reaching over the picture's edge
                    c.r = RECT{rnd.Between(-8, 4), rnd.Between(-8, 4), p.width + rnd.Between(-4, 8),
                               p.height + rnd.Between(-4, 8)};
                c.text = rnd.Below(4) ? ink : Nudge(ink, rnd, 30);
                if (rnd.Below(20) == 0)
                    c.text |= 0x01000000;  // a colour GetPixel never answers
                c.back = rnd.Below(8) ? back : rnd.Below(2) ? c.text : Nudge(c.text, rnd, 20);
                c.tolerance = rnd.Pick(tolerances);
                c.step = rnd.Pick(steps);
                c.trim = rnd.Below(4) != 0;
                c.fontKey = rnd.Below(8) ? fontKey : FONT_KEY_TOKENS + FONT_KEY_SCORE - fontKey;
                colourTolerance = rnd.Pick(colourTolerances);
                const std::string text = CompareReading(kGameWindow, c);
                digitsRead += static_cast<int>(text.size());
                ++readings;
            }
            colourTolerance = 0;
            DeleteObject(lastCapture);
            lastCapture = nullptr;
        }
    }
    EXPECT_GT(digitsRead, readings);  // most readings found glyphs
    RecordProperty("readings", readings);
    lastCapture = saved;
}

TEST(ReadTextRoutes, NumbersOfBothFontsFromTheScreen)
{
    TestCanvas& canvas = TestCanvas::Get();
    testimg::Random rnd(5);
    HBITMAP saved = lastCapture;
    lastCapture = nullptr;
    int readings = 0;
    for (int round = 0; round < 24; ++round) {
        const int fontKey = round % 2 ? FONT_KEY_SCORE : FONT_KEY_TOKENS;
        const COLORREF back = round % 3 ? kBlack : RGB(20, 30, 40);
        canvas.Fill(back);
        // Three numbers per canvas, in white and in a slightly different shade.
        RECT boxes[3];
        for (int i = 0; i < 3; ++i) {
            char text[12];
            snprintf(text, sizeof text, "%u", rnd.Next() % (i == 0 ? 1000000u : 10000u));
            int h = 0;
            const int x = 12 + 130 * i, y = 20 + 25 * i;
            const int w = DrawGlyphText(canvas.Dc(), x, y, text, fontKey, i == 2 ? RGB(240, 245, 250) : kWhite, &h);
            boxes[i] = RECT{x - 2, y - 2, x + w + 1, y + h + 1};
        }
        ASSERT_TRUE(canvas.Show());
        const int sx = canvas.ScreenX(), sy = canvas.ScreenY();
        // From the screen as the desktop's rectangles, and from a capture of
        // the canvas's window as a game window's (its window coordinates are
        // the canvas's).
        const HWND window = WindowFromPoint(POINT{sx + 1, sy + 1});
        CaptureWholeWindow(window, lastCapture);
        for (const RECT& b : boxes) {
            const Reading onScreen = {RECT{sx + b.left, sy + b.top, sx + b.right, sy + b.bottom}, kWhite, back, 25, 1,
                                      true, fontKey};
            const Reading inWindow = {b, kWhite, back, 25, 1, true, fontKey};
            const std::string a = CompareReading(GetDesktopWindow(), onScreen);
            EXPECT_FALSE(a.empty()) << onScreen.Describe();
            EXPECT_EQ(a, CompareReading(window, inWindow)) << inWindow.Describe();
            readings += 2;
        }
    }
    RecordProperty("readings", readings);
    DeleteObject(lastCapture);
    lastCapture = saved;
}

}  // namespace
