/*
 * Tests Engine::GetActions, the call that turns a status string and the program-wide gameBoard
 * into a list of actions, and the background move search it may start. A global environment
 * records the engine's shared values before any fixture touches them. Each ActionsTest then plants
 * known marks with MarkState, calls GetActions and checks which shared values the call rewrote.
 * Marker statuses return the index of the first marker. The board screen starts a worker only when
 * a search is due, so every such call is followed by WaitForSearch before the next step or test
 * reads the settled state.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/engine/BoardText.h"
#include "tests/engine/EngineFixture.h"

namespace {

// No marker at any of the eleven positions, so GetActions reads this status as the board screen
// and may start a search.
const char kBoardScreen[] = "...........";

// The engine's program-wide values as they stand before any test has run
// (the fixture resets them for every test).
struct StartValues {
    // Tick stamps are kept as gaps from one shared "now", so the test can bound them against the
    // waiting periods whatever the tick count was at start-up.
    DWORD sinceLastMove;
    DWORD sinceGameOver;
    POINT moves[2];
    uint8_t running;
    POINT candidate;
    uint8_t pending;
    int depth;
    uint32_t colour;
    // Each flag folds one or more containers into a single emptiness check, taken before any
    // fixture SetUp clears them.
    bool noVisited;
    bool boardsEmpty;
    bool statusesEmpty;
};
StartValues startValues;

class StartValuesEnvironment : public ::testing::Environment {
public:
    // GoogleTest runs a global environment's SetUp once, before the first test and so before the
    // first EngineTest::SetUp resets these values.
    void SetUp() override
    {
        // One tick read serves both gaps; DWORD subtraction stays correct across a wrap of
        // GetTickCount.
        const DWORD now = GetTickCount();
        startValues = {now - lastMoveTick.load(),
                       now - gameOverSeenTick,
                       {movePoints[0].load(), movePoints[1].load()},
                       searchRunning.load(),
                       lastCandidate.load(),
                       candidatePending.load(),
                       runDepth,
                       runColour,
                       visitedCells.empty(),
                       gameBoard.empty() && engineBoard.empty() && lastSearchBoard.empty(),
                       roundStatus.IsEmpty() && lastSearchStatus.IsEmpty()};
    }
};
// Registration at namespace scope happens during static initialisation; GoogleTest takes ownership
// of the environment, and the pointer is kept only so the call has somewhere to go.
const auto* const startEnvironment =
    ::testing::AddGlobalTestEnvironment(new StartValuesEnvironment);

TEST(EngineStartValues, HoldTheirStartValuesBeforeAnyCall)
{
    // The tick stamps lie 9000 and 4000 ms before the program's start; the
    // few milliseconds until the first test are allowed for.
    EXPECT_GE(startValues.sinceLastMove, FALLBACK_AFTER_MS);
    // The lower bounds show the waiting rules are already due at start-up; the upper bounds reject
    // a stamp much older than the waiting period.
    EXPECT_LT(startValues.sinceLastMove, FALLBACK_AFTER_MS + 5000);
    EXPECT_GE(startValues.sinceGameOver, GAME_OVER_HOLD_MS);
    EXPECT_LT(startValues.sinceGameOver, GAME_OVER_HOLD_MS + 5000);
    EXPECT_EQ(startValues.moves[0], NO_POINT);
    EXPECT_EQ(startValues.moves[1], NO_POINT);
    EXPECT_EQ(startValues.running, 0);
    EXPECT_EQ(startValues.candidate, NO_CANDIDATE);
    EXPECT_EQ(startValues.pending, 0);
    // The fixture's SetUp later restores most of these, but it never touches runColour or
    // visitedCells, so this is the only place their start values are checked.
    EXPECT_EQ(startValues.depth, -1);
    EXPECT_EQ(startValues.colour, (uint32_t)COLOUR_NONE);
    EXPECT_TRUE(startValues.noVisited);
    EXPECT_TRUE(startValues.boardsEmpty);
    EXPECT_TRUE(startValues.statusesEmpty);
}

// Extends the shared-state fixture with marks that make a call's writes visible.
class ActionsTest : public EngineTest {
protected:
    // Marks the engine's shared values so that a test can tell what a call
    // changed.
    void MarkState()
    {
        // movePoints[1] is left unmarked, so tests only see whether a call writes it, not whether
        // it clears it.
        movePoints[0].store(kOldMove);
        lastSearchStatus = "remembered";
        lastCandidate.store(kOldCandidate);
        lastMoveTick.store(kOldTick);
    }

    static constexpr POINT kOldMove = {200, 300};
    static constexpr POINT kOldCandidate = {11, 12};
    // A fixed old stamp: any later value shows that the call stamped lastMoveTick.
    static constexpr DWORD kOldTick = 12345;
};

TEST_F(ActionsTest, MarkerScreensClickTheFirstMarker)
{
    struct Case {
        const char* status;
        uint8_t classic;
        ActionList actions;
        // True where the marker ends the remembered search, so the next board screen must search
        // again.
        bool resetsSearch;  // empties the remembered status and the move
    };
    // The first marker wins, as in "..X...X...." giving {2}. Index 8 is read only in Classic mode:
    // ".......XX.." gives {8} with classic 1 but {7} with classic 0. Markers before index 7 reset
    // the search; markers at 7 or 8 keep it.
    const Case cases[] = {
        {"X..........", 1, {0}, true},
        {"..X...X....", 1, {2}, true},
        {".....X.....", 0, {5}, true},
        {"......X....", 1, {6}, true},
        {"....X..XX..", 1, {4}, true},
        {".......XX..", 1, {8}, false},
        {".......XX..", 0, {7}, false},
        {".......X...", 1, {7}, false},
        {".......X...", 0, {7}, false},
        {"........X..", 1, {8}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // classicMode is a program-wide setting, so it is set per case and restored by TearDown.
        classicMode = c.classic;
        MarkState();
        const DWORD before = GetTickCount();
        EXPECT_EQ(engine.GetActions(c.status), c.actions);
        EXPECT_FALSE(searchRunning.load());
        // Both sides are unsigned gaps from before, so this holds only when the stamp lies between
        // before and now, that is, when GetActions stamped the current tick.
        EXPECT_LE(lastMoveTick.load() - before, GetTickCount() - before);
        // Every marker screen drops the fruit-mode candidate, whether or not it resets the search.
        EXPECT_EQ(lastCandidate.load(), NO_CANDIDATE);
        if (c.resetsSearch) {
            EXPECT_TRUE(lastSearchStatus.IsEmpty());
            EXPECT_EQ(movePoints[0].load(), NO_POINT);
        } else {
            EXPECT_EQ(lastSearchStatus, CString("remembered"));
            EXPECT_EQ(movePoints[0].load(), kOldMove);
        }
        // movePoints[1] was NO_POINT from SetUp and is never marked, so this only shows no case
        // sets it.
        EXPECT_EQ(movePoints[1].load(), NO_POINT);
    }
}

TEST_F(ActionsTest, ClassicButtonAloneWithBlitzChosenIsTheBoardScreen)
{
    // With Blitz chosen, the marker at index 8 is ignored and the status counts as the board
    // screen.
    classicMode = 0;
    gameBoard = ParseBoard(kRowOfThree);
    lastMoveTick.store(kOldTick);
    // The worker may end before GetActions returns, so either no action or the play action is
    // accepted.
    EXPECT_TRUE(engine.GetActions("........X..").size() <= 1);
    ASSERT_TRUE(WaitForSearch());
    // A search ran: it found the move and stamped the tick.
    EXPECT_EQ(movePoints[0].load(), BlockCentre(3, 2));
    // kOldTick was planted before the call, so a changed stamp proves a search ran.
    EXPECT_NE(lastMoveTick.load(), kOldTick);
    // Once the worker has stored its point, the same status reports ACTION_PLAY_MOVE.
    EXPECT_EQ(engine.GetActions("........X.."), ActionList{ACTION_PLAY_MOVE});
}

TEST_F(ActionsTest, StatusOfEightCharactersIsEnoughAndShorterOnesThrow)
{
    struct Case {
        const char* status;
        uint8_t classic;
        bool throws;
        ActionList actions;
    };
    const Case cases[] = {
        {"........", 1, false, {}},    // no Classic position: the board screen
        {".......X", 1, false, {7}},   // Blitz, the missing Classic is off
        {".......X", 0, false, {7}},
        {"...X....", 1, false, {3}},
        {"X......", 1, false, {0}},    // the first marker ends the reading
        {"......X", 1, false, {6}},
        {".......", 1, true, {}},      // the Classic position lies beyond
        {".......", 0, true, {}},
        {".....", 1, true, {}},
        {"", 1, true, {}},
    };
    for (const Case& c : cases) {
        // The empty and short statuses print as quotes, so the trace brackets them to keep each
        // case readable.
        SCOPED_TRACE(::testing::Message() << "\"" << c.status << "\" classic " << (int)c.classic);
        classicMode = c.classic;
        if (c.throws) {
            // A status too short to hold both the Blitz and the Classic positions is rejected
            // before anything is read.
            EXPECT_THROW(engine.GetActions(c.status), std::invalid_argument);
        } else {
            EXPECT_EQ(engine.GetActions(c.status), c.actions);
        }
        // A board-screen case may start a worker, which has to end before the next case changes
        // classicMode.
        ASSERT_TRUE(WaitForSearch());
    }
}

TEST_F(ActionsTest, SearchRunsOnAWorkerAndItsMoveIsReportedUntilTheBoardChanges)
{
    gameBoard = ParseBoard(kRowOfThree);
    // gameBoard holds kRowOfThree, so the board screen makes a search due.
    const ActionList first = engine.GetActions(kBoardScreen);
    // The worker may already have ended when the move is read.
    EXPECT_TRUE(first.empty() || first == ActionList{ACTION_PLAY_MOVE});
    // The status and a copy of gameBoard are remembered when the search starts; later calls
    // compare against them.
    EXPECT_EQ(lastSearchStatus, CString(kBoardScreen));
    EXPECT_FALSE(BoardsDiffer(lastSearchBoard, gameBoard));
    ASSERT_TRUE(WaitForSearch());
    // The rotation of the block at (3, 2) makes the row of three in kRowOfThree.
    EXPECT_EQ(movePoints[0].load(), BlockCentre(3, 2));
    EXPECT_EQ(movePoints[1].load(), NO_POINT);

    // Same board and status: the stored move, and no new search.
    lastMoveTick.store(kOldTick);
    // Three calls show that an unchanged board and status keep returning the stored move and never
    // raise searchRunning again.
    for (int call = 0; call < 3; ++call) {
        EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{ACTION_PLAY_MOVE});
        EXPECT_FALSE(searchRunning.load());
    }
    ASSERT_TRUE(WaitForSearch());
    // The unchanged stamp shows that no worker ran during the loop.
    EXPECT_EQ(lastMoveTick.load(), kOldTick);

    // A marker screen drops the move; back on the board a search starts
    // again because the remembered status was emptied.
    EXPECT_EQ(engine.GetActions("......X...."), ActionList{STATUS_GAME_OVER});
    EXPECT_EQ(movePoints[0].load(), NO_POINT);
    lastMoveTick.store(kOldTick);
    // The result is ignored because the worker may still be running; only the fresh stamp is
    // checked.
    engine.GetActions(kBoardScreen);
    ASSERT_TRUE(WaitForSearch());
    EXPECT_NE(lastMoveTick.load(), kOldTick);
    EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{ACTION_PLAY_MOVE});
}

TEST_F(ActionsTest, NoInputsAreTakenWhileASearchRuns)
{
    // Stand in for a running worker.
    engineBoard = ParseBoard(kRowOfThree);
    roundStatus = "old status.";
    gameBoard.clear();
    // Raises the flag by hand with no thread behind it; it is lowered at the end, or TearDown's
    // wait would time out.
    searchRunning.store(1);
    EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{});
    EXPECT_EQ(searchRunning.load(), 1);
    EXPECT_EQ(roundStatus, CString("old status."));
    // engineBoard still holds its 64 cells, so it was not replaced by the empty gameBoard.
    EXPECT_EQ(engineBoard.size(), 64u);
    EXPECT_TRUE(lastSearchStatus.IsEmpty());
    searchRunning.store(0);
}

TEST_F(ActionsTest, OnlyColourAndBonusChangesStartANewSearch)
{
    const Board board = ParseBoard(kRowOfThree);
    gameBoard = board;
    engine.GetActions(kBoardScreen);
    // A first search settles the remembered board before the cases run.
    ASSERT_TRUE(WaitForSearch());

    struct Case {
        const char* what;
        void (*change)(crystals&);
        bool searches;
    };
    const Case cases[] = {
        {"lock flag", [](crystals& c) { c.m_locked = 1; }, false},
        {"position", [](crystals& c) { c.m_x += 3; c.m_y += 4; }, false},
        {"colour", [](crystals& c) { c.m_colour = COLOUR_RED; }, true},
        {"bonus", [](crystals& c) { c.m_bonus = 1; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the searched board, so the previous case's change does not carry
        // over.
        gameBoard = board;
        engine.GetActions(kBoardScreen);  // settle on the unchanged board
        ASSERT_TRUE(WaitForSearch());
        lastMoveTick.store(kOldTick);

        // Cell 60 (row 7, column 4) is unclassified in kRowOfThree and plays no part in the
        // scoring move.
        c.change(gameBoard[60]);
        const ActionList actions = engine.GetActions(kBoardScreen);
        ASSERT_TRUE(WaitForSearch());
        // A changed stamp means a new search ran, and only colour and bonus changes may cause one.
        EXPECT_EQ(lastMoveTick.load() != kOldTick, c.searches);
        if (c.searches) {
            EXPECT_FALSE(BoardsDiffer(lastSearchBoard, gameBoard));
        } else {
            // The remembered board keeps the cell as it was searched.
            EXPECT_EQ(lastSearchBoard[60].m_locked, board[60].m_locked);
            EXPECT_EQ(lastSearchBoard[60].m_x, board[60].m_x);
            EXPECT_EQ(actions, ActionList{ACTION_PLAY_MOVE});
        }
    }
}

TEST_F(ActionsTest, TheMoveFollowsABoardThatOnlyMovedOnTheScreen)
{
    const Board board = ParseBoard(kRowOfThree);
    gameBoard = board;
    engine.GetActions(kBoardScreen);
    ASSERT_TRUE(WaitForSearch());
    // The move found on the unshifted board is the reference point for every shift below.
    ASSERT_EQ(movePoints[0].load(), BlockCentre(3, 2));

    struct Case {
        const char* what;
        int dx, dy;
    } cases[] = {
        {"not moved", 0, 0},
        {"moved right and down", 20, 13},
        {"moved left and up", -30, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameBoard = board;
        // Every cell is shifted by the same amount, as when the whole board moves on the screen.
        for (crystals& cell : gameBoard) {
            cell.m_x += c.dx;
            cell.m_y += c.dy;
        }
        lastMoveTick.store(kOldTick);
        EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{ACTION_PLAY_MOVE});
        ASSERT_TRUE(WaitForSearch());
        // The shift alone must not start a search, since the cells' colours and bonuses are
        // unchanged.
        EXPECT_EQ(lastMoveTick.load(), kOldTick) << "a search started";
        // The stored point moves with the board: for "moved right and down" it is BlockCentre(3,
        // 2) plus (20, 13).
        const POINT expected{BlockCentre(3, 2).x + c.dx, BlockCentre(3, 2).y + c.dy};
        EXPECT_EQ(MovePointNow(0), expected);
        EXPECT_EQ(MovePointNow(1), NO_POINT);
    }

    // Off the board screen nothing tells where the board is: the point stays.
    gameBoard.clear();
    EXPECT_EQ(MovePointNow(0), BlockCentre(3, 2));
    // No move: nothing to move.
    gameBoard = board;
    // Even with a shifted board, a stored NO_POINT stays NO_POINT.
    gameBoard[0].m_x += 5;
    movePoints[0].store(NO_POINT);
    EXPECT_EQ(MovePointNow(0), NO_POINT);
}

TEST_F(ActionsTest, ChangedOptionsStartASearchAndAreClearedByAnyCall)
{
    gameBoard = ParseBoard(kRowOfThree);
    engine.GetActions(kBoardScreen);
    ASSERT_TRUE(WaitForSearch());

    lastMoveTick.store(kOldTick);
    // optionsChanged forces a search even though the board and status are unchanged since the last
    // one.
    optionsChanged = 1;
    engine.GetActions(kBoardScreen);
    EXPECT_EQ(optionsChanged, 0);
    ASSERT_TRUE(WaitForSearch());
    // The fresh stamp shows that the changed options started the search.
    EXPECT_NE(lastMoveTick.load(), kOldTick);

    optionsChanged = 1;
    // Marker screens clear the flag too, without searching.
    EXPECT_EQ(engine.GetActions("...X......."), ActionList{3});
    EXPECT_EQ(optionsChanged, 0);
    optionsChanged = 1;
    EXPECT_EQ(engine.GetActions(".......X..."), ActionList{7});
    EXPECT_EQ(optionsChanged, 0);
}

TEST_F(ActionsTest, FruitModeHoldsTheSearchAfterGameOver)
{
    gameBoard = ParseBoard(kRowOfThree);
    struct Case {
        uint8_t fruits;
        DWORD sinceGameOver;
        bool searches;
    };
    // In fruit mode a game over seen 0 or 3000 ms ago holds the search, while 10000 ms ago lets it
    // run. Without fruits no hold applies, even right after a game over.
    const Case cases[] = {
        {1, 0, false},
        {1, 3000, false},
        {1, 10000, true},
        {0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fruits " << (int)c.fruits << " after " << c.sinceGameOver);
        fruitsBadge.store(c.fruits);
        // An empty remembered status makes the unchanged board due for a search.
        lastSearchStatus.Empty();  // a search is due
        lastMoveTick.store(kOldTick);
        candidatePending.store(0);
        lastCandidate.store(NO_CANDIDATE);
        // Backdates the game-over stamp by the case's amount.
        gameOverSeenTick = GetTickCount() - c.sinceGameOver;
        const ActionList actions = engine.GetActions(kBoardScreen);
        ASSERT_TRUE(WaitForSearch());
        if (c.fruits) {
            // The candidate was cleared just before, so a first fruit-mode search can only name a
            // candidate, not return a move.
            EXPECT_EQ(actions, ActionList{});  // a first search only names a candidate
        }
        // The status is remembered only when a search actually ran.
        EXPECT_EQ(lastSearchStatus.IsEmpty(), !c.searches);
        if (c.fruits) {
            EXPECT_EQ(candidatePending.load(), c.searches ? 1 : 0);
        } else {
            EXPECT_NE(lastMoveTick.load(), kOldTick);
        }
    }
}

TEST_F(ActionsTest, FruitModeSearchesAgainToConfirmTheMove)
{
    fruitsBadge.store(1);
    lastMoveTick.store(GetTickCount());
    gameBoard = ParseBoard(kRowOfThree);

    // A first fruit-mode search stores the point as a candidate and leaves movePoints[0] empty.
    EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{});
    ASSERT_TRUE(WaitForSearch());
    EXPECT_EQ(movePoints[0].load(), NO_POINT);
    EXPECT_EQ(candidatePending.load(), 1);
    EXPECT_EQ(lastCandidate.load(), BlockCentre(3, 2));

    // The pending candidate makes the unchanged board due again.
    const ActionList second = engine.GetActions(kBoardScreen);
    // The worker may still be running when this call returns, so either result is accepted.
    EXPECT_TRUE(second.empty() || second == ActionList{ACTION_PLAY_MOVE});
    ASSERT_TRUE(WaitForSearch());
    EXPECT_EQ(movePoints[0].load(), BlockCentre(3, 2));
    // Confirmation clears the pending flag.
    EXPECT_EQ(candidatePending.load(), 0);
    EXPECT_EQ(engine.GetActions(kBoardScreen), ActionList{ACTION_PLAY_MOVE});
    EXPECT_FALSE(searchRunning.load());
}

TEST_F(ActionsTest, WorkerProcedureStoresThePointThenClearsTheFlag)
{
    engineBoard = ParseBoard(kRowOfThree);
    // Sets the flag as GetActions would before starting a worker; the procedure is then run on the
    // test's own thread.
    searchRunning.store(1);
    // The procedure reads engineBoard, stores the found point and lowers the flag, returning 0.
    EXPECT_EQ(MoveSearchThreadProc(&engine), 0u);
    EXPECT_EQ(searchRunning.load(), 0);
    EXPECT_EQ(movePoints[0].load(), BlockCentre(3, 2));
    EXPECT_EQ(movePoints[1].load(), NO_POINT);
}

TEST_F(ActionsTest, ConstructorAndResetClearBothMovePoints)
{
    movePoints[0].store(POINT{1, 2});
    movePoints[1].store(POINT{3, 4});
    // The move points are program-wide, so constructing a second Engine clears the points the
    // fixture's engine would report.
    Engine another;
    EXPECT_EQ(movePoints[0].load(), NO_POINT);
    EXPECT_EQ(movePoints[1].load(), NO_POINT);
    movePoints[0].store(POINT{1, 2});
    // ResetMove is checked only on movePoints[0]; movePoints[1] was already cleared by the
    // constructor.
    another.ResetMove();
    EXPECT_EQ(movePoints[0].load(), NO_POINT);
}

}  // namespace
