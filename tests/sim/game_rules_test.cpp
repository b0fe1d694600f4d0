// The stand-in's game rules, tested directly on sim::Game.
#include <gtest/gtest.h>

#include <string>

#include "sim/Game.h"

namespace {

using sim::Cell;
using sim::Game;
using sim::GameConfig;
using sim::Run;
using sim::TurnResult;

// A still board: colour = 1 + (c + 3r) mod 7 never repeats along a row or a
// column within distance 2, so it holds no run of three.
std::string StillBoard() {
    std::string s;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) s += static_cast<char>('1' + (c + 3 * r) % 7);
    return s;
}

void Put(std::string& board, int r, int c, char colour) { board[r * 8 + c] = colour; }

GameConfig Quiet(std::uint64_t seed = 7) {
    GameConfig cfg;
    cfg.seed = seed;
    cfg.lockedCells = 0;
    cfg.bonusPercent = 0;
    cfg.moves = 10;
    return cfg;
}

Game GameWith(const std::string& board, const std::string& flags = std::string(), GameConfig cfg = Quiet()) {
    Game g(cfg);
    EXPECT_TRUE(g.SetBoard(board, flags));
    EXPECT_TRUE(g.FindRuns().empty()) << "fixture board already holds a run";
    return g;
}

bool BoardFull(const Game& g) { return g.BoardText().find('0') == std::string::npos; }

TEST(GameRules, TurnMovesTheFourGemsClockwise) {
    std::string b = StillBoard();
    Game g = GameWith(b);
    const char tl = b[2 * 8 + 4], tr = b[2 * 8 + 5], bl = b[3 * 8 + 4], br = b[3 * 8 + 5];
    TurnResult t = g.Turn(2, 4);
    ASSERT_TRUE(t.turned);
    EXPECT_EQ(t.cascades, 0);
    EXPECT_EQ(t.points, 0);
    std::string after = g.BoardText();
    EXPECT_EQ(after[2 * 8 + 4], bl);  // bottom-left goes up
    EXPECT_EQ(after[2 * 8 + 5], tl);  // top-left goes right
    EXPECT_EQ(after[3 * 8 + 5], tr);  // top-right goes down
    EXPECT_EQ(after[3 * 8 + 4], br);  // bottom-right goes left
    // Nothing else moved.
    for (int i = 0; i < 64; ++i) {
        int r = i / 8, c = i % 8;
        if ((r == 2 || r == 3) && (c == 4 || c == 5)) continue;
        EXPECT_EQ(after[i], b[i]) << "cell " << r << "," << c;
    }
    EXPECT_EQ(g.MovesLeft(), 9);
}

struct RunCase {
    const char* name;
    int turnRow, turnCol;          // block to turn
    // cells to paint with colour '4' before the turn (the rest is the still board)
    int cells[4][2];
    int ncells;
    Run expected;                  // the run the turn completes
    int firstPoints;               // points of that run alone
};

// Each case paints three '4' gems so that one turn lines them up.
const RunCase kRunCases[] = {
    // Top-left (4,3) goes to top-right (4,4), beside (4,5) and (4,6).
    {"horizontal", 4, 3, {{4, 3}, {4, 5}, {4, 6}}, 3, {true, 4, 4, 3, 4}, 30},
    // Bottom-left (3,2) goes up to (2,2), under (0,2) and (1,2).
    {"vertical", 2, 2, {{0, 2}, {1, 2}, {3, 2}}, 3, {false, 0, 2, 3, 4}, 30},
};

TEST(GameRules, TurnThatLinesUpARunRemovesItAndScores) {
    for (const RunCase& rc : kRunCases) {
        SCOPED_TRACE(rc.name);
        std::string b = StillBoard();
        for (int i = 0; i < rc.ncells; ++i) Put(b, rc.cells[i][0], rc.cells[i][1], '4');
        Game g = GameWith(b);
        TurnResult t = g.Turn(rc.turnRow, rc.turnCol);
        ASSERT_TRUE(t.turned);
        ASSERT_GE(t.cascades, 1);
        ASSERT_FALSE(t.runs.empty());
        const sim::Run& run = t.runs[0];
        EXPECT_EQ(run.horizontal, rc.expected.horizontal);
        EXPECT_EQ(run.row, rc.expected.row);
        EXPECT_EQ(run.col, rc.expected.col);
        EXPECT_EQ(run.length, rc.expected.length);
        EXPECT_EQ(run.colour, 4);
        EXPECT_GE(t.points, rc.firstPoints);
        EXPECT_GE(t.gemsRemoved, rc.expected.length);
        EXPECT_EQ(g.Score(), t.points);
        // The board is still and full again once the turn is over.
        EXPECT_TRUE(g.FindRuns().empty());
        EXPECT_TRUE(BoardFull(g));
    }
}

