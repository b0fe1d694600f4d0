// Reads a number that the game draws in a known rectangle of the screen: the
// rectangle is keyed to two tones, cut into glyphs at blank columns, and each
// glyph is matched against the glyph template table of one font.
#pragma once

#include <windows.h>

#include <vector>

#include "digits/GlyphMatch.h"
#include "digits/GlyphTemplateTable.h"
#include "framework/CString.h"

class CxImage;

// Learn mode's dump files: the number of the last one written in this run,
// and the checksums of the glyphs written so far (one file per distinct glyph).
extern int dumpCounter;
extern std::vector<DWORD> dumpedChecksums;

// The stem of learn mode's dump files for a program path: the path cut just
// before its last capital 'R' (empty when it has none), then "unknown\" and
// "new_lett_". C:\Work\Release\reader.exe gives C:\Work\unknown\new_lett_.
CString MakeDumpPrefix(const char* programPath);

// The signature of a picture (see GlyphMatch.h): rows from the top, a pixel
// being background when its blue, green and red equal backColour's exactly.
// False (and an empty signature) for an empty or palette picture.
bool BuildGlyphSignature(const CxImage& image, COLORREF backColour, GlyphSignature& signature);

class TextRecog {
public:
    TextRecog();
    virtual ~TextRecog();

    // The window whose picture is read (the game window: a crop of
    // lastCapture; the desktop: a fresh screen copy), the game origin (kept
    // for the caller) and the font (FONT_KEY_TOKENS or FONT_KEY_SCORE).
    void SetSource(HWND window, int originX, int originY, int fontKey);

    // The characters ('0'-'9', '.' for a glyph that matches nothing) of the
    // glyphs in the rectangle (both edges included, window coordinates of the
    // source), left to right. A glyph needs a blank column before and after
    // it inside the rectangle. Pixels within `tolerance` of textColour count
    // as ink. `step` moves the next glyph search: it starts at the closing
    // blank column of a glyph + step - 1. With trimVertically a glyph is cut
    // to its ink rows (the last row of the rectangle is not searched). learn
    // recognises exactly and dumps every glyph that reads '.'.
    CString ReadText(int left, int top, int right, int bottom, COLORREF textColour,
                     COLORREF backColour, bool learn, int tolerance, int step,
                     bool trimVertically);

    // The same reading made the plain way, through GDI bitmaps: the region
    // grabbed, keyed by KeyColourToTwoTone, its columns read with GetPixel,
    // each glyph cropped and read back. ReadText reads the pixels once in
    // memory instead, with the same results, and takes this way only for a
    // picture that does not read as true colour.
    CString ReadTextFromBitmaps(int left, int top, int right, int bottom, COLORREF textColour,
                                COLORREF backColour, bool learn, int tolerance, int step,
                                bool trimVertically, const CString& dumpPrefix);

    // The decimal digits of the text as one number, every other character
    // skipped; negative when the text starts with '-'. Wraps modulo 2^32.
    static int TextToNumber(const CString& text);

    // The blank column just before the next glyph: the first ink column after
    // a blank column at or after `from`, less one; -1 when there is none.
    // The rectangle only gives the picture's size; columns are picture columns.
    static int FindGlyphStart(HBITMAP picture, int left, int top, int right, int bottom,
                              int from, COLORREF textColour);
    // The first blank column at or after `from`; -1 when there is none.
    static int FindGlyphEnd(HBITMAP picture, int left, int top, int right, int bottom,
                            int from, COLORREF textColour);

    // The character of one glyph picture in the current font: the best
    // template that reaches the font's threshold (100 when exact), else '.'.
    char RecogniseGlyph(HBITMAP glyph, COLORREF backColour, bool exact);

    // Saves a glyph not seen before in this run as <prefix><n>.bmp and logs
    // its checksum, number and run-length code to the debug log.
    void DumpUnknownGlyph(HBITMAP glyph, COLORREF backColour, const CString& prefix);

    HWND m_hSource;
    POINT m_origin;
    int fontKey;
};
