// The game-window searches and counts read one decoded copy of lastCapture;
// here they are held to the plain way (a bitmap grabbed per rectangle, the
// template loaded per search: BitmapRoute.h) on random pictures of every
// format a capture can have, on real screen captures of the stand-in's
// screens, and across replacements of lastCapture, recycled handles included.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BitmapRoute.h"
#include "BoardScanPass.h"
#include "ScreenWindow.h"
#include "TestImages.h"
#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

using testimg::Picture;

namespace {

// Any handle but the desktop's: the game window's rectangles come from lastCapture.
const HWND kGameWindow = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4321));

// A rectangle of the picture, now and then reaching over an edge or lying
// wholly outside it.
RECT RandomRect(int w, int h, testimg::Random& rnd) {
    const int rw = rnd.Between(1, 70), rh = rnd.Between(1, 50);
    const int left = rnd.Between(-30, w + 5), top = rnd.Between(-30, h + 5);
    return RECT{left, top, left + rw - 1, top + rh - 1};
}

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

class CaptureRoutes : public testimg::SearchStateTest {
protected:
    void Replace(HBITMAP bitmap) {
        if (lastCapture) DeleteObject(lastCapture);
        lastCapture = bitmap;
    }

    // Counts of random colours in random rectangles, both ways; returns how
    // many were compared.
    int CompareCounts(const Picture& p, testimg::Random& rnd, int n) {
        const int tolerances[] = {-1, 0, 1, 7, 21, 25, 50, 255, 300};
        for (int i = 0; i < n; ++i) {
            const RECT r = RandomRect(p.width, p.height, rnd);
            const COLORREF c = rnd.Below(4) ? p.at(rnd.Below(p.width), rnd.Below(p.height)) : rnd.Next() & 0xFFFFFF;
            const int t = rnd.Pick(tolerances);
            EXPECT_EQ(bitmaproute::CountColourInWindow(kGameWindow, c, r, t), CountColourInWindow(kGameWindow, c, r, t))
                << Describe(r) << " colour " << c << " tolerance " << t;
        }
        return n;
    }

    // Searches of needles cut from the picture (some changed a little) in
    // random rectangles, exact and fuzzy, both ways.
    int CompareSearches(const Picture& p, testimg::Random& rnd, int n) {
        const int tolerances[] = {0, 0, 15, 25, 50, -1};
        const int percents[] = {-1, -1, 0, 15, 29, 100, -5};
        for (int i = 0; i < n; ++i) {
            const int w = rnd.Between(1, 12), h = rnd.Between(1, 12);
            const int nx = rnd.Below(p.width - w + 1), ny = rnd.Below(p.height - h + 1);
            Picture needle = testimg::Crop(p, nx, ny, w, h);
            for (int k = rnd.Below(4); k > 0; --k) needle.at(rnd.Below(w), rnd.Below(h)) ^= rnd.Next() & 0x3F3F3F;
            RECT r = RandomRect(p.width, p.height, rnd);
            if (rnd.Below(2)) r = RECT{nx - rnd.Below(20), ny - rnd.Below(20), nx + w + rnd.Below(20), ny + h + rnd.Below(20)};
            colourTolerance = rnd.Pick(tolerances);
            const int percent = rnd.Pick(percents);
            testimg::Bmp nb(testimg::MakeScreenBitmap(needle));
            POINT plain = {-7, -7}, fast = {-7, -7};
            const bool plainFound = bitmaproute::FindTemplateInWindow(kGameWindow, nb, plain, r, percent);
            const bool fastFound = percent < 0 ? FindTemplateInWindow(kGameWindow, nb, fast, r, false, false)
                                               : FindTemplateInWindowFuzzy(kGameWindow, nb, fast, r, false, false, percent);
            EXPECT_EQ(plainFound, fastFound) << Describe(r) << " percent " << percent << " tolerance " << colourTolerance;
            EXPECT_TRUE(plain.x == fast.x && plain.y == fast.y) << Describe(r) << " percent " << percent;
        }
        colourTolerance = 0;
        return n;
    }
};

TEST_F(CaptureRoutes, RandomPicturesInEveryFormat) {
    int compared = 0;
    for (testimg::Format f : testimg::kEveryFormat) {
        for (std::uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(std::string(testimg::FormatName(f)) + " seed " + std::to_string(seed));
            testimg::Random rnd(seed + 100 * static_cast<std::uint32_t>(f));
            const Picture p = testimg::BlockPicture(rnd.Between(40, 200), rnd.Between(30, 150), rnd);
            Replace(testimg::MakeCapture(p, f));
            ASSERT_NE(nullptr, lastCapture);
            compared += CompareCounts(p, rnd, 60);
            compared += CompareSearches(p, rnd, 25);
        }
    }
    RecordProperty("comparisons", compared);
}

