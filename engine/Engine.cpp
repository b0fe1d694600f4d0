#include "engine/Engine.h"

#include <process.h>
#include <stdlib.h>
#include <time.h>

#include "settings/Settings.h"
#include "toolkit/Input.h"

// Program-wide values of the engine, built in this order before the program
// starts.  The two tick stamps start far enough in the past that the rules
// which wait after them are already due.
CString roundStatus;
Board engineBoard;
Board lastSearchBoard;
std::atomic<uint32_t> lastMoveTick(GetTickCount() - FALLBACK_AFTER_MS);
uint32_t gameOverSeenTick = GetTickCount() - GAME_OVER_HOLD_MS;
Board gameBoard;

CString lastSearchStatus;
std::atomic<POINT> movePoints[2] = {{NO_POINT}, {NO_POINT}};
std::atomic<uint8_t> searchRunning(0);
std::atomic<POINT> lastCandidate(NO_CANDIDATE);
std::atomic<uint8_t> candidatePending(0);
int runDepth = -1;
uint32_t runColour = COLOUR_NONE;
std::vector<int> visitedCells;

namespace {

// The four cells of the block whose top-left cell is `anchor`, in the order
// in which their scores are taken.
inline void BlockCells(int anchor, int cells[4])
{
    cells[0] = anchor;
    cells[1] = anchor + 1;
    cells[2] = anchor + BOARD_COLUMNS;
    cells[3] = anchor + BOARD_COLUMNS + 1;
}

// Whether the 2 x 2 block anchored at cell i lies on the board (not in the
// last column nor the last row) and holds no locked cell.
bool IsBlockAllowed(const Board& board, int i)
{
    const int n = (int)board.size();
    if (i + 1 >= n)
        return false;
    if (i / BOARD_COLUMNS != (i + 1) / BOARD_COLUMNS)
        return false;
    if (i + BOARD_COLUMNS >= n)
        return false;
    // Never true on a full board; keeps a short board from being read past
    // its end.
    if (i + BOARD_COLUMNS + 1 >= n)
        return false;
    return !board[i].m_locked && !board[i + 1].m_locked &&
           !board[i + BOARD_COLUMNS].m_locked && !board[i + BOARD_COLUMNS + 1].m_locked;
}

// Rotates the block anchored at cell i clockwise, moving whole cells.
void RotateBlock(Board& board, int i)
{
    crystals topLeft = board[i];
    board[i] = board[i + BOARD_COLUMNS];
    board[i + BOARD_COLUMNS] = board[i + BOARD_COLUMNS + 1];
    board[i + BOARD_COLUMNS + 1] = board[i + 1];
    board[i + 1] = topLeft;
}

// The longer of the row and the column run through cell k, each raised by
// BONUS_EXTRA when it scores and holds a bonus gem.
int CellScore(Engine& engine, Board& board, int k)
{
    bool bonusH = false;
    int h = engine.CountRun(board, k, false, false, bonusH);
    if (h >= MIN_RUN && bonusH)
        h += BONUS_EXTRA;
    bool bonusV = false;
    int v = engine.CountRun(board, k, false, true, bonusV);
    if (v >= MIN_RUN && bonusV)
        v += BONUS_EXTRA;
    return h > v ? h : v;
}

}  // namespace

Engine::Engine()
{
    ResetMove();
}

Engine::~Engine()
{
}

void Engine::ResetMove()
{
    movePoints[0].store(NO_POINT);
    movePoints[1].store(NO_POINT);
}

int Engine::CountRun(Board& board, int index, bool mark, bool vertical, bool& bonusSeen)
{
    ++runDepth;
    if (runDepth == 0) {
        visitedCells.clear();
        runColour = board[index].m_colour;
    }
    visitedCells.push_back(index);

    crystals& cell = board[index];
    if (cell.m_colour != runColour || runColour == COLOUR_NONE) {
        --runDepth;
        return 0;
    }
    if (cell.m_bonus)
        bonusSeen = true;
    if (mark)
        cell.m_marked = 1;
    int count = 1;

    // The run stays within the 64 cells of a full board, and within the
    // cells that this board holds.
    const int cells = (int)board.size() < BOARD_CELLS ? (int)board.size() : BOARD_CELLS;
    if (!vertical) {
        const int right = index + 1;
        if (right < cells && right / BOARD_COLUMNS == index / BOARD_COLUMNS &&
            !IsVisited(visitedCells, right))
            count = 1 + CountRun(board, right, mark, false, bonusSeen);
        const int left = index - 1;
        if (left >= 0 && left / BOARD_COLUMNS == index / BOARD_COLUMNS &&
            !IsVisited(visitedCells, left))
            count = count + CountRun(board, left, mark, false, bonusSeen);
    } else {
        const int below = index + BOARD_COLUMNS;
        if (below < cells && !IsVisited(visitedCells, below))
            count = 1 + CountRun(board, below, mark, true, bonusSeen);
        const int above = index - BOARD_COLUMNS;
        if (above >= 0 && !IsVisited(visitedCells, above))
            count = count + CountRun(board, above, mark, true, bonusSeen);
    }
    --runDepth;
    return count;
}

int Engine::BestFollowUpScore(const Board& board)
{
    int best = 0;
    for (int i = (int)board.size() - 1; i >= 0; --i) {
        if (!IsBlockAllowed(board, i))
            continue;
        Board copy;
        CopyBoard(board, copy);
        RotateBlock(copy, i);
        int cells[4];
        BlockCells(i, cells);
        for (int k : cells) {
            const int score = CellScore(*this, copy, k);
            if (score >= MIN_RUN && score > best)
                best = score;
        }
    }
    return best;
}

