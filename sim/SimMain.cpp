// korrsim: a stand-in for the Korrindel game in a window. It shows the game's
// screens, plays real games when clicked, and writes what it showed and what
// it received as JSON lines, so that tests can compare the assistant's doings
// with what the game saw.
//
// Window modes:
//   plain   a program window that shows the game picture in its client area;
//   chrome  a "Chrome_WidgetWin_1" frame with a tool bar and a page child of
//           class "Chrome_RenderWidgetHostHWND";
//   edge    an "ApplicationFrameWindow" frame with a title-bar child whose
//           text holds "Microsoft Edge" and a "Windows.UI.Core.CoreWindow"
//           page child.
// The page shows the game picture near its top-left corner and a page marker
// (bitmap 988) in a strip along its right edge. In the browser modes the page
// starts zoomed (125 %) until Ctrl+0 arrives, and starts larger than the
// 848 x 600 that the assistant's resize brings it to.
//
// Another process can ask for a screenshot: WM_COPYDATA to the frame with
// dwData kCopyScreenshot and the BMP file's path (NUL-terminated) as data,
// or move the game picture inside the page with kCopyShiftPage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sim/Bmp.h"
#include "sim/BoardHit.h"
#include "sim/Game.h"
#include "sim/Options.h"
#include "sim/Record.h"
#include "sim/ScreenArt.h"
#include "sim/SimProtocol.h"

