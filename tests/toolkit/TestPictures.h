// Bitmaps with known pixels, and pixel read-back: for the toolkit's tests
// and benchmarks (no test framework needed).
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace testimg {

// A picture as COLORREF values, row-major from the top row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    Picture() = default;
    Picture(int w, int h, COLORREF fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}
    COLORREF& at(int x, int y) { return pixels[size_t(y) * width + x]; }
    COLORREF at(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Copies `part` with its top-left corner at (x, y).
    void Paste(const Picture& part, int x, int y) {
        for (int j = 0; j < part.height; ++j)
            for (int i = 0; i < part.width; ++i) at(x + i, y + j) = part.at(i, j);
    }
};

// Deterministic noise, so that a needle cut from it is unlikely to repeat.
inline Picture Noise(int w, int h, std::uint32_t seed) {
    Picture p(w, h, 0);
    std::uint32_t s = seed * 2654435761u + 12345u;
    for (auto& c : p.pixels) {
        s = s * 1664525u + 1013904223u;
        c = RGB((s >> 8) & 0xFF, (s >> 16) & 0xFF, (s >> 24) & 0xFF);
    }
    return p;
}

inline Picture Crop(const Picture& src, int x, int y, int w, int h) {
    Picture p(w, h, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) p.at(i, j) = src.at(x + i, y + j);
    return p;
}

// A 32-bit DIB section holding the picture (the format of screen captures).
inline HBITMAP MakeBitmap32(const Picture& p) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) return nullptr;
    auto* px = static_cast<std::uint32_t*>(bits);
    for (size_t i = 0; i < p.pixels.size(); ++i) {
        const COLORREF c = p.pixels[i];
        px[i] = (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
                GetBValue(c);
    }
    GdiFlush();
    return bmp;
}

// Copies w x h pixels from one bitmap into another (GDI converts formats).
inline void CopyPixels(HBITMAP from, HBITMAP to, int w, int h) {
    HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
    HGDIOBJ oa = SelectObject(a, from), ob = SelectObject(b, to);
    BitBlt(b, 0, 0, w, h, a, 0, 0, SRCCOPY);
    SelectObject(a, oa);
    SelectObject(b, ob);
    DeleteDC(a);
    DeleteDC(b);
    GdiFlush();
}

// A screen-compatible bitmap (device-dependent) holding the picture.
inline HBITMAP MakeScreenBitmap(const Picture& p) {
    HBITMAP dib = MakeBitmap32(p);
    HDC screen = GetDC(nullptr);
    HBITMAP ddb = CreateCompatibleBitmap(screen, p.width, p.height);
    ReleaseDC(nullptr, screen);
    CopyPixels(dib, ddb, p.width, p.height);
    DeleteObject(dib);
    return ddb;
}

// An 8-bit indexed DIB section: `indices` row-major from the top.
inline HBITMAP MakeBitmap8(int w, int h, const std::vector<RGBQUAD>& palette,
                           const std::vector<BYTE>& indices) {
    std::vector<BYTE> buf(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* bi = reinterpret_cast<BITMAPINFO*>(buf.data());
    bi->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi->bmiHeader.biWidth = w;
    bi->bmiHeader.biHeight = -h;
    bi->bmiHeader.biPlanes = 1;
    bi->bmiHeader.biBitCount = 8;
    bi->bmiHeader.biCompression = BI_RGB;
    bi->bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
    for (size_t i = 0; i < palette.size(); ++i) bi->bmiColors[i] = palette[i];
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp) return nullptr;
    const int stride = (w + 3) & ~3;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<BYTE*>(bits)[y * stride + x] = indices[size_t(y) * w + x];
    GdiFlush();
    return bmp;
}

// A DIB section of the picture with the given bits per pixel (16, 24 or
// 32), converted by GDI.
inline HBITMAP MakeDib(const Picture& p, WORD bits) {
    HBITMAP source = MakeBitmap32(p);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = p.height;  // bottom-up, as most captures
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = bits;
    bi.bmiHeader.biCompression = BI_RGB;
    void* px = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &px, nullptr, 0);
    CopyPixels(source, dib, p.width, p.height);
    DeleteObject(source);
    return dib;
}

