// Menus, tray and window commands: minimise to the tray, restore, Exit from
// the tray menu, collapse and expand, the web pages.
#include <string>
#include <vector>

#include "AppHarness.h"
#include "support/Links.h"
#include "toolkit/ShellCalls.h"

using namespace apptest;

namespace {

// Each page open is recorded as verb, file and show code joined by single spaces, in call order.
// WebPagesOpenInTheBrowser clears it before its run and then compares it entry by entry with its
// cases.
std::vector<std::string> g_opened;
// Takes the place of the shell's open call, so no browser is started. It returns 33, which is
// above 32, the value a ShellExecute-style caller reads as success.
HINSTANCE WINAPI RecordOpen(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT show)
{
    g_opened.push_back(std::string(verb) + " " + file + " " + std::to_string(show));
    return (HINSTANCE)33;
}
// This sound hook plays nothing and reports success, so the page test needs no sound device.
BOOL WINAPI NoSound(LPCSTR, UINT) { return TRUE; }

// Returns the control's screen rectangle mapped into the dialog's client coordinates.
// MapWindowPoints converts both corners because the RECT is passed as two POINTs. Positions
// therefore compare the same wherever the window sits on screen.
RECT ClientRectOf(HWND dialog, HWND control)
{
    RECT r;
    ::GetWindowRect(control, &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

class WindowCommandsTest : public MainDialogTest {};

TEST_F(WindowCommandsTest, MinimiseToTrayAndBackByDoubleClickAndRestore)
{
    // MinimizeToTray is written before RunMainDialog, so the dialog starts with tray minimising
    // on. PlainMinimiseWithoutTray covers the run without this key.
    WriteWith("GENERAL", "MinimizeToTray:", "1");
    ScopedTrayWatch watch;
    RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
        const HWND w = dlg.m_hWnd;
        struct Way {
            const char* name;
            std::function<void()> restore;
        } ways[] = {
            {"double click", [&] { ::SendMessageA(w, WM_USER + 25, 1, WM_LBUTTONDBLCLK); }},
            {"Restore", [&] { probe.Command(ID_TRAY_RESTORE); }},
        };
        // Both ways of restoring run in one dialog. g_trayCalls is cleared at the start of each
        // round, so the second round must again show exactly NIM_ADD and then NIM_DELETE.
        for (const Way& way : ways) {
            g_trayCalls.clear();
            ::SendMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            EXPECT_TRUE(::IsIconic(w));
            // IsIconic already holds right after the SendMessage, but the window's hiding is only
            // awaited, for up to one second, instead of being checked at once.
            EXPECT_TRUE(WaitUntil([&] { return !::IsWindowVisible(w); }, 1000)) << way.name;
            EXPECT_EQ(g_trayCalls, std::vector<DWORD>{NIM_ADD}) << way.name;
            // Another icon's notice and a single click change nothing.
            ::SendMessageA(w, WM_USER + 25, 2, WM_LBUTTONDBLCLK);
            ::SendMessageA(w, WM_USER + 25, 1, WM_LBUTTONDOWN);
            // The pump lets any reaction to the two notices run before the check that the window
            // stayed hidden.
            Pump(50);
            EXPECT_FALSE(::IsWindowVisible(w));
            // No pump follows the restore: its effects are checked directly after the call
            // returns.
            way.restore();
            EXPECT_TRUE(::IsWindowVisible(w)) << way.name;
            EXPECT_FALSE(::IsIconic(w)) << way.name;
            EXPECT_EQ(g_trayCalls, (std::vector<DWORD>{NIM_ADD, NIM_DELETE})) << way.name;
        }
    });
}

// Without MinimizeToTray the window ends up iconic but still visible, IDT_MINIMIZE_TO_TRAY is
// reported as not armed, and no tray call is seen. The final SW_RESTORE brings the window back to
// normal before the dialog closes.
TEST_F(WindowCommandsTest, PlainMinimiseWithoutTray)
{
    ScopedTrayWatch watch;
    RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
        ::SendMessageA(dlg.m_hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        Pump(300);
        EXPECT_TRUE(::IsIconic(dlg.m_hWnd));
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        EXPECT_FALSE(probe.TimerArmed(IDT_MINIMIZE_TO_TRAY, 100));
        EXPECT_TRUE(g_trayCalls.empty());
        ::ShowWindow(dlg.m_hWnd, SW_RESTORE);
    });
}

