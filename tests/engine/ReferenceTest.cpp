// The search against a plain cell-by-cell version of itself: every rule of
// the move search written out directly over Board, CopyBoard and
// Engine::CountRun.  Both run on thousands of random boards with the same
// random seed and must agree on everything they leave behind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <random>

#include "tests/engine/BoardText.h"
#include "tests/engine/EngineFixture.h"

namespace {

// A block at i covers i, its right neighbour and the two cells below. i / 8 == (i + 1) / 8 keeps
// the right neighbour on the same row, so i = 7 is refused because 8 / 8 is 1. A lock on any of
// the four cells also refuses the block.
bool Allowed(const Board& b, int i)
{
    const int n = (int)b.size();
    return i + 1 < n && i / 8 == (i + 1) / 8 && i + 8 < n && i + 9 < n && !b[i].m_locked &&
           !b[i + 1].m_locked && !b[i + 8].m_locked && !b[i + 9].m_locked;
}

// Cycles the block: top-left takes bottom-left, bottom-left takes bottom-right, bottom-right takes
// top-right, and top-right takes the old top-left. At (3, 2) of kRowOfThree the G of (4, 2) moves
// up to make GGG.
void Rotate(Board& c, int i)
{
    crystals t = c[i];
    c[i] = c[i + 8];
    c[i + 8] = c[i + 9];
    c[i + 9] = c[i + 1];
    c[i + 1] = t;
}

// Adds 2 to a run of three or more that reports a bonus, so a bonus run of 3 scores 5. The larger
// of the two CountRun counts, which differ only in their fourth argument, is kept.
int Score(Engine& engine, Board& b, int k)
{
    bool bh = false;
    int h = engine.CountRun(b, k, false, false, bh);
    if (h >= 3 && bh)
        h += 2;
    bool bv = false;
    int v = engine.CountRun(b, k, false, true, bv);
    if (v >= 3 && bv)
        v += 2;
    return h > v ? h : v;
}

// The best score any single further rotation of the board reaches, counting only scores of 3 or
// more; 0 if none does.
int FollowUp(Engine& engine, const Board& board)
{
    int best = 0;
    for (int i = (int)board.size() - 1; i >= 0; --i) {
        if (!Allowed(board, i))
            continue;
        Board copy;
        CopyBoard(board, copy);
        Rotate(copy, i);
        for (int k : {i, i + 1, i + 8, i + 9}) {
            const int s = Score(engine, copy, k);
            if (s >= 3 && s > best)
                best = s;
        }
    }
    return best;
}

// The search of Engine::FindBestMoveSeeded, step by step.
POINT ReferenceSearch(Engine& engine)
{
    // With the fruits badge set, the look-ahead is skipped.
    const bool fruit = fruitsBadge.load() != 0;
    int best = 0, lookBest = 0;
    POINT point = NO_POINT, fallback = NO_POINT;
    // Blocks are scanned from the highest index down, one rand() draw each, so the same seed gives
    // the same draws in the same order as FindBestMoveSeeded.
    for (int i = (int)engineBoard.size() - 1; i >= 0; --i) {
        if (!Allowed(engineBoard, i))
            continue;
        const POINT c = {engineBoard[i].m_x + 23, engineBoard[i].m_y + 23};
        const int r = rand() % 20;
        // The first allowed block sets the fallback, and any later draw of 5 replaces it.
        if (fallback == NO_POINT || r == 5)
            fallback = c;
        Board copy;
        CopyBoard(engineBoard, copy);
        Rotate(copy, i);
        if (!fruit) {
            const int la = FollowUp(engine, copy);
            // A look-ahead win sets best and lookBest together.
            if (la >= 3 && la > best) {
                best = la;
                lookBest = la;
                point = c;
            }
        }
        for (int k : {i, i + 1, i + 8, i + 9}) {
            const int s = Score(engine, copy, k);
            // An equal score replaces the point only while best still equals lookBest. After a
            // look-ahead of 4 sets both, a later direct 4 takes over; after a direct 4 it does
            // not.
            if (s >= 3 && (s > best || (s == best && best == lookBest))) {
                best = s;
                point = c;
            }
        }
    }
    // Without fruit the fallback is always used when nothing scored; with fruit only once more
    // than 9000 ms have passed since the last stamp.
    if (point == NO_POINT && ((uint32_t)(GetTickCount() - lastMoveTick.load()) > 9000 || !fruit))
        point = fallback;
    // In fruit mode a point is returned only when it matches the waiting candidate. Otherwise it
    // becomes the new candidate, with NO_POINT stored as NO_CANDIDATE.
    if (fruit && point != lastCandidate.load()) {
        lastCandidate.store(point == NO_POINT ? NO_CANDIDATE : point);
        candidatePending.store(1);
        return NO_POINT;
    }
    lastCandidate.store(NO_CANDIDATE);
    candidatePending.store(0);
    // Only a returned move stamps the tick.
    lastMoveTick.store(GetTickCount());
    return point;
}

// A random full board.  The mix of colours decides how many runs there
// are; bonus gems, locks and unusual colour ids come in varying amounts.
Board RandomBoard(std::mt19937& random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    const int colours = 2 + random() % 6;          // 2 to 7 colours in play
    const int unclassified = percent(random) / 5;  // 0 to 19 %
    const int bonus = percent(random) / 4;         // 0 to 24 %
    // 40 % of boards have no locks at all; the rest lock up to 16 % of cells.
    const int locked = percent(random) < 40 ? 0 : percent(random) / 6;
    const bool oddIds = percent(random) < 10;
    Board board;
    for (int i = 0; i < 64; ++i) {
        crystals cell;
        if (percent(random) >= unclassified) {
            const uint32_t colour = 1 + random() % colours;
            // oddIds boards scale every id by the same factor, so ids are not limited to the small
            // values.
            cell.m_colour = oddIds ? colour * 0x01010101u : colour;
        }
        cell.m_bonus = percent(random) < bonus;
        cell.m_locked = percent(random) < locked;
        // Positions use a 47-pixel pitch from a different origin than BoardText.h, so nothing
        // depends on the layout of ParseBoard.
        cell.m_x = 37 + 47 * (i % 8);
        cell.m_y = 150 + 47 * (i / 8);
        board.push_back(cell);
    }
    return board;
}

struct Outcome {
    POINT point;
    POINT candidate;
    uint8_t pending;
    bool tickStamped;
    int depth;
    uint32_t colour;
    std::vector<int> visited;
};

// Resets every shared value a search reads or writes to the same start for each run. srand(seed)
// makes both searches draw the same rand() sequence; runColour starts at 99 in both runs.
Outcome Run(POINT (*search)(Engine&), Engine& engine, unsigned seed, POINT candidate,
            DWORD tick)
{
    lastCandidate.store(candidate);
    candidatePending.store(0);
    lastMoveTick.store(tick);
    visitedCells.clear();
    runColour = 99;
    srand(seed);
    Outcome o;
    o.point = search(engine);
    o.candidate = lastCandidate.load();
    o.pending = candidatePending.load();
    // Only whether the stamp changed is compared, since the two runs happen at different ticks.
    o.tickStamped = lastMoveTick.load() != tick;
    o.depth = runDepth;
    o.colour = runColour;
    o.visited = visitedCells;
    return o;
}

POINT ProductSearch(Engine& engine) { return engine.FindBestMoveSeeded(); }

void Compare(Engine& engine, std::mt19937& random, bool fruit, int boards)
{
    fruitsBadge.store(fruit ? 1 : 0);
    for (int n = 0; n < boards; ++n) {
        engineBoard = RandomBoard(random);
        // The seed is drawn per board, so both searches on that board share it.
        const unsigned seed = random();
        // Waiting candidates: none, a block centre of this board, or a
        // point that is no block centre.
        const int anchor = random() % 55;
        // The second candidate is the click point computed for cell anchor, so a fruit-mode search
        // can match it.
        const POINT candidates[] = {
            NO_CANDIDATE,
            {engineBoard[anchor].m_x + 23, engineBoard[anchor].m_y + 23},
            {5, 5}};
        const POINT candidate = candidates[random() % 3];
        // The stamp lies either 1000 or 60000 ms back, on either side of the 9000 ms fallback
        // wait.
        const DWORD tick = GetTickCount() - ((random() % 2) ? 1000 : 60000);

        const Outcome want = Run(ReferenceSearch, engine, seed, candidate, tick);
        const Outcome got = Run(ProductSearch, engine, seed, candidate, tick);
        // ASSERT stops at the first board that disagrees and names it, since later boards add
        // nothing once one fails.
        ASSERT_EQ(got.point, want.point) << "board " << n;
        ASSERT_EQ(got.candidate, want.candidate) << "board " << n;
        ASSERT_EQ(got.pending, want.pending) << "board " << n;
        ASSERT_EQ(got.tickStamped, want.tickStamped) << "board " << n;
        ASSERT_EQ(got.depth, want.depth) << "board " << n;
        ASSERT_EQ(got.colour, want.colour) << "board " << n;
        ASSERT_EQ(got.visited, want.visited) << "board " << n;
    }
}

TEST_F(EngineTest, SearchAgreesWithTheCellByCellVersionWithLookAhead)
{
    // A fixed seed makes every run see the same boards.
    std::mt19937 random(20261212);
    Compare(engine, random, false, 1500);
}

TEST_F(EngineTest, SearchAgreesWithTheCellByCellVersionWithoutLookAhead)
{
    std::mt19937 random(4242);
    // Without the look-ahead each board is cheaper to search, so more boards are run.
    Compare(engine, random, true, 4000);
}

}  // namespace
