#include "engine/Engine.h"

#include <process.h>
#include <stdlib.h>
#include <time.h>

#include "settings/Settings.h"
#include "toolkit/Input.h"

// The points shared with the worker are replaced whole, without a lock.
static_assert(std::atomic<POINT>::is_always_lock_free, "a point must be stored in one step");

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
    // The bottom-right cell is the block's last; on a short board it may lie
    // past the board's end.
    if (i + BOARD_COLUMNS + 1 >= (int)board.size())
        return false;
    if (i / BOARD_COLUMNS != (i + 1) / BOARD_COLUMNS)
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

// The search works on a compact copy of a full board: one 16-bit word per
// cell holding a small colour number (0 for unclassified), the bonus flag
// and the lock flag.  Rotations move whole words, as the cell-by-cell board
// moves whole cells, and a run is the same unbroken line of equal colour
// numbers, so every score is the same as the cell-by-cell count gives.
constexpr uint16_t FAST_COLOUR = 0x00FF;
constexpr uint16_t FAST_BONUS = 0x0100;
constexpr uint16_t FAST_LOCKED = 0x0200;
constexpr int LAST_ANCHOR = BOARD_CELLS - BOARD_COLUMNS - 2;  // row 6, column 6

struct FastBoard {
    uint16_t cell[BOARD_CELLS];
};

// Fills the compact board; false when the board is not a full one.  Colour
// ids are numbered in order of appearance (a board holds at most 64 of
// them), COLOUR_NONE staying 0.
bool MakeFastBoard(const Board& board, FastBoard& fast)
{
    if ((int)board.size() != BOARD_CELLS)
        return false;
    uint32_t seen[BOARD_CELLS];
    int seenCount = 0;
    for (int i = 0; i < BOARD_CELLS; ++i) {
        const crystals& cell = board[i];
        uint16_t number = 0;
        if (cell.m_colour != COLOUR_NONE) {
            int k = 0;
            while (k < seenCount && seen[k] != cell.m_colour)
                ++k;
            if (k == seenCount)
                seen[seenCount++] = cell.m_colour;
            number = (uint16_t)(k + 1);
        }
        fast.cell[i] = (uint16_t)(number | (cell.m_bonus ? FAST_BONUS : 0) |
                                  (cell.m_locked ? FAST_LOCKED : 0));
    }
    return true;
}

inline bool FastBlockAllowed(const FastBoard& b, int i)
{
    return (i % BOARD_COLUMNS) != BOARD_COLUMNS - 1 && i <= LAST_ANCHOR &&
           !((b.cell[i] | b.cell[i + 1] | b.cell[i + BOARD_COLUMNS] |
              b.cell[i + BOARD_COLUMNS + 1]) & FAST_LOCKED);
}

inline void FastRotate(FastBoard& b, int i)
{
    const uint16_t topLeft = b.cell[i];
    b.cell[i] = b.cell[i + BOARD_COLUMNS];
    b.cell[i + BOARD_COLUMNS] = b.cell[i + BOARD_COLUMNS + 1];
    b.cell[i + BOARD_COLUMNS + 1] = b.cell[i + 1];
    b.cell[i + 1] = topLeft;
}

// The rotation that FastRotate undoes.
inline void FastRotateBack(FastBoard& b, int i)
{
    const uint16_t topRight = b.cell[i + 1];
    b.cell[i + 1] = b.cell[i + BOARD_COLUMNS + 1];
    b.cell[i + BOARD_COLUMNS + 1] = b.cell[i + BOARD_COLUMNS];
    b.cell[i + BOARD_COLUMNS] = b.cell[i];
    b.cell[i] = topRight;
}

// A run's score: its length, raised by BONUS_EXTRA when it scores and holds
// a bonus gem.
inline int FastRunScore(int length, uint16_t bonus)
{
    return (length >= MIN_RUN && bonus) ? length + BONUS_EXTRA : length;
}

int FastCellScore(const FastBoard& b, int k)
{
    const uint16_t colour = b.cell[k] & FAST_COLOUR;
    if (colour == 0)
        return 0;

    const int rowStart = k - (k % BOARD_COLUMNS);
    int length = 1;
    uint16_t bonus = b.cell[k] & FAST_BONUS;
    for (int j = k + 1; j < rowStart + BOARD_COLUMNS && (b.cell[j] & FAST_COLOUR) == colour; ++j) {
        ++length;
        bonus |= b.cell[j] & FAST_BONUS;
    }
    for (int j = k - 1; j >= rowStart && (b.cell[j] & FAST_COLOUR) == colour; --j) {
        ++length;
        bonus |= b.cell[j] & FAST_BONUS;
    }
    const int h = FastRunScore(length, bonus);

    length = 1;
    bonus = b.cell[k] & FAST_BONUS;
    for (int j = k + BOARD_COLUMNS; j < BOARD_CELLS && (b.cell[j] & FAST_COLOUR) == colour;
         j += BOARD_COLUMNS) {
        ++length;
        bonus |= b.cell[j] & FAST_BONUS;
    }
    for (int j = k - BOARD_COLUMNS; j >= 0 && (b.cell[j] & FAST_COLOUR) == colour;
         j -= BOARD_COLUMNS) {
        ++length;
        bonus |= b.cell[j] & FAST_BONUS;
    }
    const int v = FastRunScore(length, bonus);
    return h > v ? h : v;
}

