// Draws numbers in the game's two number fonts, pixel for pixel as the glyph
// template table codes them, so that the recogniser can read them back.
#pragma once

#include <windows.h>

// Draws text ('0'-'9' and '.') in the font of the glyph table with the given
// key (2001 tokens, 2003 score). Each glyph is the first template of its
// character in the table, cut to its ink box (blank border columns and rows
// dropped); glyphs are one blank column apart, in `ink`, and the background is
// left as it is. (x, y) is the top-left corner of the text's ink box: glyphs
// of different heights (the '.' shapes) sit on a common bottom line, the
// tallest glyph's, and the digits of both fonts are all 9 rows high, so for a
// text of digits (x, y) is the top-left of the first glyph's ink box.
// Other characters and an unknown font key draw nothing and take no room.
// Returns the width drawn in pixels (0 if nothing drawn); *height gets the
// tallest glyph's height (0 if nothing drawn).
int DrawGlyphText(HDC dc, int x, int y, const char* text, int fontKey, COLORREF ink, int* height = nullptr);

// The width and height that DrawGlyphText would use, drawing nothing.
int MeasureGlyphText(const char* text, int fontKey, int* height = nullptr);
