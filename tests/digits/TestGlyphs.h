// Glyph pictures for the tests, built from the template table itself.
#pragma once

#include "digits/GlyphMatch.h"
#include "digits/GlyphTemplateTable.h"

#include <stdexcept>
#include <string>
#include <vector>

using Rows = std::vector<std::string>;  // '#' ink, '.' background

// The nth template of a character in a font's section.
inline const GlyphTemplateInfo& TemplateOf(int key, char c, int nth = 0)
{
    static const std::vector<GlyphTemplateInfo> all[2] = {GlyphTemplatesOf(FONT_KEY_TOKENS),
                                                          GlyphTemplatesOf(FONT_KEY_SCORE)};
    for (const GlyphTemplateInfo& t : all[key == FONT_KEY_SCORE ? 1 : 0])
        if (t.character == c && nth-- == 0)
            return t;
    throw std::runtime_error("no such template");
}

// A template's rows without its blank border columns.
inline Rows InkColumns(const Rows& rows)
{
    Rows out;
    for (const std::string& r : rows)
        out.push_back(r.substr(1, r.size() - 2));
    return out;
}

// Signature of a picture given as text rows.
inline GlyphSignature SignatureOfRows(const Rows& rows)
{
    GlyphSignature s;
    for (const std::string& row : rows) {
        size_t i = 0;
        while (i < row.size()) {
            size_t j = i;
            while (j < row.size() && row[j] == row[i])
                ++j;
            s.push_back(static_cast<int>(j - i));
            i = j;
        }
        s.push_back(ROW_END);
    }
    s.push_back(SIGNATURE_END);
    return s;
}

// Blank columns left and right, blank rows below.
inline Rows Widen(Rows rows, int left, int right, int below)
{
    for (auto& r : rows)
        r = std::string(static_cast<size_t>(left), '.') + r + std::string(static_cast<size_t>(right), '.');
    for (int i = 0; i < below; ++i)
        rows.push_back(std::string(rows[0].size(), '.'));
    return rows;
}

// A glyph with `extra` ink pixels in rows added below it (columns 1 to
// width - 2, row after row): its own template's score drops accordingly.
inline Rows WithInkBelow(const Rows& glyph, int extra)
{
    Rows rows = glyph;
    size_t w = rows[0].size();
    while (extra > 0) {
        std::string row(w, '.');
        for (size_t x = 1; x + 1 < w && extra > 0; ++x, --extra)
            row[x] = '#';
        rows.push_back(row);
    }
    return rows;
}

// Glyphs whose own template scores exactly 60 (accepted) or 59 (rejected),
// no other template of the font coming close.
struct ThresholdCase {
    int key;
    char digit;
    int extra;
    int ownScore;
    char want;
};
const ThresholdCase kThresholdCases[] = {
    {FONT_KEY_TOKENS, '1', 8, 60, '1'},
    {FONT_KEY_TOKENS, '0', 13, 60, '0'},
    {FONT_KEY_TOKENS, '7', 9, 59, '.'},
    {FONT_KEY_TOKENS, '2', 13, 59, '.'},
    {FONT_KEY_SCORE, '4', 16, 60, '4'},
    {FONT_KEY_SCORE, '4', 17, 59, '.'},
    {FONT_KEY_SCORE, '7', 9, 60, '7'},
    {FONT_KEY_SCORE, '3', 11, 59, '.'},
};
