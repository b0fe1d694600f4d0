// The game's screens, composed from the program's bitmap resources (the
// template pictures, their lighter looks and the gem tiles, drawn by
// tools/make_art.py), flat panels, the pixel font of ArtPalette.h, and the
// numbers in the game's own number fonts.
#include "sim/ScreenArt.h"

#include "digits/GlyphRenderer.h"
#include "sim/ArtPalette.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace sim {

namespace {

using namespace art;

const int kPictureW = 760;
const int kPictureH = 540;

// Every picture the screens use, loaded once for the life of the program.
std::map<int, HBITMAP>& Pictures()
{
    static std::map<int, HBITMAP> pictures;
    return pictures;
}

const int kTemplateIds[] = {157, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 185, 186, 187, 188, 189,
                            190, 191, 192, 193, 194, 195, 196, 197, 988, 994, 995, 996, 997, 998};
const int kSingleIds[] = {157, 171, 174, 177, 178, 181, 182, 185, 190, 191, 988, 994, 995, 996, 997, 998};

// Paints the picture with its top-left at (x, y), or (when centred) with its
// centre, as the template search answers it ((w div 2, h div 2) from the
// top-left), on (x, y). Nothing is painted when the picture is missing.
void Blit(HDC dc, int id, int x, int y, bool centred = false)
{
    HBITMAP bmp = ArtBitmap(id);
    BITMAP info;
    if (!bmp || !GetObjectA(bmp, sizeof info, &info))
        return;
    if (centred) {
        x -= info.bmWidth / 2;
        y -= info.bmHeight / 2;
    }
    HDC mem = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, old);
    DeleteDC(mem);
}

void BlitCentred(HDC dc, int id, int cx, int cy) { Blit(dc, id, cx, cy, true); }

void Fill(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    RECT rc{l, t, r, b};
    HBRUSH br = CreateSolidBrush(c);
    FillRect(dc, &rc, br);
    DeleteObject(br);
}

void Frame(HDC dc, int l, int t, int r, int b, COLORREF c)
{
    Fill(dc, l, t, r, t + 1, c);
    Fill(dc, l, b - 1, r, b, c);
    Fill(dc, l, t, l + 1, b, c);
    Fill(dc, r - 1, t, r, b, c);
}

const Glyph* FindGlyph(char ch)
{
    for (const Glyph& g : kFont)
        if (g.ch == ch)
            return &g;
    return nullptr;
}

int TextWidth(const char* text, int scale)
{
    int n = static_cast<int>(std::strlen(text));
    return n ? (n * 6 - 1) * scale : 0;
}

// Text in the 5 x 7 pixel font, each font pixel a scale x scale square.
void Text(HDC dc, int x, int y, const char* text, COLORREF c, int scale = 1)
{
    HBRUSH brush = scale == 1 ? nullptr : CreateSolidBrush(c);
    for (int i = 0; text[i]; ++i) {
        const Glyph* g = FindGlyph(text[i]);
        if (!g)
            continue;
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                if (g->rows[r] & (0x10 >> k)) {
                    int px = x + (i * 6 + k) * scale, py = y + r * scale;
                    if (scale == 1) {
                        SetPixelV(dc, px, py, c);
                    } else {
                        RECT square{px, py, px + scale, py + scale};
                        FillRect(dc, &square, brush);
                    }
                }
    }
    if (brush)
        DeleteObject(brush);
}

void TextCentred(HDC dc, int cx, int y, const char* text, COLORREF c, int scale = 1)
{
    Text(dc, cx - TextWidth(text, scale) / 2, y, text, c, scale);
}

// A colour kHoverPercent of the way towards white, as the lighter looks of
// the pictures are made.
COLORREF Lighter(COLORREF c)
{
    auto up = [](int v) { return v + ((255 - v) * kHoverPercent + 50) / 100; };
    return RGB(up(GetRValue(c)), up(GetGValue(c)), up(GetBValue(c)));
}

// A button face: fill, edge, caption centred at the given height.
void Face(HDC dc, const RECT& r, COLORREF fill, bool hover, const char* caption, int captionX, int captionY)
{
    COLORREF f = hover ? Lighter(fill) : fill;
    Fill(dc, r.left, r.top, r.right, r.bottom, f);
    Frame(dc, r.left, r.top, r.right, r.bottom, hover ? RGB(255, 255, 255) : RGB(200, 200, 220));
    if (caption)
        Text(dc, captionX, captionY, caption, hover ? kInkLight : kInk);
}

