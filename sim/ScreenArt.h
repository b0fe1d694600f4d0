// The game stand-in's pictures: every screen of the game, drawn from the same
// template pictures the assistant searches for, with the clickable areas that
// the screens offer. The window, the game rules and the record live in the
// program around this (SimMain.cpp and its neighbours).
//
// Coordinates here are game-picture coordinates: (0, 0) is the top-left pixel
// of the game picture, which the program paints at an offset inside its window.
//
// NOTE to the program around this (kept up to date by the pictures' side):
// - The picture is 760 x 540 (PictureSize()).
// - The pictures are bitmap resources of the running program, listed in
//   resources/sim_art.rc (made by tools/make_art.py together with
//   sim/ArtPalette.h). Ids: the template ids themselves (157 ... 998); the
//   lighter look of a paired template is its pair's second id (173, 176, 180,
//   187, 189, 193, 195, 197); the lighter look of a single template is
//   id + 10000 (10157, 10171, 10174, 10177, 10178, 10181, 10182, 10185,
//   10190, 10191, 10988, 10994, 10995, 10996, 10997, 10998); gem tiles
//   47 x 47 are 21000 (empty cell) and 21000 + colour id.
//   A single template's lighter look differs from it by less than the
//   tolerance it is searched with, so a hovered button keeps its screen
//   recognisable; a pair's lighter look is 45 % nearer white.
// - The page marker 988 (23 x 23) is the program's to place (ArtBitmap(988)).
// - New fields of ScreenState: listMark (which of 177, 178, 181, 182 marks the
//   list screen), blitzShown (the mode choice without its Blitz button when
//   false), gameOverMark (998, 997 or 996 beside the play-again button).
//   New functions: ArtBitmap(id), GameOrigin(state).
// - panelAtLeft puts the game-over anchor at picture x 240 (else 420). The
//   assistant calls the panel "at left" when the anchor's window x is below
//   window width / 3 (integer division). The picture's left edge lies at
//   window x 16 in every window mode at 100 %, so the anchors sit at window
//   x 256 and 436: 25 px or more from a third of any window 848 to 912 wide
//   (285 to 304). secondRects is ignored while panelAtLeft is set (the second
//   rectangles would lie off the picture); the score's ink then starts 10 px
//   nearer the anchor to stay on the picture.
//
// Screen layout (picture coordinates; buttons exclude their right and bottom
// edges; "origin" is the game origin the assistant derives from the template):
//
// | screen     | identifying template, centre | origin     | buttons (left, top, right, bottom)              |
// |------------|------------------------------|------------|-------------------------------------------------|
// | Title      | 171 at (250, 400)            | (250, 400) | Next (364, 317, 463, 397); 172/173 at (370, 380) |
// | Inter1     | 994 at (250, 180)            | (250, 180) | Next (349, 315, 473, 345); 995 at (370, 330)    |
// | Inter2     | 194/195 at (250, 300)        | (250, 300) | Next (242, 287, 348, 316); 196/197 at (267, 300)|
// | Inter3     | 191 at (250, 300)            | (250, 300) | Next (259, 298, 433, 331); 192/193 at (346, 314)|
// | Inter5     | 174 at (250, 300)            | (250, 300) | Next (259, 285, 354, 315); 175/176 at (270, 300)|
// | List       | 177 (178/181/182) at (200,250)| (200, 250)| Next (224, 233, 409, 267); second copy          |
// |            |                              |            | Next (224, 278, 409, 312); 179/180 at (240, 250)|
// |            |                              |            | and (240, 295)                                  |
// | ModeChoice | 185 at (250, 300)            | (250, 300) | Classic (122, 348, 225, 379), 186/187 at        |
// |            |                              |            | (174, 363); Blitz (514, 346, 605, 378),         |
// |            |                              |            | 188/189 at (559, 362)                           |
// | Board      | 157 at (258, 393)            | (270, 420) | none; cell (r, c) centre (378 + 47c, 124 + 47r) |
// | GameOver   | 998 (997/996) at (420, 300)  | (420, 300) | PlayAgain (434, 288, 573, 316)                  |
// | GameOver, panelAtLeft | 998 at (240, 300) | (240, 300) | PlayAgain (254, 288, 393, 316)                  |
//
// Where the assistant's clicks land: its marker regions after the detectors
// have moved them (left, top, right, bottom; right and bottom excluded as a
// click rectangle is), picture coordinates, each inside its button above:
// title 0 (373, 319, 461, 395); Inter1 1 (350, 317, 471, 342); Inter2 2
// (257, 289, 346, 313); Inter3 3 (261, 300, 431, 328); List 4 (274, 235, 407,
// 265), with two copies (274, 280, 407, 310); Inter5 5 (260, 290, 352, 311);
// GameOver 6 (450, 288, 572, 315), panelAtLeft (270, 288, 392, 315);
// ModeChoice Blitz 7 (516, 348, 603, 376), Classic 8 (124, 350, 223, 376).
//
// Game-over numbers (white, the game's fonts, on black boxes), ox/oy the origin:
// score at (ox - 250, oy - 157) and tokens at (ox - 210, oy - 66) (top-left of
// the ink), or with secondRects score at (ox - 360, oy + 56) and tokens at
// (ox - 307, oy + 148), the first boxes then left empty.
// Board cells: a gem tile 47 x 47 centred on the cell centre; a bonus gem
// carries a black star of 13 pure black pixels at tile (20..26, 20..26); a
// locked gem the lock picture 190 at tile (27, 27).
#pragma once
#include <windows.h>

