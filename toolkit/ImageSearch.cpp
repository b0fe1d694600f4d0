/*
 * Finds a template picture inside a larger one, or inside a rectangle of a window, and reports
 * where its centre lies. Search loads both bitmaps through CxImage; two 24-bit pictures go to the
 * kernel's exact or fuzzy search on top-down views, any other pair to a pixel-by-pixel palette
 * comparison. Window searches first read the rectangle's pixels directly and fall back to a
 * grabbed bitmap from GrabRegion, which captures the screen for the desktop window and otherwise
 * crops lastCapture. Resource templates are decoded once and cached by ID, and optional outlines
 * are drawn on the window afterwards with the two shared pens.
 */
#include "toolkit/ImageSearch.h"

#include <cstring>
#include <map>

#include "toolkit/CxImage.h"
#include "toolkit/ImagePixels.h"
#include "toolkit/RegionPixels.h"
#include "toolkit/SearchKernel.h"

// Channel tolerance shared by every 24-bit search; the palette path ignores it and compares
// exactly.
int colourTolerance = 0;
// The picture CropBitmap cuts from when the target is not the desktop window; rectangles are then
// in its coordinates.
HBITMAP lastCapture = nullptr;
// Made once at static initialisation: green outlines the search area, red a found template.
HPEN searchAreaPen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
HPEN foundSpotPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));

