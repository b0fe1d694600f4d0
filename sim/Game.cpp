/*
 * Plays one game from a seed. Reset fills the board without ready-made runs and locks some gems.
 * Turn rotates a block, then loops FindRuns, RemoveRuns and Collapse until no run is left, adding
 * the points and tokens to the running totals. Every random draw, for the first board, the locks
 * and each refill, comes from the one generator, so the same config and the same turns give the
 * same boards. Classic games end when Turn counts the moves down, Blitz games when TickSecond
 * counts the clock down.
 */
#include "sim/Game.h"

#include <algorithm>

namespace sim {

namespace {
// A finished game pays one token per this many points, besides the bonus gems.
const int kPointsPerToken = 200;
}  // namespace

std::uint64_t Rng::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Rng::Below(int n) {
    if (n <= 0) return 0;
    return static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

Game::Game(const GameConfig& cfg) : rng_(cfg.seed) { Reset(cfg); }

Cell Game::NewGem() {
    Cell c;
    c.colour = static_cast<unsigned char>(1 + rng_.Below(kColourCount));
    // With bonusPercent at 0 no second draw is taken, so the bonus setting shifts every later
    // colour in the sequence.
    c.bonus = cfg_.bonusPercent > 0 && rng_.Below(100) < cfg_.bonusPercent;
    return c;
}

void Game::Reset(const GameConfig& cfg) {
    cfg_ = cfg;
    rng_ = Rng(cfg.seed);
    score_ = tokens_ = movesMade_ = 0;
    movesLeft_ = std::max(0, cfg.moves);
    secondsLeft_ = std::max(0, cfg.seconds);
    for (int r = 0; r < kBoardSize; ++r) {
        for (int c = 0; c < kBoardSize; ++c) {
            // Draw again while the gem would complete a run with the two before it.
            for (;;) {
                // Only left and up are checked, because the cells to the right and below are not
                // filled yet.
                Cell g = NewGem();
                bool runLeft = c >= 2 && board_[r][c - 1].colour == g.colour && board_[r][c - 2].colour == g.colour;
                bool runUp = r >= 2 && board_[r - 1][c].colour == g.colour && board_[r - 2][c].colour == g.colour;
                if (!runLeft && !runUp) {
                    board_[r][c] = g;
                    break;
                }
            }
        }
    }
    // Capped at 64 so the loop below can finish. It draws cells at random and retries any that are
    // already locked.
    int toLock = std::min(std::max(0, cfg.lockedCells), kBoardSize * kBoardSize);
    while (toLock > 0) {
        Cell& g = board_[rng_.Below(kBoardSize)][rng_.Below(kBoardSize)];
        if (g.locked) continue;
        g.locked = true;
        g.bonus = false;  // a gem shows either mark, not both
        --toLock;
    }
}

std::vector<Run> Game::FindRuns() const {
    std::vector<Run> runs;
    for (int pass = 0; pass < 2; ++pass) {
        bool horizontal = pass == 0;
        for (int a = 0; a < kBoardSize; ++a) {
            int b = 0;
            while (b < kBoardSize) {
                auto colourAt = [&](int i) {
                    return horizontal ? board_[a][i].colour : board_[i][a].colour;
                };
                int colour = colourAt(b);
                int e = b + 1;
                while (e < kBoardSize && colourAt(e) == colour) ++e;
                // Empty cells (colour 0) never form a run, and a cell lying in both a row run and
                // a column run is reported in both.
                if (colour != 0 && e - b >= 3) {
                    Run run;
                    run.horizontal = horizontal;
                    run.row = horizontal ? a : b;
                    run.col = horizontal ? b : a;
                    run.length = e - b;
                    run.colour = colour;
                    runs.push_back(run);
                }
                b = e;
            }
        }
    }
    return runs;
}

int Game::RemoveRuns(const std::vector<Run>& runs, TurnResult& r, int cascade) {
    // Marking cells first means a gem shared by a crossing row run and column run is removed and
    // counted once, although both runs score.
    bool gone[kBoardSize][kBoardSize] = {};
    int points = 0;
    // A run of 3 scores 30, a run of 4 scores 80 and a run of 5 scores 150, each multiplied by the
    // cascade number.
    for (const Run& run : runs) {
        // Longer runs are worth more per gem; later cascades multiply.
        points += 10 * run.length * (run.length - 2) * cascade;
        for (int i = 0; i < run.length; ++i) {
            int row = run.horizontal ? run.row : run.row + i;
            int col = run.horizontal ? run.col + i : run.col;
            gone[row][col] = true;
        }
        r.runs.push_back(run);
    }
    for (int row = 0; row < kBoardSize; ++row) {
        for (int col = 0; col < kBoardSize; ++col) {
            if (!gone[row][col]) continue;
            ++r.gemsRemoved;
            if (board_[row][col].bonus) {
                ++r.bonusRemoved;
                points += 50 * cascade;
                ++r.tokens;
            }
            // Clearing the whole cell also drops its bonus and locked flags.
            board_[row][col] = Cell();
        }
    }
    return points;
}

void Game::Collapse() {
    for (int col = 0; col < kBoardSize; ++col) {
        // Gems are packed down from the bottom in their order, flags included, and the rows left
        // above write are refilled with fresh draws.
        int write = kBoardSize - 1;
        for (int row = kBoardSize - 1; row >= 0; --row) {
            if (board_[row][col].colour != 0) {
                Cell g = board_[row][col];
                board_[row][col] = Cell();
                board_[write][col] = g;
                --write;
            }
        }
        for (int row = write; row >= 0; --row) board_[row][col] = NewGem();
    }
}

TurnResult Game::Turn(int row, int col) {
    TurnResult r;
    // For a block that does not fit on the board, or once the game is over, nothing changes and
    // turned stays false.
    if (row < 0 || col < 0 || row + 1 >= kBoardSize || col + 1 >= kBoardSize || Over()) return r;
    Cell& tl = board_[row][col];
    Cell& tr = board_[row][col + 1];
    Cell& br = board_[row + 1][col + 1];
    Cell& bl = board_[row + 1][col];
    // The lock check comes before any change, so a locked block costs no move.
    if (tl.locked || tr.locked || br.locked || bl.locked) {
        r.locked = true;
        return r;
    }
    // Clockwise: top-left goes right, top-right goes down, and so on.
    Cell old = tl;
    tl = bl;
    bl = br;
    br = tr;
    tr = old;
    r.turned = true;
    ++movesMade_;

    // Each round scores with its cascade number as multiplier, and cascades ends as the count of
    // rounds that removed something.
    for (int cascade = 1;; ++cascade) {
        std::vector<Run> runs = FindRuns();
        if (runs.empty()) break;
        r.cascades = cascade;
        r.points += RemoveRuns(runs, r, cascade);
        Collapse();
        if (cascade > 1000) break;  // a generator that keeps making runs must not hang the game
    }
    score_ += r.points;
    tokens_ += r.tokens;
    // movesMade_ counts in both modes but movesLeft_ only in Classic; the last move turns the
    // score into tokens once, so 450 points give 2 more tokens.
    if (cfg_.classic && movesLeft_ > 0) {
        --movesLeft_;
        if (movesLeft_ == 0) tokens_ += score_ / kPointsPerToken;
    }
    return r;
}

void Game::TickSecond() {
    // Does nothing in Classic or once the clock is at zero, so the end-of-game tokens are added
    // only once.
    if (cfg_.classic || secondsLeft_ <= 0) return;
    --secondsLeft_;
    if (secondsLeft_ == 0) tokens_ += score_ / kPointsPerToken;
}

bool Game::Over() const { return cfg_.classic ? movesLeft_ <= 0 : secondsLeft_ <= 0; }

std::string Game::BoardText() const {
    std::string s;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c) s += static_cast<char>('0' + board_[r][c].colour);
    return s;
}

// A locked gem shows 'L' even if it also carries a bonus mark.
std::string Game::BoardFlags() const {
    std::string s;
    for (int r = 0; r < kBoardSize; ++r)
        for (int c = 0; c < kBoardSize; ++c)
            s += board_[r][c].locked ? 'L' : board_[r][c].bonus ? 'b' : '.';
    return s;
}

// Every character is checked before the board is touched, so a false result leaves the board as it
// was; the score and counters are never changed.
bool Game::SetBoard(const std::string& colours, const std::string& flags) {
    const size_t n = kBoardSize * kBoardSize;
    if (colours.size() != n) return false;
    if (!flags.empty() && flags.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (colours[i] < '0' || colours[i] > '0' + kColourCount) return false;
        if (!flags.empty() && flags[i] != '.' && flags[i] != 'b' && flags[i] != 'L') return false;
    }
    for (size_t i = 0; i < n; ++i) {
        Cell c;
        c.colour = static_cast<unsigned char>(colours[i] - '0');
        if (!flags.empty() && c.colour != 0) {
            c.bonus = flags[i] == 'b';
            c.locked = flags[i] == 'L';
        }
        board_[i / kBoardSize][i % kBoardSize] = c;
    }
    return true;
}

}  // namespace sim
