#include "toolkit/RegionPixels.h"

#include <algorithm>
#include <cstring>

#include "toolkit/CxImage.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/ImagePixels.h"

namespace korr {

namespace {

// The mark a decoded capture carries in its dimension field: a serial in cx
// and this constant in cy. A bitmap starts with (0, 0), so no newcomer
// carries a mark.
constexpr LONG kMarkTag = 0x4B52;

// lastCapture's pixels, rows from the top, 3 or 4 bytes per pixel (blue,
// green, red first); bytesPerPixel 0 when it does not read as true colour.
struct CaptureCopy {
    HBITMAP bitmap = nullptr;
    SIZE mark = {0, 0};
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;
    std::size_t stride = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* Row(int y) const { return pixels.data() + stride * static_cast<std::size_t>(y); }
};

CaptureCopy& Copy() {
    static CaptureCopy copy;
    return copy;
}

bool IsMarkedCopy(const CaptureCopy& c) {
    if (!lastCapture || lastCapture != c.bitmap) return false;
    SIZE mark = {0, 0};
    if (!GetBitmapDimensionEx(lastCapture, &mark)) return false;
    return mark.cx == c.mark.cx && mark.cy == c.mark.cy;
}

// 32-bit bitmaps are read as they are stored (the fourth byte is dropped
// when reading); every other true-colour bitmap through the image buffer, as
// the bitmap route reads its crops.
void Decode(CaptureCopy& c) {
    static LONG serial = 0;
    c.bitmap = lastCapture;
    c.bytesPerPixel = 0;
    c.width = c.height = 0;
    BITMAP bm = {};
    if (!lastCapture || !GetObjectA(lastCapture, sizeof(bm), &bm)) return;
    const int w = bm.bmWidth, h = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    if (w <= 0 || h <= 0 || bm.bmBitsPixel <= 8) return;

    if (bm.bmBitsPixel == 32) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = -h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        c.stride = static_cast<std::size_t>(w) * 4;
        c.pixels.resize(c.stride * static_cast<std::size_t>(h));
        HDC dc = GetDC(nullptr);
        const int lines = dc ? GetDIBits(dc, lastCapture, 0, static_cast<UINT>(h), c.pixels.data(), &bi,
                                         DIB_RGB_COLORS)
                             : 0;
        if (dc) ReleaseDC(nullptr, dc);
        if (lines != h) return;
        c.bytesPerPixel = 4;
    } else {
        CxImage image(CXIMAGE_FORMAT_UNKNOWN);
        if (!LoadPixels(lastCapture, image) || image.IsIndexed()) return;
        const PixelView v = ViewOf(image);
        c.stride = static_cast<std::size_t>(w) * 3;
        c.pixels.resize(c.stride * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y) std::memcpy(&c.pixels[c.stride * y], v.Row(y), c.stride);
        c.bytesPerPixel = 3;
    }
    c.width = w;
    c.height = h;
    c.mark.cx = ++serial;
    c.mark.cy = kMarkTag;
    SetBitmapDimensionEx(lastCapture, c.mark.cx, c.mark.cy, nullptr);
}

// The decoded copy of the current lastCapture, or null when it does not read
// as true colour.
const CaptureCopy* CurrentCopy() {
    CaptureCopy& c = Copy();
    if (!IsMarkedCopy(c)) Decode(c);
    return c.bytesPerPixel ? &c : nullptr;
}

// The rectangle's size, refused when it is empty or far larger than any
// region of the picture (the bitmap route then decides what it gets).
bool RegionSize(RECT r, int limitPixels, int& w, int& h) {
    const long long lw = static_cast<long long>(r.right) - r.left + 1;
    const long long lh = static_cast<long long>(r.bottom) - r.top + 1;
    if (lw <= 0 || lh <= 0 || lw * lh > 4LL * limitPixels + (1 << 20)) return false;
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The part of the rectangle inside a w x h picture, as half-open ranges.
struct Overlap {
    int x0, x1, y0, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Overlap Clip(RECT r, int w, int h) {
    Overlap o;
    o.x0 = static_cast<int>(std::max<long long>(r.left, 0));
    o.y0 = static_cast<int>(std::max<long long>(r.top, 0));
    o.x1 = static_cast<int>(std::min<long long>(static_cast<long long>(r.right) + 1, w));
    o.y1 = static_cast<int>(std::min<long long>(static_cast<long long>(r.bottom) + 1, h));
    return o;
}

// Pixels from x to x + n of one row near (b, g, r): |channel - c| <= t is
// (unsigned)(channel - c + t) <= 2t for 0 <= t <= 255.
template <int kBytes>
int CountRowNear(const std::uint8_t* p, int n, int b, int g, int r, int t) {
    const unsigned span = static_cast<unsigned>(2 * t);
    int count = 0;
    for (int i = 0; i < n; ++i, p += kBytes) {
        count += (static_cast<unsigned>(p[0] - b + t) <= span) &
                 (static_cast<unsigned>(p[1] - g + t) <= span) &
                 (static_cast<unsigned>(p[2] - r + t) <= span);
    }
    return count;
}

}  // namespace

PixelView RegionPixels::View() const {
    PixelView v;
    v.top = bytes.data();
    v.stride = static_cast<std::ptrdiff_t>(width) * 3;
    v.width = width;
    v.height = height;
    return v;
}

bool GrabRegionPixels(HWND window, RECT rect, RegionPixels& out) {
    if (window == GetDesktopWindow()) {
        HBITMAP grab = nullptr;
        CaptureScreenRegion(window, rect, grab, false);
        CxImage image(CXIMAGE_FORMAT_UNKNOWN);
        const bool ok = LoadPixels(grab, image) && !image.IsIndexed();
        if (grab) DeleteObject(grab);
        if (!ok) return false;
        const PixelView v = ViewOf(image);
        out.width = v.width;
        out.height = v.height;
        const std::size_t rowBytes = static_cast<std::size_t>(v.width) * 3;
        out.bytes.resize(rowBytes * static_cast<std::size_t>(v.height));
        for (int y = 0; y < v.height; ++y) std::memcpy(&out.bytes[rowBytes * y], v.Row(y), rowBytes);
        return true;
    }

    const CaptureCopy* c = CurrentCopy();
    int w = 0, h = 0;
    if (!c || !RegionSize(rect, c->width * c->height, w, h)) return false;
    out.width = w;
    out.height = h;
    out.bytes.assign(static_cast<std::size_t>(w) * h * 3, 0);
    const Overlap o = Clip(rect, c->width, c->height);
    if (o.Empty()) return true;
    for (int y = o.y0; y < o.y1; ++y) {
        const std::uint8_t* s = c->Row(y) + static_cast<std::size_t>(o.x0) * c->bytesPerPixel;
        std::uint8_t* d = &out.bytes[(static_cast<std::size_t>(y - rect.top) * w + (o.x0 - rect.left)) * 3];
        if (c->bytesPerPixel == 3) {
            std::memcpy(d, s, static_cast<std::size_t>(o.x1 - o.x0) * 3);
        } else {
            for (int x = o.x0; x < o.x1; ++x, s += 4, d += 3) d[0] = s[0], d[1] = s[1], d[2] = s[2];
        }
    }
    return true;
}

bool CountColourInCapture(COLORREF colour, RECT rect, int tolerance, int& count) {
    const CaptureCopy* c = CurrentCopy();
    int w = 0, h = 0;
    if (!c || !RegionSize(rect, c->width * c->height, w, h)) return false;
    count = 0;
    if (tolerance < 0) return true;  // nothing is near
    const int t = std::min(tolerance, 255);
    const int b = GetBValue(colour), g = GetGValue(colour), r = GetRValue(colour);
    const Overlap o = Clip(rect, c->width, c->height);
    long long inside = 0;
    if (!o.Empty()) {
        inside = static_cast<long long>(o.x1 - o.x0) * (o.y1 - o.y0);
        for (int y = o.y0; y < o.y1; ++y) {
            const std::uint8_t* s = c->Row(y) + static_cast<std::size_t>(o.x0) * c->bytesPerPixel;
            count += c->bytesPerPixel == 4 ? CountRowNear<4>(s, o.x1 - o.x0, b, g, r, t)
                                           : CountRowNear<3>(s, o.x1 - o.x0, b, g, r, t);
        }
    }
    // The rest of the rectangle is black.
    if (b <= t && g <= t && r <= t) count += static_cast<int>(static_cast<long long>(w) * h - inside);
    return true;
}

}  // namespace korr
