// What the stand-in's record says about a run of the assistant: its clicks,
// the blocks they turned, the screens shown and the games finished, with
// the times (ms since the stand-in started) at which they happened.
#pragma once
#include <string>
#include <vector>

#include "tests/sim/SimProcess.h"

namespace e2e {

struct Click {
    long t;
    std::string screen;  // the screen the click landed on
    std::string hit;     // next, classic, blitz, play_again, block or none
    long x, y;           // window coordinates
};

struct Rotate {
    long t;
    long row, col;
    bool turned;
};

struct Game {
    long t;
    std::string mode;
    long score, tokens, moves;
};

struct Shown {
    long t;
    std::string screen;
};

// How long after a Blitz game's end a click still belongs to its last move.
// The assistant looks at the board's place once more right before it
// presses a move, so only the moment between that look and the press is
// left, and the stand-in's own delay in drawing the game-over screen: a few
// milliseconds, with room here for a stalled machine.
constexpr long kLateMoveMs = 100;

struct RecordFacts {
    std::vector<Click> clicks;
    std::vector<Rotate> rotates;
    std::vector<Game> games;
    std::vector<Shown> screens;
    int keys = 0;         // key events (the browser zoom reset)
    int zooms = 0;        // zoom resets that took effect
    int resizes = 0;      // window size changes
    int errors = 0;

    static RecordFacts From(const std::vector<std::string>& lines) {
        using simtest::Field;
        using simtest::FieldInt;
        RecordFacts f;
        for (const auto& l : lines) {
            const std::string ev = Field(l, "event");
            const long t = FieldInt(l, "t");
            if (ev == "click")
                f.clicks.push_back({t, Field(l, "screen"), Field(l, "hit"), FieldInt(l, "x"), FieldInt(l, "y")});
            else if (ev == "rotate")
                f.rotates.push_back({t, FieldInt(l, "row"), FieldInt(l, "col"), Field(l, "turned") == "true"});
            else if (ev == "game")
                f.games.push_back({t, Field(l, "mode"), FieldInt(l, "score"), FieldInt(l, "tokens"),
                                   FieldInt(l, "moves")});
            else if (ev == "screen")
                f.screens.push_back({t, Field(l, "screen")});
            else if (ev == "key")
                ++f.keys;
            else if (ev == "zoom")
                ++f.zooms;
            else if (ev == "resize")
                ++f.resizes;
            else if (ev == "error")
                ++f.errors;
        }
        return f;
    }

    // A move that came too late: a click on the game-over screen of a Blitz
    // game whose clock ran out between the assistant's last look at the
    // board and its press.
    bool IsLateMove(const Click& c) const {
        if (c.hit != "none" || c.screen != "gameover") return false;
        for (const auto& g : games)
            if (g.mode == "blitz" && c.t >= g.t && c.t - g.t <= kLateMoveMs) return true;
        return false;
    }
    std::vector<Click> LateMoves() const {
        std::vector<Click> out;
        for (const auto& c : clicks)
            if (IsLateMove(c)) out.push_back(c);
        return out;
    }
    // Clicks that hit neither a button nor a block of the board (late moves
    // aside).
    std::vector<Click> StrayClicks() const {
        std::vector<Click> out;
        for (const auto& c : clicks)
            if (c.hit == "none" && !IsLateMove(c)) out.push_back(c);
        return out;
    }
    int ClicksOn(const std::string& hit) const {
        int n = 0;
        for (const auto& c : clicks) n += c.hit == hit;
        return n;
    }
    int ClicksBetween(long from, long to) const {
        int n = 0;
        for (const auto& c : clicks) n += c.t >= from && c.t < to;
        return n;
    }
    int RotatesAfter(long from) const {
        int n = 0;
        for (const auto& r : rotates) n += r.t >= from;
        return n;
    }
    int UnturnedBlocks() const {
        int n = 0;
        for (const auto& r : rotates) n += !r.turned;
        return n;
    }
    long HighScore() const {
        long best = 0;
        for (const auto& g : games)
            if (g.score > best) best = g.score;
        return best;
    }
    long TokensWon() const {
        long sum = 0;
        for (const auto& g : games) sum += g.tokens;
        return sum;
    }
    bool Saw(const std::string& screen) const {
        for (const auto& s : screens)
            if (s.screen == screen) return true;
        return false;
    }
};

}  // namespace e2e
