// Pixel kernels of the template search, free of any platform header so that
// the same code can be built and timed on its own.
//
// A view is a 24-bit picture (3 bytes blue, green, red per pixel) given by
// the address of its top row and the signed distance in bytes from one row
// to the next one below it: negative for bottom-up Windows DIBs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace detail {

#if defined(__SSE2__)
// Per byte: 0 where |a - b| <= t, non-zero where not.
inline __m128i FarBytes(const std::uint8_t* a, const std::uint8_t* b, __m128i t) {
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
    const __m128i diff = _mm_or_si128(_mm_subs_epu8(va, vb), _mm_subs_epu8(vb, va));
    return _mm_subs_epu8(diff, t);
}

inline bool AllNear16(const std::uint8_t* a, const std::uint8_t* b, __m128i t) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(FarBytes(a, b, t), _mm_setzero_si128())) == 0xFFFF;
}

// Bit 3p set for every pixel p (of 16) with a channel out of range.
inline std::uint64_t FarPixels48(const std::uint8_t* a, const std::uint8_t* b, __m128i t) {
    const __m128i zero = _mm_setzero_si128();
    const std::uint64_t m0 = 0xFFFFu & ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(FarBytes(a, b, t), zero)));
    const std::uint64_t m1 =
        0xFFFFu & ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(FarBytes(a + 16, b + 16, t), zero)));
    const std::uint64_t m2 =
        0xFFFFu & ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(FarBytes(a + 32, b + 32, t), zero)));
    const std::uint64_t m = m0 | (m1 << 16) | (m2 << 32);
    return (m | (m >> 1) | (m >> 2)) & 0x249249249249ull;
}
#endif

inline int PopCount(std::uint64_t v) {
#if defined(__GNUC__)
    return __builtin_popcountll(v);
#else
    int n = 0;
    for (; v; v &= v - 1) ++n;
    return n;
#endif
}

// Every byte of one needle row near the haystack's (any order of testing
// gives the same answer).
inline bool RowNear(const std::uint8_t* h, const std::uint8_t* n, int len, int t) {
#if defined(__SSE2__)
    if (len >= 16) {
        const __m128i tv = _mm_set1_epi8(static_cast<char>(t > 255 ? 255 : t));
        int k = 0;
        for (; k + 16 <= len; k += 16)
            if (!AllNear16(h + k, n + k, tv)) return false;
        return k == len || AllNear16(h + len - 16, n + len - 16, tv);
    }
#endif
    for (int k = 0; k < len; ++k)
        if (!ChannelNear(h[k], n[k], t)) return false;
    return true;
}

// Pixels of one needle row with some channel out of range.
inline int RowMisses(const std::uint8_t* h, const std::uint8_t* n, int pixels, int t) {
    const int len = pixels * 3;
#if defined(__SSE2__)
    if (len >= 48) {
        const __m128i tv = _mm_set1_epi8(static_cast<char>(t > 255 ? 255 : t));
        int misses = 0, k = 0;
        for (; k + 48 <= len; k += 48) misses += PopCount(FarPixels48(h + k, n + k, tv));
        if (k < len) {
            // The last 16 pixels of the row, of which only the uncounted ones count.
            const int fresh = (len - k) / 3;
            const std::uint64_t keep = ~((1ull << (3 * (16 - fresh))) - 1);
            misses += PopCount(FarPixels48(h + len - 48, n + len - 48, tv) & keep);
        }
        return misses;
    }
    if (len >= 16) {
        // 6 to 15 pixels: byte masks of the 16-byte pieces (the last one
        // overlapping) gathered into one word, then one bit per pixel.
        const __m128i tv = _mm_set1_epi8(static_cast<char>(t > 255 ? 255 : t));
        const __m128i zero = _mm_setzero_si128();
        auto far16 = [&](int at) -> std::uint64_t {
            return 0xFFFFu & ~unsigned(_mm_movemask_epi8(
                                 _mm_cmpeq_epi8(FarBytes(h + at, n + at, tv), zero)));
        };
        std::uint64_t m = far16(0) | (far16(len - 16) << (len - 16));
        if (len > 32) m |= far16(16) << 16;
        return PopCount((m | (m >> 1) | (m >> 2)) & 0x249249249249ull);
    }
#endif
    // Branch-free: |a - b| <= t  <=>  (unsigned)(a - b + t) <= 2t, for t >= 0.
    const unsigned span = static_cast<unsigned>(2 * t);
    int misses = 0;
    for (int k = 0; k < len; k += 3) {
        misses += (static_cast<unsigned>(h[k] - n[k] + t) > span) |
                  (static_cast<unsigned>(h[k + 1] - n[k + 1] + t) > span) |
                  (static_cast<unsigned>(h[k + 2] - n[k + 2] + t) > span);
    }
    return misses;
}

}  // namespace detail

