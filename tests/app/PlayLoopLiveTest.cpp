// The play loop against the running game stand-in: pane 0 texts, Show Hint,
// Play Hint, whole games in auto play, the take-over and focus watches, the
// game window going away, and the bug-report window pausing the monitor.
#include <cstring>
#include <set>
#include <string>

#include "LiveSim.h"

using namespace apptest;

class PlayLoopTest : public MainDialogTest {};

TEST_F(PlayLoopTest, PaneZeroWhileNotFoundSearchingAndMonitoring)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        EXPECT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Game Not Found"; }, 3000));
        LiveSim sim;
        ASSERT_TRUE(sim.Launch("--start board --fixed --seed 4"));
        EXPECT_TRUE(WaitMonitoring(probe));
        // A newly taken window counts as a browser being fixed until it has
        // been in front for a while; only then does pane 0 say the plain text.
        EXPECT_TRUE(WaitUntil([] { return !browserFixPending; }, 8000));
        RECT simRect = simtest::WindowRect(sim.Window());
        {
            // The game covered: the window is held but the picture is not found.
            CoverWindow cover("KorrAppTestCover", "cover", simRect);
            EXPECT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Searching for game area"; }, 5000))
                << probe.Pane(PANE_STATUS).GetString();
        }
        EXPECT_TRUE(WaitMonitoring(probe));
    });
}

TEST_F(PlayLoopTest, BrowserBeingFixedSaysSoInLowerCase)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(sim.Launch("--window chrome --start board --fixed"));
        std::set<std::string> seen;
        WaitUntil([&] {
            seen.insert(probe.Pane(PANE_STATUS).GetString());
            return seen.count("Monitoring game...") > 0;
        }, 15000);
        EXPECT_TRUE(seen.count("searching for game area")) << "the page starts zoomed: a fix is pending";
        EXPECT_TRUE(seen.count("Monitoring game..."));
    });
}

TEST_F(PlayLoopTest, ShowHintMarksTheMoveOnTheThumbnail)
{
    WriteWith("GENERAL", "AlwaysHint:", "0");
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(sim.Launch("--start board --fixed --seed 6"));
        ASSERT_TRUE(WaitMonitoring(probe));
        for (POINT& p : lastShownMarks)
            p = POINT{0, 0};
        probe.ShowHint();
        // The move comes at once or with the search's poll.
        ASSERT_TRUE(WaitUntil([] { return lastShownMarks[0].x > 0; }, 5000));
        const POINT move = movePoints[0].load();
        ASSERT_GE(move.x, 0);
        const POINT expected = ThumbPoint(move, boardThumbRect);
        EXPECT_EQ(lastShownMarks[0].x, expected.x);
        EXPECT_EQ(lastShownMarks[0].y, expected.y);
        EXPECT_EQ(boardThumbRect.right - boardThumbRect.left + 1, 375);   // the whole board
        EXPECT_EQ(sim.Count("click"), 0u);   // shown, not played
    });
}

TEST_F(PlayLoopTest, PlayHintPlaysExactlyOneMove)
{
    WriteWith("GENERAL", "AlwaysHint:", "0");
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(sim.Launch("--start board --seed 5"));
        ASSERT_TRUE(WaitMonitoring(probe));
        probe.PlayHint();
        EXPECT_EQ(autoPlayOn, 1);
        EXPECT_TRUE(WaitUntil([] { return autoPlayOn == 0; }, 10000));
        EXPECT_EQ(playHintMode, 0);
        Pump(2000);
        EXPECT_EQ(sim.Count("rotate"), 1u);
        EXPECT_EQ(autoPlayOn, 0);
    });
}

TEST_F(PlayLoopTest, PlayHintOnAGameLostSinceTheLastMonitorTickLeavesNoSingleMoveBehind)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        {
            LiveSim gone;
            ASSERT_TRUE(gone.Launch("--start board --seed 5", "_gone"));
            ASSERT_TRUE(WaitMonitoring(probe));
            // The game closes before the next monitor tick: the dialog still
            // holds it as located, but auto play cannot start.
            probe.StopMonitor();
            gone.Stop();
            ASSERT_TRUE(probe.Screen().IsLocated());
            probe.PlayHint();
            EXPECT_EQ(autoPlayOn, 0);
            EXPECT_EQ(playHintMode, 0);
        }
        probe.Tick(IDT_MONITOR);   // monitoring again
        LiveSim sim;
        ASSERT_TRUE(LaunchAndAutoPlay(sim, probe, "--start board --seed 5"));
        WaitUntil([&] { return sim.Count("rotate") >= 2 || autoPlayOn == 0; }, 15000);
        EXPECT_EQ(autoPlayOn, 1) << "AutoPlay stopped after " << sim.Count("rotate") << " move(s)";
        EXPECT_GE(sim.Count("rotate"), 2u);
        if (autoPlayOn)
            probe.AutoPlay();
    });
}