// The only tray call expected is NIM_DELETE, with no NIM_ADD, because the window is never
// minimised. The dialog still ends, and RunMainDialog returns IDCANCEL.
TEST_F(WindowCommandsTest, TrayExitClosesTheProgramAndRemovesTheIcon)
{
    ScopedTrayWatch watch;
    const INT_PTR result = RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        probe.Command(ID_TRAY_EXIT);   // reaches the application, which closes the main window
        EXPECT_EQ(g_trayCalls, std::vector<DWORD>{NIM_DELETE});
    });
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(WindowCommandsTest, CollapseAndExpandMoveButtonsAndBottomEdge)
{
    RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
        const HWND w = dlg.m_hWnd;
        const int ids[] = {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_EXPAND};
        RECT before[4], window;
        for (int i = 0; i < 4; ++i)
            before[i] = ClientRectOf(w, probe.Item(ids[i]));
        ::GetWindowRect(w, &window);

        // Each step is one click on IDC_EXPAND. The table alternates collapse and expand so that
        // each state is entered once with auto play off and once with it on. The shift is measured
        // against the start-up layout, so the expanded rows have 0.
        struct Step {
            uint8_t autoPlay;   // auto play state during the click
            int expanded;       // after the click
            int shift;          // buttons and bottom edge, against start-up
            bool showHintEnabled;
            const char* caption;
        } steps[] = {
            {0, 0, -232, false, "Expand"},     // collapse
            {0, 1, 0, true, "Collapse"},       // expand with auto play off
            {1, 0, -232, false, "Expand"},     // collapse while playing
            {1, 1, 0, false, "Collapse"},      // expand while playing: Show Hint stays off
        };
        for (const Step& s : steps) {
            // autoPlayOn is set before the click. In the last step, expanding while auto play is
            // on leaves Show Hint disabled even though the view is expanded.
            autoPlayOn = s.autoPlay;
            probe.Command(IDC_EXPAND);
            EXPECT_EQ(probe.Expanded(), s.expanded);
            for (int i = 0; i < 4; ++i) {
                const RECT r = ClientRectOf(w, probe.Item(ids[i]));
                // Only the vertical position moves: each button keeps its left edge and height.
                // Below, the window keeps its left, top and right edges while its bottom moves by
                // the same shift.
                EXPECT_EQ(r.top, before[i].top + s.shift) << ids[i];
                EXPECT_EQ(r.left, before[i].left);
                EXPECT_EQ(r.bottom - r.top, before[i].bottom - before[i].top);
            }
            RECT now;
            ::GetWindowRect(w, &now);
            EXPECT_EQ(now.left, window.left);
            EXPECT_EQ(now.top, window.top);
            EXPECT_EQ(now.right, window.right);
            EXPECT_EQ(now.bottom, window.bottom + s.shift);
            // The board view is visible exactly when the dialog is expanded.
            EXPECT_EQ(::IsWindowVisible(probe.Item(IDC_BOARD_VIEW)) != 0, s.expanded == 1);
            EXPECT_EQ(::IsWindowEnabled(probe.Item(IDC_SHOW_HINT)) != 0, s.showHintEnabled);
            char caption[32] = "";
            ::GetWindowTextA(probe.Item(IDC_EXPAND), caption, sizeof caption);
            EXPECT_STREQ(caption, s.caption);
        }
        // Reset so that later tests start with auto play off.
        autoPlayOn = 0;
    });
}

