#include "toolkit/ImageSearch.h"

#include "toolkit/CxImage.h"
#include "toolkit/ImagePixels.h"
#include "toolkit/SearchKernel.h"

int colourTolerance = 0;
HBITMAP lastCapture = nullptr;
HPEN searchAreaPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
HPEN foundSpotPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));

namespace {

bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// Exact comparison through the palette, for indexed pictures.
bool FindIndexedTopLeft(const CxImage& hay, const CxImage& needle, int& outX, int& outY) {
    const long W = hay.GetWidth(), H = hay.GetHeight();
    const long w = needle.GetWidth(), h = needle.GetHeight();
    for (long y = 0; y <= H - h; ++y) {
        for (long x = 0; x <= W - w; ++x) {
            bool match = true;
            for (long j = 0; j < h && match; ++j) {
                for (long i = 0; i < w; ++i) {
                    if (!SameColour(hay.GetPixelColor(x + i, H - 1 - (y + j)),
                                    needle.GetPixelColor(i, h - 1 - j))) {
                        match = false;
                        break;
                    }
                }
            }
            if (match) {
                outX = x;
                outY = y;
                return true;
            }
        }
    }
    return false;
}

// percent < 0 means an exact search.
bool Search(HBITMAP haystack, HBITMAP needle, POINT& out, bool fuzzy, int percent) {
    CxImage hay(CXIMAGE_FORMAT_UNKNOWN), ndl(CXIMAGE_FORMAT_UNKNOWN);
    if (!korr::LoadPixels(haystack, hay) || !korr::LoadPixels(needle, ndl)) return false;
    const int W = hay.GetWidth(), H = hay.GetHeight();
    const int w = ndl.GetWidth(), h = ndl.GetHeight();
    if (w > W || h > H) return false;

    int x = 0, y = 0;
    bool found;
    if (hay.IsIndexed() || ndl.IsIndexed()) {
        found = FindIndexedTopLeft(hay, ndl, x, y);
    } else if (fuzzy) {
        found = korr::FindFuzzyTopLeft(korr::ViewOf(hay), korr::ViewOf(ndl), colourTolerance,
                                       korr::FuzzyBudget(percent, w, h), x, y);
    } else {
        found =
            korr::FindExactTopLeft(korr::ViewOf(hay), korr::ViewOf(ndl), colourTolerance, x, y);
    }
    if (!found) return false;
    out.x = x + w / 2;
    out.y = y + h / 2;
    return true;
}

bool SearchInWindow(HWND window, HBITMAP needle, POINT& out, RECT rect, bool outlineFound,
                    bool outlineArea, bool fuzzy, int percent) {
    HBITMAP grab = nullptr;
    GrabRegion(window, rect, grab, false);
    POINT p = out;
    const bool found = Search(grab, needle, p, fuzzy, percent);
    HDC dc = nullptr;
    if (outlineFound || outlineArea) dc = GetWindowDC(window);
    if (dc && outlineArea) DrawFrameRect(dc, rect, searchAreaPen);
    if (found) {
        p.x += rect.left;
        p.y += rect.top;
        out = p;
        if (dc && outlineFound) {
            const SIZE s = GetBitmapSize(needle);
            RECT spot = {p.x - s.cx / 2, p.y - s.cy / 2, p.x + s.cx / 2, p.y + s.cy / 2};
            DrawFrameRect(dc, spot, foundSpotPen);
        }
    }
    if (grab) DeleteObject(grab);
    if (dc) ReleaseDC(window, dc);
    return found;
}

bool SearchResource(HWND window, WORD resourceId, POINT& out, RECT rect, bool outlineFound,
                    bool outlineArea, bool fuzzy, int percent) {
    HBITMAP needle = LoadResourceBitmap(resourceId);
    const bool found =
        SearchInWindow(window, needle, out, rect, outlineFound, outlineArea, fuzzy, percent);
    if (needle) DeleteObject(needle);
    return found;
}

}  // namespace

