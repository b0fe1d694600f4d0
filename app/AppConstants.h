// Named constants of the main dialog and its play loop: timer ids and
// periods, the tray record's message, the button layout, the collapse step
// and the pane texts.  Control, menu and resource ids are in
// resources/ids_main.h, shared with the resource script.
#pragma once

#include <windows.h>
#include <shellapi.h>

// ---------------------------------------------------------------- timers
// All are window timers of the main dialog, delivered as WM_TIMER.
enum : UINT_PTR {
    IDT_MINIMIZE_TO_TRAY = 103,  // one-shot: hide to the tray after a minimise
    IDT_MONITOR = 104,           // game search and monitor step, re-armed by its tick
    IDT_PLAY = 105,              // play tick, re-armed by its tick while auto play runs
    IDT_PLAY_TIME_LIMIT = 106,   // one-shot: the chosen play time has run out
    IDT_CLOCK = 107,             // periodic: elapsed time in pane 1
    IDT_CLOCK_ENABLE = 108,      // one-shot: the clock pane may be written from now on
    IDT_FOCUS_WATCH = 109,       // focus watch, re-armed by its tick while auto play runs
    IDT_HINT_PENDING = 110,      // polls the search for Show Hint
    IDT_PLAY_PENDING = 112,      // polls the search for a waiting play step
};

constexpr UINT MINIMIZE_TO_TRAY_DELAY_MS = 100;   // lets the minimise animation finish first
constexpr UINT MONITOR_PERIOD_MS = 500;
constexpr UINT FIRST_PLAY_TICK_MS = 500;          // from pressing AutoPlay to the first step
constexpr UINT CLOCK_PERIOD_MS = 1000;
constexpr UINT CLOCK_ENABLE_AFTER_MS = 60000;     // the clock pane stays quiet for the first minute
constexpr UINT FOCUS_WATCH_PERIOD_MS = 500;
constexpr UINT FOCUS_GRACE_MS = 3000;             // the user may look at another window this long
constexpr UINT SEARCH_POLL_MS = 20;

// Holding the primary button this long with the cursor still (not over the
// AutoPlay button) takes the mouse back from auto play.
constexpr DWORD TAKE_OVER_HOLD_MS = 3000;
// A cursor that moved further than this between two play ticks restarts the hold.
constexpr float TAKE_OVER_STILL_PX = 15.0f;
// A Play Hint that finds nothing to play gives up at the first empty step this
// long after the press.
constexpr DWORD PLAY_HINT_PATIENCE_MS = 3000;
// AutoPlay lifts the cursor off the button so that its first clicks are not
// mistaken for the user holding it.
constexpr int AUTOPLAY_CURSOR_LIFT_PX = 25;

// Play-time limits by the options dialog's list index; index 6 and above: none.
constexpr int PLAY_TIME_NEVER_STOP = 6;
constexpr UINT PLAY_TIME_LIMIT_MS[PLAY_TIME_NEVER_STOP] = {
    3600000,    // "1 hour"
    7200000,    // "2 hour"
    14400000,   // "4 hour"
    28800000,   // "8 hour"
    57600000,   // "16 hour"
    86400000,   // "24 hour"
};

// ---------------------------------------------------------------- tray
constexpr UINT WM_TRAYNOTIFY = WM_USER + 25;
constexpr UINT TRAY_ICON_ID = 1;
// The record in its Windows 2000 form, before the GUID and balloon-icon
// fields: 508 bytes in a 32-bit program, 504 in a 64-bit one (the shell
// accepts only the sizes of its known forms).
constexpr DWORD TRAY_RECORD_SIZE = NOTIFYICONDATAA_V2_SIZE;
constexpr const char TRAY_TIP[] = "Korrindel Varnok";
// Right button, menu's bottom-right corner at the cursor.
constexpr UINT TRAY_MENU_FLAGS = TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN;

// ---------------------------------------------------------------- layout
// Button places in client pixels: the plates painted in the skin lie there.
struct ButtonPlace {
    int id;
    int x, y, width, height;
};
constexpr int BUTTON_WIDTH = 104;
constexpr int BUTTON_HEIGHT = 32;
// Collapsing hides the preview panel and shortens the window by this much;
// the skin is painted from this far down while collapsed.
constexpr int COLLAPSE_STEP_PX = 232;

// Screens of more than 96 dots per inch get a larger window (see HighDpiWindowSize).
constexpr int STANDARD_DPI = 96;
constexpr RECT HIGH_DPI_PANEL_RECT = {8, 11, 8 + 220, 11 + 180};

// ---------------------------------------------------------------- texts
constexpr const char TEXT_GAME_NOT_FOUND[] = "Game Not Found";
constexpr const char TEXT_SEARCHING_FIXING[] = "searching for game area";   // a browser fix is pending
constexpr const char TEXT_SEARCHING[] = "Searching for game area";
constexpr const char TEXT_MONITORING[] = "Monitoring game...";
constexpr const char TEXT_PLAYING[] = "Playing...";
constexpr const char TEXT_THINKING[] = "Thinking...";
constexpr const char CLOCK_FORMAT[] = "%H:%M:%S";
constexpr const char BUTTON_TEXT_EXPAND[] = "Expand";
constexpr const char BUTTON_TEXT_COLLAPSE[] = "Collapse";

// Where the bug report was asked for, as the support library is told.
constexpr const char BUG_REPORT_TAG[] = "hlpmenu";

// Panes of the skinned dialog.
enum : unsigned { PANE_STATUS = 0, PANE_CLOCK = 1, PANE_GAMES = 2, PANE_HISCORE = 3, PANE_TOKENS = 4 };
