// Checks the stand-in's screens against what the assistant looks for:
// renders every screen variant, searches every template over the whole
// picture at the tolerance it is searched with, and reports any template
// found where it does not belong or missing where it does; runs the
// game-over colour check, reads the board by the reader's colour rules, and
// checks the number boxes. Writes each rendered screen as a BMP file.
//
//   art_check.exe [--margins] [output folder]     exit code 0 when everything holds
// --margins also reports, per template, the smallest tolerance at which it
// would be found anywhere it does not belong (slow: about two minutes).
#include "sim/Bmp.h"
#include "sim/ScreenArt.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

using namespace sim;

namespace {

// A picture as three bytes per pixel in blue, green, red order (Count reads red from byte 2). At
// does no bounds check, so callers keep x and y inside w by h.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> bgr;  // top row first
    const unsigned char* At(int x, int y) const { return &bgr[(static_cast<size_t>(y) * w + x) * 3]; }
};

// A failed read gives a 0 by 0 image rather than whatever ReadPixels left partly filled.
Image FromBitmap(HBITMAP bmp)
{
    Image im;
    if (!ReadPixels(bmp, im.w, im.h, im.bgr))
        im = Image{};
    return im;
}

// Paints the state at (0, 0) into a display-compatible bitmap of the picture's size. The bitmap is
// taken out of the memory context before its pixels are read and before it is deleted, because GDI
// cannot delete a bitmap that is still selected.
Image Render(const ScreenState& s)
{
    SIZE sz = PictureSize();
    HDC screen = GetDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(screen, sz.cx, sz.cy);
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(mem, bmp);
    PaintScreen(mem, 0, 0, s);
    SelectObject(mem, old);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    Image im = FromBitmap(bmp);
    DeleteObject(bmp);
    return im;
}

void Save(const Image& im, const std::string& path) { WriteBmp(path, im.w, im.h, im.bgr); }

// All top-left positions where the needle matches with at most `budget`
// mismatching pixels; answered as centres (x + w / 2, y + h / 2).
std::vector<POINT> FindAll(const Image& hay, const Image& needle, int tol, int budget = 0)
{
    std::vector<POINT> found;
    for (int y = 0; y + needle.h <= hay.h; ++y)
        for (int x = 0; x + needle.w <= hay.w; ++x) {
            // Counting stops as soon as bad passes the budget. A pixel counts as bad when any one
            // channel differs by more than tol, so with tol 25 and budget 0 a single pixel off by
            // 26 in blue rejects the position.
            int bad = 0;
            for (int j = 0; j < needle.h && bad <= budget; ++j)
                for (int i = 0; i < needle.w && bad <= budget; ++i) {
                    const unsigned char* a = hay.At(x + i, y + j);
                    const unsigned char* b = needle.At(i, j);
                    if (std::abs(a[0] - b[0]) > tol || std::abs(a[1] - b[1]) > tol || std::abs(a[2] - b[2]) > tol)
                        ++bad;
                }
            // A 23 by 23 needle matching with its top-left at (100, 40) is reported as (111, 51).
            if (bad <= budget)
                found.push_back(POINT{x + needle.w / 2, y + needle.h / 2});
        }
    return found;
}

// The smallest tolerance at which the needle would match at some position
// not in `skip` (positions given as centres); 256 when it never would.
int NearestTolerance(const Image& hay, const Image& needle, const std::vector<POINT>& skip)
{
    // worst is the largest channel difference anywhere under the needle, which is the smallest
    // tolerance at which that position would match with no mismatch budget.
    int best = 256;
    for (int y = 0; y + needle.h <= hay.h; ++y)
        for (int x = 0; x + needle.w <= hay.w; ++x) {
            bool skipped = false;
            // Skip positions are compared as centres, computed the same way FindAll reports them,
            // so expected positions from Expected can be passed straight in.
            for (POINT p : skip)
                if (p.x == x + needle.w / 2 && p.y == y + needle.h / 2)
                    skipped = true;
            if (skipped)
                continue;
            int worst = 0;
            // Scanning stops once worst reaches best, because that position can no longer lower
            // the answer.
            for (int j = 0; j < needle.h && worst < best; ++j)
                for (int i = 0; i < needle.w && worst < best; ++i) {
                    const unsigned char* a = hay.At(x + i, y + j);
                    const unsigned char* b = needle.At(i, j);
                    for (int k = 0; k < 3; ++k)
                        worst = std::max(worst, std::abs(a[k] - b[k]));
                }
            best = std::min(best, worst);
        }
    return best;
}

