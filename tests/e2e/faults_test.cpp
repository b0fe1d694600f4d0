// Faults met during auto play, each judged by what the stand-in recorded and
// what the assistant shows: the game window closed, moved and resized,
// minimised, covered; the assistant's own dialog in front; the user taking
// the mouse; the bug-report window open; a settings file of garbage.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/e2e/RecordExpect.h"
#include "tests/e2e/Session.h"
#include "tests/e2e/UserActions.h"

namespace {

using namespace e2e;

// A long Classic game on the board from the start, so that auto play has
// moves to make for the whole case.
const char* const kLongGame = "--window plain --start board --moves 200 --seed 21";

// Auto play started on a long game, with two moves already made.
void PlayingLongGame(Session& s, const std::string& name, const std::string& ini = IniSettings().Text()) {
    ASSERT_TRUE(s.StartGame(name, kLongGame));
    ASSERT_TRUE(s.StartAssistant(name, ini));
    ASSERT_TRUE(s.StartAutoPlay()) << "pane 0: " << s.Status();
    ASSERT_TRUE(WaitUntil([&] { return s.Facts().rotates.size() >= 2; }, 15000)) << "auto play made no moves";
}

TEST(Faults, GameWindowClosedStopsAutoPlayAndTheNextWindowIsFound) {
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, "fault_closed"));
    s.sim.Stop();
    EXPECT_TRUE(s.WaitForStatus("Game Not Found", 5000)) << "pane 0: " << s.Status();
    EXPECT_TRUE(s.app.Alive());

    // A new game window, a browser one: the assistant takes it (zoom reset)
    // and monitors it, but plays nothing on it: auto play has ended.
    simtest::RunningSim second;
    ASSERT_TRUE(second.Start("--x 250 --y 10 --window chrome --start board --moves 200", "fault_closed_new.jsonl"));
    EXPECT_FALSE(second.WaitFor("zoom", 1, 15000).empty()) << "the new window was never taken";
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 15000)) << "pane 0: " << s.Status();
    Sleep(3000);
    EXPECT_EQ(RecordFacts::From(second.Lines()).clicks.size(), 0u);
    EXPECT_TRUE(s.app.Alive());
    second.Stop();
}

struct Reshape {
    const char* name;
    int dx, dy;  // move of the window's top-left corner
    int dw, dh;  // change of its size
};

const Reshape kReshapes[] = {
    {"Moved", 60, 40, 0, 0},
    {"Resized", 0, 0, 40, 30},
    {"MovedAndResized", -30, 20, 24, -10},
};

class ReshapedTest : public ::testing::TestWithParam<Reshape> {};

TEST_P(ReshapedTest, GameIsFoundAgainAndPlayGoesOn) {
    const Reshape& c = GetParam();
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, std::string("fault_") + c.name));
    RECT r = simtest::WindowRect(s.game);
    SetWindowPos(s.game, nullptr, r.left + c.dx, r.top + c.dy, r.right - r.left + c.dw, r.bottom - r.top + c.dh,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const long changed = s.SimNow();
    EXPECT_TRUE(WaitUntil([&] { return s.Facts().RotatesAfter(changed + 300) >= 3; }, 15000))
        << "play did not go on after the window changed";
    s.app.Press(kAutoPlayButton);
    RecordFacts f = s.Facts();
    ExpectNoStrayClicks(f);
    ExpectEveryBoardClickTurned(f);
    EXPECT_TRUE(s.app.Alive());
}

INSTANTIATE_TEST_SUITE_P(Faults, ReshapedTest, ::testing::ValuesIn(kReshapes),
                         [](const ::testing::TestParamInfo<Reshape>& i) { return std::string(i.param.name); });

TEST(Faults, MinimisedGameIsNoCandidateAndIsFoundWhenRestored) {
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, "fault_minimised"));
    ShowWindow(s.game, SW_MINIMIZE);
    const long minimised = s.SimNow();
    EXPECT_TRUE(s.WaitForStatus("Game Not Found", 5000)) << "pane 0: " << s.Status();
    Sleep(1500);
    EXPECT_EQ(s.Facts().ClicksBetween(minimised + 300, s.SimNow()), 0) << "clicks on a minimised game";

    ShowWindow(s.game, SW_RESTORE);
    SetForegroundWindow(s.game);
    const long restored = s.SimNow();
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 10000)) << "pane 0: " << s.Status();
    // The game was lost during auto play, which therefore ended.
    Sleep(2500);
    EXPECT_EQ(s.Facts().ClicksBetween(restored, s.SimNow()), 0);
    EXPECT_TRUE(s.app.Alive());
}

