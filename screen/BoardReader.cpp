// The board reader: the 64 cells of gameBoard from the board screen's
// capture, each by pixel counts of a short, ordered list of gem colours, with
// the bonus sign (pure black pixels) and the lock marker.
#include "screen/GameScreen.h"

#include "toolkit/ImageSearch.h"

namespace {

// Centre of the top-left cell relative to the board anchor.
const POINT kFirstCellCentre = {108, -296};
// Half the side of a cell's sample square (25 x 25, both edges included).
const int kSampleHalf = 12;
// A sample with more pure black pixels than this holds the bonus sign.
const int kBonusBlackLimit = 5;

// One colour rule: the first rule whose count reaches its minimum decides.
struct ColourRule {
    COLORREF colour;
    int tolerance;
    int minimum;
    uint32_t colourId;
};

const ColourRule kColourRules[] = {
    {RGB(5, 223, 27), 21, 1, COLOUR_GREEN},
    {RGB(103, 220, 101), 21, 1, COLOUR_GREEN},
    {RGB(253, 27, 56), 21, 1, COLOUR_RED},
    {RGB(239, 15, 239), 21, 1, COLOUR_PURPLE},
    {RGB(234, 124, 252), 21, 1, COLOUR_PURPLE},
    {RGB(254, 122, 23), 21, 1, COLOUR_ORANGE},
    {RGB(254, 250, 36), 21, 1, COLOUR_YELLOW},
    {RGB(22, 119, 239), 21, 1, COLOUR_BLUE},
    // White needs several pixels, at much tighter tolerances.
    {RGB(168, 168, 168), 7, 6, COLOUR_WHITE},
    {RGB(249, 250, 227), 1, 6, COLOUR_WHITE},
};

}  // namespace

void GameScreen::ReadBoard()
{
    gameBoard.clear();
    for (int row = 0; row < BOARD_COLUMNS; ++row) {
        for (int col = 0; col < BOARD_COLUMNS; ++col) {
            crystals cell;
            const int x = m_origin.x + kFirstCellCentre.x + CELL_PITCH * col;
            const int y = m_origin.y + kFirstCellCentre.y + CELL_PITCH * row;
            const RECT sample{x - kSampleHalf, y - kSampleHalf, x + kSampleHalf, y + kSampleHalf};
            for (const ColourRule& rule : kColourRules)
                if (CountColourAt(rule.colour, sample, rule.tolerance) >= rule.minimum) {
                    cell.m_colour = rule.colourId;
                    break;
                }
            if (cell.m_colour != COLOUR_NONE) {
                if (CountColourAt(RGB(0, 0, 0), sample, 0) > kBonusBlackLimit) {
                    cell.m_bonus = 1;
                } else {
                    colourTolerance = TOLERANCE_LOCK;
                    POINT match{};
                    if (FindTemplateAt(IDB_LOCK_MARKER, sample, match)) cell.m_locked = 1;
                    colourTolerance = 0;
                }
            }
            cell.m_x = x;
            cell.m_y = y;
            gameBoard.push_back(cell);
        }
    }
}