// Each menu command must produce exactly one open of its own URL with SW_SHOW, in command order.
// The two unused IDs must add nothing, which the size check proves.
TEST_F(WindowCommandsTest, WebPagesOpenInTheBrowser)
{
    ScopedShellCalls watch(RecordOpen, NoSound);
    g_opened.clear();
    // Each recorded entry ends in a space and the show code, so the expected strings are built the
    // same way: "open " + url + sw.
    const std::string sw = " " + std::to_string(SW_SHOW);
    struct Case {
        UINT command;
        const char* url;
    } cases[] = {
        {ID_ROOM_DIVA, URL_GAME_PAGE},
        {ID_FACEBOOK_BOOKMARK, URL_FACEBOOK_BOOKMARK},
        {ID_ROOM_TAB_20S, URL_ROOM_TAB_20S},
        {ID_ROOM_TAB_30S, URL_ROOM_TAB_30S},
        {ID_ROOM_TAB_40S, URL_ROOM_TAB_40S},
        {ID_ROOM_TAB_50, URL_ROOM_TAB_50},
    };
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        for (const Case& c : cases)
            probe.Command(c.command);
        probe.Command(ID_UNUSED_32786);   // carried by nothing, does nothing
        probe.Command(ID_UNUSED_32787);
    });
    ASSERT_EQ(g_opened.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(g_opened[i], std::string("open ") + cases[i].url + sw);
    EXPECT_EQ(std::string(URL_ROOM_TAB_50).rfind("http://", 0), 0u);
}

namespace {

// Answers the options dialog as soon as it is open: always-on-top switched
// off, the play time g_optionsPlayTime chosen from the list (unless -1),
// g_beforeAnswer run (unless empty), then OK or Cancel.
HWND g_mainForOptions = nullptr;
UINT g_optionsAnswer = IDOK;
int g_optionsPlayTime = -1;
std::function<void()> g_beforeAnswer;
// This timer callback ticks every 50 ms inside the options dialog's modal loop. Until the main
// window's last active popup is some other window, it returns and waits for the next tick. It then
// kills its own timer so that it answers only once. It posts the button press rather than sending
// it, so the press is handled after the callback returns.
void CALLBACK AnswerOptions(HWND, UINT, UINT_PTR id, DWORD)
{
    const HWND options = ::GetLastActivePopup(g_mainForOptions);
    if (!options || options == g_mainForOptions)
        return;   // not open yet
    ::KillTimer(nullptr, id);
    ::CheckDlgButton(options, IDC_OPT_ALWAYS_ON_TOP, BST_UNCHECKED);
    // CB_SETCURSEL raises no notification, so CBN_SELCHANGE is sent by hand to make the dialog
    // react as it would to a user's choice.
    if (g_optionsPlayTime >= 0) {
        const HWND list = ::GetDlgItem(options, IDC_OPT_PLAY_TIME);
        ::SendMessageA(list, CB_SETCURSEL, g_optionsPlayTime, 0);
        ::SendMessageA(options, WM_COMMAND, MAKEWPARAM(IDC_OPT_PLAY_TIME, CBN_SELCHANGE), (LPARAM)list);
    }
    if (g_beforeAnswer)
        g_beforeAnswer();
    ::PostMessageA(options, WM_COMMAND, MAKEWPARAM(g_optionsAnswer, BN_CLICKED), 0);
}

}  // namespace