TEST(GameRules, GemsAboveARemovedRunFallIntoItsPlace) {
    // A horizontal run of three on row 5 (cols 2..4) after turning (4,1):
    // top-right (4,2) goes down to (5,2).
    std::string b = StillBoard();
    Put(b, 4, 2, '4');
    Put(b, 5, 3, '4');
    Put(b, 5, 4, '4');
    Put(b, 5, 2, '6');
    // Find a seed whose refill makes no further run, so that the fall shows plainly.
    bool checked = false;
    for (std::uint64_t seed = 1; seed < 50 && !checked; ++seed) {
        Game g = GameWith(b, std::string(), Quiet(seed));
        std::string before = g.BoardText();
        TurnResult t = g.Turn(4, 1);
        ASSERT_TRUE(t.turned);
        ASSERT_GE(t.cascades, 1);
        if (t.cascades != 1) continue;
        ASSERT_EQ(t.runs.size(), 1u);
        std::string after = g.BoardText();
        // Columns 2..4: every gem above row 5 moved down one row.
        for (int c = 2; c <= 4; ++c) {
            for (int r = 1; r <= 5; ++r) {
                char expected = before[(r - 1) * 8 + c];
                if (r - 1 == 4 && c == 2) expected = before[4 * 8 + 1];  // what the turn put at (4,2)
                EXPECT_EQ(after[r * 8 + c], expected) << "row " << r << " col " << c;
            }
        }
        // Rows below the run did not move.
        for (int c = 0; c < 8; ++c)
            for (int r = 6; r < 8; ++r) EXPECT_EQ(after[r * 8 + c], before[r * 8 + c]);
        EXPECT_EQ(t.points, 30);
        checked = true;
    }
    EXPECT_TRUE(checked) << "no seed without cascade among 49";
}

TEST(GameRules, ALockedBlockDoesNotTurn) {
    std::string b = StillBoard();
    std::string flags(64, '.');
    flags[3 * 8 + 3] = 'L';
    const int blocks[][2] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}};
    for (const auto& blk : blocks) {
        SCOPED_TRACE(testing::Message() << "block " << blk[0] << "," << blk[1]);
        Game g = GameWith(b, flags);
        TurnResult t = g.Turn(blk[0], blk[1]);
        EXPECT_FALSE(t.turned);
        EXPECT_TRUE(t.locked);
        EXPECT_EQ(g.BoardText(), b);
        EXPECT_EQ(g.BoardFlags(), flags);
        EXPECT_EQ(g.MovesLeft(), 10);
        EXPECT_EQ(g.Score(), 0);
    }
    // A block beside it turns.
    Game g = GameWith(b, flags);
    EXPECT_TRUE(g.Turn(4, 4).turned);
}

// A still board where turning block (4, 3) lines up three 4s in row 4,
// columns 4 to 6, and row 4's cell in column `flagCol` carries `flag`.
Game ThreeFoursOnTurn(int flagCol, char flag) {
    std::string b = StillBoard();
    std::string flags(64, '.');
    Put(b, 4, 3, '4');
    Put(b, 4, 5, '4');
    Put(b, 4, 6, '4');
    flags[4 * 8 + flagCol] = flag;
    return GameWith(b, flags);
}

TEST(GameRules, ALockedGemInARunIsRemovedWithItsLock) {
    Game g = ThreeFoursOnTurn(6, 'L');  // outside the turned block, inside the run
    TurnResult t = g.Turn(4, 3);
    ASSERT_TRUE(t.turned);
    ASSERT_GE(t.cascades, 1);
    EXPECT_EQ(t.runs[0].length, 3);
    EXPECT_EQ(g.BoardFlags().find('L'), std::string::npos);
}

