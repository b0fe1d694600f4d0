// The reader in windows too small for its rectangles: every count and search
// is cut to the capture, so nothing is read from beyond it, whatever the
// origin; and a long run of scans leaves the process able to make as many
// GDI objects as before.
#include "tests/screen/ScreenFixture.h"
#include "tests/toolkit/TestPictures.h"

namespace {

using namespace screentest;

// Pure black pixels of the inclusive rectangle that lie inside the capture,
// counted one by one from a copy of the capture's bits.
int BlackInsideCapture(RECT r) {
    const SIZE size = GetBitmapSize(lastCapture);
    const std::vector<DWORD> px = PixelsOf(lastCapture);
    int n = 0;
    for (LONG y = std::max(0L, r.top); y <= std::min<LONG>(size.cy - 1, r.bottom); ++y)
        for (LONG x = std::max(0L, r.left); x <= std::min<LONG>(size.cx - 1, r.right); ++x)
            n += px[static_cast<size_t>(y) * size.cx + x] == 0;
    return n;
}

TEST_F(ScreenTest, BoardHalfOffTheWindowIsReadOnlyWhereItShows) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start board --width 700 --height 540 --locked 3 --bonus 30",
                           "screen_board_cut.jsonl"));
    GameScreen screen;
    ASSERT_EQ(ScanUntilLocated(screen), "...........");
    std::string colours, flags;
    ASSERT_TRUE(game.TrueBoard(colours, flags));
    const SIZE capture = GetBitmapSize(lastCapture);
    // The picture shows up to the strip of the page marker at the page's right edge.
    const std::string layout = game.All("layout").back();
    const LONG shown = FieldPair(layout, "page_at").x + FieldPair(layout, "page").x - 30;
    ASSERT_EQ(gameBoard.size(), 64u);
    int cut = 0;
    for (int i = 0; i < 64; ++i) {
        SCOPED_TRACE(i);
        const crystals& c = gameBoard[i];
        if (c.m_x - 12 >= capture.cx) {
            // Wholly beyond the window: nothing is read there.
            EXPECT_EQ(c.m_colour, static_cast<uint32_t>(COLOUR_NONE));
            EXPECT_EQ(c.m_bonus, 0);
            EXPECT_EQ(c.m_locked, 0);
            ++cut;
        } else if (c.m_x + 12 < shown) {
            EXPECT_EQ(c.m_colour, static_cast<uint32_t>(colours[i] - '0'));
            EXPECT_EQ(c.m_bonus, flags[i] == 'b');
        }
    }
    EXPECT_GT(cut, 0) << "the window does not cut the board";

    // A rectangle reaching past the capture counts only what lies inside it.
    const RECT straddling{capture.cx - 10, 20, capture.cx + 30, 60};
    const RECT outside{capture.cx + 5, capture.cy + 5, capture.cx + 40, capture.cy + 40};
    const RECT above{-50, -50, -1, -1};
    EXPECT_EQ(screen.CountColourAt(RGB(0, 0, 0), straddling, 0), BlackInsideCapture(straddling));
    EXPECT_EQ(screen.CountColourAt(RGB(0, 0, 0), outside, 0), 0);
    EXPECT_EQ(screen.CountColourAt(RGB(0, 0, 0), above, 0), 0);
    POINT match{-7, -7};
    EXPECT_FALSE(screen.FindTemplateAt(IDB_LOCK_MARKER, outside, match));
    EXPECT_EQ(match.x, -7);
    game.Stop();
}

TEST_F(ScreenTest, WindowSmallerThanTheRegionsAndOriginsAtItsEdges) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start inter1 --width 460 --height 410", "screen_small.jsonl"));
    GameScreen screen;
    for (int i = 0; i < 14; ++i) {
        const StatusString s = screen.Scan();
        EXPECT_EQ(s.GetLength(), STATUS_LENGTH);
        EXPECT_EQ(colourTolerance, 0);
    }
    ASSERT_TRUE(gameLocated) << "the inter1 template lies inside the small window";
    const SIZE capture = GetBitmapSize(lastCapture);
    const POINT origins[] = {{1, 1}, {capture.cx - 1, capture.cy - 1}, {-300, 200}, {5000, -5000}, {capture.cx / 2, 3}};
    for (const POINT o : origins) {
        SCOPED_TRACE(std::to_string(o.x) + "," + std::to_string(o.y));
        screen.m_origin = o;
        screen.LayoutRegions();
        for (auto detect : {&GameScreen::DetectMarker0, &GameScreen::DetectMarker1, &GameScreen::DetectMarker2,
                            &GameScreen::DetectMarker3, &GameScreen::DetectMarker4, &GameScreen::DetectMarker5,
                            &GameScreen::DetectGameOver, &GameScreen::DetectBlitzButton,
                            &GameScreen::DetectClassicButton}) {
            EXPECT_EQ((screen.*detect)(), STATUS_OFF);
            EXPECT_EQ(colourTolerance, 0);
        }
        screen.ReadBoard();
        ASSERT_EQ(gameBoard.size(), 64u);
        for (const crystals& c : gameBoard) EXPECT_EQ(c.m_colour, static_cast<uint32_t>(COLOUR_NONE));
        EXPECT_EQ(screen.ReadScore(), 0);
        EXPECT_EQ(screen.ReadTokens(), 0);
        screen.CaptureMarkerImages(StatusString("XXXXXXXXX.."));
    }
    game.Stop();
}

// 20,000 scans of a located screen (capture, tracked locate, detector, the
// status) in one process: the GDI objects the process can still make are
// counted before and after (testimg::FreeGdiSlots: bitmaps made until the
// table is full); a leak of one object per scan would show as 20,000 fewer.
TEST_F(ScreenTest, TwentyThousandScansLeaveGdiAsBefore) {
    const int kScans = 20000;
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start inter1 --width 460 --height 410", "screen_many.jsonl"));
    GameScreen screen;
    ASSERT_FALSE(ScanUntilLocated(screen).empty());
    screen.Scan();
    const int before = testimg::FreeGdiSlots();
    int located = 0;
    for (int i = 0; i < kScans; ++i) {
        screen.Scan();
        located += gameLocated;
    }
    const int after = testimg::FreeGdiSlots();
    std::printf("[ scans ] %d scans, %d located; GDI objects that could be made: %d before, %d after\n", kScans,
                located, before, after);
    EXPECT_EQ(located, kScans);
    EXPECT_LT(before - after, 20) << "objects left behind";
    game.Stop();
}

}  // namespace
