// The assistant's way of looking at a game window, rebuilt for the tests
// of the stand-in: template search in a picture of the window at the
// cascade's tolerances, the game-over colour check, and the search regions.
#pragma once
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "sim/Bmp.h"
#include "sim/ScreenArt.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"
#ifdef KORR_HAVE_DIGITS
#include "digits/TextRecog.h"
#endif

namespace simtest {

using sim::Screen;
using sim::ScreenState;

// Kinds of screen the assistant tells apart, with the templates that
// identify each and the tolerance they are searched with, in cascade order.
struct Kind {
    const char* name;
    std::vector<int> ids;
    int tolerance;
    POINT originOffset;  // origin = match centre + this
};

const Kind kGameOverKind = {"gameover", {998, 997, 996}, 50, {0, 0}};
const std::vector<Kind> kCascade = {
    {"marker1", {994}, 15, {0, 0}},
    {"marker2", {194, 195}, 15, {0, 0}},
    {"board", {157}, 25, {12, 27}},
    {"marker0", {171}, 25, {0, 0}},
    {"marker5", {174}, 35, {0, 0}},
    {"marker4", {177, 178, 181, 182}, 25, {0, 0}},
    {"mode", {185}, 25, {0, 0}},
    {"marker3", {191}, 25, {0, 0}},
};

inline const char* KindOf(Screen s) {
    switch (s) {
    case Screen::Title: return "marker0";
    case Screen::Inter1: return "marker1";
    case Screen::Inter2: return "marker2";
    case Screen::Inter3: return "marker3";
    case Screen::Inter5: return "marker5";
    case Screen::List: return "marker4";
    case Screen::ModeChoice: return "mode";
    case Screen::Board: return "board";
    case Screen::GameOver: return "gameover";
    }
    return "";
}

// A painted game window: the picture at (dx, dy) on a page-coloured background.
struct WindowShot {
    std::string name;
    ScreenState state;
    int dx = 0, dy = 0, w = 0, h = 0;
    HBITMAP bmp = nullptr;
    std::vector<unsigned char> px;  // top-down BGR

    COLORREF At(int x, int y) const {
        const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 3];
        return RGB(p[2], p[1], p[0]);
    }
};

inline bool Near(COLORREF a, COLORREF b, int t) {
    return abs(GetRValue(a) - GetRValue(b)) <= t && abs(GetGValue(a) - GetGValue(b)) <= t &&
           abs(GetBValue(a) - GetBValue(b)) <= t;
}

// Pixels of the inclusive rectangle within t of the colour.
inline int Count(const WindowShot& s, RECT r, COLORREF c, int t) {
    int n = 0;
    for (int y = std::max(0L, r.top); y <= std::min<LONG>(s.h - 1, r.bottom); ++y)
        for (int x = std::max(0L, r.left); x <= std::min<LONG>(s.w - 1, r.right); ++x)
            if (Near(s.At(x, y), c, t)) ++n;
    return n;
}

// Template search in an inclusive rectangle of the shot, at a tolerance.
inline bool Find(const WindowShot& s, int id, RECT r, int tolerance, POINT& out) {
    HBITMAP needle = sim::ArtBitmap(id);
        if (!needle) return false;
    r.left = std::max(0L, r.left);
    r.top = std::max(0L, r.top);
    r.right = std::min<LONG>(s.w - 1, r.right);
    r.bottom = std::min<LONG>(s.h - 1, r.bottom);
    if (r.right < r.left || r.bottom < r.top) return false;
    HBITMAP crop = nullptr;
    CropBitmap(s.bmp, r, crop);
    colourTolerance = tolerance;
    POINT p{};
    bool found = crop && FindTemplate(crop, needle, p);
    colourTolerance = 0;
    if (crop) DeleteObject(crop);
    if (found) out = POINT{p.x + r.left, p.y + r.top};
    return found;
}

