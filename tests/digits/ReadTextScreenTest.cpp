// Numbers drawn on the screen in the game's fonts, read back from a screen
// capture through the desktop window.
#include "digits/GlyphRenderer.h"
#include "digits/TextRecog.h"

#include <gtest/gtest.h>

#include "TestCanvas.h"
#include "TestGlyphs.h"
#include "TestPictures.h"

namespace {

struct ReadOptions {
    COLORREF text = kWhite;
    COLORREF back = kBlack;
    int tolerance = 25;
    int step = 1;
    bool trim = true;
};

// Shows the canvas and reads the rectangle (canvas coordinates, both edges
// included) from the screen.
std::string ReadCanvas(int key, int left, int top, int right, int bottom, ReadOptions o = ReadOptions())
{
    TestCanvas& canvas = TestCanvas::Get();
    EXPECT_TRUE(canvas.Show());
    TextRecog recog;
    recog.SetSource(GetDesktopWindow(), 0, 0, key);
    const int sx = canvas.ScreenX(), sy = canvas.ScreenY();
    return recog.ReadText(sx + left, sy + top, sx + right, sy + bottom, o.text, o.back, false,
                          o.tolerance, o.step, o.trim).str();
}

// Draws the text at (x, y) on a black canvas and reads it back with a margin
// of two blank columns and rows around its ink box.
std::string DrawAndRead(const char* text, int key)
{
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    int h = 0;
    int w = DrawGlyphText(canvas.Dc(), 12, 20, text, key, kWhite, &h);
    return ReadCanvas(key, 10, 18, 12 + w + 1, 20 + h + 1);
}

TEST(ReadTextScreen, EveryDigitOfBothFonts)
{
    for (int key : {FONT_KEY_TOKENS, FONT_KEY_SCORE}) {
        for (const char* text : {"0123456789", "9876543210"})
            EXPECT_EQ(text, DrawAndRead(text, key)) << key;
        for (char d = '0'; d <= '9'; ++d) {
            const char text[2] = {d, 0};
            EXPECT_EQ(text, DrawAndRead(text, key)) << key;
        }
    }
}

TEST(ReadTextScreen, Numbers)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"0", 0}, {"7", 7}, {"25", 25}, {"1500", 1500}, {"987654", 987654}};
    for (int key : {FONT_KEY_TOKENS, FONT_KEY_SCORE})
        for (const Case& c : cases) {
            std::string got = DrawAndRead(c.text, key);
            EXPECT_EQ(c.text, got) << key;
            EXPECT_EQ(c.value, TextRecog::TextToNumber(got.c_str())) << key;
        }
}

