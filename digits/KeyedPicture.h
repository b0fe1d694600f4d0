// A number region's pixels keyed to two colours, held in memory: the number
// reader cuts glyphs and builds their signatures from it instead of making a
// two-tone bitmap and reading it back pixel by pixel.
//
// Every answer is the one the bitmap of KeyColourToTwoTone would give: a
// column holds ink when one of its pixels reads back (GetPixel) as exactly
// the text colour; the trim finds pixels near the text colour with
// colourTolerance, as FindColourPixel does; a glyph pixel is background when
// its blue, green and red equal the background colour's.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "digits/GlyphMatch.h"
#include "toolkit/RegionPixels.h"

class KeyedPicture {
public:
    // Pixels within `tolerance` of textColour (per channel) take the text
    // colour, all others the background colour.
    KeyedPicture(const korr::RegionPixels& pixels, COLORREF textColour, COLORREF backColour, int tolerance);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // As TextRecog::FindGlyphStart and FindGlyphEnd on the keyed bitmap.
    int FindGlyphStart(int from) const;
    int FindGlyphEnd(int from) const;

    // The first and last rows from 0 to rowEnd - 1 holding a pixel near the
    // text colour (colourTolerance) in columns x0 to x1 - 1, as
    // FindColourPixel by rows finds them; false when there is none.
    bool InkRows(int x0, int x1, int rowEnd, int& first, int& last) const;

    // The signature of the cut (both edges included), as BuildGlyphSignature
    // reads it from a crop of the keyed bitmap.
    void Signature(RECT cut, GlyphSignature& signature) const;

    // The keyed bitmap itself, as KeyColourToTwoTone makes it; the caller
    // deletes it.
    HBITMAP MakeBitmap() const;

private:
    bool Kept(int x, int y) const { return m_kept[static_cast<std::size_t>(y) * m_width + x] != 0; }

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_kept;       // 1 where the pixel took the text colour
    std::vector<std::uint8_t> m_columnInk;  // per column: a pixel reads back as the text colour
    BYTE m_text[3];  // blue, green, red of the text colour
    BYTE m_back[3];  // and of the background colour
};