// Engine::BestFollowUpScore on the compact board; the board is rotated in
// place and turned back, so it is unchanged on return.
int FastBestFollowUpScore(FastBoard& b)
{
    int best = 0;
    for (int i = LAST_ANCHOR; i >= 0; --i) {
        if (!FastBlockAllowed(b, i))
            continue;
        FastRotate(b, i);
        const int cells[4] = {i, i + 1, i + BOARD_COLUMNS, i + BOARD_COLUMNS + 1};
        for (int k : cells) {
            const int score = FastCellScore(b, k);
            if (score >= MIN_RUN && score > best)
                best = score;
        }
        FastRotateBack(b, i);
    }
    return best;
}

// The character at a status position.  The position just past the end
// reads as the terminator, never STATUS_ON, so a status of eight characters
// is enough for every position read below; a position further out throws
// as CString::GetAt does.
char StatusAt(const StatusString& status, int position)
{
    if (position == status.GetLength())
        return '\0';
    return status.GetAt(position);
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
    Board copy;  // one buffer for every rotation
    for (int i = (int)board.size() - 1; i >= 0; --i) {
        if (!IsBlockAllowed(board, i))
            continue;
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

    // Weighs the rotation of the block anchored at i: first the best score
    // one more move could reach after it, then its own four cells.  On
    // equal scores a look-ahead score keeps the first block; a cell score
    // equal to a look-ahead best takes the point in turn.
    auto weigh = [&](int lookAhead, const int scores[4], POINT centre) {
        if (lookAhead >= MIN_RUN && lookAhead > best) {
            best = lookAhead;
            lookBest = lookAhead;
            point = centre;
        }
        for (int k = 0; k < 4; ++k) {
            const int score = scores[k];
            if (score >= MIN_RUN && (score > best || (score == best && best == lookBest))) {
                best = score;
                point = centre;
            }
        }
    };

    FastBoard fast;
    if (MakeFastBoard(engineBoard, fast)) {
        int lastAnchor = -1;
        for (int i = LAST_ANCHOR; i >= 0; --i) {
            if (!FastBlockAllowed(fast, i))
                continue;
            lastAnchor = i;
            const POINT centre = {engineBoard[i].m_x + BLOCK_CENTRE_OFFSET,
                                  engineBoard[i].m_y + BLOCK_CENTRE_OFFSET};
            const int draw = rand() % FALLBACK_ODDS;
            if (IsSamePoint(fallback, NO_POINT) || draw == FALLBACK_DRAW)
                fallback = centre;

            FastRotate(fast, i);
            const int lookAhead = fruitMode ? 0 : FastBestFollowUpScore(fast);
            const int scores[4] = {FastCellScore(fast, i), FastCellScore(fast, i + 1),
                                   FastCellScore(fast, i + BOARD_COLUMNS),
                                   FastCellScore(fast, i + BOARD_COLUMNS + 1)};
            FastRotateBack(fast, i);
            weigh(lookAhead, scores, centre);
        }
        // Leave the run-count state as the cell-by-cell search leaves it:
        // its last count is the column through the last block's bottom-right
        // cell.
        if (lastAnchor >= 0) {
            Board copy;
            CopyBoard(engineBoard, copy);
            RotateBlock(copy, lastAnchor);
            bool bonus = false;
            CountRun(copy, lastAnchor + BOARD_COLUMNS + 1, false, true, bonus);
        }
    } else {
        // Not a full board: the cell-by-cell search.
        Board copy;  // one buffer for every rotation
        for (int i = (int)engineBoard.size() - 1; i >= 0; --i) {
            if (!IsBlockAllowed(engineBoard, i))
                continue;
            const POINT centre = {engineBoard[i].m_x + BLOCK_CENTRE_OFFSET,
                                  engineBoard[i].m_y + BLOCK_CENTRE_OFFSET};
            const int draw = rand() % FALLBACK_ODDS;
            if (IsSamePoint(fallback, NO_POINT) || draw == FALLBACK_DRAW)
                fallback = centre;

            CopyBoard(engineBoard, copy);
            RotateBlock(copy, i);
            const int lookAhead = fruitMode ? 0 : BestFollowUpScore(copy);
            int scores[4];
            int cells[4];
            BlockCells(i, cells);
            for (int k = 0; k < 4; ++k)
                scores[k] = CellScore(*this, copy, cells[k]);
            weigh(lookAhead, scores, centre);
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
        if (StatusAt(status, position) == STATUS_ON) {
            lastMoveTick.store(GetTickCount());
            lastCandidate.store(NO_CANDIDATE);
            lastSearchStatus.Empty();
            ResetMove();
            actions.push_back(position);
            return actions;
        }
    }

    // The mode choice.
    if (StatusAt(status, STATUS_CLASSIC) == STATUS_ON && classicMode) {
        lastMoveTick.store(GetTickCount());
        lastCandidate.store(NO_CANDIDATE);
        actions.push_back(STATUS_CLASSIC);
        return actions;
    }
    if (StatusAt(status, STATUS_BLITZ) == STATUS_ON) {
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

POINT MovePointNow(int index)
{
    POINT p = movePoints[index].load(std::memory_order_acquire);
    if (IsSamePoint(p, NO_POINT) || gameBoard.empty() || lastSearchBoard.empty())
        return p;
    p.x += gameBoard[0].m_x - lastSearchBoard[0].m_x;
    p.y += gameBoard[0].m_y - lastSearchBoard[0].m_y;
    return p;
}

unsigned __stdcall MoveSearchThreadProc(void* engine)
{
    const POINT point = static_cast<Engine*>(engine)->FindBestMove();
    movePoints[0].store(point, std::memory_order_relaxed);
    // Last write: a reader that sees the flag cleared also sees the point.
    searchRunning.store(0, std::memory_order_release);
    return 0;
}