// Counts pixels in the inclusive rectangle whose red, green and blue are each within tol of the
// target. Parts of the rectangle outside the image are ignored, not clamped.
int Count(const Image& im, int l, int t, int r, int b, int red, int green, int blue, int tol)
{
    int n = 0;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            if (x < 0 || y < 0 || x >= im.w || y >= im.h)
                continue;
            const unsigned char* p = im.At(x, y);
            if (std::abs(p[2] - red) <= tol && std::abs(p[1] - green) <= tol && std::abs(p[0] - blue) <= tol)
                ++n;
        }
    return n;
}

// Four tests around (px, py), all required: a dark-grey or black band, an orange patch below or
// above, enough dark pixels in either half of a wider band, and more than 600 yellow pixels in a
// thin strip above.
bool GameOverColours(const Image& im, int px, int py)
{
    bool c1 = Count(im, px + 35, py - 8, px + 140, py + 10, 33, 33, 33, 5) >= 50 ||
              Count(im, px + 35, py - 8, px + 140, py + 10, 0, 0, 0, 5) >= 50;
    bool c2 = Count(im, px + 20, py + 12, px + 30, py + 28, 255, 150, 0, 50) >= 10 ||
              Count(im, px + 20, py - 23, px + 30, py - 7, 255, 150, 0, 50) >= 10;
    bool c3 = Count(im, px + 30, py - 10, px + 75, py + 15, 33, 33, 33, 40) >= 171 ||
              Count(im, px + 70, py - 10, px + 115, py + 15, 33, 33, 33, 40) >= 126;
    bool c4 = Count(im, px + 14, py - 11, px + 126, py - 6, 255, 228, 4, 25) > 600;
    return c1 && c2 && c3 && c4;
}

// tol is the tolerance the template is searched with. A match of partner at a spot where this id
// is expected, or the reverse, is not reported as stray.
struct Searched {
    int id;
    int tol;
    int partner;  // the other look searched with it, 0 none
};

// Partners are listed in both directions (172 with 173, and 173 with 172), so PartnerOf answers
// the same from either side.
const Searched kSearched[] = {
    {157, 25, 0},   {171, 25, 0},   {172, 30, 173}, {173, 30, 172}, {174, 35, 0},   {175, 35, 176}, {176, 35, 175},
    {177, 25, 0},   {178, 25, 0},   {179, 25, 180}, {180, 25, 179}, {181, 25, 0},   {182, 25, 0},   {185, 25, 0},
    {186, 25, 187}, {187, 25, 186}, {188, 25, 189}, {189, 25, 188}, {190, 25, 0},   {191, 25, 0},   {192, 25, 193},
    {193, 25, 192}, {194, 15, 195}, {195, 15, 194}, {196, 25, 197}, {197, 25, 196}, {994, 15, 0},   {995, 25, 0},
    {996, 50, 0},   {997, 50, 0},   {998, 50, 0},
};

struct Expect {
    int id;
    POINT at;
};

// Gives 0 both for ids without a partner and for ids not in the table.
int PartnerOf(int id)
{
    for (const Searched& s : kSearched)
        if (s.id == id)
            return s.partner;
    return 0;
}

