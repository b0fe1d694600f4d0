// The rules of Korrindel as the stand-in plays them: an 8 x 8 board of seven
// gem colours, clockwise turns of 2 x 2 blocks, runs of three or more removed,
// gems falling and refilling from a seeded generator, cascades scoring.
// No window or drawing here, so the rules can be tested on their own.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sim {

enum { kBoardSize = 8, kColourCount = 7 };

struct Cell {
    unsigned char colour = 0;  // 1..7 (green, orange, purple, white, red, yellow, blue); 0 empty
    bool bonus = false;
    bool locked = false;
};

// Small deterministic generator (splitmix64): the same seed gives the same game.
class Rng {
public:
    explicit Rng(std::uint64_t seed = 1) : state_(seed) {}
    std::uint64_t Next();
    // A value in [0, n); n must be positive (0 is answered with 0).
    int Below(int n);
private:
    std::uint64_t state_;
};

struct GameConfig {
    std::uint64_t seed = 1;
    bool classic = true;
    int moves = 30;          // Classic: moves in a game
    int seconds = 60;        // Blitz: seconds in a game
    int lockedCells = 2;     // locked gems placed on a fresh board
    int bonusPercent = 5;    // chance, in percent, that a refilled gem is a bonus gem
};

struct Run {
    bool horizontal = true;
    int row = 0, col = 0;    // first cell of the run (leftmost or topmost)
    int length = 0;
    int colour = 0;
};

struct TurnResult {
    bool turned = false;       // false: out of range, locked, or game over
    bool locked = false;       // the block holds a locked gem
    int cascades = 0;          // rounds of removal (0: the turn made no run)
    int gemsRemoved = 0;
    int bonusRemoved = 0;
    int points = 0;            // score won by this turn
    int tokens = 0;            // tokens won by this turn
    std::vector<Run> runs;     // every run removed, over all cascades
};

class Game {
public:
    explicit Game(const GameConfig& cfg = GameConfig());

    // A fresh game: a board with no ready-made run, the counters reset.
    void Reset(const GameConfig& cfg);

    const Cell& At(int row, int col) const { return board_[row][col]; }
    void Set(int row, int col, const Cell& c) { board_[row][col] = c; }

    // Turns the 2 x 2 block whose top-left cell is (row, col) clockwise, then
    // removes runs, lets gems fall and refills until the board is still.
    // A block holding a locked gem does not turn. Each turn counts as a move.
    TurnResult Turn(int row, int col);

    // Blitz clock: takes one second off; the game ends at zero.
    void TickSecond();

    // All runs of three or more on the board as it stands.
    std::vector<Run> FindRuns() const;

    bool Over() const;
    bool Classic() const { return cfg_.classic; }
    int Score() const { return score_; }
    int Tokens() const { return tokens_; }
    int MovesLeft() const { return movesLeft_; }
    int SecondsLeft() const { return secondsLeft_; }
    int MovesMade() const { return movesMade_; }

    // The board as 64 characters, row by row: '1'..'7' a gem, '0' empty.
    std::string BoardText() const;
    // 64 characters: '.' plain, 'b' bonus, 'L' locked.
    std::string BoardFlags() const;

    // Sets the board from 64 characters of '0'..'7' and, optionally, 64 flag
    // characters of '.', 'b', 'L' (an empty cell takes no flag).
    // False (board unchanged) when the texts are malformed.
    bool SetBoard(const std::string& colours, const std::string& flags = std::string());

private:
    Cell NewGem();
    int RemoveRuns(const std::vector<Run>& runs, TurnResult& r, int cascade);
    void Collapse();

    GameConfig cfg_;
    Rng rng_;
    Cell board_[kBoardSize][kBoardSize];
    int score_ = 0;
    int tokens_ = 0;
    int movesLeft_ = 0;
    int secondsLeft_ = 0;
    int movesMade_ = 0;
};

}  // namespace sim
