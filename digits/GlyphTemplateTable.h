// The built-in glyph templates of the digit recogniser: the two fonts in which
// the game draws its token count and its final score, each glyph coded as the
// run lengths of its rows.
//
// Layout: a series of sections, each one
//     key, threshold (per cent), 0, template, template, ..., SECTION_END
// and each template the run lengths of its rows from the top (background run
// first, runs alternating background / ink), every row closed by ROW_END, the
// template closed by a negative character code instead of SIGNATURE_END:
//     -1 .. -9 -> '1' .. '9', CODE_ZERO -> '0', any other v -> (char)(|v| & 0xFF).
#pragma once

#include <string>
#include <vector>

enum {
    GLYPH_TABLE_SIZE = 1204,
    ROW_END = 0,
    SIGNATURE_END = -1,
    SECTION_END = 2000,
    CODE_ZERO = -9999,
    EXACT_THRESHOLD = 100,
    FONT_KEY_TOKENS = 2001,
    FONT_KEY_SCORE = 2003,
};

extern const int GlyphTemplateTable[GLYPH_TABLE_SIZE];

// The character that a template's closing code stands for.
char GlyphCodeToChar(int code);

// Locates the section of a font key. Only the keys that open a section count
// (2001 and 2003). On success gives the index of the key, of its threshold, of
// the first template (key + 3) and of the section's SECTION_END.
struct GlyphSection {
    int keyIndex;
    int threshold;
    int firstTemplate;
    int endIndex;
};
bool FindGlyphSection(int fontKey, GlyphSection* section);

// One template of a section, decoded: where it lies in the table and its
// picture as text rows ('#' ink, '.' background), its blank border included.
struct GlyphTemplateInfo {
    int start;        // index of its first run
    int codeIndex;    // index of its character code
    char character;
    std::vector<std::string> rows;
};
// All templates of the font's section in table order; empty for an unknown key.
std::vector<GlyphTemplateInfo> GlyphTemplatesOf(int fontKey);
