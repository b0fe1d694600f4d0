/*
 * Tests how glyph signatures are scored and matched against the template table, and how the
 * renderer draws and measures text with the same templates. OverlayScore is the reference for
 * scoring: it lays two pictures over each other pixel by pixel. WalkAgreesWithPixelOverlay checks
 * ScoreGlyphTemplate against it on random glyphs. The other matching tests pin the integer score,
 * exact versus loose matching, the tie rule, the 60 threshold and what malformed input reads as.
 * The renderer tests rebuild expected pictures from the template rows through Render, which turns
 * a drawn bitmap back into text rows.
 */
#include "digits/GlyphMatch.h"
#include "digits/GlyphRenderer.h"
#include "TestGlyphs.h"
#include "TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Positions outside a picture count as no ink, so pictures of different sizes can be overlaid on
// the box that covers both.
bool InkAt(const Rows& rows, size_t y, size_t x)
{
    return y < rows.size() && x < rows[y].size() && rows[y][x] == '#';
}

// Straight pixel overlay at the top-left corners, the meaning of the walk.
GlyphScore OverlayScore(const Rows& glyph, const Rows& tpl)
{
    GlyphScore s{0, 0, 0, 0};
    // Height and width are the largest of either picture, so every ink pixel of both is visited
    // exactly once.
    size_t h = std::max(glyph.size(), tpl.size()), w = 0;
    for (const std::string& r : glyph) w = std::max(w, r.size());
    for (const std::string& r : tpl) w = std::max(w, r.size());
    for (size_t y = 0; y < h; ++y)
        for (size_t x = 0; x < w; ++x) {
            bool a = InkAt(glyph, y, x), b = InkAt(tpl, y, x);
            s.signatureInk += a;
            s.templateInk += b;
            s.overlap += a && b;
        }
    // The larger of the two ink counts is the denominator, so extra ink on either side lowers the
    // score.
    s.score = GlyphScoreOf(s.overlap, std::max(s.signatureInk, s.templateInk));
    return s;
}

// Every template's signature, whether taken from the table or from its rows, must score 100
// against itself and be read as its own character in both loose and exact mode.
TEST(GlyphMatch, EveryTemplateReadsAsItselfWithFullScore)
{
    for (int key : {FONT_KEY_TOKENS, FONT_KEY_SCORE}) {
        for (const GlyphTemplateInfo& t : GlyphTemplatesOf(key)) {
            SCOPED_TRACE(testing::Message() << key << " '" << t.character << "' at " << t.start);
            GlyphSignature own = SignatureOfTemplate(t.start);
            EXPECT_EQ(SignatureOfRows(t.rows), own);
            GlyphScore s = ScoreGlyphTemplate(own, t.start);
            EXPECT_EQ(100, s.score);
            EXPECT_EQ(s.overlap, s.signatureInk);
            EXPECT_EQ(s.overlap, s.templateInk);
            for (bool exact : {false, true}) {
                int best = -1;
                EXPECT_EQ(t.character, MatchGlyphSignature(own, key, exact, &best));
                EXPECT_EQ(100, best);
            }
        }
    }
}

