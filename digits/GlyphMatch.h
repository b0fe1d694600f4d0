// Glyph signatures and their scoring against the built-in template table.
//
// A signature codes a picture row by row from the top: the lengths of the
// runs of equal class (background or ink) from left to right, each row closed
// by ROW_END (0), the whole closed by SIGNATURE_END (-1). The first run of a
// row is taken as background. Templates are coded the same way (see
// GlyphTemplateTable.h) and compared with the signature run by run, never
// expanded into pixels.
#pragma once

#include "digits/GlyphTemplateTable.h"

#include <vector>

using GlyphSignature = std::vector<int>;

// Appends one picture row to a signature: the lengths of its runs of equal
// class from the left, then ROW_END. isInk(i) gives the class of pixel i,
// 0 <= i < width.
template <class IsInk>
void AppendSignatureRow(GlyphSignature& signature, int width, IsInk isInk)
{
    int runs[2] = {0, 0};  // background, ink
    for (int i = 0; i < width; ++i) {
        const int cls = isInk(i) ? 1 : 0;
        if (runs[1 - cls] != 0) {
            signature.push_back(runs[1 - cls]);
            runs[1 - cls] = 0;
        }
        ++runs[cls];
    }
    signature.push_back(runs[0] != 0 ? runs[0] : runs[1]);
    signature.push_back(ROW_END);
}

// What one template scored against a signature, both laid over each other at
// their top-left corners.
struct GlyphScore {
    int overlap;        // positions that are ink in both
    int signatureInk;   // ink pixels of the signature, all of them
    int templateInk;    // ink pixels of the template, all of them
    int score;          // overlap / max(ink totals) * 100, truncated; 0 without ink
};

// Scores the signature against the template that starts at table index
// `templateStart`. *next (optional) gets the index just after the template's
// character code.
GlyphScore ScoreGlyphTemplate(const GlyphSignature& signature, int templateStart, int* next = nullptr);

// The score of `overlap` common ink pixels when the larger ink total is
// `largerInk`: overlap / largerInk * 100 in double precision, divided first,
// then truncated toward zero; 0 when largerInk is 0.
int GlyphScoreOf(int overlap, int largerInk);

// The character of the best template of the font's section that reaches the
// section's threshold (EXACT_THRESHOLD when exact is set); a template wins
// only with a score strictly above the best so far, so the earlier of two
// equal scores wins. '.' when nothing wins, when the signature is not well
// formed, or when the font key opens no section. *bestScore (optional) gets
// the winning score, 0 when nothing won.
char MatchGlyphSignature(const GlyphSignature& signature, int fontKey, bool exact, int* bestScore = nullptr);

// The signature of a template's own rows: its runs and row ends followed by
// SIGNATURE_END instead of its character code.
GlyphSignature SignatureOfTemplate(int templateStart);
