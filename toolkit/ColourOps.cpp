/*
 * Searches, counts, two-tone keys and checksums the pixels of bitmaps. Each public function first
 * decodes the bitmap into a CxImage, through korr::LoadPixels or CreateFromHBITMAP. It then walks
 * the image one of two ways: indexed images pixel by pixel through GetPixelColor and
 * SetPixelColor, and all others as rows of three bytes per pixel in blue, green, red order.
 * Colours are compared channel by channel with ChannelNear and a tolerance, except in the indexed
 * branch of FindColourPixel, which needs an exact match. FindColourPixel takes its tolerance from
 * the shared colourTolerance; the other functions take it as an argument.
 */
#include "toolkit/ColourOps.h"

#include <algorithm>
#include <array>
#include <climits>

#include "toolkit/CxImage.h"
#include "toolkit/ImagePixels.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/RegionPixels.h"
#include "toolkit/SearchKernel.h"

namespace {

// Builds the byte table at compile time: each entry is its index shifted right eight times,
// folding in the constant whenever the low bit was set.
constexpr std::array<DWORD, 256> MakeCrcTable() {
    std::array<DWORD, 256> t{};
    for (DWORD n = 0; n < 256; ++n) {
        DWORD c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

constexpr std::array<DWORD, 256> kCrcTable = MakeCrcTable();
static_assert(kCrcTable[1] == 0x77073096u, "CRC-32 table of the reflected polynomial");

// `p` points at one pixel of a three-byte row, so p[0] is blue, p[1] green and p[2] red.
inline bool Near(const BYTE* p, BYTE b, BYTE g, BYTE r, int t) {
    return korr::ChannelNear(p[0], b, t) && korr::ChannelNear(p[1], g, t) &&
           korr::ChannelNear(p[2], r, t);
}

inline bool NearQuad(const RGBQUAD& q, BYTE b, BYTE g, BYTE r, int t) {
    return korr::ChannelNear(q.rgbBlue, b, t) && korr::ChannelNear(q.rgbGreen, g, t) &&
           korr::ChannelNear(q.rgbRed, r, t);
}

}  // namespace

bool FindColourPixel(HBITMAP bitmap, COLORREF colour, POINT& out, int x0, int y0, int x1,
                     int y1, int mode, int last, bool inclusive) {
    // Inclusive bounds become half-open ones; INT_MAX is left alone so that the increment cannot
    // overflow.
    if (inclusive) {
        if (x1 < INT_MAX) ++x1;
        if (y1 < INT_MAX) ++y1;
    }
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    int W = 0, H = 0;
    // If decoding fails, W and H stay 0, so cx0 equals W and the function returns false before
    // `out` is written.
    if (korr::LoadPixels(bitmap, image)) {
        W = image.GetWidth();
        H = image.GetHeight();
    }
    // Clip to the picture on every side, so no rectangle reads outside it.
    const int cx0 = std::max(0, std::min(x0, W));
    const int cy0 = std::max(0, std::min(y0, H));
    const int cx1 = std::max(0, std::min(x1, W));
    const int cy1 = std::max(0, std::min(y1, H));
    // A start at or beyond the right or bottom edge returns here with `out` unchanged; the later
    // failures leave it at (-1, -1).
    if (cx0 == W || cy0 == H) return false;

    out.x = -1;
    out.y = -1;
    if (cx1 <= cx0 || cy1 <= cy0) return false;
    if ((mode != FIND_BY_COLUMNS && mode != FIND_BY_ROWS) ||
        (last != FIND_FIRST && last != FIND_LAST))
        return false;

    const BYTE b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
    const int t = colourTolerance;
    const bool indexed = image.IsIndexed();
    const korr::PixelView view = korr::ViewOf(image);
    auto hit = [&](int x, int y) {
        if (indexed) {
            // The indexed path flips the row index and compares exactly, so the tolerance is
            // ignored for palette pictures.
            const RGBQUAD q = image.GetPixelColor(x, H - 1 - y);
            return q.rgbBlue == b && q.rgbGreen == g && q.rgbRed == r;
        }
        return Near(view.Row(y) + 3 * x, b, g, r, t);
    };

    if (mode == FIND_BY_COLUMNS) {
        // The leftmost (or rightmost) column holding a hit, its topmost hit.
        const int step = last == FIND_FIRST ? 1 : -1;
        // For FIND_LAST the scan runs from cx1 - 1 down to cx0. For example, with cx0 = 2 and cx1
        // = 5 the columns are 4, 3, 2, and each is scanned from the top.
        for (int x = last == FIND_FIRST ? cx0 : cx1 - 1; x >= cx0 && x < cx1; x += step) {
            for (int y = cy0; y < cy1; ++y) {
                if (hit(x, y)) {
                    out.x = x;
                    out.y = y;
                    return true;
                }
            }
        }
    } else {
        // The topmost (or bottom-most) row holding a hit, its leftmost hit.
        const int step = last == FIND_FIRST ? 1 : -1;
        for (int y = last == FIND_FIRST ? cy0 : cy1 - 1; y >= cy0 && y < cy1; y += step) {
            for (int x = cx0; x < cx1; ++x) {
                if (hit(x, y)) {
                    out.x = x;
                    out.y = y;
                    return true;
                }
            }
        }
    }
    return false;
}

// Returns 0 when the bitmap cannot be decoded. The indexed path reads rows without flipping them,
// which does not change a count over the whole image.
int CountColourPixels(HBITMAP bitmap, COLORREF colour, int tolerance) {
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    if (!korr::LoadPixels(bitmap, image)) return 0;
    const int W = image.GetWidth(), H = image.GetHeight();
    const BYTE b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
    int count = 0;
    if (image.IsIndexed()) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (NearQuad(image.GetPixelColor(x, y), b, g, r, tolerance)) ++count;
        return count;
    }
    for (int y = 0; y < H; ++y) {
        const BYTE* p = image.GetBits(static_cast<unsigned int>(y));
        for (int x = 0; x < W; ++x, p += 3)
            if (Near(p, b, g, r, tolerance)) ++count;
    }
    return count;
}

int CountColourInWindow(HWND window, COLORREF colour, RECT rect, int tolerance) {
    // The game window's rectangles are counted in the decoded capture.
    int count = 0;
    // The desktop window always takes the grab path. Any other window is first tried against the
    // decoded capture, and it falls back to a grab only when that attempt returns false.
    if (window != GetDesktopWindow() && korr::CountColourInCapture(colour, rect, tolerance, count))
        return count;
    HBITMAP grab = nullptr;
    // The grab is made only for this count and is deleted afterwards.
    GrabRegion(window, rect, grab, false);
    count = CountColourPixels(grab, colour, tolerance);
    if (grab) DeleteObject(grab);
    return count;
}

bool KeyColourToTwoTone(HBITMAP source, COLORREF keep, COLORREF other, HBITMAP& inOut,
                        int tolerance) {
    // Every pixel becomes exactly `keep` if it is within tolerance of it, and exactly `other` if
    // not, so the result holds at most two colours.
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    int count = 0;
    if (korr::LoadPixels(source, image)) {
        const int W = image.GetWidth(), H = image.GetHeight();
        const BYTE kb = GetBValue(keep), kg = GetGValue(keep), kr = GetRValue(keep);
        const BYTE ob = GetBValue(other), og = GetGValue(other), orr = GetRValue(other);
        if (image.IsIndexed()) {
            for (int y = 0; y < H; ++y) {
                for (int x = 0; x < W; ++x) {
                    if (NearQuad(image.GetPixelColor(x, y), kb, kg, kr, tolerance)) {
                        image.SetPixelColor(x, y, keep);
                        ++count;
                    } else {
                        image.SetPixelColor(x, y, other);
                    }
                }
            }
        } else {
            for (int y = 0; y < H; ++y) {
                BYTE* p = image.GetBits(static_cast<unsigned int>(y));
                for (int x = 0; x < W; ++x, p += 3) {
                    if (Near(p, kb, kg, kr, tolerance)) {
                        p[0] = kb, p[1] = kg, p[2] = kr;
                        ++count;
                    } else {
                        p[0] = ob, p[1] = og, p[2] = orr;
                    }
                }
            }
        }
    }
    // The source is deleted only after its pixels have been copied into `image`, so a caller may
    // pass the same handle as source and inOut. inOut is replaced even when decoding failed.
    if (inOut == source && source) DeleteObject(source);
    inOut = image.MakeBitmap(nullptr);
    // True only if at least one pixel matched `keep`.
    return count > 0;
}

bool ComputeBitmapChecksum(HBITMAP bitmap, DWORD& out) {
    CxImage image(CXIMAGE_FORMAT_UNKNOWN);
    image.CreateFromHBITMAP(bitmap, nullptr);
    out = 0xFFFFFFFFu;
    // Indexed images return true with the starting value 0xFFFFFFFF as their checksum.
    if (image.IsIndexed()) return true;
    if (!image.GetBits(0)) return false;
    const korr::PixelView view = korr::ViewOf(image);
    for (int y = 0; y < view.height; ++y) {
        const BYTE* p = view.Row(y);
        // Only 3 * width bytes of each row are hashed, so any padding at the end of a row does not
        // change the result.
        for (int k = 0; k < 3 * view.width; ++k) UpdateCrc(p[k], out);
    }
    return true;
}

int UpdateCrc(BYTE byte, DWORD& value) {
    // Folds one byte in through the table and complements the result at every step, not just once
    // at the end. Always returns 0.
    value = ~(kCrcTable[(value ^ byte) & 0xFF] ^ (value >> 8));
    return 0;
}
