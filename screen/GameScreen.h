// The game screen reader: finds the game's window among the desktop's
// top-level windows, puts browsers right (zoom reset, page size), locates the
// game picture by template search, tells which screen of the game shows,
// fills the status string, reads the board and the game-over numbers, and
// plays an action list with synthetic mouse clicks.
//
// Conventions a caller must know:
// - Coordinates are window coordinates of the game window (relative to the
//   top-left corner of its GetWindowRect, not of its client area).
// - Marker regions and snapshot rectangles include both edges; a click
//   rectangle excludes its right and bottom edges (see toolkit/Input.h).
// - Every template and colour test of one scan reads lastCapture, the one
//   screen copy that LocateGame makes; the rectangle of a count or a search
//   is cut to that copy first, so nothing is read from beyond the capture
//   (a region reaching past it finds and counts only what the capture holds).
// - A status is made from defaultStatus; one shorter than STATUS_LENGTH (the
//   main dialog has not set it yet) is filled up with STATUS_OFF.
// - User-interface thread only. The program-wide values below are plain
//   values shared with the main dialog and the preview panel on that thread.
// - While the primary mouse button is held, LocateGame and Scan repeat their
//   last answers and change nothing else, and PlayActions clicks nothing.
#pragma once

#include <windows.h>
#include <stdint.h>

#include "digits/TextRecog.h"
#include "engine/Board.h"
#include "engine/Engine.h"
#include "engine/Status.h"
#include "framework/CString.h"
#include "resources/ids_templates.h"
#include "screen/WindowFinder.h"
#include "toolkit/TransBmp.h"

// The game screen that the last LocateGame recognised.
typedef int ScreenKind;
enum : int {
    SCREEN_NONE = 0,         // nothing recognised
    SCREEN_MARKER1 = 1,      // 994
    SCREEN_MARKER2 = 2,      // 194, 195
    SCREEN_BOARD = 3,        // 157: the board in play
    SCREEN_GAME_OVER = 4,    // 998, 997, 996 and the game-over colour check
    SCREEN_MARKER0 = 5,      // 171
    SCREEN_MARKER5 = 6,      // 174
    SCREEN_MARKER4 = 7,      // 177, 178, 181, 182
    SCREEN_MODE_CHOICE = 8,  // 185: the Classic or Blitz choice
    SCREEN_MARKER3 = 9,      // 191
};

// Marker regions, one per status position.
constexpr int MARKER_REGION_COUNT = STATUS_LENGTH;

// The board template's match centre lies this far above and left of the
// board anchor.
constexpr int BOARD_ANCHOR_DX = 12;
constexpr int BOARD_ANCHOR_DY = 27;

// A newly taken browser gets its zoom reset once it has been the game window
// this long and is in front (milliseconds).
constexpr DWORD ZOOM_RESET_DELAY_MS = 3000;
// The page area the browser fixes aim at: 848 wide; Chrome's 600 high, Edge's
// reaching this far below the page marker.
constexpr int PAGE_TARGET_WIDTH = 848;
constexpr int PAGE_TARGET_HEIGHT = 600;
constexpr int EDGE_PAGE_BELOW_MARKER = 520;
// A height fix sets the width this much beyond the target; the next call
// corrects the width alone.
constexpr int PAGE_HEIGHT_FIX_EXTRA_WIDTH = 5;
// SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER.
constexpr UINT PAGE_FIX_SWP_FLAGS = 0x206;

// Half the side of the square (search region 7) around the last match in
// which a located game is tracked.
constexpr int TRACK_HALF_SIDE = 25;
// Half the width of the central strips (search regions 5 and 6).
constexpr int STRIP_HALF_WIDTH = 30;
// Page-marker strip along the window's right edge: width, top, bottom, and
// the share of its pixels the fuzzy search lets differ (percent).
constexpr int PAGE_MARKER_STRIP_WIDTH = 55;
constexpr int PAGE_MARKER_STRIP_TOP = 70;
constexpr int PAGE_MARKER_STRIP_BOTTOM = 375;
constexpr int PAGE_MARKER_FUZZY_PERCENT = 15;

// Template tolerances of the locator's cascade and the detectors.
constexpr int TOLERANCE_PAGE_MARKER = 25;
constexpr int TOLERANCE_GAME_OVER = 50;
constexpr int TOLERANCE_TIGHT = 15;   // 994, 194, 195
constexpr int TOLERANCE_COMMON = 25;  // most templates
constexpr int TOLERANCE_MARKER0 = 30;  // 172, 173
constexpr int TOLERANCE_MARKER5 = 35;  // 174, 175, 176
constexpr int TOLERANCE_LOCK = 25;     // the lock marker on a cell

// A move click: the square of this half side around the move point.
constexpr int MOVE_CLICK_HALF = 3;
// Waits of a click: before putting the cursor back, and before pressing.
constexpr DWORD CLICK_WAIT_RESTORE_MS = 20;
constexpr DWORD MOVE_CLICK_WAIT_PRESS_MS = 50;

