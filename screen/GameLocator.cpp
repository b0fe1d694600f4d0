// The game locator: the GameScreen object itself, the browser fixes, the
// search regions, and the template cascade that tells which screen shows.
#include "screen/GameScreen.h"

#include <iterator>

#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace {

// One step of the locator's cascade: the templates of a screen kind, tried
// in order at one tolerance.
struct CascadeStep {
    ScreenKind kind;
    int tolerance;
    // Up to four template ids; only the first `count` are searched, in order, and the first found
    // decides.
    WORD ids[4];
    int count;
};

// Order matters: the first step with a match sets the screen kind, so an earlier step wins when
// templates of several screens show. LocateGame tries the game-over templates before any of these.
const CascadeStep kCascade[] = {
    {SCREEN_MARKER1, TOLERANCE_TIGHT, {IDB_SCREEN_MARKER1}, 1},
    {SCREEN_MARKER2, TOLERANCE_TIGHT, {IDB_SCREEN_MARKER2, IDB_SCREEN_MARKER2_LIGHT}, 2},
    {SCREEN_BOARD, TOLERANCE_COMMON, {IDB_BOARD_CORNER}, 1},
    {SCREEN_MARKER0, TOLERANCE_COMMON, {IDB_SCREEN_MARKER0}, 1},
    {SCREEN_MARKER5, TOLERANCE_MARKER5, {IDB_SCREEN_MARKER5}, 1},
    {SCREEN_MARKER4, TOLERANCE_COMMON,
     {IDB_SCREEN_MARKER4_A, IDB_SCREEN_MARKER4_B, IDB_SCREEN_MARKER4_C, IDB_SCREEN_MARKER4_D}, 4},
    {SCREEN_MODE_CHOICE, TOLERANCE_COMMON, {IDB_SCREEN_MODE_CHOICE}, 1},
    {SCREEN_MARKER3, TOLERANCE_COMMON, {IDB_SCREEN_MARKER3}, 1},
};

// Searched in this order by TestGameOver; a match counts only once CheckGameOverColours confirms
// it.
const WORD kGameOverIds[] = {IDB_GAME_OVER_A, IDB_GAME_OVER_B, IDB_GAME_OVER_C};

// Marker regions 0 to 8 relative to the origin (left, top, right, bottom);
// regions 9 and 10 keep the empty layout.
const RECT kRegionLayout[] = {
    {73, -119, 270, 2},     // 0
    {90, 117, 310, 209},    // 1
    {-15, -21, 94, 23},     // 2
    {11, 0, 181, 28},       // 3
    {-13, -86, 476, 47},    // 4
    {-35, -30, 114, 29},    // 5
    {-169, -106, 306, 173}, // 6
    {266, 48, 353, 76},     // 7
    {-126, 50, -27, 76},    // 8
};
// Zero wide and zero high (left equals right, top equals bottom), so the action player's click
// check refuses it.
const RECT kEmptyRegion = {0, 10, 0, 10};

// The game-over colour check's counts (COLORREF 0x00BBGGRR).
const COLORREF kPanelDark = RGB(33, 33, 33);
const COLORREF kPanelBlack = RGB(0, 0, 0);
const COLORREF kRibbonOrange = RGB(255, 150, 0);
const COLORREF kStripeYellow = RGB(255, 228, 4);

// Browser recognition by class name, and the Edge frame's text.
const char kIeClass[] = "IEFrame";
// Matched as substrings by ClassHas, so any class name containing one of these counts.
const char kChromeClass[] = "Chrome_WidgetWin_1";
const char kFirefoxClass[] = "MozillaWindowClass";
const char kEdgeFrameClass[] = "ApplicationFrameWindow";
const char kEdgeText[] = "Microsoft Edge";
// Child classes whose window rectangle FixPageSize takes as the page area: Chrome's first, then
// Edge's core window.
const char kChromePageClass[] = "Chrome_RenderWidgetHostHWND";
const char kEdgePageClass[] = "Windows.UI.Core.CoreWindow";

CString ClassNameOf(HWND window)
{
    char name[CLASS_BUFFER] = {};
    GetClassNameA(window, name, CLASS_BUFFER);
    return CString(name);
}

bool ClassHas(const CString& name, const char* part) { return name.Find(part) >= 0; }

// The frame class alone is not enough; a child window carrying the Edge text must be found too.
bool IsEdge(HWND window, const CString& name)
{
    return ClassHas(name, kEdgeFrameClass) && FindChildWindowByText(window, kEdgeText, false) != nullptr;
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A zero rectangle when GetWindowRect fails.
RECT WindowRectOf(HWND window)
{
    RECT r{};
    GetWindowRect(window, &r);
    return r;
}

// One synthetic key event by virtual-key code with no scan code. It goes to whatever window has
// the keyboard focus.
void SendKey(WORD key, bool up)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = 0;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    in.ki.time = 0;
    in.ki.dwExtraInfo = 0;
    SendInput(1, &in, sizeof(INPUT));
}

}  // namespace

