/*
 * Tests the digit reader from its smallest parts upwards: turning recognised text into a number,
 * the path prefix for glyph dumps, glyph signatures built from bitmaps, matching them against the
 * template table, finding glyph columns, and whole readings with ReadText. Each test picture is
 * drawn in memory from text rows (MakeRowsBitmap) or with the glyph renderer (DrawOnBlack), so no
 * screen is needed. A recogniser is pointed at a window, origin and font key with SetSource before
 * it reads. The ReadText tests put their own picture in the global lastCapture and restore the
 * earlier one at the end.
 */
#include "digits/TextRecog.h"
#include "digits/GlyphRenderer.h"
#include "toolkit/CxImage.h"
#include "toolkit/ImageSearch.h"

#include <gtest/gtest.h>

#include <climits>

#include "TestCanvas.h"
#include "TestGlyphs.h"
#include "TestPictures.h"

namespace {

// Only digits count, and a minus only when it is the first character, so "1-2" gives 12. Larger
// values wrap modulo 2^32: 99999999999 - 23 * 4294967296 = 1215752191, and "-4294967297" is -(1) =
// -1.
TEST(TextToNumber, DigitsOnlyWithLeadingMinus)
{
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"", 0},
        {".", 0},
        {"1.234", 1234},
        {"0042", 42},
        {"-12", -12},
        {"1-2", 12},
        {"-", 0},
        {"x7y", 7},
        {"..25", 25},
        {"2147483647", INT_MAX},
        // Wraps modulo 2^32.
        {"2147483648", INT_MIN},
        {"-2147483648", INT_MIN},
        {"4294967295", -1},
        {"4294967296", 0},
        {"99999999999", 1215752191},
        {"-4294967297", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, TextRecog::TextToNumber(c.text)) << '"' << c.text << '"';
}

