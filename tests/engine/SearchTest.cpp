#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include "tests/engine/BoardText.h"
#include "tests/engine/EngineFixture.h"

namespace {

BoardRows kBlank = {"........", "........", "........", "........",
                    "........", "........", "........", "........"};

// ---------------------------------------------------------------------------
// Run counting

BoardRows kRuns = {
    "GGG.GGGG",
    "G..RRrR.",
    "G.......",
    "g.......",
    "........",
    "BBBBBBBB",
    "........",
    "B.......",
};

TEST_F(EngineTest, CountRunMeasuresTheLineThroughTheCell)
{
    struct Case {
        int index;
        bool vertical;
        int count;
        bool bonus;
    };
    const Case cases[] = {
        {0, false, 3, false},   // left end of a row run
        {1, false, 3, false},   // middle of it
        {2, false, 3, false},   // right end, stopped by an unclassified cell
        {4, false, 4, false},   // run to the right edge
        {7, false, 4, false},   // does not run on into the next row
        {8, false, 1, false},   // does not run back into the row above
        {11, false, 4, true},   // the bonus gem is part of the run
        {0, true, 4, true},     // a column run ending in a bonus gem
        {40, false, 8, false},  // a full row
        {47, false, 8, false},
        {56, true, 1, false},
        {3, false, 0, false},   // unclassified cells never make a run...
        {3, true, 0, false},
        {33, false, 0, false},  // ...not even among other unclassified ones
        {15, false, 0, false},
    };
    Board board = ParseBoard(kRuns);
    for (const Case& c : cases) {
        bool bonus = false;
        EXPECT_EQ(engine.CountRun(board, c.index, false, c.vertical, bonus), c.count)
            << "cell " << c.index << (c.vertical ? " vertical" : " along the row");
        EXPECT_EQ(bonus, c.bonus) << "cell " << c.index;
        EXPECT_EQ(runDepth, -1);
    }
}

TEST_F(EngineTest, CountRunKeepsTheVisitedCellsAndNeverClearsTheBonusFlag)
{
    Board board = ParseBoard(kRuns);
    bool bonus = true;
    EXPECT_EQ(engine.CountRun(board, 0, false, false, bonus), 3);
    EXPECT_TRUE(bonus);
    // The probed unclassified cell 3 is visited too.
    EXPECT_EQ(visitedCells, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(EngineTest, CountRunMarksExactlyTheCountedCellsWhenAsked)
{
    Board board = ParseBoard(kRuns);
    bool bonus = false;
    EXPECT_EQ(engine.CountRun(board, 16, true, true, bonus), 4);
    for (int i = 0; i < 64; ++i) {
        const bool counted = (i == 0 || i == 8 || i == 16 || i == 24);
        EXPECT_EQ(board[i].m_marked, counted ? 1 : 0) << "cell " << i;
    }
    Board unmarked = ParseBoard(kRuns);
    engine.CountRun(unmarked, 16, false, true, bonus);
    for (const crystals& cell : unmarked)
        EXPECT_EQ(cell.m_marked, 0);
}

// ---------------------------------------------------------------------------
// Scores of rotations

TEST_F(EngineTest, BestFollowUpScoreFollowsTheScoringRules)
{
    struct Case {
        const char* what;
        BoardRows rows;
        BoardRows locks;
        int score;
    };
    const Case cases[] = {
        {"a run of three", {"........", "........", "........", "GG......", "..G.....", "........", "........", "........"},
         {}, 3},
        {"a run of three with a bonus gem", {"........", "........", "........", "Gg......", "..G.....", "........", "........", "........"},
         {}, 5},
        {"a column run of three", {"...G....", "...G....", "..G.....", "........", "........", "........", "........", "........"},
         {}, 3},
        {"a column run with a bonus gem", {"...G....", "...G....", "..g.....", "........", "........", "........", "........", "........"},
         {}, 5},
        {"a run of two with a bonus gem counts nothing", {"........", "........", "........", "g.......", ".G......", "........", "........", "........"},
         {}, 0},
        {"unclassified cells count nothing", {"........", "........", "........", "........", "........", "........", "........", "........"},
         {}, 0},
        {"a full row", {"GGGGGGG.", "......G.", "........", "........", "........", "........", "........", "........"},
         {}, 8},
        {"a full row with a bonus gem", {"gGGGGGG.", "......G.", "........", "........", "........", "........", "........", "........"},
         {}, 10},
        {"the only scoring block is locked", {"........", "........", "........", "GG......", "..G.....", "........", "........", "........"},
         {"........", "........", "........", "...L....", "........", "........", "........", "........"}, 0},
        {"a locked cell still belongs to a run", {"........", "........", "........", "GG......", "..G.....", "........", "........", "........"},
         {"........", "........", "........", "L.......", "........", "........", "........", "........"}, 3},
    };
    for (const Case& c : cases) {
        const Board board = ParseBoard(c.rows, c.locks[0] ? c.locks : nullptr);
        EXPECT_EQ(engine.BestFollowUpScore(board), c.score) << c.what;
        EXPECT_EQ(runDepth, -1);
    }
    EXPECT_EQ(engine.BestFollowUpScore(Board()), 0);
}

// ---------------------------------------------------------------------------
// The chosen move

// One search with a fixed random seed.
POINT Search(Engine& engine, const Board& board, unsigned seed = 1)
{
    engineBoard = board;
    srand(seed);
    return engine.FindBestMoveSeeded();
}

TEST_F(EngineTest, ChosenMoveWithAndWithoutLookAhead)
{
    struct Case {
        const char* what;
        BoardRows rows;
        POINT withLookAhead;     // fruit-gem mode off
        POINT withoutLookAhead;  // fruit-gem mode on, after the confirming search
    };
    const Case cases[] = {
        {"the one rotation that makes a row of three",
         {"........", "........", "........", "GG......", "..G.....", "........", "........", "........"},
         BlockCentre(3, 2), BlockCentre(3, 2)},
        {"the one rotation that makes a column of three",
         {"...G....", "...G....", "..G.....", "........", "........", "........", "........", "........"},
         BlockCentre(2, 2), BlockCentre(2, 2)},
        // Every far block looks ahead to 3 first; then each block whose own
        // cells score that same 3 takes the point in turn, so the last one
        // (top-left) wins.  Without look-ahead the first (bottom-right) wins.
        {"two equal moves",
         {"GG......", "..G.....", "........", "........", "........", "........", ".....G..", "......GG"},
         BlockCentre(0, 2), BlockCentre(6, 4)},
        // No single rotation scores; four blocks set up a run of three for
        // the next move and the first of them in scan order keeps the point.
        {"equal look-ahead scores",
         {"........", "........", "........", "GG......", "........", "G.......", "........", "........"},
         BlockCentre(5, 0), NO_POINT},
        // The bottom-right block scores 3 with its own cells before any
        // look-ahead reaches 3; the later block (5, 4) that also scores 3
        // then does not take the point.
        {"a cell score above every look-ahead so far",
         {"........", "........", "........", "........", "........", ".....G.G", "......GG", "........"},
         BlockCentre(6, 6), BlockCentre(6, 6)},
        // (4, 3) makes a run of four at once; (4, 2) makes a run of three
        // that a second rotation turns into six.
        {"a two-move plan against the best single move",
         {"........", "........", "...G....", "...G....", "GGG.GG..", "...G....", "........", "........"},
         BlockCentre(4, 2), BlockCentre(4, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Board board = ParseBoard(c.rows);

        fruitsBadge.store(0);
        EXPECT_EQ(Search(engine, board), c.withLookAhead);

        fruitsBadge.store(1);
        lastCandidate.store(NO_CANDIDATE);
        lastMoveTick.store(GetTickCount());  // no random fallback yet
        EXPECT_EQ(Search(engine, board), NO_POINT);
        EXPECT_EQ(Search(engine, board), c.withoutLookAhead);
    }
}

TEST_F(EngineTest, ShortBoardIsSearchedWithinItsCells)
{
    // Only the top five rows: no block and no run reaches past the cells
    // that the board holds.
    Board board = ParseBoard(kRowOfThree);
    board.resize(40);
    EXPECT_EQ(Search(engine, board), BlockCentre(3, 2));
    EXPECT_EQ(runDepth, -1);
    board.resize(9);  // no complete block
    const POINT none = Search(engine, board);
    EXPECT_EQ(none, NO_POINT);
}

TEST_F(EngineTest, ReturnedPointIsTheBlockCentreOnTheUnrotatedBoard)
{
    // Cells at uneven positions: the point comes from the block's top-left
    // cell as it lies before the rotation (that cell moves to the right).
    Board board = ParseBoard(kRowOfThree);
    board[26].m_x = 500;
    board[26].m_y = 600;
    board[34].m_x = 1;  // the cell that moves into the top-left place
    board[34].m_y = 2;
    EXPECT_EQ(Search(engine, board), (POINT{523, 623}));
}

TEST_F(EngineTest, FoundMoveSetsTheTickAndClearsTheCandidate)
{
    lastCandidate.store(POINT{7, 7});
    candidatePending.store(1);
    const DWORD before = GetTickCount();
    EXPECT_EQ(Search(engine, ParseBoard(kRowOfThree)), BlockCentre(3, 2));
    const DWORD after = GetTickCount();
    EXPECT_LE(lastMoveTick.load() - before, after - before);
    EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
    EXPECT_EQ(candidatePending.load(), 0);
}

// ---------------------------------------------------------------------------
// The random fallback

// Where the search falls back on this board after srand(seed): the
// bottom-right block without a locked cell, replaced by each later such block
// (scanning towards the top-left) whose rand() % FALLBACK_ODDS is FALLBACK_DRAW.
POINT ExpectedFallback(const Board& board, unsigned seed)
{
    srand(seed);
    POINT fallback = NO_POINT;
    for (int anchor = 54; anchor >= 0; --anchor) {
        const int row = anchor / 8, column = anchor % 8;
        if (column == 7)
            continue;
        if (board[anchor].m_locked || board[anchor + 1].m_locked || board[anchor + 8].m_locked ||
            board[anchor + 9].m_locked)
            continue;
        const int draw = rand() % FALLBACK_ODDS;
        if (fallback == NO_POINT || draw == FALLBACK_DRAW)
            fallback = BlockCentre(row, column);
    }
    return fallback;
}

TEST_F(EngineTest, FallbackIsTheSeededRandomBlock)
{
    const Board board = ParseBoard(kBlank);
    for (unsigned seed : {1u, 2u, 3u, 77u, 12345u}) {
        const POINT expected = ExpectedFallback(board, seed);
        ASSERT_NE(expected, NO_POINT);
        const DWORD before = GetTickCount();
        EXPECT_EQ(Search(engine, board, seed), expected) << "seed " << seed;
        EXPECT_LE(lastMoveTick.load() - before, GetTickCount() - before);
    }
    // Some seed draws a block other than the bottom-right one.
    bool moved = false;
    for (unsigned seed = 1; seed <= 10 && !moved; ++seed)
        moved = ExpectedFallback(board, seed) != BlockCentre(6, 6);
    EXPECT_TRUE(moved);
}

TEST_F(EngineTest, FallbackNeverTakesALockedBlock)
{
    BoardRows oneFreeBlock = {"LLLLLLLL", "LLLLLLLL", "LLL..LLL", "LLL..LLL",
                              "LLLLLLLL", "LLLLLLLL", "LLLLLLLL", "LLLLLLLL"};
    for (unsigned seed : {1u, 5u, 99u})
        EXPECT_EQ(Search(engine, ParseBoard(kBlank, oneFreeBlock), seed), BlockCentre(2, 3));

    // Every block holds a cell of an odd row.
    BoardRows allLocked = {"........", "LLLLLLLL", "........", "LLLLLLLL",
                           "........", "LLLLLLLL", "........", "LLLLLLLL"};
    const DWORD before = GetTickCount();
    EXPECT_EQ(Search(engine, ParseBoard(kRowOfThree, allLocked)), NO_POINT);
    EXPECT_LE(lastMoveTick.load() - before, GetTickCount() - before);

    EXPECT_EQ(Search(engine, Board()), NO_POINT);
}

TEST_F(EngineTest, SearchesInOneSecondChooseTheSameFallback)
{
    engineBoard = ParseBoard(kBlank);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const time_t start = time(NULL);
        const POINT first = engine.FindBestMove();
        const POINT second = engine.FindBestMove();
        if (time(NULL) != start)
            continue;  // crossed a second: try again
        EXPECT_NE(first, NO_POINT);
        EXPECT_EQ(first, second);
        return;
    }
    FAIL() << "could not run two searches within one second";
}

TEST_F(EngineTest, FruitModeWaitsBeforeTheRandomFallback)
{
    const Board board = ParseBoard(kBlank);
    fruitsBadge.store(1);
    struct Case {
        DWORD age;  // ms since the last move
        bool fallback;
    };
    for (const Case& c : {Case{0, false}, Case{8000, false}, Case{20000, true}}) {
        SCOPED_TRACE(c.age);
        lastCandidate.store(NO_CANDIDATE);
        const DWORD stamp = GetTickCount() - c.age;
        lastMoveTick.store(stamp);
        EXPECT_EQ(Search(engine, board, 4), NO_POINT);
        EXPECT_EQ(candidatePending.load(), 1);
        if (!c.fallback) {
            EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
            EXPECT_EQ(Search(engine, board, 4), NO_POINT);
            EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
            EXPECT_EQ(candidatePending.load(), 1);
            EXPECT_EQ(lastMoveTick.load(), stamp);
        } else {
            const POINT expected = ExpectedFallback(board, 4);
            EXPECT_EQ(lastCandidate.load(), expected);
            // The same block, drawn again, is played.
            EXPECT_EQ(Search(engine, board, 4), expected);
            EXPECT_EQ(candidatePending.load(), 0);
            EXPECT_NE(lastMoveTick.load(), stamp);
        }
    }
}

TEST_F(EngineTest, FruitModeFallbackMustBeDrawnTwice)
{
    const Board board = ParseBoard(kBlank);
    unsigned other = 2;
    while (ExpectedFallback(board, other) == ExpectedFallback(board, 1))
        ++other;
    fruitsBadge.store(1);
    EXPECT_EQ(Search(engine, board, 1), NO_POINT);
    EXPECT_EQ(lastCandidate.load(), ExpectedFallback(board, 1));
    EXPECT_EQ(Search(engine, board, other), NO_POINT);
    EXPECT_EQ(lastCandidate.load(), ExpectedFallback(board, other));
    EXPECT_EQ(candidatePending.load(), 1);
    EXPECT_EQ(Search(engine, board, other), ExpectedFallback(board, other));
}

// ---------------------------------------------------------------------------
// Confirm-twice in fruit-gem mode

TEST_F(EngineTest, FruitModeReturnsAMoveOnlyWhenTwoSearchesAgree)
{
    fruitsBadge.store(1);
    const Board board = ParseBoard(kRowOfThree);
    const POINT move = BlockCentre(3, 2);
    const DWORD stamp = GetTickCount() - 100;
    lastMoveTick.store(stamp);

    EXPECT_EQ(Search(engine, board), NO_POINT);
    EXPECT_EQ(candidatePending.load(), 1);
    EXPECT_EQ(lastCandidate.load(), move);
    EXPECT_EQ(lastMoveTick.load(), stamp);

    const DWORD before = GetTickCount();
    EXPECT_EQ(Search(engine, board), move);
    EXPECT_EQ(candidatePending.load(), 0);
    EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
    EXPECT_LE(lastMoveTick.load() - before, GetTickCount() - before);

    // A different waiting candidate is replaced, not played.
    lastCandidate.store(BlockCentre(0, 0));
    EXPECT_EQ(Search(engine, board), NO_POINT);
    EXPECT_EQ(lastCandidate.load(), move);
    EXPECT_EQ(candidatePending.load(), 1);

    // A board with nothing to play withdraws the candidate.
    lastMoveTick.store(GetTickCount());
    EXPECT_EQ(Search(engine, ParseBoard(kBlank)), NO_POINT);
    EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
    EXPECT_EQ(candidatePending.load(), 1);
}

TEST_F(EngineTest, EmptyBoardGivesNoMove)
{
    const DWORD before = GetTickCount();
    EXPECT_EQ(Search(engine, Board()), NO_POINT);
    EXPECT_LE(lastMoveTick.load() - before, GetTickCount() - before);
    EXPECT_EQ(candidatePending.load(), 0);

    fruitsBadge.store(1);
    lastCandidate.store(BlockCentre(1, 1));
    EXPECT_EQ(Search(engine, Board()), NO_POINT);
    EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
    EXPECT_EQ(candidatePending.load(), 1);
}

}  // namespace
