// Timing of the move search and of one GetActions round trip.
//   engine_bench [runs]
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/Engine.h"
#include "settings/Settings.h"
#include "tests/engine/BoardText.h"

namespace {

// Timing uses the steady clock, so system clock changes during a run cannot skew the measured
// intervals.
typedef std::chrono::steady_clock Clock;

// Realistic full boards in the letters of the engine tests: every cell
// classified, a few bonus gems (lower case) and, on the last, locked cells.
struct NamedBoard {
    // Printed in the result label, for example "FindBestMove crowded look-ahead".
    const char* name;
    // Eight rows of eight letters each, in the same letters ParseBoard reads in the engine tests.
    const char* rows[8];
    // Left as {} on every board but "locked", which sets all eight pointers to null; there 'L'
    // marks a locked cell.
    const char* locks[8];
};

const NamedBoard kBoards[] = {
    {"opening",
     {"GOPWRYBG", "RYBGOPWR", "PWRYbGOP", "BGOPWRYB", "OPWRYBGO", "YBGoPWRY", "WRYBGOPW", "GOPWRYBG"},
     {}},
    {"mid-game",
     {"GGRBYWPO", "RBgYOPWG", "YORRGBWP", "BWPGYROB", "OGYBWPrG", "PRBOGYWY", "WYGPRBOG", "ROBWYGPB"},
     {}},
    {"crowded",
     {"RRGRRGBB", "GGRGGRBb", "YYBYYBWW", "BBYBBYWW", "OOPOOPGG", "PpOPPOGG", "WWRWWRYY", "RRWRRWYY"},
     {}},
    {"locked",
     {"GOPWRYBG", "RYBGOPWR", "PWRYBGOP", "BGOPWRYB", "OPWRYBGO", "YBGOPWRY", "WRYBGOPW", "GOPWRYBG"},
     {"........", "..L.....", "........", ".....L..", "........", ".L......", "......L.", "........"}},
};

Board MakeBoard(const NamedBoard& named)
{
    // A null first lock row means no lock rows were given, so ParseBoard gets nullptr rather than
    // eight null pointers.
    return ParseBoard(named.rows, named.locks[0] ? named.locks : nullptr);
}

struct Stats {
    double median, p10, p90, min, max;
};

// Takes the times by value and sorts its own copy; it needs at least one time.
Stats Summarise(std::vector<double> us)
{
    std::sort(us.begin(), us.end());
    // Picks the sorted entry nearest to quantile q by rounding. With 500 runs: median index
    // 0.5*499+0.5 = 250, p10 index 50, p90 index 449.
    auto at = [&](double q) { return us[(size_t)(q * (us.size() - 1) + 0.5)]; };
    return Stats{at(0.5), at(0.1), at(0.9), us.front(), us.back()};
}

void Print(const char* what, const Stats& s)
{
    printf("%-34s median %9.1f us   p10 %9.1f   p90 %9.1f   min %9.1f   max %9.1f\n", what,
           s.median, s.p10, s.p90, s.min, s.max);
}

double Micros(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::micro>(b - a).count();
}

}  // namespace

int main(int argc, char** argv)
{
    // Defaults to 500 timed searches per board and mode.
    const int runs = argc > 1 ? atoi(argv[1]) : 500;
    Engine engine;

    // Two rounds: look-ahead first (fruitsBadge 0), then no look-ahead (fruitsBadge 1), each over
    // all four boards.
    for (int lookAhead = 1; lookAhead >= 0; --lookAhead) {
        fruitsBadge.store(lookAhead ? 0 : 1);
        for (const NamedBoard& named : kBoards) {
            engineBoard = MakeBoard(named);
            std::vector<double> times;
            POINT point = NO_POINT;
            for (int run = 0; run < runs; ++run) {
                // Cleared before every search so each timed call starts from the same state, not
                // from the previous run's candidate.
                lastCandidate.store(NO_CANDIDATE);
                const auto start = Clock::now();
                // The move is kept only so the call is used; it is never checked here.
                point = engine.FindBestMove();
                times.push_back(Micros(start, Clock::now()));
            }
            char label[80];
            snprintf(label, sizeof(label), "FindBestMove %s %s", named.name,
                     lookAhead ? "look-ahead" : "no look-ahead");
            Print(label, Summarise(times));
            (void)point;
        }
    }

    // One round trip: GetActions starts the worker, the caller polls the
    // flag, then reads the move.
    fruitsBadge.store(0);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // Cycles through the four boards, so run 5 uses the mid-game board again.
        gameBoard = MakeBoard(kBoards[run % 4]);
        // Emptied each run so this round trip does not start with the previous run's status.
        lastSearchStatus.Empty();
        const auto start = Clock::now();
        engine.GetActions("...........");
        // Spins until the worker clears the flag; Sleep(0) gives up the rest of the time slice
        // instead of burning it.
        while (searchRunning.load(std::memory_order_acquire))
            Sleep(0);
        // The second call, made after the worker has finished, is the one that returns the move.
        const ActionList actions = engine.GetActions("...........");
        times.push_back(Micros(start, Clock::now()));
        // Any answer other than a single play-move action stops the benchmark with exit code 1,
        // since the time would not be a full round trip.
        if (actions.size() != 1 || actions[0] != ACTION_PLAY_MOVE) {
            fprintf(stderr, "round trip gave no move\n");
            return 1;
        }
    }
    Print("GetActions round trip (thread)", Summarise(times));
    return 0;
}
