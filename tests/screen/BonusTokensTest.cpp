// The bonus-token reader, which no screen of the stand-in shows: dark digits
// in the token font on white, drawn into a capture of the test's own.
#include "tests/screen/ScreenFixture.h"

#include "digits/GlyphRenderer.h"

namespace {

using namespace screentest;

TEST_F(ScreenTest, BonusTokensReadDarkOnWhite) {
    const struct {
        const char* text;
        int dx, dy;  // the ink's top-left, relative to the origin
        int expected;
    } cases[] = {
        {"37", 110, 195, 37},
        {"1250", 104, 193, 1250},
        {"", 110, 195, 0},       // nothing drawn
        {"8", 300, 195, 0},      // outside the rectangle
    };
    const POINT origin{100, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        HDC screenDc = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screenDc);
        HBITMAP picture = CreateCompatibleBitmap(screenDc, 600, 500);
        ReleaseDC(nullptr, screenDc);
        HGDIOBJ old = SelectObject(dc, picture);
        RECT all{0, 0, 600, 500};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        if (*c.text) DrawGlyphText(dc, origin.x + c.dx, origin.y + c.dy, c.text, FONT_KEY_TOKENS, RGB(36, 35, 35));
        SelectObject(dc, old);
        DeleteDC(dc);
        if (lastCapture) DeleteObject(lastCapture);
        lastCapture = picture;

        GameScreen screen;
        screen.m_hGameWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(1));  // any window but the desktop
        screen.m_origin = origin;
        EXPECT_EQ(screen.ReadBonusTokens(), c.expected);
        EXPECT_EQ(screen.m_textRecog.fontKey, FONT_KEY_TOKENS);
        screen.m_hGameWnd = nullptr;
    }
}

}  // namespace
