// End-to-end benchmark of the assistant against the game stand-in, run on
// demand under Wine in a test environment of its own (bench/e2e/run-bench):
//
//   e2e_bench cadence SPEED SECONDS   moves per minute of auto play on a
//                                     long game against 60000 / (SPEED x 301)
//   e2e_bench cost SECONDS            the assistant's CPU time per minute of
//                                     monitoring, then of auto play
//   e2e_bench soak MINUTES            auto play of short games at play speed
//                                     1: games, moves, stray clicks, crashes,
//                                     memory at the start and the end
//   e2e_bench scans COUNT             COUNT scans of the stand-in's window by
//                                     the assistant's screen reader in this
//                                     process, counting failed ones
//   e2e_bench late GAMES [PROGRAM]    auto play of GAMES short Blitz games:
//                                     clicks that landed on a game-over
//                                     screen, and how long after the game's
//                                     end; PROGRAM is another build's
//                                     assistant to measure (a path)
//
// Figures go to standard output, one "name value" line each.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/e2e/GdiCount.h"
#include "bench/e2e/GdiHeadroom.h"
#include "bench/e2e/LinuxProcess.h"
#include "tests/e2e/Session.h"
#include "engine/Board.h"
#include "screen/GameScreen.h"

namespace {

using namespace e2e;
using e2ebench::CpuSeconds;
using e2ebench::FindHostProcess;
using e2ebench::GdiHeadroomOf;
using e2ebench::StatusKb;

constexpr int kPlaySpeedUnitMs = 301;

// Starts the stand-in and the assistant in a folder named for the run and
// finds the assistant's host process.
bool StartPair(Session& s, const std::string& name, const std::string& simArgs, const IniSettings& ini,
               long& hostPid, const std::string& program = "") {
    if (!s.StartGame(name, simArgs)) {
        std::printf("error the stand-in did not start\n");
        return false;
    }
    if (!s.StartAssistant(name, ini.Text(), program)) {
        std::printf("error the assistant did not start\n");
        return false;
    }
    // The folder's full path: runs in other folders may use the same name.
    hostPid = FindHostProcess(s.app.Folder() + "\\KorrindelVarnok.exe");
    if (!hostPid) std::printf("note the assistant's host process was not found; no CPU or memory figures\n");
    return true;
}

int Cadence(int speed, int seconds) {
    Session s;
    IniSettings ini;
    ini.playSpeed = speed;
    long host = 0;
    const std::string name = "bench_cadence_" + std::to_string(speed);
    if (!StartPair(s, name, "--window plain --start board --moves 100000 --locked 0 --seed 41", ini, host)) return 1;
    if (!s.StartAutoPlay()) {
        std::printf("error auto play did not start\n");
        return 1;
    }
    if (!WaitUntil([&] { return !s.Facts().rotates.empty(); }, 20000)) return 1;
    const long from = s.Facts().rotates.front().t;
    Sleep(static_cast<DWORD>(seconds) * 1000);
    s.app.Press(kAutoPlayButton);
    RecordFacts f = s.Facts();
    const long to = from + seconds * 1000L;
    int moves = 0;
    for (const auto& r : f.rotates) moves += r.t > from && r.t <= to;
    const double perMinute = moves * 60000.0 / (to - from);
    const double limit = 60000.0 / (speed * kPlaySpeedUnitMs);
    std::printf("cadence_speed %d\ncadence_moves_per_minute %.1f\ncadence_limit_per_minute %.1f\n"
                "cadence_ratio %.3f\ncadence_stray_clicks %zu\n",
                speed, perMinute, limit, perMinute / limit, f.StrayClicks().size());
    return 0;
}

int Cost(int seconds) {
    Session s;
    long host = 0;
    if (!StartPair(s, "bench_cost", "--window plain --start board --moves 100000 --seed 42", IniSettings(), host))
        return 1;
    if (!host) return 1;
    if (!s.WaitForStatus("Monitoring game...", 20000)) return 1;
    double c0 = CpuSeconds(host);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    double c1 = CpuSeconds(host);
    std::printf("cost_monitoring_cpu_s_per_min %.2f\n", (c1 - c0) * 60.0 / seconds);
    s.app.Press(kAutoPlayButton);
    Sleep(1000);
    c0 = CpuSeconds(host);
    Sleep(static_cast<DWORD>(seconds) * 1000);
    c1 = CpuSeconds(host);
    s.app.Press(kAutoPlayButton);
    std::printf("cost_autoplay_cpu_s_per_min %.2f\ncost_autoplay_moves %zu\n", (c1 - c0) * 60.0 / seconds,
                s.Facts().rotates.size());
    return 0;
}

int Soak(int minutes) {
    Session s;
    long host = 0;
    if (!StartPair(s, "bench_soak",
                   "--window plain --moves 20 --interstitials inter1,list --vary --seed 43", IniSettings(), host))
        return 1;
    if (!s.WaitForStatus("Monitoring game...", 20000)) {
        std::printf("error the game was not located\n");
        return 1;
    }
    std::printf("soak_start_gdi_headroom %d\n", GdiHeadroomOf(s.app.Process(), s.app.Folder()));
    if (!s.StartAutoPlay()) {
        std::printf("error auto play did not start\n");
        return 1;
    }
    Sleep(5000);
    const long rss0 = host ? StatusKb(host, "VmRSS") : -1, anon0 = host ? StatusKb(host, "RssAnon") : -1;
    const double cpu0 = host ? CpuSeconds(host) : -1;
    std::printf("soak_start_rss_kb %ld\nsoak_start_private_kb %ld\n", rss0, anon0);
    std::fflush(stdout);
    const DWORD t0 = GetTickCount();
    int minute = 0;
    bool crashed = false;
    while (minute < minutes) {
        Sleep(1000);
        if (!s.app.Alive()) {
            crashed = true;
            break;
        }
        if (GetTickCount() - t0 >= static_cast<DWORD>(minute + 1) * 60000u) {
            ++minute;
            RecordFacts f = s.Facts();
            std::printf("soak_minute %d games %zu moves %zu stray %zu private_kb %ld cpu_s %.1f\n", minute,
                        f.games.size(), f.rotates.size(), f.StrayClicks().size(),
                        host ? StatusKb(host, "RssAnon") : -1, host ? CpuSeconds(host) - cpu0 : -1.0);
            std::fflush(stdout);
        }
    }
    const long rss1 = host ? StatusKb(host, "VmRSS") : -1, anon1 = host ? StatusKb(host, "RssAnon") : -1;
    RecordFacts f = s.Facts();
    std::printf("soak_minutes %.1f\nsoak_games %zu\nsoak_moves %zu\nsoak_stray_clicks %zu\nsoak_unturned %d\n"
                "soak_crashes %d\nsoak_end_rss_kb %ld\nsoak_end_private_kb %ld\n",
                (GetTickCount() - t0) / 60000.0, f.games.size(), f.rotates.size(), f.StrayClicks().size(),
                f.UnturnedBlocks(), crashed ? 1 : 0, rss1, anon1);
    if (!crashed) {
        s.app.Press(kAutoPlayButton);
        Sleep(1000);
        std::printf("soak_end_gdi_headroom %d\n", GdiHeadroomOf(s.app.Process(), s.app.Folder()));
        std::printf("soak_clean_exit %d\n", s.app.Stop() ? 1 : 0);
    }
    return 0;
}

// COUNT scans by the assistant's own screen reader of a stand-in that keeps
// showing one board: every scan must locate the game and read 64 cells the
// same way, so a failing GDI call (a full handle table) shows as a miss.
int Scans(long count) {
    simtest::RunningSim sim;
    if (!sim.Start("--x 250 --y 10 --window plain --start board --fixed", "bench_scans.jsonl")) return 1;
    const std::string start = sim.WaitFor("start", 1, 15000);
    if (start.empty()) return 1;
    sim.hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(simtest::FieldInt(start, "hwnd")));
    sim.WaitFor("screen", 1, 10000);
    Sleep(500);
    defaultStatus = "...........";
    std::printf("scans_gdi_headroom_start %d\n", e2ebench::MakeableGdiObjects());
    std::fflush(stdout);
    long missed = 0, differentBoards = 0;
    Board first;
    DWORD slowest = 0;
    const DWORD t0 = GetTickCount();
    {
        GameScreen screen;
        // What one scan's locate costs on its own (the capture and the
        // template search around the last match).
        constexpr int kLocates = 200;
        const DWORD l0 = GetTickCount();
        for (int i = 0; i < kLocates; ++i) screen.LocateGame();
        std::printf("scans_locate_ms_each %.2f\n", static_cast<double>(GetTickCount() - l0) / kLocates);
        for (long i = 0; i < count; ++i) {
            const DWORD s0 = GetTickCount();
            screen.Scan();
            const DWORD took = GetTickCount() - s0;
            if (took > slowest) slowest = took;
            if (!screen.IsLocated() || gameBoard.size() != 64) {
                ++missed;
            } else if (first.empty()) {
                CopyBoard(gameBoard, first);
            } else if (BoardsDiffer(first, gameBoard)) {
                ++differentBoards;
            }
            if ((i + 1) % 10000 == 0) {
                std::printf("scans_done %ld missed %ld different_boards %ld ms %lu\n", i + 1, missed,
                            differentBoards, GetTickCount() - t0);
                std::fflush(stdout);
            }
        }
    }  // the reader's destructor frees the last capture
    const DWORD ms = GetTickCount() - t0;
    std::printf("scans %ld\nscans_ms_each %.2f\nscans_slowest_ms %lu\nscans_missed %ld\n"
                "scans_different_boards %ld\nscans_gdi_headroom_end %d\n",
                count, static_cast<double>(ms) / count, slowest, missed, differentBoards,
                e2ebench::MakeableGdiObjects());
    return 0;
}