namespace {

using namespace sim;

const char kChromeFrameClass[] = "Chrome_WidgetWin_1";
const char kChromePageClass[] = "Chrome_RenderWidgetHostHWND";
const char kEdgeFrameClass[] = "ApplicationFrameWindow";
const char kEdgeTitleClass[] = "ApplicationFrameTitleBarWindow";
const char kEdgePageClass[] = "Windows.UI.Core.CoreWindow";

// Page layout at 100 % zoom, in page pixels.
const int kPicLeft = 12;       // game picture's top-left in the page
const int kPicTop = 12;
const int kStripWidth = 30;    // strip along the page's right edge
const int kMarkerTop = 100;    // page marker's top in the page
const int kMarkerInset = 4;    // gap between the marker and the page's right edge
const int kChromeBarHeight = 64;
const int kEdgeBarHeight = 72;
const WORD kPageMarkerId = 988;

const UINT_PTR kTimerBlitz = 1;
const UINT_PTR kTimerFirstShot = 2;
const UINT_PTR kTimerQuit = 3;

const COLORREF kPageColour = RGB(228, 231, 236);
const COLORREF kStripColour = RGB(205, 208, 214);
const COLORREF kBarColour = RGB(53, 54, 58);

struct App {
    Options opt;
    Record rec;
    Game game;
    ScreenState st;
    std::vector<Screen> pending;  // screens still to show before the mode choice
    HWND frame = nullptr;
    HWND page = nullptr;          // the window that shows the game; the frame in plain mode
    HWND titleBar = nullptr;      // Edge mode only
    int zoom = 100;
    POINT shift{0, 0};            // the picture moved inside the page (page pixels)
    int gamesStarted = 0;
    DWORD startTick = 0;
    HBITMAP marker = nullptr;     // owned by the art
    bool shotDone = false;
    bool trackingLeave = false;
    bool endOnBlock = false;  // end the game when the cursor comes over a block
} g;

long long Elapsed() { return static_cast<long long>(GetTickCount() - g.startTick); }

void Write(JsonLine& line) {
    line.Add("t", Elapsed());
    g.rec.Write(line);
}

const char* ButtonName(Button b) {
    switch (b) {
    case Button::Next: return "next";
    case Button::Classic: return "classic";
    case Button::Blitz: return "blitz";
    case Button::PlayAgain: return "play_again";
    }
    return "unknown";
}

std::string IntPair(long long a, long long b) { return "[" + std::to_string(a) + "," + std::to_string(b) + "]"; }

// ---- geometry -------------------------------------------------------------

int Scale(int v) { return v * g.zoom / 100; }

// Floor division, so that points left of or above the picture stay negative.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

POINT PageToPicture(int x, int y) {
    return POINT{FloorDiv((x - g.shift.x) * 100, g.zoom) - kPicLeft,
                 FloorDiv((y - g.shift.y) * 100, g.zoom) - kPicTop};
}

// The picture's top-left in the page.
POINT PictureInPage() { return POINT{Scale(kPicLeft) + g.shift.x, Scale(kPicTop) + g.shift.y}; }

// Page client point -> frame window coordinates (the assistant's coordinates).
POINT PageToWindow(int x, int y) {
    POINT p{x, y};
    ClientToScreen(g.page, &p);
    RECT wr;
    GetWindowRect(g.frame, &wr);
    return POINT{p.x - wr.left, p.y - wr.top};
}

SIZE ClientSize(HWND w) {
    RECT r{0, 0, 0, 0};
    if (w) GetClientRect(w, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The page size that the window starts with, per mode.
SIZE StartPageSize() {
    SIZE pic = PictureSize();
    int fitW = kPicLeft + pic.cx + 8 + kStripWidth;
    int fitH = std::max<int>(kPicTop + pic.cy + kPicTop, kMarkerTop + 40);
    // Wide enough that a game-over panel in the left third of the picture is
    // also in the left third of the window.
    if (g.opt.window == WindowMode::Plain) return SIZE{std::max(fitW, 880), std::max(fitH, 410)};
    // Browsers start with a page that is not yet the 848 x 600 the assistant asks for.
    return SIZE{std::max(fitW, 848) + 56, std::max(fitH, 600) + 44};
}

void LayoutChildren() {
    if (g.opt.window == WindowMode::Plain) return;
    SIZE c = ClientSize(g.frame);
    if (g.opt.window == WindowMode::Chrome) {
        MoveWindow(g.page, 0, kChromeBarHeight, c.cx, std::max(0L, c.cy - kChromeBarHeight), TRUE);
    } else {
        MoveWindow(g.titleBar, 0, 0, c.cx, kEdgeBarHeight, TRUE);
        MoveWindow(g.page, 0, kEdgeBarHeight, c.cx, std::max(0L, c.cy - kEdgeBarHeight), TRUE);
    }
}

void WriteLayout(const char* why) {
    RECT wr;
    GetWindowRect(g.frame, &wr);
    SIZE ps = ClientSize(g.page);
    POINT pageAt = PageToWindow(0, 0);
    const POINT inPage = PictureInPage();
    POINT origin = PageToWindow(inPage.x, inPage.y);
    JsonLine j("layout");
    j.Add("why", why)
        .Add("zoom", g.zoom)
        .AddRaw("screen", IntPair(wr.left, wr.top))
        .AddRaw("window", IntPair(wr.right - wr.left, wr.bottom - wr.top))
        .AddRaw("page_at", IntPair(pageAt.x, pageAt.y))
        .AddRaw("page", IntPair(ps.cx, ps.cy))
        .AddRaw("origin", IntPair(origin.x, origin.y));
    Write(j);
}

// ---- game flow ------------------------------------------------------------

void SyncBoard() {
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const Cell& cell = g.game.At(r, c);
            g.st.board[r][c].colour = cell.colour;
            g.st.board[r][c].bonus = cell.bonus;
            g.st.board[r][c].locked = cell.locked;
        }
    }
    g.st.classic = g.game.Classic();
    g.st.score = g.game.Score();
    g.st.movesLeft = g.game.MovesLeft();
    g.st.secondsLeft = g.game.SecondsLeft();
}

void Redraw() {
    if (g.page) InvalidateRect(g.page, nullptr, FALSE);
}

int HoverAt(POINT pic) {
    ButtonArea areas[16];
    int n = Buttons(g.st, areas, 16);
    for (int i = 0; i < n; ++i)
        if (PtInRect(&areas[i].rect, pic)) return i;
    return -1;
}

void ShowScreen(Screen s) {
    g.st.screen = s;
    g.st.hover = -1;
    if (!g.opt.fixed) {
        POINT cur;
        if (GetCursorPos(&cur) && ScreenToClient(g.page, &cur)) g.st.hover = HoverAt(PageToPicture(cur.x, cur.y));
    } else {
        g.st.hover = g.opt.hover;
    }
    JsonLine j("screen");
    j.Add("screen", ScreenName(s));
    if (s == Screen::List) j.Add("copies", g.st.listCopies);
    if (s == Screen::GameOver) {
        j.Add("score", g.st.score).Add("tokens", g.st.tokens).Add("panel_left", g.st.panelAtLeft)
            .Add("second_rects", g.st.secondRects);
    }
    if (s == Screen::Board) {
        j.Add("mode", g.st.classic ? "classic" : "blitz")
            .Add("moves_left", g.st.movesLeft)
            .Add("seconds_left", g.st.secondsLeft);
    }
    Write(j);
    KillTimer(g.frame, kTimerBlitz);
    if (s == Screen::Board && !g.st.classic && !g.opt.fixed)
        SetTimer(g.frame, kTimerBlitz, static_cast<UINT>(g.opt.blitzTickMs), nullptr);
    Redraw();
}

void AdvanceFlow() {
    if (!g.pending.empty()) {
        Screen next = g.pending.front();
        g.pending.erase(g.pending.begin());
        ShowScreen(next);
    } else {
        ShowScreen(Screen::ModeChoice);
    }
}

GameConfig ConfigFor(bool classic) {
    GameConfig cfg;
    cfg.seed = g.opt.seed + static_cast<std::uint64_t>(g.gamesStarted);
    cfg.classic = classic;
    cfg.moves = g.opt.moves;
    cfg.seconds = g.opt.seconds;
    cfg.lockedCells = g.opt.lockedCells;
    cfg.bonusPercent = g.opt.bonusPercent;
    return cfg;
}

void WriteGameStart() {
    JsonLine j("game_start");
    j.Add("mode", g.game.Classic() ? "classic" : "blitz")
        .Add("number", g.gamesStarted)
        .Add("moves", g.game.MovesLeft())
        .Add("seconds", g.game.SecondsLeft())
        .Add("board", g.game.BoardText())
        .Add("flags", g.game.BoardFlags());
    Write(j);
}

void StartGame(bool classic) {
    g.game.Reset(ConfigFor(classic));
    ++g.gamesStarted;
    if (g.opt.vary) {
        // Long runs meet every mark the assistant knows for these screens.
        g.st.gameOverMark = (g.opt.gameOverMark + g.gamesStarted - 1) % 3;
        g.st.listMark = (g.opt.listMark + g.gamesStarted) % 4;
    }
    WriteGameStart();
    SyncBoard();
    ShowScreen(Screen::Board);
}

void EndGame() {
    KillTimer(g.frame, kTimerBlitz);
    JsonLine j("game");
    j.Add("mode", g.game.Classic() ? "classic" : "blitz")
        .Add("number", g.gamesStarted)
        .Add("score", g.game.Score())
        .Add("tokens", g.game.Tokens())
        .Add("moves", g.game.MovesMade());
    Write(j);
    g.st.score = g.game.Score();
    g.st.tokens = g.game.Tokens();
    g.st.panelAtLeft = g.opt.panelAtLeft;
    g.st.secondRects = g.opt.secondRects;
    ShowScreen(Screen::GameOver);
}

std::string RunsJson(const std::vector<Run>& runs) {
    std::string s = "[";
    for (size_t i = 0; i < runs.size(); ++i) {
        const Run& r = runs[i];
        if (i) s += ",";
        s += "{\"dir\":\"";
        s += r.horizontal ? "h" : "v";
        s += "\",\"row\":" + std::to_string(r.row) + ",\"col\":" + std::to_string(r.col) +
             ",\"length\":" + std::to_string(r.length) + ",\"colour\":" + std::to_string(r.colour) + "}";
    }
    return s + "]";
}

void DoTurn(int row, int col) {
    TurnResult t = g.game.Turn(row, col);
    JsonLine j("rotate");
    j.Add("row", row)
        .Add("col", col)
        .Add("turned", t.turned)
        .Add("locked", t.locked)
        .Add("cascades", t.cascades)
        .Add("gems", t.gemsRemoved)
        .Add("bonus", t.bonusRemoved)
        .Add("points", t.points)
        .Add("score", g.game.Score())
        .Add("moves_left", g.game.MovesLeft())
        .AddRaw("runs", RunsJson(t.runs))
        .Add("board", g.game.BoardText())
        .Add("flags", g.game.BoardFlags());
    Write(j);
    SyncBoard();
    if (g.game.Over()) EndGame();
    else Redraw();
}

void Press(Button b) {
    switch (b) {
    case Button::Next: AdvanceFlow(); break;
    case Button::Classic: StartGame(true); break;
    case Button::Blitz: StartGame(false); break;
    case Button::PlayAgain:
        g.pending = g.opt.interstitials;
        AdvanceFlow();
        break;
    }
}

void OnPageClick(int x, int y) {
    POINT pic = PageToPicture(x, y);
    POINT win = PageToWindow(x, y);
    JsonLine j("click");
    j.Add("x", win.x).Add("y", win.y).Add("px", pic.x).Add("py", pic.y).Add("screen", ScreenName(g.st.screen));
    ButtonArea areas[16];
    int n = Buttons(g.st, areas, 16);
    for (int i = 0; i < n; ++i) {
        if (PtInRect(&areas[i].rect, pic)) {
            j.Add("hit", ButtonName(areas[i].what));
            Write(j);
            if (!g.opt.fixed) Press(areas[i].what);
            return;
        }
    }
    int row = 0, col = 0;
    if (g.st.screen == Screen::Board && BlockAt(pic, row, col)) {
        j.Add("hit", "block").Add("row", row).Add("col", col);
        Write(j);
        if (!g.opt.fixed) DoTurn(row, col);
        return;
    }
    j.Add("hit", "none");
    Write(j);
}

// Ends the game on the board now (a request of another process), with the
// game-over screen drawn before this returns; false when no game shows.
bool EndGameNow() {
    g.endOnBlock = false;
    if (g.opt.fixed || g.st.screen != Screen::Board) return false;
    EndGame();
    if (g.page) UpdateWindow(g.page);
    return true;
}

void OnMouseMove(int x, int y) {
    if (!g.trackingLeave) {
        TRACKMOUSEEVENT tme = {sizeof tme, TME_LEAVE, g.page, 0};
        g.trackingLeave = TrackMouseEvent(&tme) != FALSE;
    }
    if (g.opt.fixed) return;
    int row = 0, col = 0;
    if (g.endOnBlock && g.st.screen == Screen::Board && BlockAt(PageToPicture(x, y), row, col)) {
        EndGameNow();
        return;
    }
    int h = HoverAt(PageToPicture(x, y));
    if (h != g.st.hover) {
        g.st.hover = h;
        Redraw();
    }
}

void OnKey(UINT msg, WPARAM vk) {
    bool down = msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN;
    bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    JsonLine j("key");
    j.Add("vk", static_cast<int>(vk)).Add("down", down).Add("ctrl", ctrl);
    Write(j);
    if (down && ctrl && (vk == '0' || vk == VK_NUMPAD0) && g.zoom != 100) {
        g.zoom = 100;
        JsonLine z("zoom");
        z.Add("percent", g.zoom);
        Write(z);
        WriteLayout("zoom");
        Redraw();
    }
}

// ---- painting -------------------------------------------------------------

void FillSolid(HDC dc, const RECT& r, COLORREF c) {
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// The page: background, the game picture at the zoom, the right-edge strip
// with the page marker.
void PaintPage(HDC dc, int w, int h) {
    RECT all{0, 0, w, h};
    FillSolid(dc, all, kPageColour);
    SIZE pic = PictureSize();
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, pic.cx, pic.cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    PaintScreen(mem, 0, 0, g.st);
    const POINT at = PictureInPage();
    if (g.zoom == 100) {
        BitBlt(dc, at.x, at.y, pic.cx, pic.cy, mem, 0, 0, SRCCOPY);
    } else {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, at.x, at.y, Scale(pic.cx), Scale(pic.cy), mem, 0, 0, pic.cx, pic.cy, SRCCOPY);
    }
    SelectObject(mem, old);
    DeleteObject(bmp);

    RECT strip{w - kStripWidth, 0, w, h};
    FillSolid(dc, strip, kStripColour);
    int mx = w - kMarkerInset - 23, my = kMarkerTop;
    if (g.marker) {
        old = SelectObject(mem, g.marker);
        BitBlt(dc, mx, my, 23, 23, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
    } else {
        RECT m{mx, my, mx + 23, my + 23};
        FillSolid(dc, m, RGB(90, 20, 120));
    }
    DeleteDC(mem);
}

void PaintText(HDC dc, int x, int y, const char* text, COLORREF colour) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colour);
    TextOutA(dc, x, y, text, static_cast<int>(strlen(text)));
}