// The formats lastCapture can have: the screen's own (what a capture is), and
// DIB sections of 32, 24 and 16 bits; a palette picture reads the plain way.
enum class Format { Screen, Dib32, TopDown32, Dib24, Dib16, Palette };
constexpr Format kEveryFormat[] = {Format::Screen, Format::Dib32, Format::TopDown32,
                                   Format::Dib24,  Format::Dib16, Format::Palette};

inline HBITMAP MakeCapture(const Picture& p, Format f) {
    switch (f) {
    case Format::Screen: return MakeScreenBitmap(p);
    case Format::Dib32: return MakeDib(p, 32);
    case Format::TopDown32: return MakeBitmap32(p);
    case Format::Dib24: return MakeDib(p, 24);
    case Format::Dib16: return MakeDib(p, 16);
    case Format::Palette: {
        std::vector<RGBQUAD> palette = {{0, 0, 0, 0}, {255, 255, 255, 0}, {5, 223, 27, 0}};
        std::vector<BYTE> indices(p.pixels.size());
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<BYTE>(p.pixels[i] % 3);
        return MakeBitmap8(p.width, p.height, palette, indices);
    }
    }
    return nullptr;
}

inline const char* FormatName(Format f) {
    const char* names[] = {"screen", "dib32", "top-down dib32", "dib24", "dib16", "palette"};
    return names[static_cast<int>(f)];
}

// A small deterministic generator for randomised comparisons.
struct Random {
    std::uint32_t s;
    explicit Random(std::uint32_t seed) : s(seed * 2654435761u + 17u) {}
    std::uint32_t Next() { return s = s * 1664525u + 1013904223u, s >> 8; }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    template <class T, size_t N>
    T Pick(const T (&a)[N]) { return a[Below(N)]; }
};

// A picture of flat blocks in a few colours (the board's among them) over
// noise, so that counts and searches find something.
inline Picture BlockPicture(int w, int h, Random& rnd) {
    Picture p = Noise(w, h, rnd.Next());
    const COLORREF colours[] = {0x1BDF05, 0xA8A8A8, 0x000000, 0xFFFFFF, 0x381BFD, 0xE3FAF9, 0x24FAFE};
    for (int k = rnd.Between(3, 12); k > 0; --k) {
        const int bw = rnd.Between(1, w / 2), bh = rnd.Between(1, h / 2);
        const int bx = rnd.Below(w - bw + 1), by = rnd.Below(h - bh + 1);
        const COLORREF c = rnd.Pick(colours);
        for (int y = by; y < by + bh; ++y)
            for (int x = bx; x < bx + bw; ++x) p.at(x, y) = c;
    }
    return p;
}

// Reads any bitmap back as a picture (through a 32-bit top-down copy).
inline Picture Read(HBITMAP bmp) {
    Picture p;
    BITMAP bm;
    if (!bmp || !GetObjectA(bmp, sizeof(bm), &bm)) return p;
    p = Picture(bm.bmWidth, bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight, 0);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> px(p.pixels.size());
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bmp, 0, p.height, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    for (size_t i = 0; i < px.size(); ++i)
        p.pixels[i] = RGB((px[i] >> 16) & 0xFF, (px[i] >> 8) & 0xFF, px[i] & 0xFF);
    return p;
}

// How many GDI objects can still be made: fills the process's handle table
// with tiny bitmaps, then frees them. A difference between two calls is the
// number of objects that stayed allocated in between.
inline int FreeGdiSlots() {
    std::vector<HBITMAP> made;
    made.reserve(70000);
    while (made.size() < 70000) {
        HBITMAP b = CreateBitmap(1, 1, 1, 1, nullptr);
        if (!b) break;
        made.push_back(b);
    }
    for (HBITMAP b : made) DeleteObject(b);
    return static_cast<int>(made.size());
}

// Owns a bitmap handle for one test.
class Bmp {
public:
    explicit Bmp(HBITMAP h = nullptr) : h_(h) {}
    ~Bmp() { reset(); }
    Bmp(const Bmp&) = delete;
    Bmp& operator=(const Bmp&) = delete;
    void reset(HBITMAP h = nullptr) {
        if (h_ && h_ != h) DeleteObject(h_);
        h_ = h;
    }
    HBITMAP get() const { return h_; }
    HBITMAP& ref() { return h_; }
    operator HBITMAP() const { return h_; }

private:
    HBITMAP h_;
};

}  // namespace testimg
