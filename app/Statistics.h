// What the assistant counts over one run of the program: games ended, the
// best final score and the tokens won, learnt from game-over screens seen by
// its own scans.  Nothing is saved.  User-interface thread only.
#pragma once

#include <stdint.h>

extern int32_t gamesPlayed;
extern int32_t highScore;
extern int32_t tokensWon;
// The next game-over screen is still to be counted.  Cleared when one is
// counted; set again by a scan of any other screen with the game in front.
extern uint8_t gameOverArmed;

// "Games: %d", "HiScore: %d", "Tokens: %d" with the current values.
struct StatisticsTexts {
    char games[32];
    char hiScore[32];
    char tokens[32];
};
StatisticsTexts FormatStatistics();
