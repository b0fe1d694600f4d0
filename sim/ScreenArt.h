// The game stand-in's pictures: every screen of the game, drawn from the same
// template pictures the assistant searches for, with the clickable areas that
// the screens offer. The window, the game rules and the record live in the
// program around this (SimMain.cpp and its neighbours).
//
// Coordinates here are game-picture coordinates: (0, 0) is the top-left pixel
// of the game picture, which the program paints at an offset inside its window.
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
};

struct ButtonArea {
    Button what;
    RECT rect;                   // right and bottom edges excluded
};

// Loads the pictures (bitmap resources of the running program). False when one is missing.
bool LoadArt();

// Size of the game picture.
SIZE PictureSize();

// Paints the whole game picture for the state with its top-left at (x, y) of dc.
void PaintScreen(HDC dc, int x, int y, const ScreenState& s);

// The clickable areas of the state's screen; returns how many were written (at most max).
int Buttons(const ScreenState& s, ButtonArea* out, int max);

// Centre of a board cell, where a click on the meeting point of four cells
// turns the 2 x 2 block whose top-left cell is (row, col).
POINT CellCentre(int row, int col);

}  // namespace sim
