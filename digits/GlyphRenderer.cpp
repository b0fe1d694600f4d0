/*
 * Renders digit text by turning each character into the ink box of the first template for it in
 * the font's table, then setting one pixel for each '#'. ShapesOf drops characters other than
 * digits and '.', and also characters with no inked template. Extent adds one blank column between
 * glyphs and finds the tallest glyph. DrawGlyphText sets each glyph on the tallest glyph's bottom
 * line. MeasureGlyphText runs the same first two steps without drawing.
 */
#include "digits/GlyphRenderer.h"

#include "digits/GlyphTemplateTable.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// A glyph's ink box as text rows ('#' ink).
struct GlyphShape {
    std::vector<std::string> rows;
    int width = 0;
    int height = 0;
};

// The ink box of the first of `templates` drawing character c.
bool ShapeOf(char c, const std::vector<GlyphTemplateInfo>& templates, GlyphShape* shape)
{
    for (const GlyphTemplateInfo& t : templates) {
        if (t.character != c)
            continue;
        // left starts very large so that the first inked row sets it. top below 0 means no inked
        // row has been seen yet.
        int top = -1, bottom = -1, left = 1 << 30, right = -1;
        for (int r = 0; r < static_cast<int>(t.rows.size()); ++r) {
            const std::string& row = t.rows[r];
            size_t first = row.find('#');
            if (first == std::string::npos)
                continue;
            size_t last = row.rfind('#');
            if (top < 0)
                top = r;
            bottom = r;
            if (static_cast<int>(first) < left)
                left = static_cast<int>(first);
            if (static_cast<int>(last) > right)
                right = static_cast<int>(last);
        }
        if (top < 0)
            return false;  // a template without ink: nothing to draw
        shape->rows.clear();
        for (int r = top; r <= bottom; ++r) {
            std::string row = t.rows[r];
            // Rows can be shorter than right + 1. Padding with '.' makes each cut row exactly the
            // ink box's width. For example, with left 1 and right 5, "..#" becomes "..#..." and
            // then "..#.." after the cut.
            row.resize(static_cast<size_t>(right + 1), '.');
            shape->rows.push_back(row.substr(static_cast<size_t>(left)));
        }
        shape->width = right - left + 1;
        shape->height = bottom - top + 1;
        return true;
    }
    return false;
}

std::vector<GlyphShape> ShapesOf(const char* text, int fontKey)
{
    std::vector<GlyphShape> shapes;
    if (!text)
        return shapes;
    // The font's templates are decoded once per text, not once per character.
    const std::vector<GlyphTemplateInfo> templates = GlyphTemplatesOf(fontKey);
    for (const char* p = text; *p; ++p) {
        if ((*p < '0' || *p > '9') && *p != '.')
            continue;
        GlyphShape s;
        if (ShapeOf(*p, templates, &s))
            shapes.push_back(std::move(s));
    }
    return shapes;
}

int Extent(const std::vector<GlyphShape>& shapes, int* height)
{
    int width = 0, tallest = 0;
    for (const GlyphShape& s : shapes) {
        width += s.width;
        if (s.height > tallest)
            tallest = s.height;
    }
    if (!shapes.empty())
        width += static_cast<int>(shapes.size()) - 1;
    if (height)
        *height = tallest;
    return width;
}

}  // namespace

int MeasureGlyphText(const char* text, int fontKey, int* height)
{
    return Extent(ShapesOf(text, fontKey), height);
}

int DrawGlyphText(HDC dc, int x, int y, const char* text, int fontKey, COLORREF ink, int* height)
{
    std::vector<GlyphShape> shapes = ShapesOf(text, fontKey);
    int tallest = 0;
    int width = Extent(shapes, &tallest);
    if (height)
        *height = tallest;
    int gx = x;
    for (const GlyphShape& s : shapes) {
        // Glyphs are bottom-aligned. For example, with a tallest glyph of 9 rows, a '.' of 2 rows
        // starts 7 rows lower.
        int gy = y + tallest - s.height;
        for (int r = 0; r < s.height; ++r)
            for (int c = 0; c < s.width; ++c)
                if (s.rows[r][c] == '#')
                    SetPixelV(dc, gx + c, gy + r, ink);
        gx += s.width + 1;
    }
    return width;
}