// The browser's own bars above the page.
void PaintBar(HDC dc, int w, int h, bool edge) {
    RECT all{0, 0, w, h};
    FillSolid(dc, all, edge ? RGB(243, 243, 243) : kBarColour);
    RECT address{80, h - 34, std::max(90, w - 80), h - 8};
    FillSolid(dc, address, edge ? RGB(255, 255, 255) : RGB(32, 33, 36));
    COLORREF ink = edge ? RGB(30, 30, 30) : RGB(232, 234, 237);
    PaintText(dc, 12, 6, edge ? "Korrindel - Microsoft Edge" : "Korrindel - Diva Games", ink);
    PaintText(dc, 90, h - 30, "https://games.diva.example/korrindel", ink);
}

// Paints one of our windows through an off-screen buffer.
void PaintBuffered(HWND w, HDC target, void (*paint)(HDC, int, int, bool), bool edge) {
    SIZE s = ClientSize(w);
    if (s.cx <= 0 || s.cy <= 0) return;
    HDC mem = CreateCompatibleDC(target);
    HBITMAP bmp = CreateCompatibleBitmap(target, s.cx, s.cy);
    HGDIOBJ old = SelectObject(mem, bmp);
    paint(mem, s.cx, s.cy, edge);
    BitBlt(target, 0, 0, s.cx, s.cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
}

void PaintPageThunk(HDC dc, int w, int h, bool) { PaintPage(dc, w, h); }

// Screenshot of the frame's client area with its children, drawn the same
// way as on screen.
bool TakeScreenshot(const std::string& path) {
    SIZE s = ClientSize(g.frame);
    bool ok = false;
    if (s.cx > 0 && s.cy > 0) {
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        HBITMAP bmp = CreateCompatibleBitmap(screen, s.cx, s.cy);
        HGDIOBJ old = SelectObject(mem, bmp);
        auto paintChild = [&](HWND child, void (*paint)(HDC, int, int, bool), bool edge) {
            RECT r;
            GetWindowRect(child, &r);
            POINT p{r.left, r.top};
            ScreenToClient(g.frame, &p);
            SIZE cs = ClientSize(child);
            POINT prev;
            SetViewportOrgEx(mem, p.x, p.y, &prev);
            paint(mem, cs.cx, cs.cy, edge);
            SetViewportOrgEx(mem, prev.x, prev.y, nullptr);
        };
        if (g.opt.window == WindowMode::Plain) {
            PaintPage(mem, s.cx, s.cy);
        } else {
            RECT all{0, 0, s.cx, s.cy};
            FillSolid(mem, all, kBarColour);
            if (g.opt.window == WindowMode::Chrome) {
                PaintBar(mem, s.cx, kChromeBarHeight, false);
            } else {
                paintChild(g.titleBar, [](HDC d, int w, int h, bool) { PaintBar(d, w, h, true); }, true);
            }
            paintChild(g.page, PaintPageThunk, false);
        }
        SelectObject(mem, old);
        ok = WriteBitmapFile(path, bmp);
        DeleteObject(bmp);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
    }
    JsonLine j("screenshot");
    j.Add("path", path).Add("ok", ok);
    Write(j);
    return ok;
}

// ---- window procedures ----------------------------------------------------

// Messages shared by every window that shows the page.
bool HandlePageMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    switch (msg) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        PaintBuffered(w, dc, PaintPageThunk, false);
        EndPaint(w, &ps);
        if (!g.shotDone && !g.opt.screenshot.empty()) PostMessageA(g.frame, WM_TIMER, kTimerFirstShot, 0);
        result = 0;
        return true;
    }
    case WM_ERASEBKGND:
        result = 1;
        return true;
    case WM_LBUTTONDOWN:
        OnPageClick(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        result = 0;
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
        result = 0;
        return true;
    case WM_MOUSELEAVE:
        g.trackingLeave = false;
        if (!g.opt.fixed && g.st.hover != -1) {
            g.st.hover = -1;
            Redraw();
        }
        result = 0;
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        OnKey(msg, wp);
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) result = DefWindowProcA(w, msg, wp, lp);
        else result = 0;
        return true;
    }
    return false;
}

