// Start-up of the main dialog: program-wide values, panes, timers, the tray
// record, the high-dpi size, always-on-top and the start-up sound.
#include <string>
#include <vector>

#include "AppHarness.h"
#include "toolkit/ShellCalls.h"

using namespace apptest;

namespace {

// One row of the high-dpi table: the x and y densities are averaged with integer division before
// the size is asked for, and width and height are only compared when a resize is expected.
struct DpiCase {
    int logPixelsX, logPixelsY;
    bool resized;
    LONG width, height;   // with the 227 x 330 skin
};

// Every resized row keeps the width at 233 while the height grows, so the rows also pin down where
// each density band starts: 96 or less, 97 to 120, 121 to 144, and 145 upward.
const DpiCase DPI_CASES[] = {
    {96, 96, false, 0, 0},      // standard screens keep the template's size
    {96, 97, false, 0, 0},      // the mean drops its remainder: still 96
    {97, 97, true, 233, 389},   // just above: factor 1.18
    {120, 120, true, 233, 389}, // 125 %: still 1.18
    {121, 121, true, 233, 399}, // above 120: 1.21
    {144, 144, true, 233, 399}, // 150 %: still 1.21
    {145, 145, true, 233, 458}, // above 144: 1.39
};

// Collects each name handed to RecordSound, with a null name kept as an empty string; each case
// clears it before its dialog run.
std::vector<std::string> g_played;
// Holds the flags of the most recent call only, so a case that plays twice would show just the
// last call's flags.
UINT g_playedFlags = 0;
// Handed to ScopedShellCalls as the sound call, so start-up's sound is recorded rather than heard;
// it always reports success.
BOOL WINAPI RecordSound(LPCSTR name, UINT flags)
{
    g_played.push_back(name ? name : "");
    g_playedFlags = flags;
    return TRUE;
}
// Opens nothing and returns 33; under the ShellExecute convention any result above 32 reads as
// success.
HINSTANCE WINAPI NoShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT) { return (HINSTANCE)33; }

}  // namespace

TEST(HighDpiSize, FollowsTheTable)
{
    for (const DpiCase& c : DPI_CASES) {
        // Integer mean, as in the table's second row: (96 + 97) / 2 = 193 / 2 = 96, so no resize.
        const int d = (c.logPixelsX + c.logPixelsY) / 2;
        // Preset to -1 so that a call which claims a resize without writing the size fails the
        // comparison.
        SIZE size = {-1, -1};
        EXPECT_EQ(HighDpiWindowSize(d, 227, 330, size), c.resized) << d;
        if (c.resized) {
            EXPECT_EQ(size.cx, c.width) << d;
            EXPECT_EQ(size.cy, c.height) << d;
        }
    }
}

class StartupTest : public MainDialogTest {};

TEST_F(StartupTest, SetsValuesPanesTimersAndTrayRecord)
{
    // Records the tray calls made during the run into g_trayCalls, so the test can tell that no
    // icon was added.
    ScopedTrayWatch watch;
    RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
        EXPECT_STREQ(defaultStatus, "...........");
        EXPECT_EQ(mainDialogWnd, dlg.m_hWnd);
        EXPECT_STREQ(probe.Pane(PANE_STATUS), "");
        EXPECT_STREQ(probe.Pane(PANE_CLOCK), "");
        EXPECT_STREQ(probe.Pane(PANE_GAMES), "Games: 0");
        EXPECT_STREQ(probe.Pane(PANE_HISCORE), "HiScore: 0");
        EXPECT_STREQ(probe.Pane(PANE_TOKENS), "Tokens: 0");
        EXPECT_EQ(probe.ReadyForStep(), 1);
        EXPECT_EQ(dlg.clockEnabled, 0);
        EXPECT_EQ(probe.Expanded(), 1);

        EXPECT_TRUE(probe.TimerArmed(IDT_CLOCK_ENABLE, CLOCK_ENABLE_AFTER_MS));
        EXPECT_FALSE(probe.TimerArmed(IDT_PLAY, 1000));   // no auto play yet
        EXPECT_FALSE(probe.TimerArmed(IDT_MINIMIZE_TO_TRAY, 1000));
        // The monitor timer runs: with no game anywhere, pane 0 says so.
        EXPECT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Game Not Found"; }, 3000));

        // The tray record is filled in at start-up even though the dialog stays visible and does
        // not register it.
        EXPECT_EQ(trayIconData.cbSize, TRAY_RECORD_SIZE);
        EXPECT_EQ(trayIconData.hWnd, dlg.m_hWnd);
        EXPECT_EQ(trayIconData.uID, 1u);
        EXPECT_EQ(trayIconData.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_EQ(trayIconData.uCallbackMessage, UINT(WM_USER + 25));
        EXPECT_NE(trayIconData.hIcon, nullptr);
        EXPECT_STREQ(trayIconData.szTip, "Korrindel Varnok");
        EXPECT_NE(browseIcon, nullptr);
        EXPECT_NE(playSoundIcon, nullptr);
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));   // not in the tray
        EXPECT_TRUE(g_trayCalls.empty());             // and no icon added

        // The buttons on their skin plates.
        struct { int id; RECT place; } buttons[] = {
            {IDC_SHOW_HINT, {7, 239, 111, 271}}, {IDC_PLAY_HINT, {7, 273, 111, 305}},
            {IDC_AUTOPLAY, {117, 239, 221, 271}}, {IDC_EXPAND, {117, 273, 221, 305}}};
        // Each rect's two corners are mapped from screen to dialog client coordinates as two
        // POINTs, so they can be compared with the skin plate places.
        for (const auto& b : buttons) {
            RECT r;
            ::GetWindowRect(probe.Item(b.id), &r);
            ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            EXPECT_TRUE(::EqualRect(&r, &b.place)) << b.id << ": " << r.left << "," << r.top;
        }
    });
}