HBITMAP LoadResourceBitmap(WORD resourceId) {
    return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId));
}

SIZE GetBitmapSize(HBITMAP bitmap) {
    SIZE s = {0, 0};
    BITMAP bm;
    if (bitmap && GetObjectA(bitmap, sizeof(bm), &bm)) {
        s.cx = bm.bmWidth;
        s.cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    }
    return s;
}

void DrawFrameRect(HDC dc, RECT rect, HPEN pen) {
    HGDIOBJ old = SelectObject(dc, pen);
    POINT pts[5] = {{rect.left, rect.top},
                    {rect.right, rect.top},
                    {rect.right, rect.bottom},
                    {rect.left, rect.bottom},
                    {rect.left, rect.top}};
    Polyline(dc, pts, 5);
    if (old) SelectObject(dc, old);
}

bool CaptureScreenRegion(HWND window, RECT rect, HBITMAP& out, bool outline) {
    HDC dc = GetWindowDC(window);
    HDC mem = CreateCompatibleDC(dc);
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    out = bitmap;
    bool ok = false;
    if (mem && bitmap) {
        HGDIOBJ old = SelectObject(mem, bitmap);
        ok = BitBlt(mem, 0, 0, w, h, dc, rect.left, rect.top, SRCCOPY) != 0;
        SelectObject(mem, old);
    }
    if (mem) DeleteDC(mem);
    if (outline && dc) DrawFrameRect(dc, rect, searchAreaPen);
    if (dc) ReleaseDC(window, dc);
    return ok;
}

bool CropBitmap(HBITMAP source, RECT rect, HBITMAP& out) {
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ oldSrc = SelectObject(src, source);
    HDC dst = CreateCompatibleDC(src);
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    HBITMAP bitmap = CreateCompatibleBitmap(src, w, h);
    HGDIOBJ oldDst = SelectObject(dst, bitmap);
    BitBlt(dst, 0, 0, w, h, src, rect.left, rect.top, SRCCOPY);
    if (oldDst) SelectObject(dst, oldDst);
    if (oldSrc) SelectObject(src, oldSrc);
    if (dst) DeleteDC(dst);
    if (src) DeleteDC(src);
    out = bitmap;
    return true;
}

bool GrabRegion(HWND window, RECT rect, HBITMAP& out, bool outline) {
    if (window == GetDesktopWindow()) return CaptureScreenRegion(window, rect, out, outline);
    return CropBitmap(lastCapture, rect, out);
}

bool FindTemplate(HBITMAP haystack, HBITMAP needle, POINT& out) {
    return Search(haystack, needle, out, false, 0);
}

bool FindTemplateFuzzy(HBITMAP haystack, HBITMAP needle, POINT& out, int percent) {
    return Search(haystack, needle, out, true, percent);
}

int FuzzyBudget(int percent, int width, int height) {
    return korr::FuzzyBudget(percent, width, height);
}

bool FindTemplateInWindow(HWND window, HBITMAP needle, POINT& out, RECT rect,
                          bool outlineFound, bool outlineArea) {
    return SearchInWindow(window, needle, out, rect, outlineFound, outlineArea, false, 0);
}

bool FindTemplateInWindowFuzzy(HWND window, HBITMAP needle, POINT& out, RECT rect,
                               bool outlineFound, bool outlineArea, int percent) {
    return SearchInWindow(window, needle, out, rect, outlineFound, outlineArea, true, percent);
}

bool FindResourceInWindow(HWND window, WORD resourceId, POINT& out, RECT rect,
                          bool outlineFound, bool outlineArea) {
    return SearchResource(window, resourceId, out, rect, outlineFound, outlineArea, false, 0);
}

bool FindResourceInWindowFuzzy(HWND window, WORD resourceId, POINT& out, RECT rect,
                               bool outlineFound, bool outlineArea, int percent) {
    return SearchResource(window, resourceId, out, rect, outlineFound, outlineArea, true,
                          percent);
}
