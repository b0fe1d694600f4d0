// Boards for the engine tests, written as 8 strings of 8 colour letters:
//   G green, O orange, P purple, W white, R red, Y yellow, B blue,
//   '.' unclassified; a lower-case letter is a bonus gem of that colour.
// An optional second table of 8 strings marks locked cells with 'L'.
// Cell (row, column) gets its centre at (BOARD_LEFT + 47 * column,
// BOARD_TOP + 47 * row).
#pragma once

#include <ctype.h>
#include <string.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/Board.h"
#include "engine/Engine.h"

constexpr int BOARD_LEFT = 100;
constexpr int BOARD_TOP = 80;

typedef const char* const BoardRows[8];

// Rotating the block at (3, 2) brings the green of (4, 2) up beside the two
// greens of row 3: the one scoring move, a row of three.
BoardRows kRowOfThree = {"........", "........", "........", "GG......",
                         "..G.....", "........", "........", "........"};

inline uint32_t ColourOfLetter(char letter)
{
    switch (toupper((unsigned char)letter)) {
    case '.': return COLOUR_NONE;
    case 'G': return COLOUR_GREEN;
    case 'O': return COLOUR_ORANGE;
    case 'P': return COLOUR_PURPLE;
    case 'W': return COLOUR_WHITE;
    case 'R': return COLOUR_RED;
    case 'Y': return COLOUR_YELLOW;
    case 'B': return COLOUR_BLUE;
    }
    throw std::invalid_argument(std::string("unknown colour letter ") + letter);
}

inline Board ParseBoard(BoardRows rows, BoardRows locks = nullptr)
{
    Board board;
    for (int row = 0; row < 8; ++row) {
        if (strlen(rows[row]) != 8 || (locks && strlen(locks[row]) != 8))
            throw std::invalid_argument("a board row needs 8 cells");
        for (int column = 0; column < 8; ++column) {
            const char letter = rows[row][column];
            crystals cell;
            cell.m_colour = ColourOfLetter(letter);
            cell.m_bonus = islower((unsigned char)letter) ? 1 : 0;
            cell.m_locked = (locks && locks[row][column] == 'L') ? 1 : 0;
            cell.m_x = BOARD_LEFT + CELL_PITCH * column;
            cell.m_y = BOARD_TOP + CELL_PITCH * row;
            board.push_back(cell);
        }
    }
    return board;
}

// The click point of the block whose top-left cell is at (row, column).
inline POINT BlockCentre(int row, int column)
{
    return POINT{BOARD_LEFT + CELL_PITCH * column + BLOCK_CENTRE_OFFSET,
                 BOARD_TOP + CELL_PITCH * row + BLOCK_CENTRE_OFFSET};
}

inline bool operator==(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(const POINT& a, const POINT& b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& out, const POINT& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}