GameScreen::GameScreen() : m_hGameWnd(nullptr), m_origin{0, 0}
{
    // The regions are laid out at every successful locate; nothing reads
    // them before. Start them empty all the same.
    for (RECT& r : m_regions) r = kEmptyRegion;
}

// lastCapture is not per object (the static ClipToCapture reads it), so destroying any GameScreen
// frees the capture that LocateGame keeps.
GameScreen::~GameScreen()
{
    if (lastCapture) DeleteObject(lastCapture);
    lastCapture = nullptr;
}

bool GameScreen::HasWindow() const { return m_hGameWnd != nullptr; }

// (0, 0) is the mark LocateGame sets when it finds nothing; either coordinate at zero counts as
// not located.
bool GameScreen::IsLocated() const { return m_hGameWnd != nullptr && m_origin.x != 0 && m_origin.y != 0; }

bool GameScreen::IsForeground() const { return IsLocated() && GetForegroundWindow() == m_hGameWnd; }

void GameScreen::BringToFront() { SetForegroundWindow(m_hGameWnd); }

// Regions 0 to 8 are offset by the origin, and the rest get kEmptyRegion. Example: origin (200,
// 400) turns region 3 {11, 0, 181, 28} into {211, 400, 381, 428}.
void GameScreen::LayoutRegions()
{
    for (int i = 0; i < MARKER_REGION_COUNT; ++i)
        m_regions[i] = i < static_cast<int>(std::size(kRegionLayout)) ? OffsetBy(kRegionLayout[i], m_origin)
                                                                        : kEmptyRegion;
}

// boardThumbRect is set even when the grab fails; the old thumb is deleted first, so a failed grab
// leaves gBoardThumb empty.
void GameScreen::SnapshotRegion(int left, int top, int right, int bottom)
{
    boardThumbRect = RECT{left, top, right, bottom};
    HBITMAP copy = nullptr;
    GrabRegion(m_hGameWnd, boardThumbRect, copy, false);
    gBoardThumb.DeleteObject();
    if (copy) gBoardThumb.Attach(copy);
}

// Edges are included, so the limits are size - 1. Example: with an 800 x 600 capture, {-5, 10,
// 900, 700} becomes {0, 10, 799, 599}. A rectangle wholly right of the capture, such as left 900,
// ends with left above right and answers false.
bool GameScreen::ClipToCapture(RECT& rect)
{
    const SIZE size = GetBitmapSize(lastCapture);
    if (rect.left < 0) rect.left = 0;
    if (rect.top < 0) rect.top = 0;
    if (rect.right > size.cx - 1) rect.right = size.cx - 1;
    if (rect.bottom > size.cy - 1) rect.bottom = size.cy - 1;
    return rect.left <= rect.right && rect.top <= rect.bottom;
}

// The rectangle is taken by value, so the caller's copy is not cut.
bool GameScreen::FindTemplateAt(WORD resourceId, RECT rect, POINT& match)
{
    return ClipToCapture(rect) && FindResourceInWindow(m_hGameWnd, resourceId, match, rect, false, false);
}

bool GameScreen::FindAnyTemplateAt(const WORD* ids, int count, RECT rect, POINT& match, WORD* foundId)
{
    for (int i = 0; i < count; ++i)
        if (FindTemplateAt(ids[i], rect, match)) {
            if (foundId) *foundId = ids[i];
            return true;
        }
    return false;
}

// Zero when nothing of the rectangle is left after cutting.
int GameScreen::CountColourAt(COLORREF colour, RECT rect, int tolerance)
{
    return ClipToCapture(rect) ? CountColourInWindow(m_hGameWnd, colour, rect, tolerance) : 0;
}

// All four tests must pass, and each returns false early. Tests: dark or black panel pixels in a
// wide box, the orange ribbon below or above the match, enough dark pixels in either half of the
// panel, and over 600 yellow stripe pixels.
bool GameScreen::CheckGameOverColours(int px, int py)
{
    const RECT wide{px + 35, py - 8, px + 140, py + 10};
    if (CountColourAt(kPanelDark, wide, 5) < 50 && CountColourAt(kPanelBlack, wide, 5) < 50) return false;
    if (CountColourAt(kRibbonOrange, RECT{px + 20, py + 12, px + 30, py + 28}, colourTolerance) < 10 &&
        CountColourAt(kRibbonOrange, RECT{px + 20, py - 23, px + 30, py - 7}, colourTolerance) < 10)
        return false;
    if (CountColourAt(kPanelDark, RECT{px + 30, py - 10, px + 75, py + 15}, 40) < 171 &&
        CountColourAt(kPanelDark, RECT{px + 70, py - 10, px + 115, py + 15}, 40) < 126)
        return false;
    return CountColourAt(kStripeYellow, RECT{px + 14, py - 11, px + 126, py - 6}, 25) > 600;
}