namespace sim {

enum class Screen { Title, Inter1, Inter2, Inter3, Inter5, List, ModeChoice, Board, GameOver };

// What a click on an area does; the program acts on it.
enum class Button { Next, Classic, Blitz, PlayAgain };

enum { kRows = 8, kCols = 8 };

struct Gem {
    unsigned char colour = 0;  // 1 green, 2 orange, 3 purple, 4 white, 5 red, 6 yellow, 7 blue; 0 empty
    bool bonus = false;
    bool locked = false;
};

struct ScreenState {
    Screen screen = Screen::Title;
    int listCopies = 1;          // the list screen shows its marker once or twice
    bool panelAtLeft = false;    // game-over panel in the left third of the picture
    bool secondRects = false;    // game-over numbers in the second rectangles
    int score = 0;
    int tokens = 0;
    Gem board[kRows][kCols];
    int hover = -1;              // index into Buttons() under the mouse: drawn in its lighter look
    bool classic = true;         // mode of the game in play (board screen)
    int movesLeft = 0;           // Classic: moves left; shown on the board screen
    int secondsLeft = 0;         // Blitz: seconds left; shown on the board screen
    int listMark = 0;            // list screen's mark: 0 -> 177, 1 -> 178, 2 -> 181, 3 -> 182
    bool blitzShown = true;      // mode choice: false shows the Classic button only
    int gameOverMark = 0;        // game-over mark: 0 -> 998, 1 -> 997, 2 -> 996
};

struct ButtonArea {
    Button what;
    RECT rect;                   // right and bottom edges excluded
};

// Loads the pictures (bitmap resources of the running program). False when one is missing.
bool LoadArt();

// One picture of the program's resources (template, lighter look or gem
// tile), loaded on first use and kept for the life of the program; null when
// the program has no such bitmap. The caller must not delete it.
HBITMAP ArtBitmap(int id);

// Size of the game picture.
SIZE PictureSize();

// Paints the whole game picture for the state with its top-left at (x, y) of dc.
void PaintScreen(HDC dc, int x, int y, const ScreenState& s);

// The clickable areas of the state's screen; returns how many were written (at most max).
// Order: the list screen's copies from the top; the mode choice Classic, then Blitz.
int Buttons(const ScreenState& s, ButtonArea* out, int max);

// Centre of a board cell, where a click on the meeting point of four cells
// turns the 2 x 2 block whose top-left cell is (row, col).
POINT CellCentre(int row, int col);

// The game origin that the assistant derives for the state's screen (the
// layout table above), in picture coordinates.
POINT GameOrigin(const ScreenState& s);

}  // namespace sim
