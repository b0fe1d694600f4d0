// Scans of single screens that the stand-in shows fixed: the variants of
// each screen (lighter looks, one or two list entries, the mode choice with
// Classic only, the game-over panel in the middle, at the left and with its
// numbers in the second boxes), the game-over colour check at its limit,
// marker 5 drawn off its templates up to its tolerance, and the board read
// against the board the stand-in holds on several seeds.
#include "tests/screen/ScreenFixture.h"

#include "sim/ScreenArt.h"

namespace {

using namespace screentest;

struct ScanCase {
    const char* args;       // the stand-in's options beyond --fixed
    ScreenKind kind;
    const char* status;
    int region;             // the marker region to check, -1 none
    RECT regionInPicture;   // where the detector leaves it (picture coordinates)
    int left;               // game-over panel in the left third: 1, not: 0, -1 n/a
    int score, tokens;      // game-over numbers, -1 n/a
};

const ScanCase kScanCases[] = {
    // Marker 4 once: the region lies on the only entry; twice: on the lower.
    {"--window plain --start list --list-copies 1", SCREEN_MARKER4, "....X......", 4, {274, 235, 407, 265}, -1, -1, -1},
    {"--window plain --start list --list-copies 2", SCREEN_MARKER4, "....X......", 4, {274, 280, 407, 310}, -1, -1, -1},
    // The list's other marks, and the entries in their lighter look.
    {"--window plain --start list --list-mark 3 --hover 0", SCREEN_MARKER4, "....X......", 4, {274, 235, 407, 265}, -1, -1, -1},
    // Both mode buttons, and Classic only.
    {"--window plain --start mode", SCREEN_MODE_CHOICE, ".......XX..", 8, {124, 350, 223, 376}, -1, -1, -1},
    {"--window plain --start mode --blitz-shown no", SCREEN_MODE_CHOICE, "........X..", 7, {516, 348, 603, 376}, -1, -1, -1},
    // A hovered button keeps its screen and its marker.
    {"--window plain --start title --hover 0", SCREEN_MARKER0, "X..........", 0, {373, 319, 461, 395}, -1, -1, -1},
    {"--window plain --start inter2 --hover 0", SCREEN_MARKER2, "..X........", 2, {257, 289, 346, 313}, -1, -1, -1},
    // Game over: the panel in the middle, at the left (in a browser window
    // too), the numbers in the second boxes, and each of the three marks.
    {"--window plain --start gameover --score 98765 --tokens 25", SCREEN_GAME_OVER, "......X....", 6, {450, 288, 572, 315}, 0, 98765, 25},
    {"--window plain --start gameover --panel-left --score 73190 --tokens 41 --game-over-mark 1", SCREEN_GAME_OVER, "......X....", 6, {270, 288, 392, 315}, 1, 73190, 41},
    {"--window chrome --zoom 100 --start gameover --panel-left --game-over-mark 2", SCREEN_GAME_OVER, "......X....", 6, {270, 288, 392, 315}, 1, -1, -1},
    {"--window edge --zoom 100 --start gameover --score 120 --tokens 3", SCREEN_GAME_OVER, "......X....", 6, {450, 288, 572, 315}, 0, 120, 3},
    {"--window plain --start gameover --second-rects --score 5068 --tokens 9 --game-over-mark 2", SCREEN_GAME_OVER, "......X....", 6, {450, 288, 572, 315}, 0, 5068, 9},
};

TEST_F(ScreenTest, EachScreenVariantGivesItsStatusAndRegion) {
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.args);
        ResetScreenValues();
        Game game;
        ASSERT_TRUE(game.Start(std::string("--fixed ") + c.args, "screen_scan_case.jsonl"));
        GameScreen screen;
        const std::string status = ScanUntilLocated(screen);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(currentScreenKind, c.kind);
        const POINT at = game.PictureAt();
        if (c.region >= 0) {
            const RECT r = screen.m_regions[c.region];
            EXPECT_EQ(r.left, at.x + c.regionInPicture.left);
            EXPECT_EQ(r.top, at.y + c.regionInPicture.top);
            EXPECT_EQ(r.right, at.x + c.regionInPicture.right);
            EXPECT_EQ(r.bottom, at.y + c.regionInPicture.bottom);
        }
        if (c.left >= 0) {
            EXPECT_EQ(gameOverAtLeft, c.left == 1);
        }
        if (c.score >= 0) {
            EXPECT_EQ(screen.ReadScore(), c.score);
            EXPECT_EQ(screen.ReadTokens(), c.tokens);
        }
        game.Stop();
    }
}