TEST_F(CaptureRoutes, ResourceTemplates) {
    // 4701 is this program's 7 x 5 template; 4799 is no resource at all.
    const Picture needle = testimg::Read(testimg::Bmp(LoadResourceBitmap(4701)));
    ASSERT_EQ(7, needle.width);
    testimg::Random rnd(7);
    Picture p = testimg::BlockPicture(120, 90, rnd);
    p.Paste(needle, 30, 40);
    p.Paste(needle, 113, 85);  // at the very corner
    Replace(testimg::MakeScreenBitmap(p));
    const RECT rects[] = {{0, 0, 119, 89}, {25, 35, 45, 50}, {31, 40, 60, 60}, {100, 80, 140, 100}, {-10, -10, 5, 5}};
    for (const RECT& r : rects) {
        for (WORD id : {WORD(4701), WORD(4799)}) {
            for (int percent : {-1, 15}) {
                POINT plain = {-7, -7}, fast = {-7, -7};
                const bool plainFound = bitmaproute::FindResourceInWindow(kGameWindow, id, plain, r, percent);
                const bool fastFound = percent < 0 ? FindResourceInWindow(kGameWindow, id, fast, r, false, false)
                                                   : FindResourceInWindowFuzzy(kGameWindow, id, fast, r, false, false, percent);
                EXPECT_EQ(plainFound, fastFound) << id << " in " << Describe(r);
                EXPECT_TRUE(plain.x == fast.x && plain.y == fast.y) << id << " in " << Describe(r);
            }
        }
    }
    POINT at = {0, 0};
    EXPECT_TRUE(FindResourceInWindow(kGameWindow, 4701, at, rects[0], false, false));
    EXPECT_EQ(33, at.x);
    EXPECT_EQ(42, at.y);
}

TEST_F(CaptureRoutes, ReplacedCaptureIsReadAfresh) {
    // Two pictures told apart by their counts of pure green.
    Picture green(50, 40, RGB(0, 255, 0)), grey(50, 40, RGB(90, 90, 90));
    const RECT all = {0, 0, 49, 39};
    const COLORREF g = RGB(0, 255, 0);

    // Through CaptureWholeWindow's way of replacing (delete, then store).
    Replace(testimg::MakeScreenBitmap(green));
    EXPECT_EQ(2000, CountColourInWindow(kGameWindow, g, all, 0));
    Replace(testimg::MakeScreenBitmap(grey));
    EXPECT_EQ(0, CountColourInWindow(kGameWindow, g, all, 0));

    // Stored directly, with the old one still alive, then swapped back.
    HBITMAP first = testimg::MakeScreenBitmap(green);
    HBITMAP second = testimg::MakeScreenBitmap(grey);
    lastCapture = first;
    EXPECT_EQ(2000, CountColourInWindow(kGameWindow, g, all, 0));
    lastCapture = second;
    EXPECT_EQ(0, CountColourInWindow(kGameWindow, g, all, 0));
    lastCapture = first;
    EXPECT_EQ(2000, CountColourInWindow(kGameWindow, g, all, 0));
    DeleteObject(second);

    // Deleted, and a new bitmap made under the very same handle value: GDI
    // hands out a freed slot again after a while.
    const HBITMAP oldHandle = first;
    DeleteObject(first);
    lastCapture = nullptr;
    HBITMAP reused = nullptr;
    for (int i = 0; i < 70000 && !reused; ++i) {
        HBITMAP b = testimg::MakeScreenBitmap(grey);
        if (b == oldHandle)
            reused = b;
        else
            DeleteObject(b);
    }
    ASSERT_NE(nullptr, reused) << "no handle value came back";
    lastCapture = reused;
    EXPECT_EQ(0, CountColourInWindow(kGameWindow, g, all, 0));
    POINT at = {-1, -1};
    testimg::Bmp needle(testimg::MakeScreenBitmap(Picture(3, 3, RGB(90, 90, 90))));
    EXPECT_TRUE(FindTemplateInWindow(kGameWindow, needle, at, all, false, false));

    // Deleted and not replaced: the plain way's answer (nothing to read).
    DeleteObject(lastCapture);
    EXPECT_EQ(bitmaproute::CountColourInWindow(kGameWindow, RGB(0, 0, 0), all, 0),
              CountColourInWindow(kGameWindow, RGB(0, 0, 0), all, 0));
    lastCapture = nullptr;
    EXPECT_EQ(bitmaproute::CountColourInWindow(kGameWindow, RGB(0, 0, 0), all, 0),
              CountColourInWindow(kGameWindow, RGB(0, 0, 0), all, 0));
}

