// Pixel kernels of the template search, free of any platform header so that
// the same code can be built and timed on its own.
//
// A view is a 24-bit picture (3 bytes blue, green, red per pixel) given by
// the address of its top row and the signed distance in bytes from one row
// to the next one below it: negative for bottom-up Windows DIBs.
#pragma once
#include <cstddef>
#include <cstdint>

namespace korr {

struct PixelView {
    const std::uint8_t* top = nullptr;  // first byte of image row 0 (the top row)
    std::ptrdiff_t stride = 0;          // bytes from image row y to row y + 1
    int width = 0;
    int height = 0;

    const std::uint8_t* Row(int y) const { return top + stride * y; }
};

// |a - b| <= t for one channel; t < 0 never matches.
inline bool ChannelNear(int a, int b, int t) {
    int d = a - b;
    return d <= t && -d <= t;
}

// Blue, then green, then red; the first channel out of range decides.
inline bool PixelNear(const std::uint8_t* a, const std::uint8_t* b, int t) {
    return ChannelNear(a[0], b[0], t) && ChannelNear(a[1], b[1], t) &&
           ChannelNear(a[2], b[2], t);
}

// Whole needle at candidate (x, y) with every pixel near.
inline bool CandidateMatches(const PixelView& hay, const PixelView& needle, int x, int y,
                             int tolerance) {
    const int rowLen = needle.width * 3;
    for (int j = 0; j < needle.height; ++j) {
        const std::uint8_t* h = hay.Row(y + j) + x * 3;
        const std::uint8_t* n = needle.Row(j);
        for (int k = 0; k < rowLen; k += 3) {
            if (!PixelNear(h + k, n + k, tolerance)) return false;
        }
    }
    return true;
}

// First candidate (rows from the top, each row from the left) whose every
// pixel is near. Writes its top-left corner. Needle no larger than the
// haystack and both non-empty: the caller checks.
inline bool FindExactTopLeft(const PixelView& hay, const PixelView& needle, int tolerance,
                             int& outX, int& outY) {
    const int lastX = hay.width - needle.width;
    const int lastY = hay.height - needle.height;
    if (lastX < 0 || lastY < 0 || needle.width <= 0 || needle.height <= 0) return false;
    const std::uint8_t* n0 = needle.Row(0);
    const int t = tolerance;
    if (t < 0) return false;
    // Exact search: most candidates fail on the needle's first pixel, so that
    // pixel is tested inline before the full comparison.
    const int b0 = n0[0], g0 = n0[1], r0 = n0[2];
    for (int y = 0; y <= lastY; ++y) {
        const std::uint8_t* row = hay.Row(y);
        for (int x = 0; x <= lastX; ++x) {
            const std::uint8_t* p = row + x * 3;
            if (static_cast<unsigned>(p[0] - b0 + t) > static_cast<unsigned>(2 * t)) continue;
            if (static_cast<unsigned>(p[1] - g0 + t) > static_cast<unsigned>(2 * t)) continue;
            if (static_cast<unsigned>(p[2] - r0 + t) > static_cast<unsigned>(2 * t)) continue;
            if (CandidateMatches(hay, needle, x, y, t)) {
                outX = x;
                outY = y;
                return true;
            }
        }
    }
    return false;
}

// As FindExactTopLeft, accepting a candidate while its number of mismatching
// pixels (over the whole needle) does not exceed `budget`.
inline bool FindFuzzyTopLeft(const PixelView& hay, const PixelView& needle, int tolerance,
                             int budget, int& outX, int& outY) {
    const int lastX = hay.width - needle.width;
    const int lastY = hay.height - needle.height;
    if (lastX < 0 || lastY < 0 || needle.width <= 0 || needle.height <= 0) return false;
    const int rowLen = needle.width * 3;
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            int misses = 0;
            bool rejected = false;
            for (int j = 0; j < needle.height && !rejected; ++j) {
                const std::uint8_t* h = hay.Row(y + j) + x * 3;
                const std::uint8_t* n = needle.Row(j);
                for (int k = 0; k < rowLen; k += 3) {
                    if (!PixelNear(h + k, n + k, tolerance) && ++misses > budget) {
                        rejected = true;
                        break;
                    }
                }
            }
            if (!rejected) {
                outX = x;
                outY = y;
                return true;
            }
        }
    }
    return false;
}

// Mismatch budget for a w x h needle: percent / 100 * (w * h) in double
// precision, rounded to single precision, then truncated toward zero.
inline int FuzzyBudget(int percent, int width, int height) {
    const int pixels = width * height;
    const double exact = percent / 100.0 * pixels;
    const float single = static_cast<float>(exact);
    return static_cast<int>(single);
}

}  // namespace korr