TEST(Faults, CoveredGameIsBroughtBackAfterTheGrace) {
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, "fault_covered"));
    RECT g = simtest::WindowRect(s.game);
    long covered = 0;
    int coverClicks = 0;
    {
        CoverWindow cover(RECT{g.left - 20, g.top + 20, g.right + 20, g.bottom + 20});
        covered = s.SimNow();
        ASSERT_NE(cover.Handle(), nullptr);
        // No move while the game is behind; then the focus watch brings it
        // to the front and play resumes.
        const bool resumed = WaitUntil([&] { return s.Facts().RotatesAfter(covered + 2500) >= 2; }, 12000);
        coverClicks = cover.Clicks();
        EXPECT_TRUE(resumed) << "play never resumed";
        EXPECT_EQ(GetForegroundWindow(), s.game);
    }
    s.app.Press(kAutoPlayButton);
    RecordFacts f = s.Facts();
    EXPECT_EQ(f.ClicksBetween(covered + 500, covered + 2500), 0) << "clicks while the game was covered";
    EXPECT_EQ(coverClicks, 0) << "clicks landed on the window in front";
    for (const auto& r : f.rotates)
        if (r.t > covered + 500) {
            std::printf("[ observed ] first move %ld ms after the game was covered\n", r.t - covered);
            break;
        }
    ExpectNoStrayClicks(f);
    EXPECT_TRUE(s.app.Alive());
}

// The assistant's own Options dialog opened during auto play: the user types
// there, so it keeps the foreground however long it is open and nothing is
// played meanwhile; once it closes the game comes back and play goes on.
TEST(Faults, OwnDialogKeepsTheForegroundDuringAutoPlay) {
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, "fault_own_dialog"));
    s.app.Command(kOptionsCommand);
    HWND options = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] { return (options = FindProcessWindow(s.app.Pid(), "Program options")) != nullptr; }, 5000));
    SetForegroundWindow(options);   // the user clicks into it
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == options; }, 3000));
    const long opened = s.SimNow();
    // Longer than the focus watch's grace and one of its periods.
    const bool taken = WaitUntil([&] { return GetForegroundWindow() != options; }, 5000);
    EXPECT_FALSE(taken) << "the game was brought over the options dialog";
    const long closed = s.SimNow();
    EXPECT_EQ(s.Facts().ClicksBetween(opened + 500, closed), 0) << "clicks while the options dialog was in front";
    ASSERT_TRUE(ClickControl(options, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(options); }, 5000));
    EXPECT_TRUE(WaitUntil([&] { return s.Facts().RotatesAfter(closed) >= 2; }, 12000)) << "play did not go on";
    EXPECT_EQ(GetForegroundWindow(), s.game);
    s.app.Press(kAutoPlayButton);
    ExpectNoStrayClicks(s.Facts());
    EXPECT_TRUE(s.app.Alive());
}

struct Hold {
    const char* name;
    bool wander;          // the cursor moves during the hold
    bool playGoesOn;      // auto play continues after the release
};

const Hold kHolds[] = {
    {"StillFor4sStopsAutoPlay", false, false},
    {"MovingFor4sDoesNot", true, true},
};

class HoldTest : public ::testing::TestWithParam<Hold> {};

TEST_P(HoldTest, UserHoldingThePrimaryButton) {
    const Hold& c = GetParam();
    Session s;
    ASSERT_NO_FATAL_FAILURE(PlayingLongGame(s, std::string("fault_hold_") + c.name));
    const long down = s.SimNow();
    HoldButton(kEmptyScreenPoint, 4000, c.wander);
    const long up = s.SimNow();
    // Nothing is clicked while the user holds the button (a click under way
    // when it went down may still land).
    EXPECT_EQ(s.Facts().ClicksBetween(down + 400, up), 0);
    if (c.playGoesOn) {
        EXPECT_TRUE(WaitUntil([&] { return s.Facts().RotatesAfter(up) >= 2; }, 8000)) << "play did not go on";
        s.app.Press(kAutoPlayButton);
    } else {
        Sleep(3000);
        EXPECT_EQ(s.Facts().ClicksBetween(up, s.SimNow()), 0) << "auto play went on after the take-over";
    }
    ExpectNoStrayClicks(s.Facts());
    EXPECT_TRUE(s.app.Alive());
}

INSTANTIATE_TEST_SUITE_P(Faults, HoldTest, ::testing::ValuesIn(kHolds),
                         [](const ::testing::TestParamInfo<Hold>& i) { return std::string(i.param.name); });