TEST(ReadTextScreen, GlyphsAtTheRegionsEdges)
{
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    // "25" of the token font: '2' ink in columns 20 to 23, '5' in 25 to 29.
    ASSERT_EQ(10, DrawGlyphText(canvas.Dc(), 20, 20, "25", FONT_KEY_TOKENS, kWhite));
    struct Case {
        const char* what;
        int left, right;
        const char* want;
    } cases[] = {
        {"one blank column each side", 19, 30, "25"},
        {"first glyph touches the left edge", 20, 30, "5"},
        {"left edge inside the first glyph", 21, 40, "5"},
        {"last glyph touches the right edge", 19, 29, "2"},
        {"both edges touched", 20, 29, ""},
        {"no ink at all", 100, 180, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, ReadCanvas(FONT_KEY_TOKENS, c.left, 18, c.right, 31)) << c.what;
}

TEST(ReadTextScreen, GlyphsWithoutBlankColumnBetweenThemAreOneGlyph)
{
    TestCanvas& canvas = TestCanvas::Get();
    struct Case {
        int key;
        char a, b;
        const char* want;
    } cases[] = {
        {FONT_KEY_TOKENS, '2', '5', ".7"},
        {FONT_KEY_SCORE, '2', '5', ".7"},
        {FONT_KEY_TOKENS, '4', '1', "47"},  // the pair still looks most like its '4'
    };
    for (const Case& c : cases) {
        canvas.Fill(kBlack);
        Rows a = InkColumns(TemplateOf(c.key, c.a).rows), b = InkColumns(TemplateOf(c.key, c.b).rows);
        int x = 20;
        canvas.Draw(x, 20, a, kWhite);
        x += static_cast<int>(a[0].size());
        canvas.Draw(x, 20, b, kWhite);
        x += static_cast<int>(b[0].size()) + 1;
        int w = DrawGlyphText(canvas.Dc(), x, 20, "7", c.key, kWhite);
        std::string got = ReadCanvas(c.key, 18, 18, x + w + 1, 31);
        EXPECT_EQ(c.want, got) << c.key << " " << c.a << c.b;
    }
    EXPECT_EQ(7, TextRecog::TextToNumber(".7"));
}

TEST(ReadTextScreen, VerticalTrim)
{
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    // "25" with its ink in rows 20 to 28.
    ASSERT_EQ(10, DrawGlyphText(canvas.Dc(), 20, 20, "25", FONT_KEY_TOKENS, kWhite));
    struct Case {
        const char* what;
        int top, bottom;
        bool trim;
        const char* want;
    } cases[] = {
        {"trim, blank rows above and below", 17, 31, true, "25"},
        {"no trim, blank rows above: glyphs sit too low", 18, 31, false, ".."},
        {"no trim, ink from the top row, blank rows below", 20, 33, false, "25"},
        {"no trim, ink from the top row to the last row", 20, 28, false, "25"},
    };
    for (const Case& c : cases) {
        ReadOptions o;
        o.trim = c.trim;
        EXPECT_EQ(c.want, ReadCanvas(FONT_KEY_TOKENS, 18, c.top, 31, c.bottom, o)) << c.what;
    }

    // The trim never looks at the region's last row: the token font's '7'
    // with 9 more ink pixels below (5 in one row, 4 in the next) scores 59
    // and is rejected, but with those 4 in the region's last row they are
    // cut off and the '7' is read.
    canvas.Fill(kBlack);
    Rows seven = WithInkBelow(TemplateOf(FONT_KEY_TOKENS, '7').rows, 9);
    ASSERT_EQ(11u, seven.size());
    canvas.Draw(20, 20, seven, kWhite);  // border columns 20 and 26, rows 20 to 30
    EXPECT_EQ(".", ReadCanvas(FONT_KEY_TOKENS, 19, 18, 28, 31));
    EXPECT_EQ("7", ReadCanvas(FONT_KEY_TOKENS, 19, 18, 28, 30));

    // A glyph whose ink lies only in the last row keeps the full height.
    canvas.Fill(kBlack);
    int w = DrawGlyphText(canvas.Dc(), 20, 20, "7", FONT_KEY_TOKENS, kWhite);
    canvas.FillRect(20 + w + 2, 32, 3, 1, kWhite);  // a dash in the last row
    EXPECT_EQ("7.", ReadCanvas(FONT_KEY_TOKENS, 18, 18, 20 + w + 7, 32));
}

TEST(ReadTextScreen, ThresholdSixtyAcceptedFiftyNineRejected)
{
    TestCanvas& canvas = TestCanvas::Get();
    for (const ThresholdCase& c : kThresholdCases) {
        canvas.Fill(kBlack);
        Rows rows = WithInkBelow(TemplateOf(c.key, c.digit).rows, c.extra);
        canvas.Draw(20, 20, rows, kWhite);
        int right = 20 + static_cast<int>(rows[0].size()) - 1;  // the blank border column
        int bottom = 20 + static_cast<int>(rows.size());         // one blank row below
        EXPECT_EQ(std::string(1, c.want), ReadCanvas(c.key, 19, 18, right, bottom))
            << c.key << " '" << c.digit << "' + " << c.extra;
    }
}

TEST(ReadTextScreen, OneWithOneMorePixel)
{
    TestCanvas& canvas = TestCanvas::Get();
    canvas.Fill(kBlack);
    Rows one = TemplateOf(FONT_KEY_TOKENS, '1').rows;
    one[8][1] = '#';
    canvas.Draw(20, 20, one, kWhite);
    EXPECT_EQ("1", ReadCanvas(FONT_KEY_TOKENS, 19, 18, 26, 30));
}

TEST(ReadTextScreen, ColoursAndTolerance)
{
    TestCanvas& canvas = TestCanvas::Get();
    struct Case {
        const char* what;
        COLORREF ink, background, text, back;
        int tolerance;
        const char* want;
    } cases[] = {
        {"near white on near black", RGB(235, 240, 250), RGB(20, 10, 30), kWhite, kBlack, 25, "25"},
        {"near white, tolerance too small", RGB(235, 240, 250), RGB(20, 10, 30), kWhite, kBlack, 10, ""},
        {"dark on white", RGB(36, 35, 35), kWhite, RGB(36, 35, 35), kWhite, 25, "25"},
        {"grey on white, just within", RGB(61, 60, 11), kWhite, RGB(36, 35, 35), kWhite, 25, "25"},
        {"grey on white, one beyond", RGB(62, 60, 11), kWhite, RGB(36, 35, 35), kWhite, 25, ""},
    };
    for (const Case& c : cases) {
        canvas.Fill(c.background);
        DrawGlyphText(canvas.Dc(), 20, 20, "25", FONT_KEY_SCORE, c.ink);
        ReadOptions o;
        o.text = c.text;
        o.back = c.back;
        o.tolerance = c.tolerance;
        EXPECT_EQ(c.want, ReadCanvas(FONT_KEY_SCORE, 18, 18, 40, 31, o)) << c.what;
    }
}

TEST(ReadTextScreen, StepMovesTheNextSearch)
{
    TestCanvas& canvas = TestCanvas::Get();
    struct Case {
        int gap, step;
        const char* want;
    } cases[] = {
        {1, 1, "257"},
        {1, 2, "27"},   // the search starts inside '5' and passes it over
        {2, 2, "257"},
        {1, 0, "257"},
        {1, -5, "257"},  // never goes back before the glyph just read
        {1, 100, "2"},
    };
    for (const Case& c : cases) {
        canvas.Fill(kBlack);
        int x = 20;
        for (const char* g : {"2", "5", "7"})
            x += DrawGlyphText(canvas.Dc(), x, 20, g, FONT_KEY_TOKENS, kWhite) + c.gap;
        ReadOptions o;
        o.step = c.step;
        EXPECT_EQ(c.want, ReadCanvas(FONT_KEY_TOKENS, 18, 18, x + 2, 31, o)) << c.gap << "/" << c.step;
    }
}

}  // namespace
