// What another process needs to talk to a running korrsim.
#pragma once
#include <windows.h>

namespace sim {

// WM_COPYDATA dwData asking the stand-in to end the game on its board at
// once, as a Blitz clock running out does: the "game" record line, then the
// game-over screen, drawn before the reply. No data needed; the reply is TRUE
// when a game was ended (the board showed and the stand-in is not fixed).
const ULONG_PTR kCopyEndGame = 0x454E4447;  // 'ENDG'

// WM_COPYDATA dwData asking the stand-in to end the game on its board as
// soon as the cursor comes within a block's click square (before any press
// there can arrive), drawing the game-over screen at once: a move that is
// on its way when its game ends. No data needed; the reply is TRUE when the
// request was taken (the board showed and the stand-in is not fixed).
const ULONG_PTR kCopyEndGameOnBlock = 0x454E4442;  // 'ENDB'

// WM_COPYDATA dwData asking the stand-in to write a screenshot of its client
// area; the data is the BMP file's path, NUL-terminated. The reply is TRUE
// when the file was written.
const ULONG_PTR kCopyScreenshot = 0x53484F54;  // 'SHOT'

// WM_COPYDATA dwData asking the stand-in to write the board it holds now to
// its record: a "board" event with "screen", "board" (64 colour digits) and
// "flags" (64 of '.', 'b', 'L'), row by row. No data needed; the reply is
// TRUE when a record is open.
const ULONG_PTR kCopyBoardReport = 0x424F5244;  // 'BORD'

// WM_COPYDATA dwData asking the stand-in to move the game picture inside its
// page by dx, dy page pixels (as when the page scrolls or re-centres), the
// same screen and gems showing; the data is a ShiftRequest. Shifts add up.
// The record gets a "layout" event with "why" "shift" and the new "origin";
// the reply is TRUE.
const ULONG_PTR kCopyShiftPage = 0x53484654;  // 'SHFT'
struct ShiftRequest {
    INT32 dx;
    INT32 dy;
};

// Class of the top-level window in the plain window mode.
const char kPlainWindowClass[] = "KorrSimWindow";

}  // namespace sim