inline bool GameOverColours(const WindowShot& s, POINT m) {
    const LONG px = m.x, py = m.y;
    const COLORREF dark = RGB(33, 33, 33), black = RGB(0, 0, 0), orange = RGB(255, 150, 0),
                   yellow = RGB(255, 228, 4);
    RECT r1{px + 35, py - 8, px + 140, py + 10};
    if (!(Count(s, r1, dark, 5) >= 50 || Count(s, r1, black, 5) >= 50)) return false;
    if (!(Count(s, RECT{px + 20, py + 12, px + 30, py + 28}, orange, 50) >= 10 ||
          Count(s, RECT{px + 20, py - 23, px + 30, py - 7}, orange, 50) >= 10))
        return false;
    if (!(Count(s, RECT{px + 30, py - 10, px + 75, py + 15}, dark, 40) >= 171 ||
          Count(s, RECT{px + 70, py - 10, px + 115, py + 15}, dark, 40) >= 126))
        return false;
    return Count(s, RECT{px + 14, py - 11, px + 126, py - 6}, yellow, 25) > 600;
}

struct Located {
    std::string kind;
    POINT match{};
    POINT origin{};
};

// The assistant's locate in one search region: the game-over test first,
// then the cascade; the first template found wins.
inline bool Locate(const WindowShot& s, RECT region, Located& out) {
    for (int id : kGameOverKind.ids) {
        POINT m;
        if (Find(s, id, region, kGameOverKind.tolerance, m)) {
            if (GameOverColours(s, m)) {
                out = Located{"gameover", m, m};
                return true;
            }
            break;  // the first template found decides; its colour check failed
        }
    }
    for (const Kind& k : kCascade) {
        for (int id : k.ids) {
            POINT m;
            if (Find(s, id, region, k.tolerance, m)) {
                out = Located{k.name, m, POINT{m.x + k.originOffset.x, m.y + k.originOffset.y}};
                return true;
            }
        }
    }
    return false;
}

inline std::vector<RECT> SearchRegions(int W, int H) {
    return {RECT{0, 0, W / 2, H / 2},           RECT{W / 2, 0, W, H / 2},
            RECT{0, H / 2, W / 2, H},           RECT{W / 2, H / 2, W, H},
            RECT{W / 2 - 30, 0, W / 2 + 30, H}, RECT{0, H / 2 - 30, W, H / 2 + 30}};
}

inline bool Inside(RECT inner, RECT outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom && inner.right > inner.left && inner.bottom > inner.top;
}

inline RECT Offset(RECT r, POINT p) { return RECT{r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y}; }

// The area the assistant clicks on a located screen: its marker region as
// the screen's detector leaves it, or the mode button it prefers. False when
// the detector does not find its marker (or on the board, which has none).
inline bool AssistantClick(const WindowShot& s, const Located& l, bool classicMode, RECT& click) {
    const POINT o = l.origin;
    POINT m{};
    auto findAny = [&](std::initializer_list<int> ids, RECT region, int tolerance, int* used = nullptr) {
        for (int id : ids) {
            if (Find(s, id, region, tolerance, m)) {
                if (used) *used = id;
                return true;
            }
        }
        return false;
    };
    auto around = [&](int l0, int t0, int r0, int b0) { return RECT{m.x + l0, m.y + t0, m.x + r0, m.y + b0}; };
    const std::string& k = l.kind;
    if (k == "marker0") {
        if (!findAny({172, 173}, Offset(RECT{73, -119, 270, 2}, o), 30)) return false;
        click = around(3, -61, 91, 15);
    } else if (k == "marker1") {
        if (!findAny({995}, Offset(RECT{90, 117, 310, 209}, o), 25)) return false;
        click = around(-20, -13, 101, 12);
    } else if (k == "marker2") {
        if (!findAny({196, 197}, Offset(RECT{-15, -21, 94, 23}, o), 25)) return false;
        click = around(-10, -11, 79, 13);
    } else if (k == "marker3") {
        click = Offset(RECT{11, 0, 181, 28}, o);
        if (!findAny({192, 193}, click, 25)) return false;
    } else if (k == "marker4") {
        int used = 0;
        if (!findAny({179, 180}, Offset(RECT{-13, -86, 476, 47}, o), 25, &used)) return false;
        click = around(34, -15, 167, 15);
        POINT first = m;
        if (Find(s, used, RECT{first.x - 50, first.y + 20, first.x + 50, first.y + 75}, 25, m))
            click = around(34, -15, 167, 15);
    } else if (k == "marker5") {
        if (!findAny({175, 176}, Offset(RECT{-35, -30, 114, 29}, o), 35)) return false;
        click = around(-10, -10, 82, 11);
    } else if (k == "gameover") {
        if (!findAny({998, 997, 996}, Offset(RECT{-82, -66, 216, 86}, o), 50) || !GameOverColours(s, m))
            return false;
        click = around(30, -12, 152, 15);
    } else if (k == "mode") {
        RECT blitz = Offset(RECT{266, 48, 353, 76}, o), classic = Offset(RECT{-126, 50, -27, 76}, o);
        bool hasBlitz = findAny({188, 189}, blitz, 25);
        bool hasClassic = findAny({186, 187}, classic, 25);
        if (hasClassic && classicMode) click = classic;
        else if (hasBlitz) click = blitz;
        else return false;
    } else {
        return false;
    }
    return true;
}