TEST(GlyphMatch, WalkAgreesWithPixelOverlay)
{
    // The fixed seed makes the 300 random glyphs the same on every run.
    std::mt19937 rng(12345);
    std::vector<GlyphTemplateInfo> templates = GlyphTemplatesOf(FONT_KEY_TOKENS);
    for (const GlyphTemplateInfo& t : GlyphTemplatesOf(FONT_KEY_SCORE))
        templates.push_back(t);
    for (int n = 0; n < 300; ++n) {
        // Widths run from 2 to 12 and heights from 1 to 13.
        int w = 2 + static_cast<int>(rng() % 11), h = 1 + static_cast<int>(rng() % 13);
        int density = static_cast<int>(rng() % 100);
        Rows glyph(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
        // Column 0 stays blank, like the blank left column every template has.
        for (auto& row : glyph)
            for (int x = 1; x < w; ++x)
                if (static_cast<int>(rng() % 100) < density)
                    row[static_cast<size_t>(x)] = '#';
        GlyphSignature sig = SignatureOfRows(glyph);
        for (const GlyphTemplateInfo& t : templates) {
            GlyphScore want = OverlayScore(glyph, t.rows);
            int next = 0;
            GlyphScore got = ScoreGlyphTemplate(sig, t.start, &next);
            ASSERT_EQ(want.overlap, got.overlap) << n << " vs " << t.start;
            ASSERT_EQ(want.signatureInk, got.signatureInk) << n << " vs " << t.start;
            ASSERT_EQ(want.templateInk, got.templateInk) << n << " vs " << t.start;
            ASSERT_EQ(want.score, got.score);
            // After scoring, next points just past the template's code entry.
            ASSERT_EQ(t.codeIndex + 1, next);
        }
    }
}

// GlyphScoreOf divides before scaling and truncates. For example, 12/13 gives 92.3, which becomes
// 92, and 29/50 lands just under 58, which becomes 57. A zero denominator gives 0 rather than
// failing.
TEST(GlyphMatch, ScoreDividesFirstAndTruncates)
{
    struct Case {
        int overlap, larger, score;
    } cases[] = {
        {29, 50, 57},  // 57.99999999999999 in double precision
        {0, 0, 0},     {0, 7, 0},     {5, 5, 100},  {12, 13, 92},
        {12, 20, 60},  {13, 22, 59},  {3, 5, 60},   {19, 32, 59},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.score, GlyphScoreOf(c.overlap, c.larger)) << c.overlap << "/" << c.larger;
}

// A loose match tolerates one stray pixel with a score of 92, but exact mode rejects it as '.'
// with best 0. A shift of one column defeats the match. Blank margins below and to the right
// change nothing, even in exact mode.
TEST(GlyphMatch, AlignmentAndExtraInk)
{
    Rows one = TemplateOf(FONT_KEY_TOKENS, '1').rows;
    Rows onePlus = one;
    onePlus[8][1] = '#';
    Rows blank(9, std::string(5, '.'));

    struct Case {
        const char* what;
        Rows rows;
        bool exact;
        char want;
        int best;
    } cases[] = {
        {"'1' with one more pixel", onePlus, false, '1', 92},
        {"'1' with one more pixel, exact", onePlus, true, '.', 0},
        {"'1' one column to the right", Widen(one, 1, 0, 0), false, '.', 0},
        {"'1' with blank row below and blank column right", Widen(one, 0, 1, 1), false, '1', 100},
        {"'1' with blank row below and blank column right, exact", Widen(one, 0, 1, 1), true, '1', 100},
        {"no ink", blank, false, '.', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int best = -1;
        EXPECT_EQ(c.want, MatchGlyphSignature(SignatureOfRows(c.rows), FONT_KEY_TOKENS, c.exact, &best));
        EXPECT_EQ(c.best, best);
    }

    // The shifted '1' misses by a little: its best score is 57.
    GlyphSignature shifted = SignatureOfRows(Widen(one, 1, 0, 0));
    int top = 0;
    // No token template reaches the threshold for the shifted '1': the best is 57.
    for (const GlyphTemplateInfo& t : GlyphTemplatesOf(FONT_KEY_TOKENS))
        top = std::max(top, ScoreGlyphTemplate(shifted, t.start).score);
    EXPECT_EQ(57, top);
    EXPECT_EQ(92, ScoreGlyphTemplate(SignatureOfRows(onePlus), TemplateOf(FONT_KEY_TOKENS, '1').start).score);
}

// The score font has two '0' templates, and the second one's own shape scores only 88 against the
// first. The match must still find its 100, so every template is tried, not just the first of each
// character.
TEST(GlyphMatch, SecondZeroOfScoreFontWinsWithFullScore)
{
    const GlyphTemplateInfo& first = TemplateOf(FONT_KEY_SCORE, '0', 0);
    const GlyphTemplateInfo& second = TemplateOf(FONT_KEY_SCORE, '0', 1);
    GlyphSignature sig = SignatureOfRows(second.rows);
    EXPECT_EQ(88, ScoreGlyphTemplate(sig, first.start).score);
    EXPECT_EQ(100, ScoreGlyphTemplate(sig, second.start).score);
    int best = 0;
    EXPECT_EQ('0', MatchGlyphSignature(sig, FONT_KEY_SCORE, false, &best));
    EXPECT_EQ(100, best);
}

// With equal scores of 80, the character earlier in the table is returned, so a later template
// needs a strictly higher score to win.
TEST(GlyphMatch, EarlierTemplateWinsATie)
{
    // '0' and '9' of the token font laid over each other: 80 against each;
    // '0' comes first in the table.
    const Rows& zero = TemplateOf(FONT_KEY_TOKENS, '0').rows;
    const Rows& nine = TemplateOf(FONT_KEY_TOKENS, '9').rows;
    Rows both = zero;
    for (size_t y = 0; y < both.size(); ++y)
        for (size_t x = 0; x < both[y].size(); ++x)
            if (nine[y][x] == '#')
                both[y][x] = '#';
    GlyphSignature sig = SignatureOfRows(both);
    EXPECT_EQ(80, ScoreGlyphTemplate(sig, TemplateOf(FONT_KEY_TOKENS, '0').start).score);
    EXPECT_EQ(80, ScoreGlyphTemplate(sig, TemplateOf(FONT_KEY_TOKENS, '9').start).score);
    int best = 0;
    EXPECT_EQ('0', MatchGlyphSignature(sig, FONT_KEY_TOKENS, false, &best));
    EXPECT_EQ(80, best);
}

// Each case adds ink below a template and expects its own score. It also expects the character
// back when the score reaches 60, and '.' with best 0 when it does not.
TEST(GlyphMatch, SixtyIsAcceptedAndFiftyNineRejected)
{
    for (const ThresholdCase& c : kThresholdCases) {
        SCOPED_TRACE(testing::Message() << c.key << " '" << c.digit << "' + " << c.extra);
        const GlyphTemplateInfo& t = TemplateOf(c.key, c.digit);
        GlyphSignature sig = SignatureOfRows(WithInkBelow(t.rows, c.extra));
        EXPECT_EQ(c.ownScore, ScoreGlyphTemplate(sig, t.start).score);
        int best = -1;
        EXPECT_EQ(c.want, MatchGlyphSignature(sig, c.key, false, &best));
        EXPECT_EQ(c.want == '.' ? 0 : c.ownScore, best);
    }
}

TEST(GlyphMatch, UnusableInputReadsDot)
{
    GlyphSignature one = SignatureOfTemplate(TemplateOf(FONT_KEY_TOKENS, '1').start);
    struct Case {
        const char* what;
        GlyphSignature sig;
        int key;
    } cases[] = {
        {"empty signature", {}, FONT_KEY_TOKENS},
        {"no end mark", {3, 1, 1, 0}, FONT_KEY_TOKENS},
        {"negative run", {1, -3, 1, 0, -1}, FONT_KEY_TOKENS},
        {"font key 0", one, 0},
        {"font key 2002", one, 2002},
        {"font key 60", one, 60},
    };
    for (const Case& c : cases) {
        // Best starts at -1, so the expected 0 shows the match writes it even when it gives up.
        int best = -1;
        EXPECT_EQ('.', MatchGlyphSignature(c.sig, c.key, false, &best)) << c.what;
        EXPECT_EQ(0, best) << c.what;
    }
}

// Renders into a black memory picture and gives it back as text rows.
Rows Render(const char* text, int key, int width, int height, int x, int y, int* drawn, int* tall)
{
    // Pixels are read as 32-bit values, and any non-zero colour in the low 24 bits counts as ink.
    const DWORD* bits = nullptr;
    HBITMAP bmp = DrawOnBlack(
        width, height,
        [&](HDC dc) { *drawn = DrawGlyphText(dc, x, y, text, key, RGB(255, 255, 255), tall); }, &bits);
    Rows rows;
    for (int r = 0; r < height; ++r) {
        std::string row;
        for (int c = 0; c < width; ++c)
            row += (bits[r * width + c] & 0xFFFFFF) ? '#' : '.';
        rows.push_back(row);
    }
    // The rows are complete before the bitmap is deleted.
    DeleteObject(bmp);
    return rows;
}

TEST(GlyphRenderer, DrawsTemplateInkBoxesOneColumnApart)
{
    int drawn = 0, tall = 0;
    Rows pic = Render("25", FONT_KEY_TOKENS, 16, 12, 2, 1, &drawn, &tall);
    // Drawn width is the sum of the ink widths plus one column between characters.
    EXPECT_EQ(10, drawn);  // 4 + 1 + 5
    EXPECT_EQ(9, tall);
    int mh = -1;
    EXPECT_EQ(10, MeasureGlyphText("25", FONT_KEY_TOKENS, &mh));
    EXPECT_EQ(9, mh);

    // Rebuild the expected picture from the table itself.
    Rows want(12, std::string(16, '.'));
    const Rows& two = TemplateOf(FONT_KEY_TOKENS, '2').rows;
    const Rows& five = TemplateOf(FONT_KEY_TOKENS, '5').rows;
    // Templates carry one blank column on each side, so only columns 1 to size-2 are copied,
    // shifted left by one. '2' starts at x = 2 and '5' at 2 + 4 + 1 = 7.
    for (size_t r = 0; r < 9; ++r) {
        for (size_t c = 1; c + 1 < two[r].size(); ++c)
            if (two[r][c] == '#') want[1 + r][2 + c - 1] = '#';
        for (size_t c = 1; c + 1 < five[r].size(); ++c)
            if (five[r][c] == '#') want[1 + r][7 + c - 1] = '#';
    }
    EXPECT_EQ(want, pic);
}

TEST(GlyphRenderer, DotsSitOnTheBottomLineAndOtherCharactersTakeNoRoom)
{
    int drawn = 0, tall = 0;
    Rows pic = Render("1.", FONT_KEY_SCORE, 12, 10, 0, 0, &drawn, &tall);
    // '1' of the score font is 3 wide, its '.' a bar 1 wide and 3 high.
    EXPECT_EQ(5, drawn);
    EXPECT_EQ(9, tall);
    // The dot sits in column 3 + 1 = 4 and fills rows 6 to 8, so it is aligned to the bottom of
    // the 9-row digits.
    for (int r = 0; r < 9; ++r)
        EXPECT_EQ(r >= 6 ? '#' : '.', pic[static_cast<size_t>(r)][4]) << r;

    struct Case {
        const char* text;
        int key;
        int width;
    } cases[] = {
        {"1,500", FONT_KEY_SCORE, MeasureGlyphText("1500", FONT_KEY_SCORE)},
        {"", FONT_KEY_SCORE, 0},
        {"abc", FONT_KEY_TOKENS, 0},
        {"123", 2002, 0},
        {nullptr, FONT_KEY_TOKENS, 0},
    };
    for (const Case& c : cases) {
        int h = -1;
        EXPECT_EQ(c.width, MeasureGlyphText(c.text, c.key, &h)) << (c.text ? c.text : "(null)");
        if (c.width == 0) {
            EXPECT_EQ(0, h);
        }
    }
}

}  // namespace
