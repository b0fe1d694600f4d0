// Screen capture, crops and template search.
//
// Rectangles here include both edges: width = right - left + 1 and
// height = bottom - top + 1. Image coordinates count y from the top row.
// Window coordinates are relative to the top-left corner of the window's
// rectangle (GetWindowRect), not of its client area.
//
// Every bitmap handed out through an out parameter belongs to the caller,
// who deletes it with DeleteObject.
#pragma once
#include <windows.h>

// Per-channel tolerance of the template searches and FindColourPixel: two
// pixels match when blue, green and red each differ by at most this value.
extern int colourTolerance;
// The last full capture of the game window (see CaptureWholeWindow); its
// image coordinates are the game window's window coordinates.
extern HBITMAP lastCapture;
// Outline pens: green for a search area, red around a found template. Made
// before main runs, never deleted.
extern HPEN searchAreaPen;
extern HPEN foundSpotPen;

// LoadBitmapA of a resource of the running program; null when missing.
HBITMAP LoadResourceBitmap(WORD resourceId);
// Width and height of a bitmap ({0, 0} when it cannot be read).
SIZE GetBitmapSize(HBITMAP bitmap);
// Closed outline through the rectangle's corners, both edges on the line.
void DrawFrameRect(HDC dc, RECT rect, HPEN pen);

// Copies the rectangle (window coordinates; the desktop window's are screen
// coordinates) from the window's DC into a new bitmap. `out` is set even
// when the copy fails (the result is then false).
bool CaptureScreenRegion(HWND window, RECT rect, HBITMAP& out, bool outline);
// Copies the rectangle of a bitmap into a new bitmap of the same format.
// Parts outside the source stay as the new bitmap was made. Always true.
bool CropBitmap(HBITMAP source, RECT rect, HBITMAP& out);
// The desktop window: a screen capture; any other window: a crop of
// lastCapture (the window handle and the outline flag are then unused).
bool GrabRegion(HWND window, RECT rect, HBITMAP& out, bool outline);

// Finds the needle in the haystack: the first match, rows from the top and
// within a row from the left; `out` := its centre (x + w/2, y + h/2).
// `out` is unchanged when nothing is found.
bool FindTemplate(HBITMAP haystack, HBITMAP needle, POINT& out);
// The same, allowing up to `percent` % of the needle's pixels to mismatch.
bool FindTemplateFuzzy(HBITMAP haystack, HBITMAP needle, POINT& out, int percent);
// Mismatch budget of the fuzzy search for a w x h needle.
int FuzzyBudget(int percent, int width, int height);

// GrabRegion of the rectangle, FindTemplate, and the point made relative to
// the window (rectangle's top-left added). Optional outlines on the window.
bool FindTemplateInWindow(HWND window, HBITMAP needle, POINT& out, RECT rect,
                          bool outlineFound, bool outlineArea);
bool FindTemplateInWindowFuzzy(HWND window, HBITMAP needle, POINT& out, RECT rect,
                               bool outlineFound, bool outlineArea, int percent);
// The same with a bitmap resource as the needle.
bool FindResourceInWindow(HWND window, WORD resourceId, POINT& out, RECT rect,
                          bool outlineFound, bool outlineArea);
bool FindResourceInWindowFuzzy(HWND window, WORD resourceId, POINT& out, RECT rect,
                               bool outlineFound, bool outlineArea, int percent);
