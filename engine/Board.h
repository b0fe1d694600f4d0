// The picture-free model of the game's 8 x 8 board: one cell record per gem
// and the board as the row-major sequence of its 64 cells.
#pragma once

#include <stdint.h>
#include <vector>

// Colour ids of a cell.  COLOUR_NONE marks a cell that could not be
// classified; such a cell never belongs to a run.
enum : uint32_t {
    COLOUR_NONE = 0,
    COLOUR_GREEN = 1,
    COLOUR_ORANGE = 2,
    COLOUR_PURPLE = 3,
    COLOUR_WHITE = 4,
    COLOUR_RED = 5,
    COLOUR_YELLOW = 6,
    COLOUR_BLUE = 7,
};

// Cells per board row; index = row * BOARD_COLUMNS + column, row 0 on top.
constexpr int BOARD_COLUMNS = 8;
// Cells of a full board.
constexpr int BOARD_CELLS = 64;
// Distance in pixels between the centres of two neighbouring cells.
constexpr int CELL_PITCH = 47;

// One board cell.  Copies carry all seven fields, the screen position
// included, so a rotated cell keeps the position of the place it came from.
class crystals {
public:
    crystals();
    crystals(const crystals& other);
    crystals& operator=(const crystals& other);
    virtual ~crystals();

    uint8_t m_locked;   // shows the lock marker: its 2 x 2 blocks never rotate
    uint8_t m_spare;    // zeroed and copied, otherwise unused
    uint8_t m_marked;   // set by a marking run count
    uint8_t m_bonus;    // holds a bonus gem
    uint32_t m_colour;  // COLOUR_*
    int32_t m_x;        // cell centre, game-window coordinates
    int32_t m_y;
};

// Either empty or exactly BOARD_CELLS cells in row-major order.
typedef std::vector<crystals> Board;

// True when the boards differ in size, or in the colour or the bonus flag of
// any cell.  Lock, spare and mark flags and positions are not compared.
bool BoardsDiffer(const Board& a, const Board& b);

// Replaces the destination's cells with copies of the source's.
void CopyBoard(const Board& source, Board& destination);

// True when index occurs in the list.
bool IsVisited(const std::vector<int>& visited, int index);

// The board last read from the screen (filled by the screen reader, emptied
// when the board is not on screen); copied by Engine::GetActions.
extern Board gameBoard;
// The board that the next or the running move search works on.
extern Board engineBoard;
// engineBoard as it was when the last search started.
extern Board lastSearchBoard;
