// Statistics: a game counts when a scan sees the game-over screen; its
// numbers are read there and then, from the capture of that scan.
#include "app/Statistics.h"

#include <stdio.h>

#include "app/MainDialog.h"

int32_t gamesPlayed = 0;
int32_t highScore = 0;
int32_t tokensWon = 0;
uint8_t gameOverArmed = 1;

StatisticsTexts FormatStatistics()
{
    StatisticsTexts texts;
    snprintf(texts.games, sizeof texts.games, "Games: %d", gamesPlayed);
    snprintf(texts.hiScore, sizeof texts.hiScore, "HiScore: %d", highScore);
    snprintf(texts.tokens, sizeof texts.tokens, "Tokens: %d", tokensWon);
    return texts;
}

void CBaseTemplateDlg::UpdateStatistics(StatusString status)
{
    if (status.GetLength() <= STATUS_GAME_OVER || status[STATUS_GAME_OVER] != STATUS_ON) {
        if (m_gameScreen.IsForeground())
            gameOverArmed = 1;
        return;
    }
    if (!gameOverArmed)
        return;
    gameOverArmed = 0;
    // A game-over panel at the left of the window is not counted as a game,
    // but its numbers still count.
    if (!gameOverAtLeft)
        ++gamesPlayed;
    int tokens = m_gameScreen.ReadTokens();
    int score = m_gameScreen.ReadScore();
    if (tokens < 0)
        tokens = 0;
    if (score < 0)
        score = 0;
    if (score > highScore)
        highScore = score;
    tokensWon += tokens;
    const StatisticsTexts texts = FormatStatistics();
    SetPanelText(PANE_GAMES, texts.games, TRUE);
    SetPanelText(PANE_HISCORE, texts.hiScore, TRUE);
    SetPanelText(PANE_TOKENS, texts.tokens, TRUE);
}