TEST_F(PlayLoopTest, AutoPlayWithoutAGameDoesNothing)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        ASSERT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Game Not Found"; }, 3000));
        probe.AutoPlay();
        EXPECT_EQ(autoPlayOn, 0);
        EXPECT_FALSE(probe.TimerArmed(IDT_PLAY, 1000));
        EXPECT_FALSE(probe.TimerArmed(IDT_CLOCK, 1000));
        EXPECT_FALSE(probe.TimerArmed(IDT_FOCUS_WATCH, 1000));
        EXPECT_TRUE(::IsWindowEnabled(probe.Item(IDC_SHOW_HINT)));
        probe.PlayHint();   // not located: nothing either
        EXPECT_EQ(autoPlayOn, 0);
    });
}

TEST_F(PlayLoopTest, AutoPlayPlaysAWholeGameAndStopsAtGameOver)
{
    struct Case {
        const char* classic;
        const char* mode;
    } cases[] = {
        {"1", "classic"},   // the mode choice follows the setting
        {"0", "blitz"},
    };
    for (const Case& c : cases) {
        Settings s = TestSettings();
        s["GAME"]["classic"] = c.classic;
        s["AUTO-PLAY"]["AlwaysPlayAgain:"] = "0";
        WriteSettings(s);
        ResetRunState();
        RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
            LiveSim sim;
            ASSERT_TRUE(sim.Launch("--start title --interstitials inter1,list,inter5 --moves 4 --seconds 6 --seed 9"));
            ASSERT_TRUE(WaitUntil([&] { return probe.Screen().IsLocated(); }, 10000));
            probe.AutoPlay();
            ASSERT_EQ(autoPlayOn, 1);
            EXPECT_FALSE(::IsWindowEnabled(probe.Item(IDC_SHOW_HINT)));
            EXPECT_TRUE(WaitUntil([] { return autoPlayOn == 0; }, 60000)) << c.mode;
            Pump(1500);
            const auto games = simtest::Events(sim.Lines(), "game");
            ASSERT_EQ(games.size(), 1u) << c.mode;
            EXPECT_EQ(simtest::Field(games[0], "mode"), c.mode);
            const auto starts = simtest::Events(sim.Lines(), "game_start");
            EXPECT_EQ(starts.size(), 1u);
            std::set<std::string> screens;
            for (const auto& e : simtest::Events(sim.Lines(), "screen"))
                screens.insert(simtest::Field(e, "screen"));
            for (const char* expected : {"title", "inter1", "list", "inter5", "mode", "board", "gameover"})
                EXPECT_TRUE(screens.count(expected)) << c.mode << ": " << expected;
            EXPECT_GE(sim.Count("rotate"), 1u);
            // Counted once, with the stand-in's own numbers.
            EXPECT_EQ(gamesPlayed, 1);
            EXPECT_EQ(highScore, simtest::FieldInt(games[0], "score"));
            EXPECT_EQ(tokensWon, simtest::FieldInt(games[0], "tokens"));
            EXPECT_STREQ(probe.Pane(PANE_GAMES), "Games: 1");
            EXPECT_TRUE(::IsWindowEnabled(probe.Item(IDC_SHOW_HINT)));
        });
    }
}

