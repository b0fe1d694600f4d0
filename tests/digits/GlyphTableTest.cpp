/*
 * Checks the layout of GlyphTemplateTable and its lookups. The table is one int array of 1204
 * entries holding two font sections back to back. Each section opens with its key, the threshold
 * 60 and a 0, and closes with SECTION_END. FindGlyphSection and GlyphTemplatesOf must find only
 * those keys. Each decoded template must be a picture trimmed to its ink with one blank column on
 * each side. GlyphCodeToChar turns the negative code entries into characters.
 */
#include "digits/GlyphTemplateTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The characters are joined in table order, so the expected strings fix both the set of templates
// and their order.
std::string CharactersOf(int fontKey)
{
    std::string s;
    for (const GlyphTemplateInfo& t : GlyphTemplatesOf(fontKey))
        s += t.character;
    return s;
}

// The tokens section spans entries 0 to 512 with its first template at 3. The score section spans
// 513 to 1203, and its end mark is the table's last entry.
TEST(GlyphTable, SectionsLieWhereExpected)
{
    ASSERT_EQ(1204, GLYPH_TABLE_SIZE);
    ASSERT_EQ(1204u, sizeof(GlyphTemplateTable) / sizeof(GlyphTemplateTable[0]));

    struct Case {
        int key, keyIndex, firstTemplate, endIndex;
        const char* characters;
    } cases[] = {
        {FONT_KEY_TOKENS, 0, 3, 512, "...2065948371"},
        {FONT_KEY_SCORE, 513, 516, 1203, ".3812537510674095"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        GlyphSection s;
        ASSERT_TRUE(FindGlyphSection(c.key, &s));
        EXPECT_EQ(c.keyIndex, s.keyIndex);
        EXPECT_EQ(60, s.threshold);
        EXPECT_EQ(c.firstTemplate, s.firstTemplate);
        EXPECT_EQ(c.endIndex, s.endIndex);
        EXPECT_EQ(c.key, GlyphTemplateTable[c.keyIndex]);
        EXPECT_EQ(60, GlyphTemplateTable[c.keyIndex + 1]);
        EXPECT_EQ(0, GlyphTemplateTable[c.keyIndex + 2]);
        EXPECT_EQ(SECTION_END, GlyphTemplateTable[c.endIndex]);
        EXPECT_EQ(c.characters, CharactersOf(c.key));
    }
    // The second section follows the first directly and closes the table.
    EXPECT_EQ(SECTION_END, GlyphTemplateTable[GLYPH_TABLE_SIZE - 1]);
}

// These values all occur inside the table as data or end marks. A search that matched any int
// equal to the key, instead of only section openings, would fail here.
TEST(GlyphTable, OnlySectionKeysSelectASection)
{
    // 1, 2, 3 ... and 60 occur inside the table as run lengths or thresholds,
    // 2000 as section ends, -46 as a code: none of them opens a section.
    for (int key : {0, 1, 2, 5, 60, 2000, 2002, 2004, -1, -46, -9999}) {
        SCOPED_TRACE(key);
        GlyphSection s;
        EXPECT_FALSE(FindGlyphSection(key, &s));
        EXPECT_TRUE(GlyphTemplatesOf(key).empty());
    }
}

// Every row has the same width.
TEST(GlyphTable, TemplatesAreWellFormedPictures)
{
    for (int key : {FONT_KEY_TOKENS, FONT_KEY_SCORE}) {
        for (const GlyphTemplateInfo& t : GlyphTemplatesOf(key)) {
            SCOPED_TRACE(testing::Message() << key << " '" << t.character << "' at " << t.start);
            ASSERT_FALSE(t.rows.empty());
            // Digits are 9 rows high in both fonts; '.' shapes vary.
            if (t.character != '.') {
                EXPECT_EQ(9u, t.rows.size());
            }
            size_t width = t.rows[0].size();
            bool leftInk = false, rightInk = false, secondInk = false, beforeLastInk = false;
            for (const std::string& row : t.rows) {
                EXPECT_EQ(width, row.size());
                leftInk |= row.front() == '#';
                rightInk |= row.back() == '#';
                secondInk |= row[1] == '#';
                beforeLastInk |= row[width - 2] == '#';
            }
            // One blank column on each side, as in a cut glyph, and no more.
            EXPECT_FALSE(leftInk);
            EXPECT_FALSE(rightInk);
            EXPECT_TRUE(secondInk);
            EXPECT_TRUE(beforeLastInk);
            EXPECT_NE(std::string::npos, t.rows.front().find('#'));
            EXPECT_NE(std::string::npos, t.rows.back().find('#'));
        }
    }
}

TEST(GlyphTable, SpotEntries)
{
    // First and last template of each section, entry by entry.
    const std::vector<int> firstTokens = {2001, 60, 0, 2, 3, 2, 0, 2, 1, 2, 1, 1, 0, 1, 3, 3, 0};
    for (size_t i = 0; i < firstTokens.size(); ++i)
        EXPECT_EQ(firstTokens[i], GlyphTemplateTable[i]) << i;
    // Entries 503 to 519 cross the section boundary: the tokens section ends with the code -1 and
    // SECTION_END at 512, then the score section's key, 60 and 0 open at 513.
    const std::vector<int> tokensOneEnd = {3, 1, 1, 0, 3, 1, 1, 0, -1, 2000, 2003, 60, 0, 1, 1, 1, 0};
    for (size_t i = 0; i < tokensOneEnd.size(); ++i)
        EXPECT_EQ(tokensOneEnd[i], GlyphTemplateTable[503 + i]) << i;
    // The score section's last template ends with code -5, followed by the end mark at index 1203.
    const std::vector<int> scoreFiveEnd = {5, 1, 1, 0, 1, 2, 2, 1, 1, 0, 2, 3, 2, 0, -5, 2000};
    for (size_t i = 0; i < scoreFiveEnd.size(); ++i)
        EXPECT_EQ(scoreFiveEnd[i], GlyphTemplateTable[1188 + i]) << i;
}

// Codes are negative. -1 to -9 name the digits '1' to '9', while larger magnitudes name the
// character with that code, such as -65 for 'A'. Zero cannot be negated, so '0' has its own
// CODE_ZERO. The code -(256 + 46) reads the same as -46.
TEST(GlyphTable, CodesNameTheirCharacters)
{
    struct Case {
        int code;
        char c;
    } cases[] = {
        {CODE_ZERO, '0'}, {-1, '1'}, {-2, '2'}, {-5, '5'}, {-9, '9'},
        {-46, '.'}, {-48, '0'}, {-65, 'A'}, {-(256 + 46), '.'},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.c, GlyphCodeToChar(c.code)) << c.code;
}

}  // namespace