// Ctrl down, '0' down, '0' up, Ctrl up: the keys must overlap in this order for the browser to see
// Ctrl+0. LocateGame calls this only while the game window is in front, since the keys go to the
// focused window.
void GameScreen::SendZoomReset()
{
    SendKey(VK_CONTROL, false);
    SendKey('0', false);
    SendKey('0', true);
    SendKey(VK_CONTROL, true);
}

// The pending flag is cleared before the class check, so a newly taken window gets at most one
// try, whether or not it is a known browser.
void GameScreen::ResetBrowserZoom()
{
    browserFixPending = false;
    const CString name = ClassNameOf(m_hGameWnd);
    if (ClassHas(name, kIeClass) || ClassHas(name, kChromeClass) || ClassHas(name, kFirefoxClass) ||
        IsEdge(m_hGameWnd, name))
        SendZoomReset();
}

// Resizes the window so that its page area becomes PAGE_TARGET_WIDTH wide and
// `targetHeight` high: the height first (the width then 5 px beyond its
// target), the width alone once the height is right; nothing when both are.
static void ResizeForPage(HWND window, const RECT& page, int targetHeight)
{
    // The window's frame (window minus page) is kept and the page target is added. Example: a
    // window 1000 wide with a 980 page gives 868. With the page 550 high in a 700-high window, the
    // first call sets 873 x 750. The next call sees a page 853 wide and sets 868 wide.
    const RECT W = WindowRectOf(window);
    const int newWidth = Width(W) - Width(page) + PAGE_TARGET_WIDTH;
    if (Height(page) != targetHeight)
        SetWindowPos(window, nullptr, 0, 0, newWidth + PAGE_HEIGHT_FIX_EXTRA_WIDTH,
                     Height(W) - Height(page) + targetHeight, PAGE_FIX_SWP_FLAGS);
    else if (Width(page) != PAGE_TARGET_WIDTH)
        SetWindowPos(window, nullptr, 0, 0, newWidth, Height(W), PAGE_FIX_SWP_FLAGS);
}

// True whenever a page child was found, even when no resize was needed. Chrome's page class is
// searched first, even in Edge.
bool GameScreen::FixPageSize()
{
    const CString name = ClassNameOf(m_hGameWnd);
    if (!ClassHas(name, kChromeClass) && !IsEdge(m_hGameWnd, name)) return false;
    if (HWND page = FindChildWindowByClass(m_hGameWnd, kChromePageClass, false)) {
        ResizeForPage(m_hGameWnd, WindowRectOf(page), PAGE_TARGET_HEIGHT);
        return true;
    }
    HWND core = FindChildWindowByClass(m_hGameWnd, kEdgePageClass, false);
    if (!core) return false;
    // Edge: the page is to reach EDGE_PAGE_BELOW_MARKER below the page marker.
    const RECT Q = WindowRectOf(core);
    // pageMarkerPoint.y + gameWndRect.top is the marker's screen y, and subtracting Q.top makes it
    // relative to the core window. Example: 300 + 100 - 180 + 520 gives a target height of 740.
    ResizeForPage(m_hGameWnd, Q, pageMarkerPoint.y + gameWndRect.top - Q.top + EDGE_PAGE_BELOW_MARKER);
    return true;
}

// Counters 1 to 4 are the quadrants, 5 the vertical centre strip, 6 the horizontal one, and any
// other value the tracking square. Example: W = 800 gives case 5 {370, 0, 430, H}.
RECT GameScreen::CurrentSearchRegion() const
{
    const int W = Width(gameWndRect), H = Height(gameWndRect);
    switch (searchRegionCounter) {
    case 1: return RECT{0, 0, W / 2, H / 2};
    case 2: return RECT{W / 2, 0, W, H / 2};
    case 3: return RECT{0, H / 2, W / 2, H};
    case 4: return RECT{W / 2, H / 2, W, H};
    case 5: return RECT{W / 2 - STRIP_HALF_WIDTH, 0, W / 2 + STRIP_HALF_WIDTH, H};
    case 6: return RECT{0, H / 2 - STRIP_HALF_WIDTH, W, H / 2 + STRIP_HALF_WIDTH};
    default:
        return RECT{lastMatchPoint.x - TRACK_HALF_SIDE, lastMatchPoint.y - TRACK_HALF_SIDE,
                    lastMatchPoint.x + TRACK_HALF_SIDE, lastMatchPoint.y + TRACK_HALF_SIDE};
    }
}

