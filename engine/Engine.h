// The move engine: finds the best clockwise rotation of a 2 x 2 block on the
// board and turns the status of a scan into the actions to perform.
//
// All state lies in program-wide values.  The search runs on a short-lived
// worker thread started by Engine::GetActions; the values it shares with the
// user-interface thread are atomic.  The worker stores its point before it
// clears searchRunning (release order), so a reader that sees the flag
// cleared (acquire order) also sees the point.
#pragma once

#include <windows.h>
#include <atomic>
#include <stdint.h>
#include <vector>

#include "engine/Board.h"
#include "engine/Status.h"
#include "framework/CString.h"

// What the play loop is asked to do: 0 to 8 click the region of that status
// position's marker, ACTION_PLAY_MOVE plays the rotation at movePoints[0].
typedef int ActionId;
typedef std::vector<ActionId> ActionList;
constexpr ActionId ACTION_PLAY_MOVE = 10;

// No move.
constexpr POINT NO_POINT = {-1, -1};
// No point waits for a confirming search.
constexpr POINT NO_CANDIDATE = {-2, -2};

// Shortest run of equal colours that scores.
constexpr int MIN_RUN = 3;
// What a scoring run that holds a bonus gem scores beyond its length.
constexpr int BONUS_EXTRA = 2;
// With no scoring rotation in fruit-gem mode, a random block is played only
// once this long has passed since the last move or marker action.
constexpr DWORD FALLBACK_AFTER_MS = 9000;
// From a block's top-left cell centre to the block's centre (CELL_PITCH / 2).
constexpr int BLOCK_CENTRE_OFFSET = 23;
// A later block replaces the random fallback when rand() % FALLBACK_ODDS
// draws FALLBACK_DRAW.
constexpr int FALLBACK_ODDS = 20;
constexpr int FALLBACK_DRAW = 5;
// In fruit-gem mode no search starts until this long after the game-over
// screen was last seen.
constexpr DWORD GAME_OVER_HOLD_MS = 4000;

// Entry 0: the click point of the last finished search, NO_POINT when there
// is none or a search runs.  Entry 1: always NO_POINT.
extern std::atomic<POINT> movePoints[2];
// movePoints[index] where the board shows now.  A point is found on
// lastSearchBoard, and a board that has only moved on the screen since (the
// same gems, its first cell elsewhere) starts no new search, so the point is
// moved by as far as gameBoard's first cell lies from lastSearchBoard's.
// NO_POINT stays NO_POINT, and a point stays put while either board is empty.
// User-interface thread only (it reads gameBoard and lastSearchBoard).
POINT MovePointNow(int index);
// A search worker has been started and has not yet stored its point.
extern std::atomic<uint8_t> searchRunning;
// The status given to the last GetActions call made while no search ran.
extern CString roundStatus;
// roundStatus as it was when the last search started; emptied by a marker
// action.
extern CString lastSearchStatus;
// Tick of the last point returned by a search or of the last marker action.
extern std::atomic<uint32_t> lastMoveTick;
// Tick at which the game-over screen was last confirmed (set by the scan).
extern uint32_t gameOverSeenTick;
// Fruit-gem mode: the point found by the last search, waiting to be found
// again; NO_CANDIDATE when none waits.
extern std::atomic<POINT> lastCandidate;
// The last search held its point back until a second search confirms it.
extern std::atomic<uint8_t> candidatePending;
// State of the run count in progress (worker thread only).
extern int runDepth;
extern uint32_t runColour;
extern std::vector<int> visitedCells;

class Engine {
public:
    Engine();
    virtual ~Engine();

    // Sets both move points to NO_POINT.
    void ResetMove();

    // Length of the unbroken line of the start cell's colour through the
    // cell at index, along its row or (vertical) its column; 0 for an
    // unclassified cell.  Sets bonusSeen when a counted cell holds a bonus
    // gem (never clears it); with mark, flags every counted cell.
    int CountRun(Board& board, int index, bool mark, bool vertical, bool& bonusSeen);

    // The best cell score that any allowed rotation of the board reaches,
    // 0 when none reaches MIN_RUN.
    int BestFollowUpScore(const Board& board);

    // Searches engineBoard for the rotation to play and returns the centre
    // of its block, or NO_POINT.  Seeds the random generator with the
    // calendar time in seconds, then runs FindBestMoveSeeded.
    POINT FindBestMove();

    // The search of FindBestMove with the thread's random generator as it
    // stands.
    POINT FindBestMoveSeeded();

    // The actions for the status of the latest scan and gameBoard; may start
    // a search on a worker thread (searchRunning then stays set until its
    // point is stored in movePoints[0]).  A status needs at least eight
    // characters (the Classic position may be missing); a shorter one throws
    // CInvalidArgException unless a marker before its end is on.  Scans
    // always pass a full STATUS_LENGTH status.
    ActionList GetActions(StatusString status);
};

// The search worker's procedure; its argument is the Engine.
unsigned __stdcall MoveSearchThreadProc(void* engine);