// Replaces lastCapture with a copy whose check-4 stripe of a game-over match
// is black but for `yellow` of its pixels (captures are replaced, never
// drawn into).
void SetStripe(POINT match, int yellow) {
    HBITMAP copy = static_cast<HBITMAP>(CopyImage(lastCapture, IMAGE_BITMAP, 0, 0, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, copy);
    const RECT stripe{match.x + 14, match.y - 11, match.x + 127, match.y - 5};
    FillRect(dc, &stripe, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    for (int i = 0; i < yellow; ++i)
        SetPixelV(dc, stripe.left + i % 113, stripe.top + i / 113, RGB(255, 228, 4));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(lastCapture);
    lastCapture = copy;
}

TEST_F(ScreenTest, GameOverNeedsMoreThanSixHundredStripePixels) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start gameover", "screen_gameover_stripe.jsonl"));
    GameScreen screen;
    ASSERT_EQ(ScanUntilLocated(screen), "......X....");
    const POINT match = screen.m_origin;
    const uint32_t seen = gameOverSeenTick;
    const struct {
        int yellow;
        char expected;
    } cases[] = {{678, 'X'}, {601, 'X'}, {600, '.'}, {0, '.'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yellow);
        SetStripe(match, c.yellow);
        gameOverSeenTick = seen - 1;
        screen.m_regions[6] = RECT{0, 0, 0, 0};
        EXPECT_EQ(screen.DetectGameOver(), c.expected);
        EXPECT_EQ(colourTolerance, 0);
        if (c.expected == 'X') {
            EXPECT_EQ(screen.m_regions[6].left, match.x + 30);
        } else {
            // The search rectangle stays, and the seen tick keeps its value.
            EXPECT_EQ(screen.m_regions[6].left, match.x - 82);
            EXPECT_EQ(screen.m_regions[6].bottom, match.y + 86);
            EXPECT_EQ(gameOverSeenTick, seen - 1);
        }
    }
    game.Stop();
}

// A copy of the picture with every pixel `off` away from the original in each
// channel (darker where lighter would leave the range).
HBITMAP OffsetCopy(HBITMAP source, int off) {
    const SIZE size = GetBitmapSize(source);
    std::vector<DWORD> px = PixelsOf(source);
    for (DWORD& p : px) {
        DWORD moved = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = static_cast<int>((p >> shift) & 0xFF);
            moved |= static_cast<DWORD>(c + off <= 255 ? c + off : c - off) << shift;
        }
        p = moved;
    }
    BITMAPINFO bi = TopDown32(size);
    HDC dc = GetDC(nullptr);
    HBITMAP copy = CreateCompatibleBitmap(dc, size.cx, size.cy);
    SetDIBits(dc, copy, 0, size.cy, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    return copy;
}

// A top-level window the size of a picture that shows it, its top-left at `at`.
class PictureWindow {
public:
    PictureWindow(POINT at, HBITMAP picture) : picture_(picture) {
        const SIZE size = GetBitmapSize(picture);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KorrPictureWindow";
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, "A game page", WS_POPUP | WS_VISIBLE, at.x, at.y, size.cx,
                                size.cy, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        SetForegroundWindow(hwnd_);
        InvalidateRect(hwnd_, nullptr, TRUE);
        UpdateWindow(hwnd_);
    }
    // Waits until the screen shows the picture in the window, pixel for pixel.
    bool WaitShown(DWORD ms = 5000) {
        const SIZE size = GetBitmapSize(picture_);
        const std::vector<DWORD> want = PixelsOf(picture_);
        const DWORD start = GetTickCount();
        do {
            Settle(50);
            HBITMAP seen = nullptr;
            CaptureWholeWindow(hwnd_, seen);  // one column and one row more than the window
            bool same = seen != nullptr;
            if (same) {
                const SIZE seenSize = GetBitmapSize(seen);
                const std::vector<DWORD> got = PixelsOf(seen);
                for (LONG y = 0; same && y < size.cy && y < seenSize.cy; ++y)
                    for (LONG x = 0; same && x < size.cx && x < seenSize.cx; ++x)
                        same = got[static_cast<size_t>(y * seenSize.cx + x)] ==
                               want[static_cast<size_t>(y * size.cx + x)];
                DeleteObject(seen);
            }
            if (same) return true;
        } while (GetTickCount() - start < ms);
        return false;
    }
    ~PictureWindow() {
        DestroyWindow(hwnd_);
        DeleteObject(picture_);
        Settle(50);
    }
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

private:
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<PictureWindow*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (msg == WM_ERASEBKGND) return 1;
        if (msg == WM_PAINT) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            if (self) {
                HDC mem = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(mem, self->picture_);
                const SIZE size = GetBitmapSize(self->picture_);
                BitBlt(dc, 0, 0, size.cx, size.cy, mem, 0, 0, SRCCOPY);
                SelectObject(mem, old);
                DeleteDC(mem);
            }
            EndPaint(w, &ps);
            return 0;
        }
        return DefWindowProcA(w, msg, wp, lp);
    }
    HWND hwnd_ = nullptr;
    HBITMAP picture_;
};