POINT Engine::FindBestMove()
{
    srand((unsigned)time(NULL));
    return FindBestMoveSeeded();
}

POINT Engine::FindBestMoveSeeded()
{
    // One reading of the mode for the whole search, so that a change made
    // meanwhile never mixes the two kinds of search.
    const bool fruitMode = fruitsBadge.load() != 0;

    int best = 0;
    int lookBest = 0;
    POINT point = NO_POINT;
    POINT fallback = NO_POINT;

    for (int i = (int)engineBoard.size() - 1; i >= 0; --i) {
        if (!IsBlockAllowed(engineBoard, i))
            continue;
        const POINT centre = {engineBoard[i].m_x + BLOCK_CENTRE_OFFSET,
                              engineBoard[i].m_y + BLOCK_CENTRE_OFFSET};
        const int draw = rand() % FALLBACK_ODDS;
        if (IsSamePoint(fallback, NO_POINT) || draw == FALLBACK_DRAW)
            fallback = centre;

        Board copy;
        CopyBoard(engineBoard, copy);
        RotateBlock(copy, i);

        if (!fruitMode) {
            const int lookAhead = BestFollowUpScore(copy);
            if (lookAhead >= MIN_RUN && lookAhead > best) {
                best = lookAhead;
                lookBest = lookAhead;
                point = centre;
            }
        }
        int cells[4];
        BlockCells(i, cells);
        for (int k : cells) {
            const int score = CellScore(*this, copy, k);
            if (score >= MIN_RUN && (score > best || (score == best && best == lookBest))) {
                best = score;
                point = centre;
            }
        }
    }

    if (IsSamePoint(point, NO_POINT) &&
        ((uint32_t)(GetTickCount() - lastMoveTick.load()) > FALLBACK_AFTER_MS || !fruitMode))
        point = fallback;

    if (fruitMode && !IsSamePoint(point, lastCandidate.load())) {
        lastCandidate.store(IsSamePoint(point, NO_POINT) ? NO_CANDIDATE : point);
        candidatePending.store(1);
        return NO_POINT;
    }
    lastCandidate.store(NO_CANDIDATE);
    candidatePending.store(0);
    lastMoveTick.store(GetTickCount());
    return point;
}

ActionList Engine::GetActions(StatusString status)
{
    // The inputs are taken only while no search runs; a running search keeps
    // working on the board and status that it started from.  The same
    // reading decides below whether a search may start, so a search never
    // starts on inputs that were not taken by this call.
    const bool idle = searchRunning.load(std::memory_order_acquire) == 0;
    if (idle) {
        CopyBoard(gameBoard, engineBoard);
        roundStatus = status;
    }

    bool changed = false;
    if (lastSearchStatus != roundStatus)
        changed = true;
    if (BoardsDiffer(engineBoard, lastSearchBoard))
        changed = true;
    if (candidatePending.load())
        changed = true;
    if (optionsChanged) {
        changed = true;
        optionsChanged = 0;
    }

    ActionList actions;

    // A screen with a marker to click.
    for (int position = STATUS_MARKER0; position <= STATUS_GAME_OVER; ++position) {
        if (status.GetAt(position) == STATUS_ON) {
            lastMoveTick.store(GetTickCount());
            lastCandidate.store(NO_CANDIDATE);
            lastSearchStatus.Empty();
            ResetMove();
            actions.push_back(position);
            return actions;
        }
    }

    // The mode choice.
    if (status.GetAt(STATUS_CLASSIC) == STATUS_ON && classicMode) {
        lastMoveTick.store(GetTickCount());
        lastCandidate.store(NO_CANDIDATE);
        actions.push_back(STATUS_CLASSIC);
        return actions;
    }
    if (status.GetAt(STATUS_BLITZ) == STATUS_ON) {
        lastMoveTick.store(GetTickCount());
        lastCandidate.store(NO_CANDIDATE);
        actions.push_back(STATUS_BLITZ);
        return actions;
    }

    // The board.  In fruit-gem mode the search waits until the game-over
    // screen has been gone for a while.
    const bool gameOverHoldDone =
        (uint32_t)(GetTickCount() - gameOverSeenTick) > GAME_OVER_HOLD_MS;
    if (idle && changed && (!fruitsBadge.load() || gameOverHoldDone)) {
        lastSearchStatus = roundStatus;
        CopyBoard(engineBoard, lastSearchBoard);
        ResetMove();
        searchRunning.store(1, std::memory_order_release);
        unsigned threadId = 0;
        const uintptr_t thread = _beginthreadex(NULL, 0, MoveSearchThreadProc, this, 0, &threadId);
        if (thread != 0 && thread != (uintptr_t)-1)
            CloseHandle((HANDLE)thread);
        else
            searchRunning.store(0, std::memory_order_release);
    }

    const POINT move = movePoints[0].load(std::memory_order_acquire);
    if (move.x >= 0 && move.y >= 0)
        actions.push_back(ACTION_PLAY_MOVE);
    return actions;
}

unsigned __stdcall MoveSearchThreadProc(void* engine)
{
    const POINT point = static_cast<Engine*>(engine)->FindBestMove();
    movePoints[0].store(point, std::memory_order_relaxed);
    // Last write: a reader that sees the flag cleared also sees the point.
    searchRunning.store(0, std::memory_order_release);
    return 0;
}