// TestSettings starts the dialog topmost, which is asserted below. Cancel must leave the window
// topmost with alwaysOnTop 1. OK, with the box unticked by AnswerOptions, must drop WS_EX_TOPMOST
// at once and set alwaysOnTop to 0.
TEST_F(WindowCommandsTest, OptionsOkAppliesAlwaysOnTopAtOnceCancelDoesNot)
{
    struct Case {
        UINT answer;
        bool topmostAfter;
    } cases[] = {{IDCANCEL, true}, {IDOK, false}};
    for (const Case& c : cases) {
        // The settings are rewritten before each round, so the Cancel case and the OK case start
        // from the same file.
        WriteSettings(TestSettings());
        RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
            ASSERT_TRUE(::GetWindowLongA(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
            g_mainForOptions = dlg.m_hWnd;
            g_optionsAnswer = c.answer;
            // A thread timer, with no window, so that its callback runs inside the options
            // dialog's modal loop while Command is blocked.
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerOptions);
            probe.Command(ID_PROGRAM_OPTIONS);   // returns when the options dialog closes
            ::KillTimer(nullptr, timer);
            const bool topmost = (::GetWindowLongA(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            EXPECT_EQ(topmost, c.topmostAfter) << (c.answer == IDOK ? "OK" : "Cancel");
            EXPECT_EQ(alwaysOnTop, c.topmostAfter ? 1 : 0);
        });
    }
}

TEST_F(WindowCommandsTest, PlayTimeChosenDuringAutoPlayCountsAtOnce)
{
    // Auto play runs with the play time of the file (a limit is armed as at
    // the start); just before the answer, a running limit is made to end
    // 300 ms later. After the dialog the test waits past that end.
    const int never = PLAY_TIME_NEVER_STOP;
    // In the first Cancel case, the old limit shortened by g_beforeAnswer is never replaced, so it
    // ends the run. In the Never Stop case under OK, the old limit is cancelled, and play-again
    // stays 1.
    struct Case {
        const char* name;
        bool autoPlay;
        int before, chosen;
        UINT answer;
        bool armedAfter;
        int playAgainAfter;   // 0: the old limit ran out and ends the run
    } cases[] = {
        {"Never Stop during a run: the old limit no longer ends it", true, 0, never, IDOK, false, 1},
        {"another limit during a run: armed afresh", true, 0, 2, IDOK, true, 1},
        {"a limit during an endless run: armed", true, never, 2, IDOK, true, 1},
        {"Cancel: the old limit still runs out", true, 0, never, IDCANCEL, false, 0},
        {"Cancel: nothing armed", true, never, 2, IDCANCEL, false, 1},
        {"a limit without auto play: nothing armed", false, never, 2, IDOK, false, 1},
    };
    for (const Case& c : cases) {
        WriteWith("AUTO-PLAY", "PlayTime:", std::to_string(c.before));
        RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
            probe.StopMonitor();
            autoPlayOn = c.autoPlay ? 1 : 0;
            if (c.autoPlay)
                probe.StartPlayTimeLimit();
            g_mainForOptions = dlg.m_hWnd;
            g_optionsAnswer = c.answer;
            g_optionsPlayTime = c.chosen;
            g_beforeAnswer = [&] { probe.TimerArmed(IDT_PLAY_TIME_LIMIT, 300); };
            const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, AnswerOptions);
            probe.Command(ID_PROGRAM_OPTIONS);
            ::KillTimer(nullptr, timer);
            // Pumping for 800 ms goes past the 300 ms end, so any limit still running has fired.
            // Where the run is expected to end, up to 5 s more is allowed for alwaysPlayAgain to
            // drop to 0.
            Pump(800);
            if (c.playAgainAfter == 0)
                WaitUntil([] { return alwaysPlayAgain == 0; }, 5000);
            EXPECT_EQ(int(alwaysPlayAgain), c.playAgainAfter) << c.name;
            EXPECT_EQ(probe.TimerArmed(IDT_PLAY_TIME_LIMIT, 3600000), c.armedAfter) << c.name;
            // playTime follows the chosen entry only on OK. On Cancel it keeps the value read from
            // the file.
            EXPECT_EQ(playTime, c.answer == IDOK ? c.chosen : c.before) << c.name;
            autoPlayOn = 0;
        });
    }
    // The shared answer state is reset, so any later use of AnswerOptions picks no play time and
    // runs nothing before answering.
    g_optionsPlayTime = -1;
    g_beforeAnswer = nullptr;
}