// lastMatchPoint is set even when the colour check then rejects the match.
bool GameScreen::TestGameOver(RECT region)
{
    colourTolerance = TOLERANCE_GAME_OVER;
    gameOverAtLeft = false;
    POINT match{};
    if (!FindAnyTemplateAt(kGameOverIds, static_cast<int>(std::size(kGameOverIds)), region, match)) return false;
    lastMatchPoint = match;
    if (!CheckGameOverColours(match.x, match.y)) return false;
    // Example: in a window 900 wide, a match with x below 300 lies in the left third.
    gameOverAtLeft = match.x < Width(gameWndRect) / 3;
    m_origin = match;
    LayoutRegions();
    currentScreenKind = SCREEN_GAME_OVER;
    return true;
}

bool GameScreen::RunCascade(RECT region)
{
    for (const CascadeStep& step : kCascade) {
        colourTolerance = step.tolerance;
        POINT match{};
        if (!FindAnyTemplateAt(step.ids, step.count, region, match)) continue;
        lastMatchPoint = match;
        m_origin = match;
        // Example: a board-template match at (300, 500) gives the origin (312, 527).
        if (step.kind == SCREEN_BOARD) m_origin = POINT{match.x + BOARD_ANCHOR_DX, match.y + BOARD_ANCHOR_DY};
        LayoutRegions();
        currentScreenKind = step.kind;
        return true;
    }
    return false;
}

// The page marker belongs to the window it was seen in: a lost or another
// window must not get the page-size fix meant for the game's page.
static void ForgetPageMarker()
{
    pageMarkerSeen = false;
    pageMarkerPoint = POINT{0, 0};
}

bool GameScreen::LocateGame()
{
    currentScreenKind = SCREEN_NONE;
    // While the button is held, the last answer is returned without a new search.
    if (IsMouseButtonDown(MOUSE_PRIMARY)) return gameLocated;
    if (!FindGameWindow()) {
        gameLocated = false;
        m_origin = POINT{0, 0};
        ForgetPageMarker();
        return false;
    }

    gameWndRect = WindowRectOf(m_hGameWnd);
    // A size change drops the tracking, so the search goes back to rotating over the regions.
    if (Width(gameWndRect) != Width(prevGameWndRect) || Height(gameWndRect) != Height(prevGameWndRect))
        gameLocated = false;
    prevGameWndRect = gameWndRect;
    if (m_hGameWnd != lastGameWnd) {
        gameLocated = false;
        browserFixPending = true;
        gameWndChangeTick = GetTickCount();
        ForgetPageMarker();
    }

    // At most one browser fix per call: the zoom reset when it is due, else
    // the page size when the last call saw the page marker.
    if (browserFixPending && GetForegroundWindow() == m_hGameWnd &&
        GetTickCount() - gameWndChangeTick >= ZOOM_RESET_DELAY_MS)
        ResetBrowserZoom();
    else if (pageMarkerSeen && IsWindow(m_hGameWnd))
        FixPageSize();

    lastGameWnd = m_hGameWnd;
    // The counter rotates 1 to 6 while the game is not located, and stays at 7 (the tracking
    // square) while it is. Example: 6 becomes 7 and wraps to 1.
    if (++searchRegionCounter >= 7) searchRegionCounter = 1;
    if (gameLocated) searchRegionCounter = 7;
    const RECT region = CurrentSearchRegion();

    // The one capture that every template search and colour count of this scan reads.
    CaptureWholeWindow(m_hGameWnd, lastCapture);

    const int W = Width(gameWndRect);
    colourTolerance = TOLERANCE_PAGE_MARKER;
    RECT strip{W - PAGE_MARKER_STRIP_WIDTH, PAGE_MARKER_STRIP_TOP, W, PAGE_MARKER_STRIP_BOTTOM};
    POINT marker{};
    // The marker is looked for on every call. When it is not seen, pageMarkerPoint keeps its old
    // value, but the flag stops FixPageSize on the next call.
    pageMarkerSeen = ClipToCapture(strip) && FindResourceInWindowFuzzy(m_hGameWnd, IDB_PAGE_MARKER, marker, strip,
                                                                       false, false, PAGE_MARKER_FUZZY_PERCENT);
    if (pageMarkerSeen) pageMarkerPoint = marker;

    // Game over is tested before the cascade, so a confirmed game-over match wins.
    if (!TestGameOver(region) && !RunCascade(region)) {
        m_origin = POINT{0, 0};
        gameLocated = false;
        // colourTolerance is put back to zero on both exits, undoing the tolerances set by the
        // searches.
        colourTolerance = 0;
        return false;
    }
    gameLocated = true;
    colourTolerance = 0;
    return true;
}