LRESULT CALLBACK FrameProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (g.opt.window == WindowMode::Plain && w == g.page && HandlePageMessage(w, msg, wp, lp, result)) return result;
    switch (msg) {
    case WM_PAINT:
        if (g.opt.window == WindowMode::Chrome) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            PaintBuffered(w, dc, [](HDC d, int cw, int, bool) { PaintBar(d, cw, kChromeBarHeight, false); }, false);
            EndPaint(w, &ps);
            return 0;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        if (g.page) {
            LayoutChildren();
            SIZE ps = ClientSize(g.page);
            RECT wr;
            GetWindowRect(w, &wr);
            JsonLine j("resize");
            j.AddRaw("window", IntPair(wr.right - wr.left, wr.bottom - wr.top)).AddRaw("page", IntPair(ps.cx, ps.cy));
            Write(j);
            WriteLayout("resize");
            Redraw();
        }
        return 0;
    case WM_SETFOCUS:
        // Like a browser, the page takes the keyboard.
        if (g.page && g.page != w) SetFocus(g.page);
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        OnKey(msg, wp);
        if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) break;
        return 0;
    case WM_TIMER:
        if (wp == kTimerBlitz) {
            g.game.TickSecond();
            SyncBoard();
            if (g.game.Over()) EndGame();
            else Redraw();
        } else if (wp == kTimerQuit) {
            KillTimer(w, kTimerQuit);
            DestroyWindow(w);
        } else if (wp == kTimerFirstShot && !g.shotDone) {
            g.shotDone = true;
            TakeScreenshot(g.opt.screenshot);
        }
        return 0;
    case WM_COPYDATA: {
        const COPYDATASTRUCT* cd = reinterpret_cast<const COPYDATASTRUCT*>(lp);
        if (cd && cd->dwData == kCopyScreenshot && cd->lpData && cd->cbData > 0) {
            std::string path(static_cast<const char*>(cd->lpData), cd->cbData);
            path = path.c_str();  // up to the first NUL
            return TakeScreenshot(path) ? TRUE : FALSE;
        }
        if (cd && cd->dwData == kCopyEndGame) return EndGameNow() ? TRUE : FALSE;
        if (cd && cd->dwData == kCopyEndGameOnBlock) {
            g.endOnBlock = !g.opt.fixed && g.st.screen == Screen::Board;
            return g.endOnBlock ? TRUE : FALSE;
        }
        if (cd && cd->dwData == kCopyBoardReport) {
            JsonLine j("board");
            j.Add("screen", ScreenName(g.st.screen))
                .Add("board", g.game.BoardText())
                .Add("flags", g.game.BoardFlags());
            Write(j);
            return g.rec.IsOpen() ? TRUE : FALSE;
        }
        if (cd && cd->dwData == kCopyShiftPage && cd->lpData && cd->cbData >= sizeof(ShiftRequest)) {
            const ShiftRequest* shift = static_cast<const ShiftRequest*>(cd->lpData);
            g.shift.x += shift->dx;
            g.shift.y += shift->dy;
            WriteLayout("shift");
            Redraw();
            return TRUE;
        }
        return FALSE;
    }
    case WM_DESTROY: {
        JsonLine j("exit");
        Write(j);
        PostQuitMessage(0);
        return 0;
    }
    }
    return DefWindowProcA(w, msg, wp, lp);
}