void Number(HDC dc, int x, int y, int value, int fontKey)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value < 0 ? 0 : value);
    DrawGlyphText(dc, x, y, text, fontKey, RGB(255, 255, 255));
}

// ---------------------------------------------------------------------------
// Layout, in picture coordinates. Each screen's identifying template centre
// (the game origin the assistant derives from it) and its buttons.

const POINT kTitleOrigin{250, 400};      // 171
const POINT kInter1Origin{250, 180};     // 994
const POINT kInter2Origin{250, 300};     // 194 / 195
const POINT kInter3Origin{250, 300};     // 191
const POINT kInter5Origin{250, 300};     // 174
const POINT kListOrigin{200, 250};       // 177 / 178 / 181 / 182
const POINT kModeOrigin{250, 300};       // 185
const POINT kBoardOrigin{270, 420};      // 157 at origin - (12, 27)
const POINT kOverOrigin{420, 300};       // 998 / 997 / 996
// The same, panel in the left third: its window x (the picture lies 16 px in
// from the window's left edge at 100 %) stays 25 px or more left of a third
// of every window width the stand-in takes (848 to 912 px of page).
const POINT kOverLeftOrigin{240, 300};
// With the panel at the left, the score's ink starts this much nearer the
// anchor, so that it stays on the picture (still inside the reader's box).
const int kLeftScoreInkShift = 10;

const int kListPitch = 45;  // distance between the two list entries

POINT OverOrigin(const ScreenState& s) { return s.panelAtLeft ? kOverLeftOrigin : kOverOrigin; }

// The rectangles (right and bottom excluded) of the buttons, by screen.
RECT TitleButton() { return RECT{kTitleOrigin.x + 114, kTitleOrigin.y - 83, kTitleOrigin.x + 213, kTitleOrigin.y - 3}; }
RECT Inter1Button() { return RECT{kInter1Origin.x + 99, kInter1Origin.y + 135, kInter1Origin.x + 223, kInter1Origin.y + 165}; }
RECT Inter2Button() { return RECT{kInter2Origin.x - 8, kInter2Origin.y - 13, kInter2Origin.x + 98, kInter2Origin.y + 16}; }
RECT Inter3Button() { return RECT{kInter3Origin.x + 9, kInter3Origin.y - 2, kInter3Origin.x + 183, kInter3Origin.y + 31}; }
RECT Inter5Button() { return RECT{kInter5Origin.x + 9, kInter5Origin.y - 15, kInter5Origin.x + 104, kInter5Origin.y + 15}; }
RECT ListButton(int i)
{
    int cx = kListOrigin.x + 40, cy = kListOrigin.y + i * kListPitch;
    return RECT{cx - 16, cy - 17, cx + 169, cy + 17};
}
RECT ClassicButton() { return RECT{kModeOrigin.x - 128, kModeOrigin.y + 48, kModeOrigin.x - 25, kModeOrigin.y + 79}; }
RECT BlitzButton() { return RECT{kModeOrigin.x + 264, kModeOrigin.y + 46, kModeOrigin.x + 355, kModeOrigin.y + 78}; }
RECT PlayAgainButton(const ScreenState& s)
{
    POINT o = OverOrigin(s);
    return RECT{o.x + 14, o.y - 12, o.x + 153, o.y + 16};
}

// The screen's background: a title band and a central panel.
void Backdrop(HDC dc, const char* title, bool panel)
{
    Fill(dc, 0, 0, kPictureW, kPictureH, kBgBottom);
    Fill(dc, 0, 0, kPictureW, 64, kBgTop);
    Fill(dc, 0, 63, kPictureW, 64, kPanelEdge);
    TextCentred(dc, kPictureW / 2, 18, title, kInk, 4);
    if (panel) {
        Fill(dc, 100, 90, 660, 500, kPanel);
        Frame(dc, 100, 90, 660, 500, kPanelEdge);
    }
}

int Id(int id, bool light) { return light ? id + kLightOffset : id; }

