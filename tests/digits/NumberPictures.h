// Random pictures of numbers for comparing two ways of reading them (no test
// framework needed).
#pragma once

#include <windows.h>

#include <algorithm>

#include "digits/GlyphRenderer.h"
#include "tests/digits/TestPictures.h"
#include "tests/toolkit/TestPictures.h"

// The colour with each channel moved by up to `by` either way.
inline COLORREF Nudge(COLORREF c, testimg::Random& rnd, int by)
{
    auto channel = [&](int v) { return static_cast<BYTE>(std::min(255, std::max(0, v + rnd.Between(-by, by)))); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

// A number in random colours on a random background, with stray pixels and
// bars in and near the ink colour that make odd, touching and cut glyphs.
inline testimg::Picture NumberPicture(testimg::Random& rnd, int fontKey, COLORREF ink, COLORREF back, RECT* textBox)
{
    char digits[12];
    const int n = rnd.Between(1, 9);
    for (int i = 0; i < n; ++i)
        digits[i] = rnd.Below(12) ? static_cast<char>('0' + rnd.Below(10)) : '.';
    digits[n] = '\0';
    int th = 0;
    const int tw = MeasureGlyphText(digits, fontKey, &th);
    const int w = tw + rnd.Between(8, 40), h = th + rnd.Between(6, 20);
    const int x = rnd.Between(1, w - tw - 1), y = rnd.Between(1, h - th - 1);
    HBITMAP bmp = DrawOnBlack(w, h, [&](HDC dc) {
        RECT all = {0, 0, w, h};
        HBRUSH b = CreateSolidBrush(back);
        FillRect(dc, &all, b);
        DeleteObject(b);
        DrawGlyphText(dc, x, y, digits, fontKey, ink);
    });
    testimg::Picture p = testimg::Read(bmp);
    DeleteObject(bmp);
    for (int k = rnd.Below(20); k > 0; --k) {
        const COLORREF c = rnd.Below(2) ? Nudge(ink, rnd, 40) : rnd.Next() & 0xFFFFFF;
        p.at(rnd.Below(w), rnd.Below(h)) = c;
    }
    if (rnd.Below(3) == 0) {
        const int bx = rnd.Below(w), by = rnd.Below(h), len = rnd.Between(2, 12);
        for (int i = 0; i < len; ++i)
            p.at(std::min(w - 1, bx + (rnd.Below(2) ? i : 0)), std::min(h - 1, by + i)) = ink;
    }
    *textBox = RECT{x, y, x + tw - 1, y + th - 1};
    return p;
}

