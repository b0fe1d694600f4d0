// Times of the screen reader against the running stand-in (korrsim.exe in
// its own process, a 900 x 700 plain window): a tracked scan of the board
// screen (capture, locate in the square around the last match, the 64-cell
// read, the snapshot) and, apart, the capture alone and what follows it; a
// tracked scan of a marker screen; one cold LocateGame; ReadScore of a
// six-digit score.
//
//   screen_bench [runs]     (default 300 per measurement)
#include "screen/GameScreen.h"
#include "tests/sim/SimProcess.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Stats {
    double median, p10, p90;
};

Stats Summarise(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[static_cast<size_t>(q * (t.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.1), at(0.9)};
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Report(const char* what, const std::vector<double>& times)
{
    const Stats s = Summarise(times);
    std::printf("%-44s runs %4zu  median %7.3f ms  p10 %7.3f  p90 %7.3f\n", what, times.size(), s.median, s.p10,
                s.p90);
}

// Runs `body` `runs` times and reports its times.
void Time(const char* what, int runs, const std::function<void()>& body)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = Clock::now();
        body();
        times.push_back(Ms(t0, Clock::now()));
    }
    Report(what, times);
}

// The stand-in at a screen, in front, its window 900 x 700.
HWND StartGame(simtest::RunningSim& sim, const std::string& args)
{
    if (!sim.Start("--fixed --window plain --x 10 --y 10 --width 900 --height 700 " + args, "screen_bench.jsonl"))
        return nullptr;
    const std::string start = sim.WaitFor("start", 1);
    if (start.empty() || sim.WaitFor("screen", 1).empty()) return nullptr;
    HWND w = reinterpret_cast<HWND>(static_cast<INT_PTR>(simtest::FieldInt(start, "hwnd")));
    sim.hwnd_ = w;
    SetForegroundWindow(w);
    WaitPumping(300);
    return w;
}

void ResetReader()
{
    confirmedGameWnd = lastGameWnd = nullptr;
    gameLocated = false;
    searchRegionCounter = 0;
    prevGameWndRect = RECT{0, 0, 0, 0};
    lastScanStatus = StatusString();
}

// Scans until located and once more, so the next scan is tracked.
bool LocateAndTrack(GameScreen& screen)
{
    for (int i = 0; i < 7 && !gameLocated; ++i) screen.Scan();
    screen.Scan();
    return gameLocated && searchRegionCounter == 7;
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 300;
    // The stand-in's record goes to the temporary folder.
    char temp[MAX_PATH] = {};
    if (GetTempPathA(MAX_PATH, temp)) SetCurrentDirectoryA(temp);
    defaultStatus = StatusString(STATUS_OFF, STATUS_LENGTH);
    bool ok = true;
    {
        simtest::RunningSim sim;
        HWND w = StartGame(sim, "--start board --locked 4 --bonus 20");
        GameScreen screen;
        if (!w || !LocateAndTrack(screen) || gameBoard.size() != 64) {
            std::printf("board screen not located\n");
            return 1;
        }
        std::printf("window %ld x %ld, board screen\n", gameWndRect.right - gameWndRect.left,
                    gameWndRect.bottom - gameWndRect.top);
        Time("Scan, board screen, tracked", runs, [&] { ok = screen.Scan() == "..........." && ok; });
        Time("  capture alone (CaptureWholeWindow)", runs, [&] { CaptureWholeWindow(w, lastCapture); });
        // What follows the capture: a scan's total less its own capture.
        std::vector<double> after;
        for (int i = 0; i < runs; ++i) {
            const auto t0 = Clock::now();
            screen.Scan();
            const auto t1 = Clock::now();
            CaptureWholeWindow(w, lastCapture);
            const auto t2 = Clock::now();
            after.push_back(Ms(t0, t1) - Ms(t1, t2));
        }
        Report("  after the capture (scan less a capture)", after);
        Time("  LocateGame alone (with its capture)", runs, [&] { ok = screen.LocateGame() && ok; });
        Time("  ReadBoard alone", runs, [&] { screen.ReadBoard(); });
        Time("  SnapshotRegion alone", runs, [&] {
            const RECT r = OffsetBy(RECT{86, -317, 460, 56}, screen.m_origin);
            screen.SnapshotRegion(r.left, r.top, r.right, r.bottom);
        });
        ok = gameBoard.size() == 64 && ok;
        sim.Stop();
    }
    {
        simtest::RunningSim sim;
        ResetReader();
        HWND w = StartGame(sim, "--start title");
        GameScreen screen;
        if (!w || !LocateAndTrack(screen)) {
            std::printf("title screen not located\n");
            return 1;
        }
        Time("Scan, marker screen (title), tracked", runs, [&] { ok = screen.Scan() == "X.........." && ok; });
        // A cold locate in the one search region that holds the screen.
        int found = 0;
        for (int r = 1; r <= 6 && !found; ++r) {
            gameLocated = false;
            searchRegionCounter = r - 1;
            if (screen.LocateGame()) found = r;
        }
        Time("LocateGame, cold (title screen)", runs, [&] {
            gameLocated = false;
            searchRegionCounter = found - 1;
            ok = screen.LocateGame() && ok;
        });
        std::printf("  cold search region %d\n", found);
        sim.Stop();
    }
    {
        simtest::RunningSim sim;
        ResetReader();
        HWND w = StartGame(sim, "--start gameover --score 987654 --tokens 25");
        GameScreen screen;
        if (!w || !LocateAndTrack(screen)) {
            std::printf("game-over screen not located\n");
            return 1;
        }
        Time("ReadScore (six digits)", runs, [&] { ok = screen.ReadScore() == 987654 && ok; });
        Time("ReadTokens (two digits)", runs, [&] { ok = screen.ReadTokens() == 25 && ok; });
        sim.Stop();
    }
    std::printf("%s\n", ok ? "all results as expected" : "SOME RESULTS WRONG");
    return ok ? 0 : 1;
}