void PaintTitle(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "KORRINDEL", true);
    TextCentred(dc, 380, 130, "THE GEM ROTATION GAME", kLabel, 2);
    BlitCentred(dc, 171, kTitleOrigin.x, kTitleOrigin.y);
    RECT b = TitleButton();
    bool hover = s.hover == 0;
    Face(dc, b, kBtnTitle, hover, nullptr, 0, 0);
    TextCentred(dc, (b.left + b.right) / 2 + 6, b.top + 27, "PLAY", hover ? kInkLight : kInk, 3);
    BlitCentred(dc, hover ? 173 : 172, kTitleOrigin.x + 120, kTitleOrigin.y - 20);
}

void PaintInter1(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "DAILY GIFT", true);
    TextCentred(dc, 380, 240, "A GIFT IS WAITING FOR YOU", kLabel, 2);
    BlitCentred(dc, 994, kInter1Origin.x, kInter1Origin.y);
    RECT b = Inter1Button();
    bool hover = s.hover == 0;
    Face(dc, b, kBtnInter1, hover, "CLAIM", b.left + 45, b.top + 11);
    BlitCentred(dc, Id(995, hover), kInter1Origin.x + 120, kInter1Origin.y + 150);
}

void PaintInter2(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "NEW LEVEL", true);
    TextCentred(dc, 380, 200, "YOU REACHED A NEW LEVEL", kLabel, 2);
    RECT b = Inter2Button();
    bool hover = s.hover == 0;
    Face(dc, b, kBtnInter2, hover, "NOW", kInter2Origin.x + 34, kInter2Origin.y - 5);
    BlitCentred(dc, hover ? 195 : 194, kInter2Origin.x, kInter2Origin.y);
    BlitCentred(dc, hover ? 197 : 196, kInter2Origin.x + 17, kInter2Origin.y);
}

void PaintInter3(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "BONUS ROUND", true);
    TextCentred(dc, 380, 200, "YOUR BONUS IS READY", kLabel, 2);
    BlitCentred(dc, 191, kInter3Origin.x, kInter3Origin.y);
    RECT b = Inter3Button();
    bool hover = s.hover == 0;
    Face(dc, b, kBtnInter3, hover, nullptr, 0, 0);
    BlitCentred(dc, hover ? 193 : 192, kInter3Origin.x + 96, kInter3Origin.y + 14);
}

void PaintInter5(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "SPECIAL OFFER", true);
    TextCentred(dc, 380, 200, "TRY THE NEW GEMS", kLabel, 2);
    BlitCentred(dc, 174, kInter5Origin.x, kInter5Origin.y);
    RECT b = Inter5Button();
    bool hover = s.hover == 0;
    Face(dc, b, kBtnMarker5, hover, "LATER", kInter5Origin.x + 36, kInter5Origin.y - 3);
    BlitCentred(dc, hover ? 176 : 175, kInter5Origin.x + 20, kInter5Origin.y);
}

void PaintList(HDC dc, const ScreenState& s)
{
    static const int kMarks[4] = {177, 178, 181, 182};
    Backdrop(dc, "CHOOSE TABLE", true);
    BlitCentred(dc, kMarks[(s.listMark % 4 + 4) % 4], kListOrigin.x, kListOrigin.y);
    int copies = s.listCopies >= 2 ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        RECT b = ListButton(i);
        bool hover = s.hover == i;
        Face(dc, b, kBtnList, hover, i == 0 ? "TABLE ONE" : "TABLE TWO", b.left + 56, b.top + 14);
        BlitCentred(dc, hover ? 180 : 179, kListOrigin.x + 40, kListOrigin.y + i * kListPitch);
    }
}

void PaintModeChoice(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "CHOOSE MODE", true);
    TextCentred(dc, 380, 200, "HOW DO YOU WANT TO PLAY", kLabel, 2);
    BlitCentred(dc, 185, kModeOrigin.x, kModeOrigin.y);
    RECT c = ClassicButton();
    bool hoverC = s.hover == 0;
    Face(dc, c, kBtnClassic, hoverC, nullptr, 0, 0);
    BlitCentred(dc, hoverC ? 187 : 186, kModeOrigin.x - 76, kModeOrigin.y + 63);
    if (s.blitzShown) {
        RECT b = BlitzButton();
        bool hoverB = s.hover == 1;
        Face(dc, b, kBtnBlitz, hoverB, nullptr, 0, 0);
        BlitCentred(dc, hoverB ? 189 : 188, kModeOrigin.x + 309, kModeOrigin.y + 62);
    }
}