// Whole needle at candidate (x, y) with every pixel near.
inline bool CandidateMatches(const PixelView& hay, const PixelView& needle, int x, int y,
                             int tolerance) {
    const int rowLen = needle.width * 3;
    for (int j = 0; j < needle.height; ++j) {
        if (!detail::RowNear(hay.Row(y + j) + x * 3, needle.Row(j), rowLen, tolerance))
            return false;
    }
    return true;
}

// First candidate (rows from the top, each row from the left) whose every
// pixel is near. Writes its top-left corner. Needle no larger than the
// haystack and both non-empty: the caller checks.
//
// Which pixel is compared first does not change the answer, only how soon a
// candidate is rejected: the needle's first pixel is tested inline, then a
// few distinctive pixels (those furthest in colour from the first one, and
// the far corner), and only then the whole needle, row by row.
inline bool FindExactTopLeft(const PixelView& hay, const PixelView& needle, int tolerance,
                             int& outX, int& outY) {
    const int lastX = hay.width - needle.width;
    const int lastY = hay.height - needle.height;
    if (lastX < 0 || lastY < 0 || needle.width <= 0 || needle.height <= 0) return false;
    const int t = tolerance;
    if (t < 0) return false;

    const std::uint8_t* n0 = needle.Row(0);
    const int b0 = n0[0], g0 = n0[1], r0 = n0[2];

    // Probe pixels: byte offsets into the haystack (relative to the candidate)
    // and the needle's colours there.
    enum { kProbes = 4 };
    struct Probe {
        std::ptrdiff_t hayOffset;
        std::uint8_t b, g, r;
    };
    Probe probes[kProbes];
    int probeCount = 0;
    {
        int bestDist[kProbes];
        int bestX[kProbes], bestY[kProbes];
        // The far corner first, then the pixels most unlike the first one.
        bestX[0] = needle.width - 1;
        bestY[0] = needle.height - 1;
        bestDist[0] = 1 << 30;
        int have = (needle.width * needle.height > 1) ? 1 : 0;
        for (int j = 0; j < needle.height; ++j) {
            const std::uint8_t* row = needle.Row(j);
            for (int i = 0; i < needle.width; ++i) {
                if ((i == 0 && j == 0) || (i == bestX[0] && j == bestY[0])) continue;
                const std::uint8_t* p = row + i * 3;
                int d = p[0] > b0 ? p[0] - b0 : b0 - p[0];
                int dg = p[1] > g0 ? p[1] - g0 : g0 - p[1];
                int dr = p[2] > r0 ? p[2] - r0 : r0 - p[2];
                if (dg > d) d = dg;
                if (dr > d) d = dr;
                if (d <= 0) continue;
                int slot = have < kProbes ? have++ : -1;
                if (slot < 0) {
                    int weakest = 1;
                    for (int s = 2; s < kProbes; ++s)
                        if (bestDist[s] < bestDist[weakest]) weakest = s;
                    if (bestDist[weakest] >= d) continue;
                    slot = weakest;
                }
                bestDist[slot] = d;
                bestX[slot] = i;
                bestY[slot] = j;
            }
        }
        for (int s = 0; s < have; ++s) {
            const std::uint8_t* p = needle.Row(bestY[s]) + bestX[s] * 3;
            probes[s].hayOffset = hay.stride * bestY[s] + bestX[s] * 3;
            probes[s].b = p[0];
            probes[s].g = p[1];
            probes[s].r = p[2];
        }
        probeCount = have;
    }

    const unsigned span = static_cast<unsigned>(2 * t);
    for (int y = 0; y <= lastY; ++y) {
        const std::uint8_t* row = hay.Row(y);
        for (int x = 0; x <= lastX; ++x) {
            const std::uint8_t* p = row + x * 3;
            if (static_cast<unsigned>(p[0] - b0 + t) > span) continue;
            if (static_cast<unsigned>(p[1] - g0 + t) > span) continue;
            if (static_cast<unsigned>(p[2] - r0 + t) > span) continue;
            bool ok = true;
            for (int s = 0; s < probeCount && ok; ++s) {
                const std::uint8_t* q = p + probes[s].hayOffset;
                ok = static_cast<unsigned>(q[0] - probes[s].b + t) <= span &&
                     static_cast<unsigned>(q[1] - probes[s].g + t) <= span &&
                     static_cast<unsigned>(q[2] - probes[s].r + t) <= span;
            }
            if (ok && CandidateMatches(hay, needle, x, y, t)) {
                outX = x;
                outY = y;
                return true;
            }
        }
    }
    return false;
}

