// Memory pictures for the digits tests and benchmark (no test framework
// needed).
#pragma once

#include <windows.h>

#include <cstring>

// The colours the text is drawn and read in.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// A top-down DIB section of w x h pixels; *bits (when given) gets its pixels.
inline HBITMAP MakeTopDownDib(int w, int h, WORD bitCount, void** bits = nullptr)
{
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = bitCount;
    void* pixels = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = pixels;
    return bmp;
}

// A black 32-bit top-down picture with whatever draw(dc) puts on it through
// a memory DC; *bits (when given) gets its pixels, drawing flushed.
template <class Draw>
HBITMAP DrawOnBlack(int w, int h, Draw draw, const DWORD** bits = nullptr)
{
    void* pixels = nullptr;
    HBITMAP bmp = MakeTopDownDib(w, h, 32, &pixels);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    RECT all = {0, 0, w, h};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    draw(dc);
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    if (bits)
        *bits = static_cast<const DWORD*>(pixels);
    return bmp;
}

// A bottom-up 8-bit picture with a black (0) and white (1) palette, every
// pixel set to `index`.
inline HBITMAP MakePaletteBitmap(int w, int h, BYTE index)
{
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colours[2];
    } bi = {};
    bi.h.biSize = sizeof(bi.h);
    bi.h.biWidth = w;
    bi.h.biHeight = h;
    bi.h.biPlanes = 1;
    bi.h.biBitCount = 8;
    bi.h.biClrUsed = 2;
    bi.colours[1].rgbRed = bi.colours[1].rgbGreen = bi.colours[1].rgbBlue = 255;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&bi), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bits)
        std::memset(bits, index, static_cast<size_t>(((w + 3) & ~3) * h));
    return bmp;
}