// A picture of a window from a bitmap (which the shot then owns).
inline bool ShotFromBitmap(HBITMAP bmp, WindowShot& s) {
    s.bmp = bmp;
    return bmp && sim::ReadPixels(bmp, s.w, s.h, s.px);
}

// Captures the whole game window from the screen, as the assistant does,
// into a shot of its own (lastCapture keeps the capture itself).
inline bool CaptureShot(HWND w, WindowShot& s) {
    CaptureWholeWindow(w, lastCapture);
    if (!lastCapture) return false;
    return ShotFromBitmap(static_cast<HBITMAP>(CopyImage(lastCapture, IMAGE_BITMAP, 0, 0, 0)), s);
}

// The page marker where the assistant looks for it: the strip along the
// window's right edge, tolerance 25, 15 % of its pixels may differ.
inline bool FindPageMarker(HWND w, POINT& at) {
    RECT r{};
    GetWindowRect(w, &r);
    const LONG width = r.right - r.left;
    CaptureWholeWindow(w, lastCapture);
    colourTolerance = 25;
    bool found = FindResourceInWindowFuzzy(w, 988, at, RECT{width - 55, 70, width, 375}, false, false, 15);
    colourTolerance = 0;
    return found;
}

// Frees a shot's bitmap at the end of the scope.
struct ShotOwner {
    WindowShot& s;
    ~ShotOwner() {
        if (s.bmp) DeleteObject(s.bmp);
    }
};

#ifdef KORR_HAVE_DIGITS
// The game-over screen's number readers: font, first rectangle and the
// second one read only when the first gives 0 (relative to the origin).
struct NumberReader {
    int fontKey;
    RECT first, second;
};
const NumberReader kTokensReader{2001, {-217, -74, -143, -48}, {-314, 140, -243, 165}};
const NumberReader kScoreReader{2003, {-257, -160, -167, -146}, {-367, 52, -267, 68}};

// Reads one number the readers' way (white on black, tolerance 25, step 1,
// trimmed) from the window's last capture.
inline int ReadGameOverNumber(TextRecog& recog, HWND w, POINT o, const NumberReader& n) {
    for (const RECT* r : {&n.first, &n.second}) {
        recog.SetSource(w, o.x, o.y, n.fontKey);
        int v = TextRecog::TextToNumber(recog.ReadText(o.x + r->left, o.y + r->top, o.x + r->right, o.y + r->bottom,
                                                       RGB(255, 255, 255), RGB(0, 0, 0), false, 25, 1, true));
        if (v != 0 || r == &n.second) return v;
    }
    return 0;
}
#endif

}  // namespace simtest
