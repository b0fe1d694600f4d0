// The game-window searches and counts the plain way: each one grabs its
// rectangle of lastCapture into a new bitmap and reads that, and each
// resource search loads its template afresh. The toolkit answers the same
// questions from one decoded copy of the capture; the tests hold it to these
// answers, and the benchmark times both. No test framework needed.
#pragma once
#include <windows.h>

#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"

namespace bitmaproute {

inline int CountColourInWindow(HWND window, COLORREF colour, RECT rect, int tolerance) {
    HBITMAP grab = nullptr;
    GrabRegion(window, rect, grab, false);
    const int count = CountColourPixels(grab, colour, tolerance);
    if (grab) DeleteObject(grab);
    return count;
}

// FindTemplateInWindow (percent < 0) or FindTemplateInWindowFuzzy, no outlines.
inline bool FindTemplateInWindow(HWND window, HBITMAP needle, POINT& out, RECT rect, int percent) {
    HBITMAP grab = nullptr;
    GrabRegion(window, rect, grab, false);
    POINT p = out;
    const bool found = percent < 0 ? FindTemplate(grab, needle, p) : FindTemplateFuzzy(grab, needle, p, percent);
    if (grab) DeleteObject(grab);
    if (found) out = {p.x + rect.left, p.y + rect.top};
    return found;
}

inline bool FindResourceInWindow(HWND window, WORD resourceId, POINT& out, RECT rect, int percent) {
    HBITMAP needle = LoadResourceBitmap(resourceId);
    const bool found = FindTemplateInWindow(window, needle, out, rect, percent);
    if (needle) DeleteObject(needle);
    return found;
}

// The two ways side by side, for code that runs a whole pass on either.
struct Plain {
    int Count(HWND w, COLORREF c, RECT r, int t) { return bitmaproute::CountColourInWindow(w, c, r, t); }
    bool Find(HWND w, WORD id, POINT& p, RECT r, int percent) {
        return bitmaproute::FindResourceInWindow(w, id, p, r, percent);
    }
};

struct Toolkit {
    int Count(HWND w, COLORREF c, RECT r, int t) { return ::CountColourInWindow(w, c, r, t); }
    bool Find(HWND w, WORD id, POINT& p, RECT r, int percent) {
        return percent < 0 ? FindResourceInWindow(w, id, p, r, false, false)
                           : FindResourceInWindowFuzzy(w, id, p, r, false, false, percent);
    }
};

}  // namespace bitmaproute