// Lists each template id that must be found and its centre, measured from GameOrigin. A hover on
// button 0 (or 1 for a second button) switches the expected id to the other member of its pair;
// for example, the title expects 173 rather than 172 when hover is 0.
std::vector<Expect> Expected(const ScreenState& s)
{
    std::vector<Expect> e;
    bool h0 = s.hover == 0, h1 = s.hover == 1;
    POINT o = GameOrigin(s);
    switch (s.screen) {
    case Screen::Title:
        e.push_back({171, o});
        e.push_back({h0 ? 173 : 172, {o.x + 120, o.y - 20}});
        break;
    case Screen::Inter1:
        e.push_back({994, o});
        e.push_back({995, {o.x + 120, o.y + 150}});
        break;
    case Screen::Inter2:
        e.push_back({h0 ? 195 : 194, o});
        e.push_back({h0 ? 197 : 196, {o.x + 17, o.y}});
        break;
    case Screen::Inter3:
        e.push_back({191, o});
        e.push_back({h0 ? 193 : 192, {o.x + 96, o.y + 14}});
        break;
    case Screen::Inter5:
        e.push_back({174, o});
        e.push_back({h0 ? 176 : 175, {o.x + 20, o.y}});
        break;
    case Screen::List: {
        static const int marks[4] = {177, 178, 181, 182};
        e.push_back({marks[s.listMark], o});
        e.push_back({h0 ? 180 : 179, {o.x + 40, o.y}});
        // The second list copy sits 45 pixels lower, and its look follows hover 1.
        if (s.listCopies >= 2)
            e.push_back({h1 ? 180 : 179, {o.x + 40, o.y + 45}});
        break;
    }
    case Screen::ModeChoice:
        e.push_back({185, o});
        e.push_back({h0 ? 187 : 186, {o.x - 76, o.y + 63}});
        if (s.blitzShown)
            e.push_back({h1 ? 189 : 188, {o.x + 309, o.y + 62}});
        break;
    case Screen::Board:
        // Besides 157, every cell that is locked and coloured expects 190 at its centre plus (7,
        // 7). Uncoloured locked cells expect nothing.
        e.push_back({157, {o.x - 12, o.y - 27}});
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                if (s.board[r][c].locked && s.board[r][c].colour) {
                    POINT p = CellCentre(r, c);
                    e.push_back({190, {p.x + 7, p.y + 7}});
                }
        break;
    case Screen::GameOver: {
        // gameOverMark 0, 1 and 2 pick 998, 997 and 996.
        static const int marks[3] = {998, 997, 996};
        e.push_back({marks[s.gameOverMark], o});
        break;
    }
    }
    return e;
}

// Incremented by every Fail; main exits with 1 when it is non-zero.
int failures = 0;

// Up to four ints are formatted into fmt, so fmt may use only %d conversions; unused arguments are
// ignored and the text is cut at 255 characters.
void Fail(const std::string& name, const char* fmt, int a = 0, int b = 0, int c = 0, int d = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, fmt, a, b, c, d);
    std::printf("FAIL %s: %s\n", name.c_str(), text);
    ++failures;
}

// Each row holds red, green, blue, tolerance and the minimum pixel count. Rows are tried in order
// and the first one met sets the colour, so an earlier rule wins over a later one matching the
// same cell.
const int kRules[10][5] = {
    {5, 223, 27, 21, 1},   {103, 220, 101, 21, 1}, {253, 27, 56, 21, 1},  {239, 15, 239, 21, 1},
    {234, 124, 252, 21, 1}, {254, 122, 23, 21, 1}, {254, 250, 36, 21, 1}, {22, 119, 239, 21, 1},
    {168, 168, 168, 7, 6}, {249, 250, 227, 1, 6}};
// Colour number read for each row of kRules; several rows name the same colour.
const int kRuleColour[10] = {1, 1, 5, 3, 3, 2, 6, 7, 4, 4};

// Reads each cell from the 25 by 25 square centred on CellCentre (plus or minus 12, inclusive) and
// compares it with the drawn state. Colour 0 means no rule matched.
void CheckBoard(const std::string& name, const Image& im, const ScreenState& s, const Image& lock)
{
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            POINT p = CellCentre(r, c);
            int l = p.x - 12, t = p.y - 12, rr = p.x + 12, b = p.y + 12;
            int colour = 0;
            for (int k = 0; k < 10 && !colour; ++k)
                if (Count(im, l, t, rr, b, kRules[k][0], kRules[k][1], kRules[k][2], kRules[k][3]) >= kRules[k][4])
                    colour = kRuleColour[k];
            bool bonus = false, locked = false;
            if (colour) {
                // A coloured cell with more than 5 exactly black pixels reads as bonus, and then
                // the lock is not looked for.
                bonus = Count(im, l, t, rr, b, 0, 0, 0, 0) > 5;
                if (!bonus) {
                    Image sq;
                    sq.w = 25;
                    sq.h = 25;
                    sq.bgr.resize(25 * 25 * 3);
                    for (int y = 0; y < 25; ++y)
                        for (int x = 0; x < 25; ++x)
                            std::copy(im.At(l + x, t + y), im.At(l + x, t + y) + 3, &sq.bgr[(y * 25 + x) * 3]);
                    // The lock template is searched inside the copied square at tolerance 25, so a
                    // lock counts only when it lies wholly within the cell.
                    locked = !FindAll(sq, lock, 25).empty();
                }
            }
            const Gem& g = s.board[r][c];
            // A bonus gem is expected to read unlocked even when locked is set, and an uncoloured
            // cell reads as neither.
            bool wantLocked = g.locked && g.colour && !g.bonus;
            bool wantBonus = g.bonus && g.colour;
            if (colour != g.colour || bonus != wantBonus || locked != wantLocked)
                Fail(name, "cell %d reads colour %d (bonus/lock %d), drawn %d", r * 8 + c, colour,
                     bonus * 2 + locked, g.colour);
        }
}