// The stand-in's screens shown in a window and captured from the screen.
class CapturedScreens : public testimg::SearchStateTest {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(sim::LoadArt()); }
};

std::vector<sim::ScreenState> EveryScreen() {
    std::vector<sim::ScreenState> all;
    for (sim::Screen sc : {sim::Screen::Title, sim::Screen::Inter1, sim::Screen::Inter2, sim::Screen::Inter3,
                           sim::Screen::Inter5, sim::Screen::List, sim::Screen::ModeChoice, sim::Screen::GameOver}) {
        sim::ScreenState s;
        s.screen = sc;
        s.score = 123456;
        s.tokens = 789;
        all.push_back(s);
    }
    all[5].listCopies = 2;
    sim::ScreenState left = all.back();
    left.panelAtLeft = true;
    all.push_back(left);
    for (unsigned seed = 1; seed <= 4; ++seed) all.push_back(screenwin::BoardScreen(seed));
    return all;
}

TEST_F(CapturedScreens, TrackedScansAndSearchRegionsAgree) {
    screenwin::ScreenWindow win({0, 0}, {900, 700}, {20, 80});
    ASSERT_NE(nullptr, win.Handle());
    const HWND h = win.Handle();
    const SIZE size = win.Size();
    const WORD templates[] = {988, 998, 997, 996, 994, 194, 195, 157, 171, 174, 177, 178, 181, 182, 185, 191, 190};
    const POINT placements[] = {{20, 80}, {137, 3}};
    int scans = 0, searches = 0, boards = 0;
    for (const POINT at : placements) {
        for (const sim::ScreenState& state : EveryScreen()) {
            win.Show(state, at);
            CaptureWholeWindow(h, lastCapture);
            const POINT origin = sim::GameOrigin(state);
            SCOPED_TRACE("screen " + std::to_string(static_cast<int>(state.screen)) + " at " + std::to_string(at.x));

            // The board's scan, tracked around where the board's template is.
            bitmaproute::Plain plain;
            bitmaproute::Toolkit toolkit;
            // The board's origin lies off its template; every other screen's is its template.
            const bool board = state.screen == sim::Screen::Board;
            const POINT mark = {at.x + origin.x - (board ? 12 : 0), at.y + origin.y - (board ? 27 : 0)};
            const boardscan::Result a = boardscan::Scan(plain, h, size, mark, true);
            const boardscan::Result b = boardscan::Scan(toolkit, h, size, mark, true);
            EXPECT_EQ(a.pageMarker, b.pageMarker);
            EXPECT_EQ(a.foundId, b.foundId);
            EXPECT_TRUE(a.match.x == b.match.x && a.match.y == b.match.y);
            EXPECT_EQ(a.counts, b.counts);
            for (int i = 0; i < 64; ++i) EXPECT_TRUE(a.cells[i] == b.cells[i]) << "cell " << i;
            boards += a.foundId == boardscan::kBoardMark;
            ++scans;

            // Every template in the locator's six search regions, the square
            // around the screen's origin, and squares over the window's edges.
            const int W = size.cx, H = size.cy;
            const RECT regions[] = {
                {0, 0, W / 2, H / 2},         {W / 2, 0, W, H / 2},         {0, H / 2, W / 2, H},
                {W / 2, H / 2, W, H},         {W / 2 - 30, 0, W / 2 + 30, H}, {0, H / 2 - 30, W, H / 2 + 30},
                {at.x + origin.x - 25, at.y + origin.y - 25, at.x + origin.x + 25, at.y + origin.y + 25},
                {-25, -25, 25, 25},           {W - 25, H - 25, W + 25, H + 25},
            };
            for (const RECT& r : regions) {
                for (WORD id : templates) {
                    colourTolerance = id == 174 ? 35 : id >= 996 && id <= 998 ? 50 : 25;
                    POINT p = {-7, -7}, q = {-7, -7};
                    EXPECT_EQ(plain.Find(h, id, p, r, -1), toolkit.Find(h, id, q, r, -1)) << id << Describe(r);
                    EXPECT_TRUE(p.x == q.x && p.y == q.y) << id << Describe(r);
                    ++searches;
                }
            }
            colourTolerance = 0;
        }
    }
    EXPECT_EQ(2 * 4, boards);  // every board screen was read as one
    RecordProperty("scans", scans);
    RecordProperty("searches", searches);
}

}  // namespace