TEST_F(StartupTest, AlwaysOnTopOnAndOff)
{
    for (int onTop : {1, 0}) {
        // The setting is written before each fresh dialog run, because it is only read at
        // start-up.
        WriteWith("GENERAL", "AlwaysOnTop:", std::to_string(onTop));
        RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe&) {
            const bool topmost = (::GetWindowLongA(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
            EXPECT_EQ(topmost, onTop == 1);
            if (onTop) {
                // The foreground window is only checked in the topmost case.
                EXPECT_EQ(::GetForegroundWindow(), dlg.m_hWnd);
            }
        });
    }
}

TEST_F(StartupTest, StartupSoundOnlyWhenAskedAndNamed)
{
    struct Case {
        const char* on;
        const char* file;
        bool played;
    } cases[] = {
        {"1", "chime.wav", true},    // played from the program's folder
        {"1", "", false},            // no name: nothing, not even the default sound
        {"0", "chime.wav", false},   // switched off
    };
    // Installed once for all cases; g_played is cleared per case instead.
    ScopedShellCalls watch(NoShell, RecordSound);
    for (const Case& c : cases) {
        Settings s = TestSettings();
        s["SOUND"]["PlaySoundOnStart2:"] = c.on;
        s["SOUND"]["SoundFile:"] = c.file;
        WriteSettings(s);
        g_played.clear();
        RunMainDialog([](CBaseTemplateDlg&, MainDialogProbe&) {});
        // A failed count ends the whole test, so the later cases do not run.
        ASSERT_EQ(g_played.size(), c.played ? 1u : 0u) << c.on << " " << c.file;
        if (c.played) {
            // The app folder, a backslash, then the file name from the setting.
            const std::string expected = std::string(GetAppDirectory().GetString()) + "\\chime.wav";
            EXPECT_EQ(g_played[0], expected);
            EXPECT_EQ(g_playedFlags, UINT(SND_ASYNC));
        }
    }
}

TEST_F(StartupTest, ClockWaitsForItsMinuteThenShowsTheTimeSinceTheStart)
{
    RunMainDialog([&](CBaseTemplateDlg& dlg, MainDialogProbe& probe) {
        probe.StopMonitor();
        // The start is set 50 seconds back; while clockEnabled is still 0, the clock tick leaves
        // the pane empty.
        dlg.autoPlayStartTime = COleDateTime::GetCurrentTime() - COleDateTimeSpan(0, 0, 0, 50);
        probe.Tick(IDT_CLOCK);
        EXPECT_STREQ(probe.Pane(PANE_CLOCK), "");   // the first minute: not written
        probe.Tick(IDT_CLOCK_ENABLE);
        EXPECT_EQ(dlg.clockEnabled, 1);
        EXPECT_FALSE(probe.TimerArmed(IDT_CLOCK_ENABLE, 1000));   // fires once
        probe.Tick(IDT_CLOCK);
        const CString shown = probe.Pane(PANE_CLOCK);
        // 50 or 51 is accepted, since a second may pass between setting the start and the tick.
        EXPECT_TRUE(shown == "00:00:50" || shown == "00:00:51") << shown.GetString();
        // Whole days are not shown: 25 hours read as one.
        dlg.autoPlayStartTime = COleDateTime::GetCurrentTime() - COleDateTimeSpan(1, 1, 0, 0);
        probe.Tick(IDT_CLOCK);
        // A span of 1 day and 1 hour; only the hours and minutes are compared.
        EXPECT_STREQ(probe.Pane(PANE_CLOCK).Left(5), "01:00");
    });
}

TEST_F(StartupTest, PlayTimeLimitArmsByTheListAndEndsPlayingAgain)
{
    struct Case {
        int playTime;
        bool armed;
    } cases[] = {{0, true}, {5, true}, {6, false}};
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        for (const Case& c : cases) {
            playTime = c.playTime;
            probe.StartPlayTimeLimit();
            // 0 and 5 arm the limit timer, and 6 does not.
            EXPECT_EQ(probe.TimerArmed(IDT_PLAY_TIME_LIMIT, 3600000), c.armed) << c.playTime;
        }
        // Set to 1 so that the limit tick's clearing of it can be seen.
        alwaysPlayAgain = 1;
        probe.Tick(IDT_PLAY_TIME_LIMIT);
        EXPECT_EQ(alwaysPlayAgain, 0);
        EXPECT_FALSE(probe.TimerArmed(IDT_PLAY_TIME_LIMIT, 1000));
        // The test leaves playTime at 6 and alwaysPlayAgain at 1.
        playTime = 6;
        alwaysPlayAgain = 1;
    });
}