// Number boxes: the ink lies inside the rectangle with a blank column on both
// sides and a blank last row.
void CheckNumber(const std::string& name, const Image& im, int l, int t, int r, int b, bool wantInk)
{
    // Ink is any pixel with all three channels at 230 or above. maxX staying at -1 means no ink
    // was seen.
    int minX = 1 << 30, maxX = -1, maxY = -1;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x) {
            const unsigned char* p = im.At(x, y);
            if (p[0] >= 230 && p[1] >= 230 && p[2] >= 230) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    if (!wantInk) {
        if (maxX >= 0)
            Fail(name, "ink in the number box at (%d, %d) that should be empty", l, t);
        return;
    }
    // With a box from x 100 to 190, ink at x 100 or 190 fails, and so does ink on the bottom row;
    // the top row is not checked.
    if (maxX < 0 || minX <= l || maxX >= r || maxY >= b)
        Fail(name, "number ink in (%d, %d): bounds x %d..%d", l, t, minX, maxX);
}

// The first match of a template inside an inclusive rectangle, as the
// assistant's search answers it; false when none.
bool FindIn(const Image& im, int id, int tol, int l, int t, int r, int b, POINT* at)
{
    // The rectangle is clamped to the image, and a rectangle that is empty after clamping finds
    // nothing.
    Image crop;
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, im.w - 1);
    b = std::min(b, im.h - 1);
    if (r < l || b < t)
        return false;
    crop.w = r - l + 1;
    crop.h = b - t + 1;
    crop.bgr.resize(static_cast<size_t>(crop.w) * crop.h * 3);
    for (int y = 0; y < crop.h; ++y)
        std::copy(im.At(l, t + y), im.At(l, t + y) + crop.w * 3, &crop.bgr[static_cast<size_t>(y) * crop.w * 3]);
    // The template is read afresh from ArtBitmap on each call and searched with no mismatch
    // budget. It must fit wholly inside the crop, so a match overhanging the rectangle is missed.
    std::vector<POINT> found = FindAll(crop, FromBitmap(ArtBitmap(id)), tol);
    // found is in scan order, top row first, so the first entry is the top-most match and, among
    // those, the left-most.
    if (found.empty())
        return false;
    *at = POINT{found[0].x + l, found[0].y + t};
    return true;
}

// Ids are tried in the order given, and the first id with any match wins even when a later id
// matches higher up. at is written only when something is found.
bool FindAny(const Image& im, std::initializer_list<int> ids, int tol, RECT r, POINT* at)
{
    for (int id : ids)
        if (FindIn(im, id, tol, r.left, r.top, r.right, r.bottom, at))
            return true;
    return false;
}