// The prefix keeps the path up to its last capital R and appends "unknown\new_lett_". Lowercase r
// is ignored, so "reader.exe" never cuts. In "D:\GameRunner" the cut falls inside the folder name.
// A path without a capital R gives the bare suffix.
TEST(DumpPrefix, CutBeforeTheLastCapitalR)
{
    struct Case {
        const char* path;
        const char* prefix;
    } cases[] = {
        {"C:\\Work\\Release\\reader.exe", "C:\\Work\\unknown\\new_lett_"},
        {"C:\\Apps\\Tools\\reader.exe", "unknown\\new_lett_"},
        {"D:\\GameRunner\\reader.exe", "D:\\Gameunknown\\new_lett_"},
        {"C:\\Release\\Runner\\x.exe", "C:\\Release\\unknown\\new_lett_"},
        {"", "unknown\\new_lett_"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.prefix, MakeDumpPrefix(c.path).GetString()) << c.path;
}

// Wraps the bitmap in a CxImage and reports through *ok whether BuildGlyphSignature succeeded, so
// a test can check the signature and the success flag apart.
GlyphSignature SignatureOfBitmap(HBITMAP bmp, COLORREF back, bool* ok)
{
    CxImage image;
    image.CreateFromHBITMAP(bmp, nullptr);
    GlyphSignature sig;
    *ok = BuildGlyphSignature(image, back, sig);
    return sig;
}

// Each row gives the lengths of its runs from the left, whichever colour comes first, then 0; the
// picture ends with -1. For "##.#" / "#..." the runs are 2, 1, 1, 0 and then 1, 3, 0, followed by
// -1.
TEST(GlyphSignatureBuild, RunsOfEachRowFromTheTop)
{
    struct Case {
        const char* what;
        Rows rows;
        GlyphSignature want;
    } cases[] = {
        {"two rows", {".##..", "....."}, {1, 2, 2, 0, 5, 0, -1}},
        {"ink first", {"##.#", "#..."}, {2, 1, 1, 0, 1, 3, 0, -1}},
        {"one pixel", {"."}, {1, 0, -1}},
        {"tall", {".#.", "...", ".#."}, {1, 1, 1, 0, 3, 0, 1, 1, 1, 0, -1}},
    };
    for (const Case& c : cases) {
        HBITMAP bmp = MakeRowsBitmap(c.rows, kWhite, kBlack);
        bool ok = false;
        EXPECT_EQ(c.want, SignatureOfBitmap(bmp, kBlack, &ok)) << c.what;
        EXPECT_TRUE(ok) << c.what;
        DeleteObject(bmp);
    }

    // Background must match exactly: one unit off in any channel is ink.
    for (COLORREF nearBlack : {RGB(1, 0, 0), RGB(0, 1, 0), RGB(0, 0, 1)}) {
        HBITMAP bmp = MakeRowsBitmap({".#."}, nearBlack, kBlack);
        bool ok = false;
        EXPECT_EQ((GlyphSignature{1, 1, 1, 0, -1}), SignatureOfBitmap(bmp, kBlack, &ok));
        DeleteObject(bmp);
    }
    // The background colour's bytes: red is the low byte of a COLORREF.
    HBITMAP bmp = MakeRowsBitmap({"#.#"}, RGB(0, 0, 200), RGB(200, 0, 0));
    bool ok = false;
    EXPECT_EQ((GlyphSignature{1, 1, 1, 0, -1}), SignatureOfBitmap(bmp, RGB(0, 0, 200), &ok));
    DeleteObject(bmp);
}

// Every template's own rows must score 100 against the template at its start index, win the
// font-wide match with 100, and be read as its character by RecogniseGlyph with either value of
// its last flag.
TEST(RecogniseGlyph, EveryTemplatePictureReadsAsItself)
{
    for (int key : {FONT_KEY_TOKENS, FONT_KEY_SCORE}) {
        TextRecog recog;
        recog.SetSource(GetDesktopWindow(), 0, 0, key);
        for (const GlyphTemplateInfo& t : GlyphTemplatesOf(key)) {
            SCOPED_TRACE(testing::Message() << key << " '" << t.character << "' at " << t.start);
            HBITMAP bmp = MakeRowsBitmap(t.rows, kWhite, kBlack);
            bool ok = false;
            GlyphSignature sig = SignatureOfBitmap(bmp, kBlack, &ok);
            ASSERT_TRUE(ok);
            EXPECT_EQ(100, ScoreGlyphTemplate(sig, t.start).score);
            int best = 0;
            EXPECT_EQ(t.character, MatchGlyphSignature(sig, key, false, &best));
            EXPECT_EQ(100, best);
            EXPECT_EQ(t.character, recog.RecogniseGlyph(bmp, kBlack, false));
            EXPECT_EQ(t.character, recog.RecogniseGlyph(bmp, kBlack, true));
            DeleteObject(bmp);
        }
    }
}

// A null bitmap and an 8-bit palette picture both yield no signature and read as '.'. The '1'
// first reads correctly under the tokens font. It then reads as '.' under keys the table has no
// section for.
TEST(RecogniseGlyph, PicturesWithoutASignatureReadDot)
{
    TextRecog recog;
    recog.SetSource(GetDesktopWindow(), 0, 0, FONT_KEY_TOKENS);
    HBITMAP palette = MakePaletteBitmap(5, 9, 1);
    ASSERT_NE(nullptr, palette);
    EXPECT_EQ('.', recog.RecogniseGlyph(palette, kBlack, false));
    EXPECT_EQ('.', recog.RecogniseGlyph(nullptr, kBlack, false));
    DeleteObject(palette);

    // A good picture in a font the table does not have.
    HBITMAP one = MakeRowsBitmap(TemplateOf(FONT_KEY_TOKENS, '1').rows, kWhite, kBlack);
    EXPECT_EQ('1', recog.RecogniseGlyph(one, kBlack, false));
    for (int key : {0, 2002, 60, 1}) {
        recog.SetSource(GetDesktopWindow(), 0, 0, key);
        EXPECT_EQ('.', recog.RecogniseGlyph(one, kBlack, false)) << key;
    }
    DeleteObject(one);
}

TEST(GlyphColumns, StartIsTheBlankBeforeInkEndTheFirstBlank)
{
    // Columns:       0123456789012
    const Rows pic = {"#..##.#..##..",
                      "#...#.#...#.."};
    // The rectangle's right and bottom edges are inclusive (100 + w - 1). The returned columns
    // count from its left edge, as start 2 for a rectangle at x = 100 shows.
    HBITMAP bmp = MakeRowsBitmap(pic, kWhite, kBlack);
    const int w = static_cast<int>(pic[0].size()), h = 2;
    struct Case {
        int from, start, end;
    } cases[] = {
        {0, 2, 1},     // ink at 0 is passed over; first blank at 1
        {1, 2, 1},
        {2, 2, 2},
        {3, 5, 5},     // 3 holds ink: wait for blank 5, ink at 6 -> 5
        {5, 5, 5},
        {6, 8, 7},
        {9, -1, 11},   // ink to 10, then blanks only
        {11, -1, 11},  // blanks to the end: no more ink
        {12, -1, 12},
        {13, -1, -1},
        {40, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(c.start,
                  TextRecog::FindGlyphStart(bmp, 100, 50, 100 + w - 1, 50 + h - 1, c.from, kWhite));
        EXPECT_EQ(c.end, TextRecog::FindGlyphEnd(bmp, 100, 50, 100 + w - 1, 50 + h - 1, c.from, kWhite));
    }
    // The colour must match exactly.
    EXPECT_EQ(-1, TextRecog::FindGlyphStart(bmp, 0, 0, w - 1, h - 1, 0, RGB(254, 255, 255)));
    // With no pixel of that colour, column 0 is already blank, so the end is 0 while the start
    // finds no ink.
    EXPECT_EQ(0, TextRecog::FindGlyphEnd(bmp, 0, 0, w - 1, h - 1, 0, RGB(254, 255, 255)));
    DeleteObject(bmp);
}

TEST(ReadText, GameWindowReadsFromTheLastCapture)
{
    // A memory picture standing in for the game window's last capture.
    const int w = 200, h = 60;
    HBITMAP capture = DrawOnBlack(w, h, [](HDC dc) {
        DrawGlyphText(dc, 20, 10, "4096", FONT_KEY_SCORE, kWhite);
        DrawGlyphText(dc, 120, 30, "25", FONT_KEY_TOKENS, kWhite);
    });

    // Setting the game window's source makes ReadText read from lastCapture. The handle is only a
    // value that differs from the desktop. The rectangles are in the capture's pixels: "4096"
    // drawn at (20, 10) lies inside (10, 5)-(100, 25), and "25" drawn at (120, 30) lies inside
    // (110, 25)-(150, 45). Each is read with the font key it was drawn in.
    HBITMAP saved = lastCapture;
    lastCapture = capture;
    TextRecog recog;
    HWND game = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));  // not the desktop
    recog.SetSource(game, 300, 200, FONT_KEY_SCORE);
    EXPECT_EQ(game, recog.m_hSource);
    EXPECT_EQ(300, recog.m_origin.x);
    EXPECT_EQ(200, recog.m_origin.y);
    EXPECT_EQ(FONT_KEY_SCORE, recog.fontKey);
    CString text = recog.ReadText(10, 5, 100, 25, kWhite, kBlack, false, 25, 1, true);
    EXPECT_STREQ("4096", text.GetString());
    EXPECT_EQ(4096, recog.TextToNumber(text));
    recog.SetSource(game, 300, 200, FONT_KEY_TOKENS);
    EXPECT_STREQ("25", recog.ReadText(110, 25, 150, 45, kWhite, kBlack, false, 25, 1, true).GetString());
    lastCapture = saved;
    DeleteObject(capture);
}

