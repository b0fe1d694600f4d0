// The pictures both toolkit benchmarks search: the same bytes on Windows and
// in the host-built comparison. Platform-free.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "toolkit/SearchKernel.h"

namespace bench {

// 24-bit top-down picture, rows padded to 4 bytes like a DIB.
struct Rgb24 {
    int width = 0, height = 0, stride = 0;
    std::vector<std::uint8_t> bytes;
    Rgb24(int w, int h) : width(w), height(h), stride((w * 3 + 3) & ~3), bytes(size_t(stride) * h) {}
    std::uint8_t* at(int x, int y) { return bytes.data() + size_t(y) * stride + x * 3; }
    const std::uint8_t* at(int x, int y) const { return bytes.data() + size_t(y) * stride + x * 3; }
};

// The picture as the search kernels see it.
inline korr::PixelView View(const Rgb24& p) {
    korr::PixelView v;
    v.top = p.bytes.data();
    v.stride = p.stride;
    v.width = p.width;
    v.height = p.height;
    return v;
}

inline Rgb24 Noise(int w, int h, std::uint32_t seed) {
    Rgb24 p(w, h);
    std::uint32_t s = seed * 2654435761u + 1u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            s = s * 1664525u + 1013904223u;
            std::uint8_t* q = p.at(x, y);
            q[0] = s >> 8;
            q[1] = s >> 16;
            q[2] = s >> 24;
        }
    return p;
}

// A game-like picture: flat areas and soft gradients, where a needle's first
// pixels match in many places.
inline Rgb24 Smooth(int w, int h) {
    Rgb24 p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.at(x, y);
            const bool panel = (x / 54 + y / 40) % 2 == 0;
            q[0] = panel ? 40 : static_cast<std::uint8_t>(60 + x / 8);
            q[1] = panel ? 90 : static_cast<std::uint8_t>(30 + y / 8);
            q[2] = panel ? 140 : 70;
        }
    return p;
}

// A flat needle of the haystack's flat colour whose last pixel differs:
// every flat candidate is compared almost to its end (the worst case).
inline Rgb24 FlatNeedleLastOff(int w, int h) {
    Rgb24 p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.at(x, y);
            q[0] = 40, q[1] = 90, q[2] = 140;
        }
    std::uint8_t* last = p.at(w - 1, h - 1);
    last[0] = 255, last[1] = 0, last[2] = 255;
    return p;
}

// A flat needle whose last `off` pixels differ: a fuzzy search with a budget
// below `off` compares every flat candidate to its end and then rejects it.
inline Rgb24 FlatNeedleTailOff(int w, int h, int off) {
    Rgb24 p = FlatNeedleLastOff(w, h);
    for (int k = 0; k < off && k < w * h; ++k) {
        std::uint8_t* q = p.at(w - 1 - k % w, h - 1 - k / w);
        q[0] = 255, q[1] = 0, q[2] = 255;
    }
    return p;
}

// Vertical stripes of two colours, one column each.
inline Rgb24 Stripes(int w, int h) {
    Rgb24 p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* q = p.at(x, y);
            if (x % 2 == 0) q[0] = 40, q[1] = 90, q[2] = 140;
            else q[0] = 200, q[1] = 50, q[2] = 50;
        }
    return p;
}

// A cut of the stripes whose centre pixel is changed to nearly the first
// pixel's colour: its most distinctive pixels match at every other column,
// so half of all candidates are compared down to the centre row.
inline Rgb24 StripesCentreOff(int w, int h) {
    Rgb24 p = Stripes(w, h);
    std::uint8_t* c = p.at(w / 2, h / 2);
    c[0] = 40, c[1] = 90, c[2] = 141;
    if ((w / 2) % 2 == 0) c[2] = 139;
    return p;
}

// Keeps a result alive so the timed work is not optimised away.
inline volatile long long sink = 0;

struct Stats {
    double median, min, p10, p90, max;
};

// Median, extremes and deciles of a set of times (at least one).
inline Stats Summarise(std::vector<double> us) {
    std::sort(us.begin(), us.end());
    auto pick = [&](double q) { return us[std::min(us.size() - 1, size_t(q * (us.size() - 1) + 0.5))]; };
    return {pick(0.5), us.front(), pick(0.1), pick(0.9), us.back()};
}

template <class F>
Stats Time(int runs, F&& f) {
    std::vector<double> us;
    us.reserve(runs);
    f();  // warm up
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    return Summarise(std::move(us));
}

inline void Print(const char* name, const Stats& s) {
    std::printf("%-58s median %10.1f us  (min %.1f, p10 %.1f, p90 %.1f, max %.1f)\n", name, s.median,
                s.min, s.p10, s.p90, s.max);
}

}  // namespace bench
