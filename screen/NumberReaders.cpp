// The number readers of the game-over screen (tokens and score) and of the
// bonus-token screen, through the screen's own digit recogniser.
#include "screen/GameScreen.h"

namespace {

// Every number is read with these settings of TextRecog::ReadText.
const int kReadTolerance = 25;
const int kReadStep = 1;
const bool kTrimVertically = true;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kDarkInk = RGB(36, 35, 35);

// Rectangles relative to the origin, both edges included.
const RECT kTokensFirst = {-217, -74, -143, -48};
const RECT kTokensSecond = {-314, 140, -243, 165};
const RECT kScoreFirst = {-257, -160, -167, -146};
const RECT kScoreSecond = {-367, 52, -267, 68};
const RECT kBonusTokens = {99, 190, 237, 217};

int ReadNumber(GameScreen& screen, int fontKey, const RECT& where, COLORREF ink, COLORREF back)
{
    screen.m_textRecog.SetSource(screen.m_hGameWnd, screen.m_origin.x, screen.m_origin.y, fontKey);
    const RECT r = OffsetBy(where, screen.m_origin);
    return TextRecog::TextToNumber(
        screen.m_textRecog.ReadText(r.left, r.top, r.right, r.bottom, ink, back, false, kReadTolerance, kReadStep,
                                    kTrimVertically));
}

// The first rectangle, and the second only when the first reads 0.
int ReadFirstOrSecond(GameScreen& screen, int fontKey, const RECT& first, const RECT& second)
{
    const int value = ReadNumber(screen, fontKey, first, kWhite, kBlack);
    return value != 0 ? value : ReadNumber(screen, fontKey, second, kWhite, kBlack);
}

}  // namespace

int GameScreen::ReadTokens() { return ReadFirstOrSecond(*this, FONT_KEY_TOKENS, kTokensFirst, kTokensSecond); }

int GameScreen::ReadScore() { return ReadFirstOrSecond(*this, FONT_KEY_SCORE, kScoreFirst, kScoreSecond); }

int GameScreen::ReadBonusTokens() { return ReadNumber(*this, FONT_KEY_TOKENS, kBonusTokens, kDarkInk, kWhite); }