// A missing capture, a rectangle whose right lies left of its left, a single pixel and a single
// row must all read as empty text.
TEST(ReadText, NothingToReadGivesEmptyText)
{
    HBITMAP saved = lastCapture;
    HWND game = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234));
    TextRecog recog;
    recog.SetSource(game, 0, 0, FONT_KEY_SCORE);
    struct Case {
        const char* what;
        bool capture;
        RECT r;
    } cases[] = {
        {"no capture yet", false, {0, 0, 60, 20}},
        {"right left of left", true, {30, 5, 10, 25}},
        {"one pixel", true, {30, 5, 30, 5}},
        {"one row", true, {0, 10, 60, 10}},
    };
    for (const Case& c : cases) {
        // Cleared on every pass so that the "no capture" case never sees a bitmap left from
        // another case. Each capture made here is deleted after its case.
        lastCapture = nullptr;
        if (c.capture) {
            HDC screen = GetDC(nullptr);
            lastCapture = CreateCompatibleBitmap(screen, 80, 40);
            ReleaseDC(nullptr, screen);
        }
        EXPECT_STREQ("", recog.ReadText(c.r.left, c.r.top, c.r.right, c.r.bottom, kWhite, kBlack, false, 25, 1, true)
                             .GetString()) << c.what;
        if (lastCapture)
            DeleteObject(lastCapture);
    }
    lastCapture = saved;
}

}  // namespace
