// The status string of one scan of the game: one character per screen
// marker, STATUS_ON where that marker is on screen and STATUS_OFF where not.
#pragma once

#include "framework/CString.h"

typedef CString StatusString;

constexpr int STATUS_LENGTH = 11;
constexpr char STATUS_ON = 'X';
constexpr char STATUS_OFF = '.';

// Positions.  0 to 5 are the screen markers; an action id of the same
// number clicks that marker's region.
enum {
    STATUS_MARKER0 = 0,
    STATUS_MARKER1 = 1,
    STATUS_MARKER2 = 2,
    STATUS_MARKER3 = 3,
    STATUS_MARKER4 = 4,
    STATUS_MARKER5 = 5,
    STATUS_GAME_OVER = 6,
    STATUS_BLITZ = 7,
    STATUS_CLASSIC = 8,
    STATUS_BONUS_TOKENS = 9,  // set by no screen
    STATUS_SPARE = 10,        // set by no screen
};