// ---------------------------------------------------------------------------
// Program-wide values of the screen reader (all start at zero or false).

extern HWND confirmedGameWnd;      // the window seen to show the game at its origin
extern ScreenKind currentScreenKind;
extern bool gameLocated;           // the last LocateGame found the game
extern HWND lastGameWnd;           // the game window of the previous LocateGame
extern RECT gameWndRect;           // its window rectangle (screen), this call
extern RECT prevGameWndRect;       // and the call before
extern uint32_t gameWndChangeTick; // GetTickCount when a new window was taken
extern bool browserFixPending;     // new window, zoom reset not yet run
extern bool pageMarkerSeen;        // template 988 seen at the right edge last call
extern POINT pageMarkerPoint;      // where (window coordinates)
extern int searchRegionCounter;    // 1 to 7: the part of the window searched
extern POINT lastMatchPoint;       // centre of the last template match
extern bool gameOverAtLeft;        // the game-over match lies in the left third
extern StatusString lastScanStatus;  // the last completed scan's status; empty before the first

// Values the main dialog and the preview panel own; defined here because the
// screen reader reads or writes them and the layers only look down.
extern HWND mainDialogWnd;         // the assistant's own dialog: never the game
extern uint8_t autoPlayOn;         // auto play runs
extern uint8_t playHintMode;       // the running auto play serves one Play Hint
extern StatusString defaultStatus; // 11 '.' once the main dialog has started
extern CTransBmp gMarkerImages[MARKER_REGION_COUNT];  // first look of each marker
extern CTransBmp gBoardThumb;      // the last board snapshot
extern RECT boardThumbRect;        // where it was taken (both edges included)

// The game's view of the game window.
class GameScreen {
public:
    GameScreen();
    virtual ~GameScreen();

    // --- Window finding
    // Sets m_hGameWnd; true when a game window was chosen.
    bool FindGameWindow();

    // --- Locator
    bool HasWindow() const;
    bool IsLocated() const;
    bool IsForeground() const;
    void BringToFront();
    // Lays out all eleven marker regions from the origin.
    void LayoutRegions();
    // Keeps a copy of the rectangle of lastCapture in gBoardThumb.
    void SnapshotRegion(int left, int top, int right, int bottom);
    // Finds the window, fixes browsers, captures, and recognises the screen.
    bool LocateGame();
    // The four colour counts that confirm a game-over match at (px, py);
    // the second counts with the current colourTolerance.
    bool CheckGameOverColours(int px, int py);

    // --- Scan and detectors
    StatusString Scan();
    char DetectMarker0();
    char DetectMarker1();
    char DetectMarker2();
    char DetectMarker3();
    char DetectMarker4();
    char DetectMarker5();
    char DetectGameOver();
    char DetectBlitzButton();
    char DetectClassicButton();
    void CaptureMarkerImages(StatusString status);

    // --- Board and numbers
    void ReadBoard();
    int ReadTokens();
    int ReadScore();
    int ReadBonusTokens();

    // --- Actions
    // Plays the list; true on every path. A move is pressed only while
    // BoardStillShows answers true after the wait before its press.
    bool PlayActions(const ActionList& actions);
    // A fresh look at the board's place: a small screen copy around the last
    // match of the board template, searched for that template again at its
    // usual tolerance. False when the last locate did not see the board.
    bool BoardStillShows();

    HWND m_hGameWnd;
    TextRecog m_textRecog;
    POINT m_origin;
    RECT m_regions[MARKER_REGION_COUNT];

    // The rectangle cut to lastCapture; false when nothing of it is left.
    static bool ClipToCapture(RECT& rect);
    // Template search of a resource in the game window over the rectangle
    // (cut to the capture) at the current colourTolerance; `match` is the
    // centre of the first match, unchanged when nothing is found.
    bool FindTemplateAt(WORD resourceId, RECT rect, POINT& match);
    // The same for the first of several templates that is found.
    bool FindAnyTemplateAt(const WORD* ids, int count, RECT rect, POINT& match, WORD* foundId = nullptr);
    // Pixels of the rectangle (cut to the capture) near the colour.
    int CountColourAt(COLORREF colour, RECT rect, int tolerance);

private:
    void ResetBrowserZoom();
    bool FixPageSize();
    RECT CurrentSearchRegion() const;
    bool TestGameOver(RECT region);
    bool RunCascade(RECT region);
    void SendZoomReset();
    // Detector steps shared by most markers: search the templates in the
    // marker's region; on a hit, move the region to `after` around the match
    // (when given) and answer 'X'.
    char DetectByTemplates(int position, const WORD* ids, int count, int tolerance,
                           const RECT* after);
};

// The rectangle offset by a point.
inline RECT OffsetBy(RECT r, POINT p)
{
    return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y};
}