void PaintBoard(HDC dc, const ScreenState& s)
{
    Backdrop(dc, "KORRINDEL", false);
    // The information panel; template 157 is its lower-right corner.
    Fill(dc, 20, 100, 264, 399, kPanel);
    Frame(dc, 20, 100, 264, 399, kPanelEdge);
    Text(dc, 40, 124, s.classic ? "CLASSIC" : "BLITZ", kLabel, 2);
    Text(dc, 40, 170, "SCORE", kLabel);
    Fill(dc, 40, 184, 200, 204, kNumberBox);
    Number(dc, 46, 189, s.score, 2003);
    Text(dc, 40, 224, s.classic ? "MOVES LEFT" : "TIME LEFT", kLabel);
    Fill(dc, 40, 238, 200, 258, kNumberBox);
    Number(dc, 46, 243, s.classic ? s.movesLeft : s.secondsLeft, 2003);
    BlitCentred(dc, 157, kBoardOrigin.x - 12, kBoardOrigin.y - 27);

    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const Gem& g = s.board[r][c];
            POINT p = CellCentre(r, c);
            int tx = p.x - kGemTile / 2, ty = p.y - kGemTile / 2;
            Blit(dc, kGemBaseId + (g.colour <= 7 ? g.colour : 0), tx, ty);
            if (g.colour == 0)
                continue;
            if (g.bonus) {  // a black star: 13 pure black pixels
                for (int i = 0; i < 7; ++i) {
                    SetPixelV(dc, tx + kBonusAtX + i, ty + kBonusAtY + 3, RGB(0, 0, 0));
                    SetPixelV(dc, tx + kBonusAtX + 3, ty + kBonusAtY + i, RGB(0, 0, 0));
                }
            }
            if (g.locked)
                Blit(dc, 190, tx + kLockAtX, ty + kLockAtY);
        }
}

void PaintGameOver(HDC dc, const ScreenState& s)
{
    POINT o = OverOrigin(s);
    bool second = s.secondRects && !s.panelAtLeft;
    Fill(dc, 0, 0, kPictureW, kPictureH, kBgBottom);
    int left = o.x - 380 < 0 ? 0 : o.x - 380;
    Fill(dc, left, o.y - 220, o.x + 200, o.y + 190, kOverPanel);
    Frame(dc, left, o.y - 220, o.x + 200, o.y + 190, kPanelEdge);
    Text(dc, o.x - 180, o.y - 208, "GAME OVER", kLabel, 3);

    // The numbers: white on black, inside the rectangles the reader uses.
    Text(dc, std::max(0L, o.x - 257), o.y - 176, "SCORE", kLabel);
    Fill(dc, std::max(0L, o.x - 262), o.y - 164, o.x - 160, o.y - 142, kNumberBox);
    Text(dc, o.x - 217, o.y - 90, "TOKENS", kLabel);
    Fill(dc, o.x - 222, o.y - 78, o.x - 138, o.y - 44, kNumberBox);
    if (second) {
        Text(dc, o.x - 367, o.y + 38, "FINAL SCORE", kLabel);
        Fill(dc, o.x - 372, o.y + 47, o.x - 262, o.y + 73, kNumberBox);
        Number(dc, o.x - 360, o.y + 56, s.score, 2003);
        Text(dc, o.x - 314, o.y + 122, "TOKENS WON", kLabel);
        Fill(dc, o.x - 319, o.y + 135, o.x - 238, o.y + 170, kNumberBox);
        Number(dc, o.x - 307, o.y + 148, s.tokens, 2001);
    } else {
        Number(dc, o.x - 250 + (s.panelAtLeft ? kLeftScoreInkShift : 0), o.y - 157, s.score, 2003);
        Number(dc, o.x - 210, o.y - 66, s.tokens, 2001);
    }

    // The mark left of the play-again button.
    static const int kMarks[3] = {998, 997, 996};
    BlitCentred(dc, kMarks[(s.gameOverMark % 3 + 3) % 3], o.x, o.y);

    // The play-again button: a yellow stripe over a dark body, an orange
    // ribbon below its left end.
    bool hover = s.hover == 0;
    RECT b = PlayAgainButton(s);
    COLORREF edge = hover ? kOverEdgeLight : kOverEdge;
    Fill(dc, b.left, b.top, b.right, b.bottom, kOverDark);
    Frame(dc, b.left, b.top, b.right, b.bottom, edge);
    Fill(dc, b.left + 1, b.top + 1, b.right - 1, b.top + 7, kOverStripe);
    TextCentred(dc, (b.left + b.right) / 2, o.y + 1, "PLAY AGAIN", hover ? kInkLight : kInk);
    Fill(dc, o.x + 16, o.y + 16, o.x + 36, o.y + 21, kOverRibbon);
}

}  // namespace