// Marker 5's screen is searched with a wider tolerance than most: drawn up to
// 35 off its templates in each channel it is still recognised and its marker
// found; 36 off, it is not.
TEST_F(ScreenTest, MarkerFiveReadsUpToItsToleranceOffItsTemplates) {
    Game game;
    ASSERT_TRUE(game.Start("--fixed --window plain --start inter5", "screen_marker5_off.jsonl"));
    GameScreen first;
    ASSERT_EQ(ScanUntilLocated(first), ".....X.....");
    const RECT window = simtest::WindowRect(game.hwnd());
    const POINT at{window.left, window.top};
    HBITMAP shot = static_cast<HBITMAP>(CopyImage(lastCapture, IMAGE_BITMAP, 0, 0, 0));
    game.Stop();
    const struct {
        int off;
        bool marker5;
    } cases[] = {{31, true}, {33, true}, {35, true}, {36, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off);
        ResetScreenValues();
        PictureWindow page(at, OffsetCopy(shot, c.off));
        ASSERT_TRUE(page.WaitShown());
        GameScreen screen;
        const std::string status = ScanUntilLocated(screen);
        if (c.marker5) {
            EXPECT_EQ(status, ".....X.....");
            EXPECT_EQ(currentScreenKind, SCREEN_MARKER5);
        } else {
            EXPECT_EQ(status, "") << "recognised as another screen";
        }
    }
    DeleteObject(shot);
}

// The board read on several seeds, with many locked and bonus gems, against
// the board the stand-in says it holds.
TEST_F(ScreenTest, BoardReadIsTheStandInsBoard) {
    for (const char* seed : {"3", "11", "29", "40"}) {
        SCOPED_TRACE(seed);
        ResetScreenValues();
        Game game;
        ASSERT_TRUE(game.Start(std::string("--fixed --window plain --start board --locked 8 --bonus 30 --seed ") + seed,
                               "screen_board.jsonl"));
        GameScreen screen;
        ASSERT_EQ(ScanUntilLocated(screen), "...........");
        ASSERT_EQ(currentScreenKind, SCREEN_BOARD);
        std::string colours, flags;
        ASSERT_TRUE(game.TrueBoard(colours, flags));
        ASSERT_EQ(gameBoard.size(), 64u);
        int locked = 0, bonus = 0;
        for (int i = 0; i < 64; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(gameBoard[i].m_colour, static_cast<uint32_t>(colours[i] - '0'));
            EXPECT_EQ(gameBoard[i].m_bonus, flags[i] == 'b');
            EXPECT_EQ(gameBoard[i].m_locked, flags[i] == 'L');
            locked += flags[i] == 'L';
            bonus += flags[i] == 'b';
        }
        EXPECT_EQ(locked, 8);
        EXPECT_GT(bonus, 0);
        EXPECT_EQ(colourTolerance, 0);
        // The next scan on another screen would empty the board; a scan that
        // locates nothing leaves it.
        game.Stop();
        Settle(100);
        gameLocated = false;
        confirmedGameWnd = nullptr;
        EXPECT_EQ(std::string(screen.Scan().GetString()), "...........");
        EXPECT_EQ(gameBoard.size(), 64u);
    }
}

}  // namespace