LRESULT CALLBACK PageProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    LRESULT result = 0;
    if (HandlePageMessage(w, msg, wp, lp, result)) return result;
    if (msg == WM_MOUSEACTIVATE) return MA_ACTIVATE;
    return DefWindowProcA(w, msg, wp, lp);
}

LRESULT CALLBACK TitleBarProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        PaintBuffered(w, dc, [](HDC d, int cw, int ch, bool) { PaintBar(d, cw, ch, true); }, true);
        EndPaint(w, &ps);
        return 0;
    }
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcA(w, msg, wp, lp);
}

bool Register(HINSTANCE inst, const char* name, WNDPROC proc) {
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

void Fail(const std::string& why) {
    JsonLine j("error");
    j.Add("message", why);
    Write(j);
    std::fprintf(stderr, "korrsim: %s\n", why.c_str());
}

bool CreateWindows(HINSTANCE inst) {
    const WindowMode mode = g.opt.window;
    const char* frameClass = mode == WindowMode::Chrome ? kChromeFrameClass
                             : mode == WindowMode::Edge ? kEdgeFrameClass
                                                        : kPlainWindowClass;
    std::string title = g.opt.title;
    if (title.empty()) {
        title = mode == WindowMode::Chrome ? "Korrindel - Diva Games - Google Chrome"
                : mode == WindowMode::Edge ? "Korrindel - Diva Games - Microsoft Edge"
                                           : "Korrindel - Diva Games";
    }
    if (!Register(inst, frameClass, FrameProc)) return false;
    if (mode == WindowMode::Chrome && !Register(inst, kChromePageClass, PageProc)) return false;
    if (mode == WindowMode::Edge &&
        (!Register(inst, kEdgePageClass, PageProc) || !Register(inst, kEdgeTitleClass, TitleBarProc)))
        return false;

    SIZE page = StartPageSize();
    int barHeight = mode == WindowMode::Chrome ? kChromeBarHeight : mode == WindowMode::Edge ? kEdgeBarHeight : 0;
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT r{0, 0, page.cx, page.cy + barHeight};
    AdjustWindowRect(&r, style, FALSE);
    int w = g.opt.width > 0 ? g.opt.width : r.right - r.left;
    int h = g.opt.height > 0 ? g.opt.height : r.bottom - r.top;
    g.frame = CreateWindowExA(0, frameClass, title.c_str(), style, g.opt.x, g.opt.y, w, h, nullptr, nullptr, inst,
                              nullptr);
    if (!g.frame) return false;
    if (mode == WindowMode::Plain) {
        g.page = g.frame;
    } else if (mode == WindowMode::Chrome) {
        g.page = CreateWindowExA(0, kChromePageClass, "Korrindel - Diva Games", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                 g.frame, nullptr, inst, nullptr);
    } else {
        g.titleBar = CreateWindowExA(0, kEdgeTitleClass, "Korrindel - Diva Games - Microsoft Edge",
                                     WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, g.frame, nullptr, inst, nullptr);
        g.page = CreateWindowExA(0, kEdgePageClass, "Korrindel - Diva Games", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1,
                                 g.frame, nullptr, inst, nullptr);
        if (!g.titleBar) return false;
    }
    if (!g.page) return false;
    LayoutChildren();
    return true;
}

void SetUpStartScreen() {
    const Options& o = g.opt;
    g.st.listCopies = o.listCopies;
    g.st.listMark = o.listMark;
    g.st.blitzShown = o.blitzShown;
    g.st.gameOverMark = o.gameOverMark;
    g.st.panelAtLeft = o.panelAtLeft;
    g.st.secondRects = o.secondRects;
    g.game.Reset(ConfigFor(o.classic));
    if (!o.board.empty()) g.game.SetBoard(o.board, o.flags);
    SyncBoard();
    g.st.score = o.score;
    g.st.tokens = o.tokens;
    if (o.start == Screen::Board) {
        g.st.score = g.game.Score();
        g.gamesStarted = 1;
    }
    // Screens still to come before the mode choice.
    if (o.start == Screen::Title) {
        g.pending = o.interstitials;
    } else {
        auto it = std::find(o.interstitials.begin(), o.interstitials.end(), o.start);
        if (it != o.interstitials.end()) g.pending.assign(it + 1, o.interstitials.end());
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR cmdLine, int) {
    g.startTick = GetTickCount();
    // One picture pixel is one screen pixel, whatever the display scaling:
    // the assistant searches the screen for the pictures at their own size.
    SetProcessDPIAware();
    std::string error;
    std::vector<std::string> args = SplitCommandLine(cmdLine ? cmdLine : "");
    bool parsed = ParseArguments(g.opt, args, error);
    if (!g.opt.record.empty() && !g.rec.Open(g.opt.record)) {
        std::fprintf(stderr, "korrsim: cannot write record %s\n", g.opt.record.c_str());
        return 2;
    }
    if (!parsed) {
        Fail(error);
        return 2;
    }
    g.zoom = g.opt.zoom > 0 ? g.opt.zoom : (g.opt.window == WindowMode::Plain ? 100 : 125);
    if (!LoadArt()) {
        Fail("the screen pictures could not be loaded");
        return 3;
    }
    g.marker = ArtBitmap(kPageMarkerId);
    SetUpStartScreen();
    if (!CreateWindows(inst)) {
        Fail("the window could not be made");
        return 4;
    }
    {
        SIZE pic = PictureSize();
        JsonLine j("start");
        j.Add("window", WindowModeName(g.opt.window))
            .Add("pid", static_cast<long long>(GetCurrentProcessId()))
            .Add("hwnd", static_cast<long long>(reinterpret_cast<INT_PTR>(g.frame)))
            .Add("seed", static_cast<long long>(g.opt.seed))
            .Add("fixed", g.opt.fixed)
            .AddRaw("picture", IntPair(pic.cx, pic.cy));
        Write(j);
    }
    ShowWindow(g.frame, SW_SHOW);
    UpdateWindow(g.frame);
    SetForegroundWindow(g.frame);
    WriteLayout("start");
    ShowScreen(g.opt.start);
    if (g.opt.start == Screen::Board) WriteGameStart();

    if (g.opt.quitAfterMs > 0) SetTimer(g.frame, kTimerQuit, static_cast<UINT>(g.opt.quitAfterMs), nullptr);

    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