// Runs the screen's marker detectors on the picture as the assistant lays
// their regions out from the origin, and checks that each click region
// (right and bottom excluded) lies inside one of the screen's buttons.
void CheckClicks(const std::string& name, const Image& im, const ScreenState& s)
{
    POINT o = GameOrigin(s);
    int x = o.x, y = o.y;
    std::vector<RECT> clicks;
    POINT p{0, 0}, q{0, 0};
    switch (s.screen) {
    case Screen::Title:
        // Each click region is placed from the found marker's centre p, except on Inter3 and
        // ModeChoice, where the search rectangle itself becomes the region.
        if (FindAny(im, {172, 173}, 30, RECT{x + 73, y - 119, x + 270, y + 2}, &p))
            clicks.push_back(RECT{p.x + 3, p.y - 61, p.x + 91, p.y + 15});
        break;
    case Screen::Inter1:
        if (FindAny(im, {995}, 25, RECT{x + 90, y + 117, x + 310, y + 209}, &p))
            clicks.push_back(RECT{p.x - 20, p.y - 13, p.x + 101, p.y + 12});
        break;
    case Screen::Inter2:
        if (FindAny(im, {196, 197}, 25, RECT{x - 15, y - 21, x + 94, y + 23}, &p))
            clicks.push_back(RECT{p.x - 10, p.y - 11, p.x + 79, p.y + 13});
        break;
    case Screen::Inter3:
        if (FindAny(im, {192, 193}, 25, RECT{x + 11, y, x + 181, y + 28}, &p))
            clicks.push_back(RECT{x + 11, y, x + 181, y + 28});
        break;
    case Screen::List: {
        int t = 179;
        // The whole region is searched for 179 first and then 180. Whichever is found is also the
        // id searched for a second copy, which must lie 20 to 75 pixels below and within 50
        // sideways.
        if (!FindIn(im, t, 25, x - 13, y - 86, x + 476, y + 47, &p)) {
            t = 180;
            if (!FindIn(im, t, 25, x - 13, y - 86, x + 476, y + 47, &p))
                break;
        }
        RECT r{p.x + 34, p.y - 15, p.x + 167, p.y + 15};
        // When a lower copy is found, its region replaces the first, so only one region is kept
        // either way.
        if (FindIn(im, t, 25, p.x - 50, p.y + 20, p.x + 50, p.y + 75, &q))
            r = RECT{q.x + 34, q.y - 15, q.x + 167, q.y + 15};
        clicks.push_back(r);
        break;
    }
    case Screen::Inter5:
        if (FindAny(im, {175, 176}, 35, RECT{x - 35, y - 30, x + 114, y + 29}, &p))
            clicks.push_back(RECT{p.x - 10, p.y - 10, p.x + 82, p.y + 11});
        break;
    case Screen::GameOver:
        // A game-over mark yields a region only if GameOverColours also holds at the found centre.
        if (FindAny(im, {998, 997, 996}, 50, RECT{x - 82, y - 66, x + 216, y + 86}, &p) && GameOverColours(im, p.x, p.y))
            clicks.push_back(RECT{p.x + 30, p.y - 12, p.x + 152, p.y + 15});
        break;
    case Screen::ModeChoice:
        // The Blitz caption must be found exactly when blitzShown is set; the message prints the
        // found state as the opposite of blitzShown.
        if (s.blitzShown != FindAny(im, {188, 189}, 25, RECT{x + 266, y + 48, x + 353, y + 76}, &p))
            Fail(name, "Blitz caption found: %d, shown: %d", !s.blitzShown, s.blitzShown);
        if (s.blitzShown)
            clicks.push_back(RECT{x + 266, y + 48, x + 353, y + 76});
        if (FindAny(im, {186, 187}, 25, RECT{x - 126, y + 50, x - 27, y + 76}, &p))
            clicks.push_back(RECT{x - 126, y + 50, x - 27, y + 76});
        break;
    case Screen::Board: return;
    }
    ButtonArea areas[4];
    int n = Buttons(s, areas, 4);
    // Buttons fills at most four areas and returns their number. Only the mode screen expects one
    // region per button; every other screen checked here expects exactly one.
    int expected = s.screen == Screen::ModeChoice ? n : 1;
    if (static_cast<int>(clicks.size()) != expected)
        Fail(name, "%d click regions found, %d expected", static_cast<int>(clicks.size()), expected);
    for (const RECT& c : clicks) {
        bool inside = false;
        for (int i = 0; i < n; ++i) {
            const RECT& b = areas[i].rect;
            // Containment includes the edges, so a region sharing a button's border still counts
            // as inside.
            if (c.left >= b.left && c.top >= b.top && c.right <= b.right && c.bottom <= b.bottom)
                inside = true;
        }
        if (!inside)
            Fail(name, "click region (%d, %d, %d, %d) outside every button", c.left, c.top, c.right, c.bottom);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out = ".";
    bool margins = false;
    // --margins may appear anywhere; any other argument is the output folder, and the last one
    // given wins.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--margins")
            margins = true;
        else
            out = argv[i];
    }
    // ArtBitmap is used only after LoadArt succeeds.
    if (!LoadArt()) {
        std::printf("FAIL: pictures missing\n");
        return 1;
    }
    // needles has the same order as kSearched, and the loops below index both with the same k.
    std::vector<Image> needles;
    for (const Searched& s : kSearched)
        needles.push_back(FromBitmap(ArtBitmap(s.id)));
    Image marker = FromBitmap(ArtBitmap(988));
    Image lock = FromBitmap(ArtBitmap(190));

    std::vector<std::pair<std::string, ScreenState>> variants;
    auto add = [&](const std::string& name, ScreenState s) { variants.push_back({name, s}); };
    // A name is picked by casting its index to Screen, so this order has to follow the enum.
    const char* names[] = {"title", "inter1", "inter2", "inter3", "inter5", "list", "mode", "board", "gameover"};
    for (int k = 0; k < 9; ++k) {
        ScreenState s;
        s.screen = static_cast<Screen>(k);
        if (s.screen == Screen::Board) {
            // A fixed seed and a fixed linear congruential step make the same board on every run.
            // Colour (r*8+c) % 8 puts colour 0, an empty cell, once in every eight cells.
            unsigned seed = 7;
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kCols; ++c) {
                    seed = seed * 1103515245u + 12345u;
                    Gem& g = s.board[r][c];
                    g.colour = static_cast<unsigned char>((r * 8 + c) % 8);
                    // Bonus and locked come from different bits of the same seed, so about one
                    // cell in five is bonus and one in four locked, independently.
                    g.bonus = (seed >> 16) % 5 == 0;
                    g.locked = (seed >> 20) % 4 == 0;
                }
            s.score = 12345;
            s.movesLeft = 27;
        }
        if (s.screen == Screen::GameOver) {
            s.score = 98760;
            s.tokens = 25;
        }
        add(names[k], s);
        ButtonArea areas[4];
        int n = Buttons(s, areas, 4);
        // Adds one extra variant per button, with hover set to that button's index, for example
        // title_hover0.
        for (int i = 0; i < n; ++i) {
            ScreenState h = s;
            h.hover = i;
            add(std::string(names[k]) + "_hover" + std::to_string(i), h);
        }
    }
    // The copies loop runs once. hover goes from -1 to 1, giving list2_hover0 to list2_hover2.
    for (int copies = 2; copies <= 2; ++copies)
        for (int hover = -1; hover <= 1; ++hover) {
            ScreenState s;
            s.screen = Screen::List;
            s.listCopies = 2;
            s.hover = hover;
            add("list2_hover" + std::to_string(hover + 1), s);
        }
    // Marks 1 to 3 only; the plain list variant already covers mark 0.
    for (int m = 1; m < 4; ++m) {
        ScreenState s;
        s.screen = Screen::List;
        s.listMark = m;
        add("list_mark" + std::to_string(m), s);
    }
    {
        ScreenState s;
        s.screen = Screen::ModeChoice;
        s.blitzShown = false;
        add("mode_classic_only", s);
        ScreenState b;
        b.screen = Screen::Board;
        b.classic = false;
        b.secondsLeft = 41;
        // Colours run from 1 to 7 and are never 0, so every cell of the Blitz board is filled; one
        // cell is locked and one is bonus.
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
                b.board[r][c].colour = static_cast<unsigned char>(1 + (r + 2 * c) % 7);
        b.board[3][3].locked = true;
        b.board[5][6].bonus = true;
        add("board_blitz", b);
    }
    // Makes 2 x 2 x 3 x 2 = 24 variants. For example, left 1, second 0, mark 2 and hover -1 is
    // named gameover_l1s0m2h0.
    for (int left = 0; left <= 1; ++left)
        for (int second = 0; second <= 1; ++second)
            for (int mark = 0; mark < 3; ++mark)
                for (int hover = -1; hover <= 0; ++hover) {
                    ScreenState s;
                    s.screen = Screen::GameOver;
                    s.panelAtLeft = left;
                    s.secondRects = second;
                    s.gameOverMark = mark;
                    s.hover = hover;
                    s.score = 4070 + mark;
                    s.tokens = 7;
                    add("gameover_l" + std::to_string(left) + "s" + std::to_string(second) + "m" + std::to_string(mark) +
                            "h" + std::to_string(hover + 1),
                        s);
                }

    // For each template, the lowest false-match tolerance over all variants and the variant where
    // it occurs; 256 means none was found.
    std::vector<int> nearest(needles.size(), 256);
    std::vector<std::string> nearestWhere(needles.size());
    for (auto& v : variants) {
        const std::string& name = v.first;
        const ScreenState& s = v.second;
        Image im = Render(s);
        Save(im, out + "/" + name + ".bmp");
        std::vector<Expect> want = Expected(s);
        std::vector<bool> seen(want.size(), false);
        for (size_t k = 0; margins && k < needles.size(); ++k) {
            std::vector<POINT> skip;
            // A position is excluded when the template or its partner is expected there, the same
            // exemption the stray check below applies.
            for (const Expect& e : want)
                if (e.id == kSearched[k].id || PartnerOf(e.id) == kSearched[k].id)
                    skip.push_back(e.at);
            int n = NearestTolerance(im, needles[k], skip);
            if (n < nearest[k]) {
                nearest[k] = n;
                nearestWhere[k] = name;
            }
        }
        for (size_t k = 0; k < needles.size(); ++k) {
            int id = kSearched[k].id;
            // Every match must land exactly on an expected centre, of its own id or of an id whose
            // partner it is; only its own id marks that expectation as seen.
            for (POINT p : FindAll(im, needles[k], kSearched[k].tol)) {
                bool ok = false;
                for (size_t e = 0; e < want.size(); ++e) {
                    if (want[e].at.x != p.x || want[e].at.y != p.y)
                        continue;
                    if (want[e].id == id)
                        seen[e] = true, ok = true;
                    else if (PartnerOf(want[e].id) == id)
                        ok = true;
                }
                if (!ok)
                    Fail(name, "template %d found at (%d, %d)", id, p.x, p.y);
            }
        }
        for (size_t e = 0; e < want.size(); ++e)
            if (!seen[e])
                Fail(name, "template %d missing at (%d, %d)", want[e].id, want[e].at.x, want[e].at.y);
        // 15 / 100.0 x 529 = 79.35, cut to 79, so the marker must not be found anywhere even with
        // up to 79 mismatching pixels.
        int budget = static_cast<int>(static_cast<float>(15 / 100.0 * (23 * 23)));
        for (POINT p : FindAll(im, marker, 25, budget))
            Fail(name, "page marker found at (%d, %d)", p.x, p.y);

        // The game-over colour check holds at the game-over mark and nowhere else
        // that a game-over template is found.
        POINT o = GameOrigin(s);
        if (s.screen == Screen::GameOver) {
            if (!GameOverColours(im, o.x, o.y))
                Fail(name, "game-over colour check fails at (%d, %d)", o.x, o.y);
            // With the second set of rectangles on the right, the two usual number boxes must be
            // blank and two other boxes must carry the numbers instead.
            bool second = s.secondRects && !s.panelAtLeft;
            CheckNumber(name, im, o.x - 257, o.y - 160, o.x - 167, o.y - 146, !second);
            CheckNumber(name, im, o.x - 217, o.y - 74, o.x - 143, o.y - 48, !second);
            if (second) {
                CheckNumber(name, im, o.x - 367, o.y + 52, o.x - 267, o.y + 68, true);
                CheckNumber(name, im, o.x - 314, o.y + 140, o.x - 243, o.y + 165, true);
            }
        }
        if (s.screen == Screen::Board)
            CheckBoard(name, im, s, lock);
        // Runs for every screen; for the board it returns at once.
        CheckClicks(name, im, s);
        std::printf("checked %s\n", name.c_str());
    }
    // Printed once after all variants, so each line reports the worst case over every screen.
    for (size_t k = 0; margins && k < needles.size(); ++k)
        std::printf("template %d, searched at %d: nearest false match needs %d (%s)\n", kSearched[k].id,
                    kSearched[k].tol, nearest[k], nearestWhere[k].c_str());
    std::printf("%d variants, %d failures\n", static_cast<int>(variants.size()), failures);
    // Exit code 1 when any check failed and 0 otherwise; the missing-art case has already returned
    // 1.
    return failures ? 1 : 0;
}