HBITMAP ArtBitmap(int id)
{
    std::map<int, HBITMAP>& pictures = Pictures();
    auto it = pictures.find(id);
    if (it != pictures.end())
        return it->second;
    HBITMAP bmp = LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    if (bmp)
        pictures[id] = bmp;
    return bmp;
}

bool LoadArt()
{
    bool ok = true;
    for (int id : kTemplateIds)
        ok = ArtBitmap(id) != nullptr && ok;
    for (int id : kSingleIds)
        ok = ArtBitmap(id + kLightOffset) != nullptr && ok;
    for (int c = 0; c <= 7; ++c)
        ok = ArtBitmap(kGemBaseId + c) != nullptr && ok;
    return ok;
}

SIZE PictureSize() { return SIZE{kPictureW, kPictureH}; }

POINT CellCentre(int row, int col)
{
    return POINT{kBoardOrigin.x + 108 + 47 * col, kBoardOrigin.y - 296 + 47 * row};
}

POINT GameOrigin(const ScreenState& s)
{
    switch (s.screen) {
    case Screen::Title: return kTitleOrigin;
    case Screen::Inter1: return kInter1Origin;
    case Screen::Inter2: return kInter2Origin;
    case Screen::Inter3: return kInter3Origin;
    case Screen::Inter5: return kInter5Origin;
    case Screen::List: return kListOrigin;
    case Screen::ModeChoice: return kModeOrigin;
    case Screen::Board: return kBoardOrigin;
    case Screen::GameOver: return OverOrigin(s);
    }
    return POINT{0, 0};
}

int Buttons(const ScreenState& s, ButtonArea* out, int max)
{
    int n = 0;
    auto add = [&](Button what, RECT r) {
        if (out && n < max)
            out[n++] = ButtonArea{what, r};
    };
    switch (s.screen) {
    case Screen::Title: add(Button::Next, TitleButton()); break;
    case Screen::Inter1: add(Button::Next, Inter1Button()); break;
    case Screen::Inter2: add(Button::Next, Inter2Button()); break;
    case Screen::Inter3: add(Button::Next, Inter3Button()); break;
    case Screen::Inter5: add(Button::Next, Inter5Button()); break;
    case Screen::List:
        add(Button::Next, ListButton(0));
        if (s.listCopies >= 2)
            add(Button::Next, ListButton(1));
        break;
    case Screen::ModeChoice:
        add(Button::Classic, ClassicButton());
        if (s.blitzShown)
            add(Button::Blitz, BlitzButton());
        break;
    case Screen::Board: break;
    case Screen::GameOver: add(Button::PlayAgain, PlayAgainButton(s)); break;
    }
    return n;
}

void PaintScreen(HDC dc, int x, int y, const ScreenState& s)
{
    // Everything is drawn in picture coordinates; the viewport moves it.
    POINT oldOrigin;
    OffsetViewportOrgEx(dc, x, y, &oldOrigin);
    switch (s.screen) {
    case Screen::Title: PaintTitle(dc, s); break;
    case Screen::Inter1: PaintInter1(dc, s); break;
    case Screen::Inter2: PaintInter2(dc, s); break;
    case Screen::Inter3: PaintInter3(dc, s); break;
    case Screen::Inter5: PaintInter5(dc, s); break;
    case Screen::List: PaintList(dc, s); break;
    case Screen::ModeChoice: PaintModeChoice(dc, s); break;
    case Screen::Board: PaintBoard(dc, s); break;
    case Screen::GameOver: PaintGameOver(dc, s); break;
    }
    SetViewportOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

}  // namespace sim