// The support library's bug-report window, opened from the assistant's
// Help menu, or a window of its class and title opened by anyone else.
struct BugReportOpening {
    const char* name;
    bool fromMenu;
};

const BugReportOpening kBugReportOpenings[] = {
    {"FromTheHelpMenu", true},
    {"ByAnotherProgram", false},
};

class BugReportTest : public ::testing::TestWithParam<BugReportOpening> {};

TEST_P(BugReportTest, MonitoringPausesWhileItIsOpen) {
    const BugReportOpening& c = GetParam();
    Session s;
    const std::string name = std::string("fault_bugreport_") + c.name;
    ASSERT_TRUE(s.StartAssistant(name, IniSettings().Text()));
    ASSERT_TRUE(s.WaitForStatus("Game Not Found", 5000)) << "pane 0: " << s.Status();
    std::unique_ptr<CoverWindow> own;
    if (c.fromMenu)
        s.app.Command(kBugReportCommand);
    else
        own = std::make_unique<CoverWindow>(RECT{700, 700, 1000, 900}, "libBRDlg", "Send Bug Report");
    HWND report = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (report = FindWindowA("libBRDlg", "Send Bug Report")) != nullptr; }, 5000))
        << "the bug-report window did not open";

    // A browser window appears while the report is open: nobody looks for
    // it, so its zoom is never reset.
    ASSERT_TRUE(s.StartGame(name, "--window chrome --start board --moves 200"));
    Sleep(6000);
    EXPECT_EQ(s.Facts().keys, 0) << "the game was looked at while the bug report was open";
    EXPECT_EQ(s.Status(), "Game Not Found");

    if (own)
        own.reset();
    else
        PostMessageA(report, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([] { return FindWindowA("libBRDlg", "Send Bug Report") == nullptr; }, 5000));
    EXPECT_FALSE(s.sim.WaitFor("zoom", 1, 15000).empty()) << "monitoring did not resume";
    EXPECT_TRUE(s.WaitForStatus("Monitoring game...", 15000)) << "pane 0: " << s.Status();
    EXPECT_TRUE(s.app.Alive());
}

INSTANTIATE_TEST_SUITE_P(Faults, BugReportTest, ::testing::ValuesIn(kBugReportOpenings),
                         [](const ::testing::TestParamInfo<BugReportOpening>& i) {
                             return std::string(i.param.name);
                         });

// Settings of garbage: numbers far out of range, texts where numbers
// belong, a sound file name far longer than any path (and the start-up
// sound switched on, so that it is used), lines that are no settings.
std::string GarbageSettings() {
    std::string ini = "\xff\xfe\x01garbage without any equals sign\r\n[SPEED]\r\nPlaySpeed:=99999999999999999999999\r\n";
    ini += "[GENERAL]\r\nAlwaysHint:=-2147483649\r\nMinimizeToTray:=\r\nAlwaysOnTop:=%s%s%s%n\r\n";
    ini += "[AUTO-PLAY]\r\nAlwaysPlayAgain:=18446744073709551617\r\nPlayTime:=-99999999999\r\n";
    ini += "[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=" + std::string(6000, 'A') + ".wav\r\n";
    ini += "[GAME]\r\nclassic=\x01\x02\x03\r\nfruitsbadge=7\r\n[[[\r\n=\r\n";
    ini += std::string(2000, '\x7f') + "\r\n";
    return ini;
}

TEST(Faults, GarbageSettingsGiveDefaultsAndNoCrash) {
    Session s;
    ASSERT_TRUE(s.StartGame("fault_garbage_ini", "--window plain --start board --moves 6 --seed 22"));
    ASSERT_TRUE(s.StartAssistant("fault_garbage_ini", GarbageSettings())) << "the assistant did not come up";
    ASSERT_TRUE(s.StartAutoPlay()) << "pane 0: " << s.Status();
    ASSERT_TRUE(WaitUntil([&] { return s.Facts().rotates.size() >= 4; }, 20000)) << "auto play made no moves";
    s.app.Press(kAutoPlayButton);
    RecordFacts f = s.Facts();
    ExpectNoStrayClicks(f);
    // An out-of-range play speed is the default 2: at most one move per
    // 602 ms play period.
    for (size_t i = 1; i < f.rotates.size(); ++i)
        EXPECT_GE(f.rotates[i].t - f.rotates[i - 1].t, 550) << "move " << i;
    EXPECT_TRUE(s.app.Alive());
    EXPECT_TRUE(s.app.Stop()) << "the assistant did not close normally";
}

}  // namespace
