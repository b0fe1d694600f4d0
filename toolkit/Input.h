// Synthetic mouse input, message-pumping waits, and window and geometry
// helpers.
//
// Window coordinates are relative to the top-left corner of the window's
// rectangle. A click rectangle includes its left and top edges and excludes
// its right and bottom edges.
#pragma once
#include <windows.h>

#include <functional>

enum : int { MOUSE_PRIMARY = 0, MOUSE_SECONDARY = 1, MOUSE_MIDDLE = 2 };

// Window coordinates -> screen coordinates (in place).
void WindowToScreen(HWND window, POINT& point);
// One absolute mouse-move event to the screen point, on whichever monitor
// it lies.
void MoveCursorAbsolute(int x, int y);
// The virtual desktop: the rectangle (right and bottom excluded) in screen
// coordinates that holds every monitor. Monitors left of or above the
// primary one give it a negative left or top.
RECT VirtualDesktopRect();
// The absolute (0..65535 over the desktop) coordinates MoveCursorAbsolute
// sends for a screen point on that desktop.
POINT AbsoluteMouseCoords(int x, int y, RECT desktop);
// A single or double click at a random point of the rectangle (window
// coordinates, right/bottom excluded). Button 0 is the user's primary button,
// 1 the secondary, 2 the middle. False, sending nothing, when the window does
// not exist. An empty rectangle clicks at its left/top corner.
// `pressWanted`, when given, is asked after the wait before pressing, with
// the cursor on the point: when it answers false no button is pressed, the
// cursor is put back as usual (when `restore` is set) and the result is false.
bool ClickInRect(HWND window, RECT rect, int button, BOOL restore, BOOL doubleClick,
                 DWORD waitBeforeRestore, DWORD waitBeforePress,
                 const std::function<bool()>& pressWanted = nullptr);
bool ClickInWindowRect(HWND window, RECT rect, int button, BOOL restore,
                       DWORD waitBeforeRestore, DWORD waitBeforePress,
                       const std::function<bool()>& pressWanted = nullptr);
// Dispatches every message waiting in the thread's queue.
void PumpMessages();
// Waits `ms` milliseconds while dispatching messages.
void WaitPumping(DWORD ms);
// Whether the primary (which = 0) or secondary (non-zero) button is down now.
bool IsMouseButtonDown(int which);
bool IsSamePoint(POINT a, POINT b);
float GetPointDistance(POINT a, POINT b);
// 0 <= x <= width and 0 <= y <= height of the window rectangle (one column
// and row more than its size, as the capture). False for a window that no
// longer exists.
bool IsPointInWindow(HWND window, int x, int y);
// The last window below the desktop on the parent (or owner) chain.
HWND GetTopLevelAncestor(HWND window);
// Replaces `bitmap` (deleting the old one) with a screen copy of the window's
// rectangle, both edges included: one column and one row larger than it.
void CaptureWholeWindow(HWND window, HBITMAP& bitmap);
POINT WindowPointToScreen(HWND window, POINT point);
RECT OffsetRectX(RECT rect, int dx);
RECT OffsetRectY(RECT rect, int dy);
RECT MoveRectToOrigin(RECT rect);
