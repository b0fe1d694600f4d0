/*
 * Scores a glyph signature against run-length templates by walking both codes run by run, never
 * expanding them into pixels, and picks the best-scoring template of a font section. Each code has
 * a WalkSide cursor: Take loads the next run and adds it to the side's ink total if it is ink. The
 * shorter of the two current runs is then consumed from both, and the overlap grows when both runs
 * are ink. Advance steps past a run only once it is used up. Rows are kept in step by skipping the
 * rest of the longer row, and at the end the rest of the unfinished code is only added to its ink
 * total.
 */
#include "digits/GlyphMatch.h"

namespace {

// One of the two run-length codes being walked. Both codes end in a negative
// entry: SIGNATURE_END for the signature, the character code for a template.
struct WalkSide {
    const int* code;
    int pos;
    int remaining;   // what is left of the run under the cursor; 0 until taken
    bool ink;        // phase of the run under the cursor
    // Ink pixels counted so far, including runs that were skipped without being compared.
    int inkTotal;

    int Current() const { return code[pos]; }
    bool AtEnd() const { return code[pos] < 0; }
    bool AtRowEnd() const { return code[pos] == ROW_END; }

    // Adds the ink of every run not taken yet, from the cursor up to the row
    // end (rowOnly) or the end of the code; leaves the cursor there.
    void SkipAddingInk(bool rowOnly)
    {
        // The run under the cursor is counted only if it has not been taken, because Take has
        // already added a taken ink run. Either way the cursor steps past it.
        bool phase = ink;
        int v = code[pos];
        if (v > 0) {
            if (phase && remaining == 0)
                inkTotal += v;
            phase = !phase;
            ++pos;
        }
        for (;;) {
            v = code[pos];
            if (v < 0)
                break;
            if (v == ROW_END) {
                if (rowOnly)
                    break;
                // After a row end the next run is background again.
                phase = false;
                ++pos;
                continue;
            }
            if (phase)
                inkTotal += v;
            phase = !phase;
            ++pos;
        }
        ink = phase;
        remaining = 0;
    }

    void Take()
    {
        if (remaining != 0)
            return;
        // At a row end Take loads 0, so nothing is consumed that round, and Advance then steps
        // over the ROW_END.
        remaining = AtRowEnd() ? 0 : Current();
        if (ink)
            inkTotal += remaining;
    }

    void Advance()
    {
        // A partly consumed run stays under the cursor for the next round.
        if (remaining != 0)
            return;
        bool leftRowEnd = AtRowEnd();
        ++pos;
        ink = leftRowEnd ? false : !ink;
    }
};

bool IsWellFormed(const GlyphSignature& signature)
{
    // The signature must end in SIGNATURE_END and contain no other negative entry. This guarantees
    // that AtEnd stops only at its last entry.
    if (signature.empty() || signature.back() != SIGNATURE_END)
        return false;
    for (size_t i = 0; i + 1 < signature.size(); ++i)
        if (signature[i] < 0)
            return false;
    return true;
}

}  // namespace

int GlyphScoreOf(int overlap, int largerInk)
{
    if (largerInk == 0)
        return 0;
    // Dividing first matters for the truncation. For example, an overlap of 45 against a larger
    // ink total of 50 gives 0.9, then 90.0, then 90.
    double share = static_cast<double>(overlap) / static_cast<double>(largerInk);
    double percent = share * 100.0;
    return static_cast<int>(percent);
}

GlyphScore ScoreGlyphTemplate(const GlyphSignature& signature, int templateStart, int* next)
{
    WalkSide sig{signature.data(), 0, 0, false, 0};
    WalkSide tpl{GlyphTemplateTable, templateStart, 0, false, 0};
    int overlap = 0;

    for (;;) {
        if (sig.AtEnd() || tpl.AtEnd()) {
            if (!sig.AtEnd())
                sig.SkipAddingInk(false);
            if (!tpl.AtEnd())
                tpl.SkipAddingInk(false);
            break;
        }
        // When only one side is at a row end, the other side's remaining runs in that row are
        // skipped. Their ink still counts toward that side's total but adds no overlap, and both
        // sides then reach the row end together.
        bool sigRow = sig.AtRowEnd(), tplRow = tpl.AtRowEnd();
        if (sigRow && !tplRow)
            tpl.SkipAddingInk(true);
        else if (tplRow && !sigRow)
            sig.SkipAddingInk(true);

        sig.Take();
        tpl.Take();

        // The shared step is the shorter remaining run. When both sides sit at row ends, this is
        // 0.
        int m = sig.remaining < tpl.remaining ? sig.remaining : tpl.remaining;
        sig.remaining -= m;
        tpl.remaining -= m;
        if (sig.ink && tpl.ink)
            overlap += m;

        sig.Advance();
        tpl.Advance();
    }

    if (next)
        *next = tpl.pos + 1;
    // The larger ink total is used so that extra ink on either side lowers the score. For example,
    // an overlap of 40 with ink totals of 40 and 50 scores 80.
    int larger = sig.inkTotal > tpl.inkTotal ? sig.inkTotal : tpl.inkTotal;
    return GlyphScore{overlap, sig.inkTotal, tpl.inkTotal, GlyphScoreOf(overlap, larger)};
}

char MatchGlyphSignature(const GlyphSignature& signature, int fontKey, bool exact, int* bestScore)
{
    int best = 0;
    char answer = '.';
    GlyphSection section;
    if (IsWellFormed(signature) && FindGlyphSection(fontKey, &section)) {
        int threshold = exact ? EXACT_THRESHOLD : section.threshold;
        int at = section.firstTemplate;
        while (at < section.endIndex) {
            int next = at;
            GlyphScore s = ScoreGlyphTemplate(signature, at, &next);
            // best starts at 0, so a template scoring 0 never wins, even when the threshold is 0.
            if (s.score >= threshold && s.score > best) {
                best = s.score;
                // next - 1 is the index of the winning template's character code.
                answer = GlyphCodeToChar(GlyphTemplateTable[next - 1]);
            }
            at = next;
        }
    }
    if (bestScore)
        *bestScore = best;
    return answer;
}

GlyphSignature SignatureOfTemplate(int templateStart)
{
    GlyphSignature out;
    int i = templateStart;
    // Copying stops at the first negative entry (the character code), at SECTION_END or at the
    // table's bounds. ROW_END entries are 0 and are copied.
    while (i >= 0 && i < GLYPH_TABLE_SIZE && GlyphTemplateTable[i] >= 0 && GlyphTemplateTable[i] != SECTION_END)
        out.push_back(GlyphTemplateTable[i++]);
    out.push_back(SIGNATURE_END);
    return out;
}