TEST(GameRules, BonusGemInARunAddsPointsAndAToken) {
    Game g = ThreeFoursOnTurn(5, 'b');
    TurnResult t = g.Turn(4, 3);
    ASSERT_TRUE(t.turned);
    EXPECT_GE(t.bonusRemoved, 1);
    EXPECT_GE(t.tokens, 1);
    EXPECT_GE(t.points, 30 + 50);
    EXPECT_EQ(g.Tokens(), t.tokens);
}

TEST(GameRules, TurnsOutsideTheBoardAreRefused) {
    const int bad[][2] = {{-1, 0}, {0, -1}, {7, 0}, {0, 7}, {7, 7}, {100, 3}};
    for (const auto& p : bad) {
        Game g = GameWith(StillBoard());
        EXPECT_FALSE(g.Turn(p[0], p[1]).turned) << p[0] << "," << p[1];
        EXPECT_EQ(g.MovesLeft(), 10);
    }
}

TEST(GameRules, ClassicEndsAfterItsMovesAndBlitzAfterItsSeconds) {
    GameConfig cfg = Quiet();
    cfg.moves = 3;
    Game classic(cfg);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(classic.Over());
        EXPECT_TRUE(classic.Turn(0, 0).turned);
    }
    EXPECT_TRUE(classic.Over());
    EXPECT_EQ(classic.MovesLeft(), 0);
    EXPECT_FALSE(classic.Turn(0, 0).turned) << "a finished game takes no more turns";

    cfg.classic = false;
    cfg.seconds = 2;
    Game blitz(cfg);
    EXPECT_TRUE(blitz.Turn(0, 0).turned);
    EXPECT_FALSE(blitz.Over()) << "turns do not end a Blitz game";
    blitz.TickSecond();
    EXPECT_FALSE(blitz.Over());
    blitz.TickSecond();
    EXPECT_TRUE(blitz.Over());
    EXPECT_EQ(blitz.SecondsLeft(), 0);
    EXPECT_FALSE(blitz.Turn(0, 0).turned);
}

TEST(GameRules, FreshBoardsAreStillAndFollowTheSeed) {
    for (std::uint64_t seed : {1ull, 2ull, 42ull, 1000ull, 123456789ull}) {
        GameConfig cfg;
        cfg.seed = seed;
        cfg.lockedCells = 3;
        Game a(cfg), b(cfg);
        EXPECT_TRUE(a.FindRuns().empty()) << seed;
        EXPECT_TRUE(BoardFull(a)) << seed;
        EXPECT_EQ(a.BoardText(), b.BoardText()) << seed;
        EXPECT_EQ(a.BoardFlags(), b.BoardFlags()) << seed;
        std::string f = a.BoardFlags();
        EXPECT_EQ(std::count(f.begin(), f.end(), 'L'), 3) << seed;
        // Same turns, same game.
        for (int i = 0; i < 5; ++i) {
            a.Turn(i, 6 - i);
            b.Turn(i, 6 - i);
        }
        EXPECT_EQ(a.BoardText(), b.BoardText());
        EXPECT_EQ(a.Score(), b.Score());
    }
    GameConfig one, two;
    one.seed = 1;
    two.seed = 2;
    EXPECT_NE(Game(one).BoardText(), Game(two).BoardText());
}

TEST(GameRules, SetBoardRejectsMalformedTexts) {
    Game g(Quiet());
    const std::string before = g.BoardText();
    const std::string good = StillBoard();
    EXPECT_FALSE(g.SetBoard(good.substr(0, 63)));
    EXPECT_FALSE(g.SetBoard(good + "1"));
    EXPECT_FALSE(g.SetBoard(std::string(63, '1') + "8"));
    EXPECT_FALSE(g.SetBoard(good, std::string(64, 'x')));
    EXPECT_FALSE(g.SetBoard(good, std::string(10, '.')));
    EXPECT_EQ(g.BoardText(), before);
    // An empty cell takes no flag.
    std::string withEmpty = good;
    withEmpty[0] = '0';
    EXPECT_TRUE(g.SetBoard(withEmpty, std::string(64, 'L')));
    EXPECT_EQ(g.BoardFlags()[0], '.');
    EXPECT_EQ(g.BoardFlags()[1], 'L');
}

}  // namespace
