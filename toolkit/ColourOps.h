// Colour search, counting, two-tone keying and the pixel checksum.
//
// Colours are COLORREF 0x00BBGGRR. A pixel is near a colour with tolerance t
// when its blue, green and red each differ from the colour's by at most t.
// Coordinates are image coordinates (y from the top row).
#pragma once
#include <windows.h>

enum : int {
    FIND_BY_COLUMNS = 0,  // mode: the leftmost (or rightmost) matching column
    FIND_BY_ROWS = 1,     // mode: the topmost (or bottom-most) matching row
    FIND_FIRST = 0,
    FIND_LAST = 1,
};

// Searches columns x0 <= x < x1 and rows y0 <= y < y1 (x1 and y1 included
// when `inclusive`) for a pixel near `colour` with colourTolerance.
//  mode 0, last 0: leftmost matching column, its topmost pixel;
//  mode 0, last 1: rightmost matching column, its topmost pixel;
//  mode 1, last 0: topmost matching row, its leftmost pixel;
//  mode 1, last 1: bottom-most matching row, its leftmost pixel.
// Returns false with `out` untouched when the rectangle starts at or beyond
// the right or bottom edge; otherwise `out` is the hit or (-1, -1).
bool FindColourPixel(HBITMAP bitmap, COLORREF colour, POINT& out, int x0, int y0,
                     int x1, int y1, int mode, int last, bool inclusive);
// Pixels of the whole bitmap near the colour.
int CountColourPixels(HBITMAP bitmap, COLORREF colour, int tolerance);
// GrabRegion of the rectangle (both edges included), then CountColourPixels.
int CountColourInWindow(HWND window, COLORREF colour, RECT rect, int tolerance);
// Every pixel near `keep` becomes `keep`, every other one `other`; the result
// is a new bitmap in `inOut` (the caller's). When `inOut` held the source's
// own handle the source is deleted. True when some pixel was near `keep`.
bool KeyColourToTwoTone(HBITMAP source, COLORREF keep, COLORREF other,
                        HBITMAP& inOut, int tolerance);
// Checksum of the pixel bytes (rows from the top, 3 bytes per pixel, no
// padding). Starts at 0xFFFFFFFF; an indexed picture gives that value.
bool ComputeBitmapChecksum(HBITMAP bitmap, DWORD& out);
// One checksum step: value := ~(T[(value ^ byte) & 0xFF] ^ (value >> 8)).
int UpdateCrc(BYTE byte, DWORD& value);
