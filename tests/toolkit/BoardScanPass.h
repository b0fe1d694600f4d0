// What one scan of the game's board screen asks of the toolkit while the game
// is tracked: after the capture, the board's template in the 51 x 51 square
// around its last match, and then per board cell the colour counts of the
// board reader (rules in order until one holds), the black count and the lock
// search. The whole locate adds the page marker along the right edge and the
// templates tried before the board's in the square. Runs on either way of answering (BitmapRoute.h), so that the
// tests can compare the answers and the benchmark the times.
#pragma once
#include <windows.h>

#include "toolkit/ImageSearch.h"

namespace boardscan {

struct Cell {
    int colour = 0;
    bool bonus = false;
    bool locked = false;
    bool operator==(const Cell& o) const { return colour == o.colour && bonus == o.bonus && locked == o.locked; }
};

struct Result {
    bool pageMarker = false;
    POINT pageMarkerAt = {-1, -1};
    int foundId = 0;  // the first template of the square that was found, 0 for none
    POINT match = {-1, -1};
    Cell cells[64];
    int counts = 0;   // colour counts made
    int searches = 0;  // template searches made
};

// The board reader's colour rules, in the order they are tried.
struct ColourRule {
    COLORREF colour;
    int tolerance;
    int atLeast;
    int colourId;
};
constexpr ColourRule kRules[] = {
    {0x1BDF05, 21, 1, 1}, {0x65DC67, 21, 1, 1}, {0x381BFD, 21, 1, 5}, {0xEF0FEF, 21, 1, 3},
    {0xFC7CEA, 21, 1, 3}, {0x177AFE, 21, 1, 2}, {0x24FAFE, 21, 1, 6}, {0xEF7716, 21, 1, 7},
    {0xA8A8A8, 7, 6, 4},  {0xE3FAF9, 1, 6, 4},
};
constexpr WORD kLockMarker = 190;
constexpr WORD kBoardMark = 157;
constexpr WORD kPageMarker = 988;

// The scan after the capture: `size` is the game window's size (the capture
// is one larger), `lastMatch` the previous match of the board's template;
// `wholeLocate` adds the searches of the locate that come before the board's.
template <class Route>
Result Scan(Route& route, HWND window, SIZE size, POINT lastMatch, bool wholeLocate) {
    Result r;
    const int W = size.cx;
    if (wholeLocate) {
        colourTolerance = 25;
        ++r.searches;
        r.pageMarker = route.Find(window, kPageMarker, r.pageMarkerAt, RECT{W - 55, 70, W, 375}, 15);
    }

    const RECT square = {lastMatch.x - 25, lastMatch.y - 25, lastMatch.x + 25, lastMatch.y + 25};
    const struct {
        WORD id;
        int tolerance;
    } tries[] = {{998, 50}, {997, 50}, {996, 50}, {994, 15}, {194, 15}, {195, 15}, {kBoardMark, 25}};
    for (const auto& t : tries) {
        if (!wholeLocate && t.id != kBoardMark) continue;
        colourTolerance = t.tolerance;
        ++r.searches;
        if (route.Find(window, t.id, r.match, square, -1)) {
            r.foundId = t.id;
            break;
        }
    }
    colourTolerance = 0;
    if (r.foundId != kBoardMark) return r;

    const POINT origin = {r.match.x + 12, r.match.y + 27};
    for (int i = 0; i < 64; ++i) {
        const int x = origin.x + 108 + 47 * (i % 8), y = origin.y - 296 + 47 * (i / 8);
        const RECT s = {x - 12, y - 12, x + 12, y + 12};
        Cell& cell = r.cells[i];
        for (const ColourRule& rule : kRules) {
            ++r.counts;
            if (route.Count(window, rule.colour, s, rule.tolerance) >= rule.atLeast) {
                cell.colour = rule.colourId;
                break;
            }
        }
        if (!cell.colour) continue;
        ++r.counts;
        if (route.Count(window, RGB(0, 0, 0), s, 0) > 5) {
            cell.bonus = true;
            continue;
        }
        colourTolerance = 25;
        POINT at = {0, 0};
        ++r.searches;
        cell.locked = route.Find(window, kLockMarker, at, s, -1);
        colourTolerance = 0;
    }
    return r;
}

}  // namespace boardscan
