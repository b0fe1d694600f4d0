/*
 * Turns a bitmap handle into tightly packed, top-down BGR bytes and writes such bytes out as an
 * uncompressed 24-bit BMP file; WriteBitmapFile chains the two. Both ends work with rows padded to
 * four bytes, which ReadPixels strips and WriteBmp adds back, so the vector passed between them
 * holds exactly width x height x 3 bytes.
 */
#include "sim/Bmp.h"

#include <cstdio>

namespace sim {

bool ReadPixels(HBITMAP bmp, int& width, int& height, std::vector<unsigned char>& bgr) {
    BITMAP info;
    if (!bmp || !GetObjectA(bmp, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
    width = info.bmWidth;
    height = info.bmHeight;
    // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets a stride
    // of 16.
    const int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * height);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC dc = GetDC(nullptr);
    // The screen DC only serves the format conversion, and copying fewer rows than the height
    // counts as failure.
    int got = GetDIBits(dc, bmp, 0, height, rows.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    if (got != height) return false;
    bgr.resize(static_cast<size_t>(width) * height * 3);
    // Copies the first width x 3 bytes of each padded row and drops the pad bytes.
    for (int y = 0; y < height; ++y)
        std::copy(rows.begin() + static_cast<size_t>(y) * stride,
                  rows.begin() + static_cast<size_t>(y) * stride + width * 3,
                  bgr.begin() + static_cast<size_t>(y) * width * 3);
    return true;
}

bool WriteBmp(const std::string& path, int width, int height, const std::vector<unsigned char>& bgr) {
    if (width <= 0 || height <= 0 || bgr.size() < static_cast<size_t>(width) * height * 3) return false;
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    ih.biSize = sizeof ih;
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(stride) * height;
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(&fh, sizeof fh, 1, f) == 1 && std::fwrite(&ih, sizeof ih, 1, f) == 1;
    std::vector<unsigned char> row(stride, 0);
    // A positive biHeight means the file is bottom-up, so rows go out last row first, each
    // zero-padded to the stride.
    for (int y = height - 1; ok && y >= 0; --y) {
        std::copy(bgr.begin() + static_cast<size_t>(y) * width * 3,
                  bgr.begin() + static_cast<size_t>(y + 1) * width * 3, row.begin());
        ok = std::fwrite(row.data(), 1, stride, f) == static_cast<size_t>(stride);
    }
    // A failed close also fails the write, since buffered bytes may not have reached the file.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

bool WriteBitmapFile(const std::string& path, HBITMAP bmp) {
    int w = 0, h = 0;
    std::vector<unsigned char> px;
    return ReadPixels(bmp, w, h, px) && WriteBmp(path, w, h, px);
}

}  // namespace sim