namespace {

bool SameColour(const RGBQUAD& a, const RGBQUAD& b) {
    return a.rgbBlue == b.rgbBlue && a.rgbGreen == b.rgbGreen && a.rgbRed == b.rgbRed;
}

// Exact comparison through the palette, for indexed pictures.
bool FindIndexedTopLeft(const CxImage& hay, const CxImage& needle, int& outX, int& outY) {
    // Positions are top-down but pixel calls take memory rows, so picture row y + j is memory row
    // H - 1 - (y + j): row 0 of a 100-row haystack is memory row 99.
    const long W = hay.GetWidth(), H = hay.GetHeight();
    const long w = needle.GetWidth(), h = needle.GetHeight();
    // Rows outer, columns inner, so the first hit is the topmost, then leftmost; a needle larger
    // than the haystack skips the loops.
    for (long y = 0; y <= H - h; ++y) {
        for (long x = 0; x <= W - w; ++x) {
            bool match = true;
            for (long j = 0; j < h && match; ++j) {
                for (long i = 0; i < w; ++i) {
                    // Colours are read through each image's palette and compared by RGB only, so
                    // pictures of different depths can match.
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

// The 24-bit searches: the centre of the first match into `out`.
bool FindInViews(const korr::PixelView& hay, const korr::PixelView& ndl, POINT& out, bool fuzzy,
                 int percent) {
    const int w = ndl.width, h = ndl.height;
    if (w > hay.width || h > hay.height) return false;
    int x = 0, y = 0;
    const bool found =
        fuzzy ? korr::FindFuzzyTopLeft(hay, ndl, colourTolerance, korr::FuzzyBudget(percent, w, h), x, y)
              : korr::FindExactTopLeft(hay, ndl, colourTolerance, x, y);
    if (!found) return false;
    // The top-left becomes the centre: a 5-wide needle at x = 10 gives 12, and a 4-wide one gives
    // 12 as well.
    out.x = x + w / 2;
    out.y = y + h / 2;
    return true;
}

bool Search(HBITMAP haystack, HBITMAP needle, POINT& out, bool fuzzy, int percent) {
    CxImage hay(CXIMAGE_FORMAT_UNKNOWN), ndl(CXIMAGE_FORMAT_UNKNOWN);
    if (!korr::LoadPixels(haystack, hay) || !korr::LoadPixels(needle, ndl)) return false;
    // Only two 24-bit pictures use the kernel; when either is indexed the palette comparison runs
    // instead.
    if (!hay.IsIndexed() && !ndl.IsIndexed())
        return FindInViews(korr::ViewOf(hay), korr::ViewOf(ndl), out, fuzzy, percent);
    const int w = ndl.GetWidth(), h = ndl.GetHeight();
    if (w > hay.GetWidth() || h > hay.GetHeight()) return false;
    int x = 0, y = 0;
    if (!FindIndexedTopLeft(hay, ndl, x, y)) return false;
    out.x = x + w / 2;
    out.y = y + h / 2;
    return true;
}

// A needle's pixels, decoded once.
struct NeedlePixels {
    bool loaded = false;      // the bitmap has pixels
    bool trueColour = false;  // and they are 24-bit
    korr::RegionPixels pixels;
};

void DecodeNeedle(HBITMAP needle, NeedlePixels& n) {
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    n.loaded = korr::LoadPixels(needle, image);
    n.trueColour = n.loaded && !image.IsIndexed();
    if (!n.trueColour) return;
    const korr::PixelView v = korr::ViewOf(image);
    n.pixels.width = v.width;
    n.pixels.height = v.height;
    // Rows are copied top row first into tight rows of 3 * width bytes, dropping the image's
    // padding.
    const size_t rowBytes = static_cast<size_t>(v.width) * 3;
    n.pixels.bytes.resize(rowBytes * v.height);
    for (int y = 0; y < v.height; ++y) std::memcpy(&n.pixels.bytes[rowBytes * y], v.Row(y), rowBytes);
}

// Bitmap resources decoded on their first search: the program's resources
// do not change while it runs.
const NeedlePixels& ResourceNeedle(WORD resourceId) {
    // Entries are never removed, so a returned reference stays valid; a resource that fails to
    // load is cached as not loaded and not tried again.
    static std::map<WORD, NeedlePixels> decoded;
    auto it = decoded.find(resourceId);
    if (it == decoded.end()) {
        it = decoded.emplace(resourceId, NeedlePixels()).first;
        HBITMAP bitmap = LoadResourceBitmap(resourceId);
        DecodeNeedle(bitmap, it->second);
        if (bitmap) DeleteObject(bitmap);
    }
    return it->second;
}

// The search of a decoded needle in the rectangle, read from the window's
// picture without a grabbed bitmap. False in `done` when the pictures are
// not both true colour: the caller then takes the bitmap route.
bool SearchRegion(HWND window, const NeedlePixels& needle, RECT rect, POINT& out, bool fuzzy,
                  int percent, bool& done) {
    // done starts true so an unloaded needle ends the search without the bitmap fallback.
    done = true;
    if (!needle.loaded) return false;  // nothing to find, whatever the haystack
    korr::RegionPixels hay;
    // done is false for a palette needle or when the region's pixels cannot be read.
    done = needle.trueColour && korr::GrabRegionPixels(window, rect, hay);
    return done && FindInViews(hay.View(), needle.pixels.View(), out, fuzzy, percent);
}

// Outlines of the search area and of a found template, on the window.
void DrawOutlines(HWND window, HBITMAP needle, POINT found, RECT rect, bool isFound,
                  bool outlineFound, bool outlineArea) {
    if (!outlineFound && !outlineArea) return;
    HDC dc = GetWindowDC(window);
    if (!dc) return;
    if (outlineArea) DrawFrameRect(dc, rect, searchAreaPen);
    if (isFound && outlineFound) {
        const SIZE s = GetBitmapSize(needle);
        // The frame is centred on the hit: an 11 x 7 needle at (50, 40) spans (45, 37) to (55,
        // 43).
        RECT spot = {found.x - s.cx / 2, found.y - s.cy / 2, found.x + s.cx / 2, found.y + s.cy / 2};
        DrawFrameRect(dc, spot, foundSpotPen);
    }
    ReleaseDC(window, dc);
}

// The search in the window's rectangle: read from the window's picture when
// both pictures are true colour (`decoded` is the needle's decoding, or null
// to decode it here), else through a grabbed bitmap.
bool SearchInWindow(HWND window, HBITMAP needle, const NeedlePixels* decoded, POINT& out, RECT rect,
                    bool outlineFound, bool outlineArea, bool fuzzy, int percent) {
    NeedlePixels local;
    if (!decoded) {
        DecodeNeedle(needle, local);
        decoded = &local;
    }
    // The search works on a copy, so out is left as it was when nothing is found.
    POINT p = out;
    bool done = false;
    bool found = SearchRegion(window, *decoded, rect, p, fuzzy, percent, done);
    if (!done) {
        HBITMAP grab = nullptr;
        // The grab takes no outline, and outlines are drawn only after the search, so the green
        // frame never lands in the searched pixels.
        GrabRegion(window, rect, grab, false);
        found = Search(grab, needle, p, fuzzy, percent);
        if (grab) DeleteObject(grab);
    }
    if (found) {
        // The hit is relative to the rectangle; adding its corner gives window-DC coordinates.
        p.x += rect.left;
        p.y += rect.top;
        out = p;
    }
    DrawOutlines(window, needle, p, rect, found, outlineFound, outlineArea);
    return found;
}

bool SearchResource(HWND window, WORD resourceId, POINT& out, RECT rect, bool outlineFound,
                    bool outlineArea, bool fuzzy, int percent) {
    const NeedlePixels& decoded = ResourceNeedle(resourceId);
    // The bitmap itself is needed for a palette picture and for an outline.
    const bool needBitmap = (decoded.loaded && !decoded.trueColour) || outlineFound;
    HBITMAP needle = needBitmap ? LoadResourceBitmap(resourceId) : nullptr;
    const bool found =
        SearchInWindow(window, needle, &decoded, out, rect, outlineFound, outlineArea, fuzzy, percent);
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
    // A null or invalid handle gives 0 x 0; the negative height of a top-down bitmap is made
    // positive.
    if (bitmap && GetObjectA(bitmap, sizeof(bm), &bm)) {
        s.cx = bm.bmWidth;
        s.cy = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    }
    return s;
}

void DrawFrameRect(HDC dc, RECT rect, HPEN pen) {
    HGDIOBJ old = SelectObject(dc, pen);
    // The fifth point repeats the first to close the frame.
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
    // Both edges are included: left 10 and right 19 give 10 columns.
    const int w = rect.right - rect.left + 1;
    const int h = rect.bottom - rect.top + 1;
    HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
    // out is set before the blit, so the caller gets, and deletes, the bitmap even when the result
    // is false.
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
    // Made compatible with the DC holding the source, so the copy has the source's format.
    HBITMAP bitmap = CreateCompatibleBitmap(src, w, h);
    HGDIOBJ oldDst = SelectObject(dst, bitmap);
    BitBlt(dst, 0, 0, w, h, src, rect.left, rect.top, SRCCOPY);
    // The first selections are restored before the DCs are deleted, leaving the source bitmap free
    // for other DCs.
    if (oldDst) SelectObject(dst, oldDst);
    if (oldSrc) SelectObject(src, oldSrc);
    if (dst) DeleteDC(dst);
    if (src) DeleteDC(src);
    out = bitmap;
    return true;
}

bool GrabRegion(HWND window, RECT rect, HBITMAP& out, bool outline) {
    // Only the desktop window is captured live; other windows are read from lastCapture.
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
    return SearchInWindow(window, needle, nullptr, out, rect, outlineFound, outlineArea, false, 0);
}

bool FindTemplateInWindowFuzzy(HWND window, HBITMAP needle, POINT& out, RECT rect,
                               bool outlineFound, bool outlineArea, int percent) {
    return SearchInWindow(window, needle, nullptr, out, rect, outlineFound, outlineArea, true,
                          percent);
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
