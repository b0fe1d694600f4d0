/*
 * Tests the board pieces the search is built on: the crystals cell and its copies, the text boards
 * of BoardText.h, and the helpers BoardsDiffer, CopyBoard and IsVisited. kMixed uses every colour
 * letter, a row of bonus letters and an unclassified column. ExpectSameCell compares all seven
 * cell fields, so a copy that leaves any field behind fails.
 */
#include <gtest/gtest.h>

#include "tests/engine/BoardText.h"

namespace {

// Row 1 is all lower case, so cells 8 to 14 are bonus gems; column 7 of rows 0 and 1 is
// unclassified.
BoardRows kMixed = {
    "GORPWYB.",
    "orpwybg.",
    "GGGRRRBB",
    "........",
    "YYWWPPOO",
    "BBGGRRYY",
    "gOrPwYbG",
    "PWPWPWPW",
};

// Reports each field separately, so a failure names the field that was not carried over.
void ExpectSameCell(const crystals& a, const crystals& b)
{
    EXPECT_EQ(a.m_locked, b.m_locked);
    EXPECT_EQ(a.m_spare, b.m_spare);
    EXPECT_EQ(a.m_marked, b.m_marked);
    EXPECT_EQ(a.m_bonus, b.m_bonus);
    EXPECT_EQ(a.m_colour, b.m_colour);
    EXPECT_EQ(a.m_x, b.m_x);
    EXPECT_EQ(a.m_y, b.m_y);
}

TEST(Cell, DefaultCellIsUnclassifiedWithNoFlags)
{
    crystals cell;
    EXPECT_EQ(cell.m_colour, (uint32_t)COLOUR_NONE);
    EXPECT_EQ(cell.m_locked, 0);
    EXPECT_EQ(cell.m_spare, 0);
    EXPECT_EQ(cell.m_marked, 0);
    EXPECT_EQ(cell.m_bonus, 0);
}

// Every field is given a value other than its default, so a copy that skips a field fails.
TEST(Cell, CopyAndAssignmentCarryAllSevenFields)
{
    crystals source;
    source.m_locked = 1;
    source.m_spare = 7;
    source.m_marked = 1;
    source.m_bonus = 1;
    source.m_colour = COLOUR_BLUE;
    source.m_x = -12;
    source.m_y = 4000;

    crystals copied(source);
    ExpectSameCell(copied, source);

    crystals assigned;
    // The target starts with its own colour and x, so the assignment has to overwrite them.
    assigned.m_colour = COLOUR_RED;
    assigned.m_x = 1;
    crystals& result = (assigned = source);
    EXPECT_EQ(&result, &assigned);
    ExpectSameCell(assigned, source);
}

TEST(BoardText, LettersGiveColoursBonusLocksAndPositions)
{
    BoardRows locks = {"L.......", "........", "........", "........",
                       "........", "........", "........", ".......L"};
    Board board = ParseBoard(kMixed, locks);
    ASSERT_EQ(board.size(), 64u);
    EXPECT_EQ(board[0].m_colour, (uint32_t)COLOUR_GREEN);
    EXPECT_EQ(board[6].m_colour, (uint32_t)COLOUR_BLUE);
    EXPECT_EQ(board[7].m_colour, (uint32_t)COLOUR_NONE);
    EXPECT_EQ(board[8].m_colour, (uint32_t)COLOUR_ORANGE);
    EXPECT_EQ(board[8].m_bonus, 1);
    EXPECT_EQ(board[0].m_bonus, 0);
    EXPECT_EQ(board[0].m_locked, 1);
    EXPECT_EQ(board[63].m_locked, 1);
    EXPECT_EQ(board[62].m_locked, 0);
    // Cell 10 is row 1, column 2: x is BOARD_LEFT plus two pitches and y is BOARD_TOP plus one.
    EXPECT_EQ(board[10].m_x, BOARD_LEFT + 2 * CELL_PITCH);
    EXPECT_EQ(board[10].m_y, BOARD_TOP + 1 * CELL_PITCH);
}

TEST(BoardsDiffer, ComparesSizeColourAndBonusOnly)
{
    const Board base = ParseBoard(kMixed);
    const Board empty;
    // Two empty boards are equal; an empty board differs from a full one in either order.
    EXPECT_FALSE(BoardsDiffer(empty, empty));
    EXPECT_TRUE(BoardsDiffer(empty, base));
    EXPECT_TRUE(BoardsDiffer(base, empty));
    EXPECT_FALSE(BoardsDiffer(base, base));

    struct Case {
        const char* what;
        int cell;
        void (*change)(crystals&);
        bool differs;
    };
    // Cell 63 is W and cell 8 is a bonus o in kMixed, so clearing either value is a change. Cell
    // 40 is an upper-case B, so setting its bonus is one too.
    const Case cases[] = {
        {"lock flag", 20, [](crystals& c) { c.m_locked = 1; }, false},
        {"mark flag", 0, [](crystals& c) { c.m_marked = 1; }, false},
        {"spare byte", 63, [](crystals& c) { c.m_spare = 9; }, false},
        {"x", 33, [](crystals& c) { c.m_x += 5; }, false},
        {"y", 33, [](crystals& c) { c.m_y -= 5; }, false},
        {"colour of the first cell", 0, [](crystals& c) { c.m_colour = COLOUR_RED; }, true},
        {"colour of the last cell", 63, [](crystals& c) { c.m_colour = COLOUR_NONE; }, true},
        {"bonus set", 40, [](crystals& c) { c.m_bonus = 1; }, true},
        {"bonus cleared", 8, [](crystals& c) { c.m_bonus = 0; }, true},
    };
    for (const Case& c : cases) {
        Board changed = base;
        c.change(changed[c.cell]);
        EXPECT_EQ(BoardsDiffer(base, changed), c.differs) << c.what;
        // Both argument orders are checked, so the result must not depend on which board comes
        // first.
        EXPECT_EQ(BoardsDiffer(changed, base), c.differs) << c.what;
    }

    Board shorter = base;
    shorter.pop_back();
    // Boards that agree on every shared cell still differ when one is a cell shorter.
    EXPECT_TRUE(BoardsDiffer(base, shorter));
}

TEST(CopyBoard, ReplacesTheDestinationWithTheSourceCells)
{
    const Board source = ParseBoard(kMixed);
    // A three-cell destination with a coloured first cell shows that the copy replaces it rather
    // than merging.
    Board destination(3);
    destination[0].m_colour = COLOUR_RED;
    CopyBoard(source, destination);
    ASSERT_EQ(destination.size(), 64u);
    for (int i = 0; i < 64; ++i)
        ExpectSameCell(destination[i], source[i]);

    // An empty source empties the destination.
    CopyBoard(Board(), destination);
    EXPECT_TRUE(destination.empty());

    // Copying a board onto itself keeps it.
    Board same = source;
    // Self-copy must leave the board unchanged.
    CopyBoard(same, same);
    EXPECT_FALSE(BoardsDiffer(same, source));
}

TEST(IsVisited, FindsIndexesAnywhereInTheList)
{
    EXPECT_FALSE(IsVisited({}, 0));
    // The list holds a duplicate 5 and both ends of the index range.
    const std::vector<int> list = {5, 3, 5, 63, 0};
    for (int index : {5, 3, 63, 0})
        EXPECT_TRUE(IsVisited(list, index)) << index;
    // Values just outside the board, such as 64 and -1, are never found.
    for (int index : {1, 4, 64, -1})
        EXPECT_FALSE(IsVisited(list, index)) << index;
}

}  // namespace