// A play step that comes just after the game ended finds no board and waits
// for a search; meanwhile the monitor finds the game-over screen. The move
// that the search delivers is for a board that has gone.
TEST_F(PlayLoopTest, MoveWhoseGameEndedBeforeItsSearchEndedIsNotClicked)
{
    WriteWith("AUTO-PLAY", "AlwaysPlayAgain:", "0");   // the game-over screen then stops auto play
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(sim.Launch("--start board --moves 100 --seed 7"));
        ASSERT_TRUE(WaitMonitoring(probe));
        // The hint's search has found the board's move and nothing searches.
        ASSERT_TRUE(WaitUntil([] { return !searchRunning.load() && movePoints[0].load().x >= 0; }, 10000));
        // From here a search that does not end until the test says so.
        struct HeldSearch {
            HeldSearch() { searchRunning.store(1); }
            ~HeldSearch() { searchRunning.store(0); }
        } held;
        probe.AutoPlay();
        // The game ends, as a Blitz clock runs out, before the first play step.
        ASSERT_TRUE(sim.Request(sim::kCopyEndGame));
        ASSERT_TRUE(WaitUntil([&] { return probe.ReadyForStep() == 0; }, 5000)) << "the step waits for the search";
        ASSERT_TRUE(WaitUntil([&] { return probe.Screen().IsLocated() && currentScreenKind == SCREEN_GAME_OVER; },
                              10000))
            << "the monitor finds the game-over screen";
        searchRunning.store(0);   // the search ends
        EXPECT_TRUE(WaitUntil([] { return autoPlayOn == 0; }, 5000)) << "the game-over screen stops auto play";
        EXPECT_EQ(probe.ReadyForStep(), 1);
        Pump(500);
        for (const std::string& click : simtest::Events(sim.Lines(), "click"))
            ADD_FAILURE() << "clicked: " << click;
        if (autoPlayOn)
            probe.AutoPlay();
    });
}

TEST_F(PlayLoopTest, HoldingTheButtonTakesOverUnlessOnAutoPlay)
{
    struct Case {
        bool onAutoPlayButton;
        bool stops;
    } cases[] = {
        {false, true},   // held still elsewhere: the user takes the mouse back
        {true, false},   // held on the AutoPlay button: auto play goes on
    };
    for (const Case& c : cases) {
        ResetRunState();
        RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
            LiveSim sim;
            ASSERT_TRUE(LaunchAndAutoPlay(sim, probe, "--start board --fixed"));
            Pump(1000);
            RECT button;
            ::GetWindowRect(probe.Item(IDC_AUTOPLAY), &button);
            const POINT hold = c.onAutoPlayButton
                                   ? POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2}
                                   : POINT{1200, 1000};   // the bare desktop
            MouseAt(hold, 0);
            Pump(100);
            MouseAt(hold, MOUSEEVENTF_LEFTDOWN);
            const bool stopped = WaitUntil([] { return autoPlayOn == 0; }, 5000);
            // Released away from the button, so that the release clicks nothing.
            MouseAt(POINT{1200, 1000}, 0);
            Pump(100);
            MouseAt(POINT{1200, 1000}, MOUSEEVENTF_LEFTUP);
            Pump(100);
            EXPECT_EQ(stopped, c.stops) << (c.onAutoPlayButton ? "on the button" : "elsewhere");
            if (autoPlayOn)
                probe.AutoPlay();
        });
    }
}

// The take-over watch tick by tick: the button's state at each play tick
// ('X' down, '_' up), the cursor still on the bare desktop, the clock one
// play period on per tick.
TEST_F(PlayLoopTest, TakeOverCountsTheHoldFromTheFirstTickThatSawTheButtonDown)
{
    struct Case {
        const char* name;
        int playSpeed;
        const char* ticks;
        bool stops;
    } cases[] = {
        {"two brief presses at one place, each seen by one tick", 10, "_X_X", false},
        {"a hold seen by two ticks 3010 ms apart", 10, "_XX", true},
        {"a still hold of 1.8 s", 1, "_XXXXXXX_", false},
        {"a still hold of 2.7 s", 1, "_XXXXXXXXXX", false},
        {"a still hold of 3 s", 1, "_XXXXXXXXXXX", true},
    };
    for (const Case& c : cases) {
        ResetRunState();
        RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
            ScopedTakeOverInput input;
            const POINT desktop{1200, 1000};
            MouseAt(desktop, 0);
            ASSERT_TRUE(WaitUntil([&] {
                POINT p;
                return ::GetCursorPos(&p) && p.x == desktop.x && p.y == desktop.y;
            }, 2000));
            autoPlayOn = 1;   // no game: nothing but these calls runs the watch
            int stoppedAt = -1;
            for (int i = 0; c.ticks[i] && stoppedAt < 0; ++i) {
                g_takeOverButton = c.ticks[i] == 'X';
                probe.WatchTakeOver();
                if (!autoPlayOn)
                    stoppedAt = i;
                g_takeOverNow += c.playSpeed * PLAY_SPEED_UNIT_MS;
            }
            EXPECT_EQ(stoppedAt >= 0, c.stops) << c.name << ": stopped at tick " << stoppedAt;
            if (c.stops) {
                EXPECT_EQ(stoppedAt, static_cast<int>(std::strlen(c.ticks)) - 1) << c.name;
            }
            autoPlayOn = 0;
        });
    }
}