namespace detail {

// Where the needle's whole width meets one colour in a haystack row: the
// pixels x to x + w - 1 of row y are all the same. Such a stretch mismatches
// needle row j in as many pixels as that row has far from the colour, a
// count kept per colour, so flat areas (a page's background) cost one
// lookup per row instead of a row compare.
class FlatStretches {
public:
    FlatStretches(const PixelView& hay, const PixelView& needle, int tolerance)
        : needle_(needle), t_(tolerance), columns_(hay.width - needle.width + 1) {
        flat_.assign(static_cast<std::size_t>(columns_) * hay.height, 0);
        std::vector<int> run(static_cast<std::size_t>(hay.width));
        for (int y = 0; y < hay.height; ++y) {
            const std::uint8_t* row = hay.Row(y);
            // run[x]: how many pixels from x on equal pixel x.
            run[hay.width - 1] = 1;
            for (int x = hay.width - 2; x >= 0; --x)
                run[x] = std::memcmp(row + 3 * x, row + 3 * x + 3, 3) == 0 ? run[x + 1] + 1 : 1;
            for (int x = 0; x < columns_; ++x)
                flat_[static_cast<std::size_t>(y) * columns_ + x] = run[x] >= needle.width;
        }
    }

    bool IsFlat(int x, int y) const { return flat_[static_cast<std::size_t>(y) * columns_ + x] != 0; }

    // Pixels of needle row j far from the colour at p.
    int Misses(int j, const std::uint8_t* p) {
        const std::uint32_t colour = p[0] | (p[1] << 8) | (p[2] << 16);
        for (const Known& k : known_)
            if (k.colour == colour) return k.rowMisses[j];
        if (known_.size() < kMaxColours) {
            Known k;
            k.colour = colour;
            for (int r = 0; r < needle_.height; ++r) k.rowMisses.push_back(Count(r, p));
            known_.push_back(k);
            return known_.back().rowMisses[j];
        }
        return Count(j, p);
    }

private:
    enum { kMaxColours = 16 };
    struct Known {
        std::uint32_t colour;
        std::vector<int> rowMisses;
    };

    int Count(int j, const std::uint8_t* p) const {
        const std::uint8_t* n = needle_.Row(j);
        int misses = 0;
        for (int i = 0; i < needle_.width; ++i, n += 3) misses += !PixelNear(n, p, t_);
        return misses;
    }

    const PixelView& needle_;
    int t_;
    int columns_;
    std::vector<std::uint8_t> flat_;
    std::vector<Known> known_;
};

}  // namespace detail

// As FindExactTopLeft, accepting a candidate while its number of mismatching
// pixels (over the whole needle) does not exceed `budget`. The count is
// tested as mismatches are added, so a candidate without any mismatch wins
// even under a negative budget. The count only grows, so testing it once per
// needle row rejects exactly the candidates that a test after every
// mismatching pixel would.
inline bool FindFuzzyTopLeft(const PixelView& hay, const PixelView& needle, int tolerance,
                             int budget, int& outX, int& outY) {
    const int lastX = hay.width - needle.width;
    const int lastY = hay.height - needle.height;
    if (lastX < 0 || lastY < 0 || needle.width <= 0 || needle.height <= 0) return false;
    const int t = tolerance < 0 ? -1 : tolerance;
    if (t < 0) {
        // Nothing is near: every row of every candidate misses its whole width.
        const int rowMisses = needle.width;
        int misses = 0;
        for (int j = 0; j < needle.height; ++j) {
            misses += rowMisses;
            if (misses > budget && misses > 0) return false;
        }
        outX = 0;
        outY = 0;
        return true;
    }
    detail::FlatStretches flat(hay, needle, t);
    for (int y = 0; y <= lastY; ++y) {
        for (int x = 0; x <= lastX; ++x) {
            int misses = 0;
            bool rejected = false;
            for (int j = 0; j < needle.height; ++j) {
                const std::uint8_t* h = hay.Row(y + j) + x * 3;
                misses += flat.IsFlat(x, y + j) ? flat.Misses(j, h)
                                                : detail::RowMisses(h, needle.Row(j), needle.width, t);
                if (misses > budget && misses > 0) {
                    rejected = true;
                    break;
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