// Auto play of short Blitz games until GAMES have ended: every click that
// landed on a game-over screen off its button, with the time since the end
// of the game before it (the record's clock).
int Late(int games, const std::string& program) {
    Session s;
    IniSettings ini;
    ini.classic = 0;
    long host = 0;
    if (!StartPair(s, "bench_late", "--window plain --start board --mode blitz --seconds 5 --interstitials none --seed 44",
                   ini, host, program))
        return 1;
    if (!s.StartAutoPlay()) {
        std::printf("error auto play did not start\n");
        return 1;
    }
    const DWORD t0 = GetTickCount();
    size_t shown = 0;
    while (s.Facts().games.size() < static_cast<size_t>(games)) {
        Sleep(1000);
        if (!s.app.Alive()) {
            std::printf("error the assistant ended\n");
            break;
        }
        const size_t now = s.Facts().games.size();
        if (now / 10 != shown / 10) {
            std::printf("late_progress games %zu minutes %.1f\n", now, (GetTickCount() - t0) / 60000.0);
            std::fflush(stdout);
        }
        shown = now;
        if (GetTickCount() - t0 > static_cast<DWORD>(games) * 30000u) {
            std::printf("error too slow: %zu games\n", now);
            break;
        }
    }
    s.app.Press(kAutoPlayButton);
    Sleep(1000);
    const RecordFacts f = s.Facts();
    // Only the games that had ended by the count asked for.
    const size_t counted = std::min(f.games.size(), static_cast<size_t>(games));
    const long until = counted ? f.games[counted - 1].t + kLateMoveMs : 0;
    std::vector<long> after;
    for (const Click& c : f.clicks) {
        if (c.screen != "gameover" || c.hit != "none" || c.t > until) continue;
        long end = -1;
        for (const Game& g : f.games)
            if (g.t <= c.t) end = g.t;
        after.push_back(end >= 0 ? c.t - end : -1);
    }
    std::sort(after.begin(), after.end());
    size_t lateMoves = 0;
    for (const Click& c : f.clicks) lateMoves += c.t <= until && f.IsLateMove(c);
    std::printf("late_games %zu\nlate_minutes %.1f\nlate_moves %zu\nlate_off_button_clicks_on_game_over %zu\n",
                counted, (GetTickCount() - t0) / 60000.0, lateMoves, after.size());
    std::printf("late_ms_after_end");
    for (long ms : after) std::printf(" %ld", ms);
    std::printf("\n");
    if (!after.empty())
        std::printf("late_ms_min %ld\nlate_ms_median %ld\nlate_ms_max %ld\n", after.front(), after[after.size() / 2],
                    after.back());
    std::printf("late_stray_clicks %zu\nlate_moves_played %zu\n", f.StrayClicks().size(), f.rotates.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const long a = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    const long b = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 0;
    if (what == "cadence" && a >= 1 && a <= 10) return Cadence(static_cast<int>(a), b > 0 ? static_cast<int>(b) : 120);
    if (what == "cost") return Cost(a > 0 ? static_cast<int>(a) : 60);
    if (what == "soak") return Soak(a > 0 ? static_cast<int>(a) : 60);
    if (what == "scans") return Scans(a > 0 ? a : 100000);
    if (what == "late") return Late(a > 0 ? static_cast<int>(a) : 100, argc > 3 ? argv[3] : "");
    std::fprintf(stderr, "usage: e2e_bench cadence SPEED [SECONDS] | cost [SECONDS] | soak [MINUTES] | "
                         "scans [COUNT] | late [GAMES [PROGRAM]]\n");
    return 2;
}