// Another program's window in front, or the assistant's own main dialog:
// the game comes back after the grace.
TEST_F(PlayLoopTest, FocusWatchBringsTheGameBackAfterItsGrace)
{
    struct Case {
        const char* name;
        bool otherProgram;   // else the main dialog
    } cases[] = {
        {"another program's window", true},
        {"the main dialog", false},
    };
    for (const Case& c : cases) {
        ResetRunState();
        RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
            LiveSim sim;
            ASSERT_TRUE(LaunchAndAutoPlay(sim, probe, "--start board --fixed --seed 4"));
            const HWND game = sim.Window();
            ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == game; }, 3000));
            Pump(700);
            LiveSim other;
            HWND front = probe.Hwnd();
            if (c.otherProgram) {
                ASSERT_TRUE(other.Launch("--x 700 --y 600 --start title --fixed --title Another", "_other"));
                front = other.Window();
            }
            ::SetForegroundWindow(front);
            ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == front; }, 2000)) << c.name;
            const DWORD covered = ::GetTickCount();
            EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == game; }, 6000)) << c.name;
            const DWORD took = ::GetTickCount() - covered;
            EXPECT_GE(took, 2500u) << c.name << ": the grace";
            EXPECT_LE(took, 4600u) << c.name;
            probe.AutoPlay();
        });
    }
}

// A window of the assistant's own (a dialog the user types in) is left in
// front however long it stays; nothing is played meanwhile, and once it
// closes the game comes back and play goes on.
TEST_F(PlayLoopTest, FocusWatchLeavesTheAssistantsOwnWindowInFront)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(LaunchAndAutoPlay(sim, probe, "--start board --seed 5"));
        const HWND game = sim.Window();
        ASSERT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == game; }, 3000));
        ASSERT_TRUE(WaitUntil([&] { return sim.Count("click") >= 1; }, 10000)) << "auto play plays";
        CoverWindow own("KorrAppTestOwn", "own", RECT{700, 650, 900, 750});
        ASSERT_EQ(::GetForegroundWindow(), own.m_hwnd);
        Pump(500);   // a click under way may still land
        const size_t clicksBefore = sim.Count("click");
        // Longer than the grace and a watch period.
        const bool broughtBack = WaitUntil([&] { return ::GetForegroundWindow() != own.m_hwnd; }, 5000);
        EXPECT_FALSE(broughtBack) << "the game was brought over the assistant's own window";
        EXPECT_EQ(sim.Count("click"), clicksBefore) << "clicks while the game was behind";
        own.Close();
        EXPECT_TRUE(WaitUntil([&] { return ::GetForegroundWindow() == game; }, 6000));
        EXPECT_TRUE(WaitUntil([&] { return sim.Count("click") > clicksBefore; }, 6000)) << "play did not go on";
        probe.AutoPlay();
    });
}

TEST_F(PlayLoopTest, GameWindowClosedStopsAutoPlay)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        LiveSim sim;
        ASSERT_TRUE(LaunchAndAutoPlay(sim, probe, "--start board --fixed --seed 4"));
        Pump(800);
        sim.Stop();
        EXPECT_TRUE(WaitUntil([] { return autoPlayOn == 0; }, 3000));
        EXPECT_FALSE(probe.TimerArmed(IDT_PLAY, 1000));
        EXPECT_FALSE(probe.TimerArmed(IDT_FOCUS_WATCH, 1000));
    });
}

TEST_F(PlayLoopTest, BugReportWindowPausesMonitoring)
{
    RunMainDialog([&](CBaseTemplateDlg&, MainDialogProbe& probe) {
        ASSERT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Game Not Found"; }, 3000));
        {
            CoverWindow report("libBRDlg", "Send Bug Report", RECT{900, 700, 1000, 760}, false);
            probe.SetPane(PANE_STATUS, "probe");
            Pump(1500);   // three monitor periods
            EXPECT_STREQ(probe.Pane(PANE_STATUS), "probe");
            EXPECT_TRUE(probe.TimerArmed(IDT_MONITOR, MONITOR_PERIOD_MS));
        }
        EXPECT_TRUE(WaitUntil([&] { return probe.Pane(PANE_STATUS) == "Game Not Found"; }, 2000));
    });
}
