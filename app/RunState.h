// Program-wide values of the main dialog and its play loop (those that the
// lower layers do not already hold: autoPlayOn, playHintMode and
// mainDialogWnd belong to the game screen reader, which reads them).
// User-interface thread only.
#pragma once

#include <windows.h>
#include <shellapi.h>
#include <stdint.h>

// When the last Play Hint press was accepted (GetTickCount).
extern uint32_t playHintPressTick;
// The focus watch found the game behind another window once and waits out
// its grace before it brings the game back.
extern uint8_t focusGracePending;
// The take-over watch: where it last saw the cursor, and since when the
// primary button has been held with the cursor still.
extern POINT takeOverPoint;
extern uint32_t takeOverSince;
extern uint8_t takeOverStarted;   // the first play tick has set takeOverSince
extern uint8_t takeOverDown;      // the last play tick saw the button down during auto play

// The take-over watch reads the primary button and the clock through these
// (IsMouseButtonDown and GetTickCount unless a test swaps them to drive the
// watch tick by tick).
using ButtonDownFn = bool (*)(int which);
using TickCountFn = DWORD(WINAPI*)();
extern ButtonDownFn gTakeOverButtonDown;
extern TickCountFn gTakeOverClock;

// Adding and removing the notification-area icon goes through this pointer
// (Shell_NotifyIconA unless a test swaps it to watch the calls).
using NotifyIconFn = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);
extern NotifyIconFn gNotifyIcon;

// The notification-area icon record: filled at start-up, added when the
// window hides to the tray, removed on restore and close.
extern NOTIFYICONDATAA trayIconData;

// The options dialog's browse and play-sound button pictures (16 x 16),
// loaded at start-up and never freed.
extern HICON browseIcon;
extern HICON playSoundIcon;
