// Times the toolkit's exact and fuzzy search kernels against OpenCV's
// matchTemplate on the same haystack and needles (host build, one thread).
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <cstdlib>

#include "BenchPictures.h"
#include "toolkit/SearchKernel.h"

namespace {

// Wraps the bytes without copying, so the Mat is valid only while the Rgb24 lives. The const_cast
// is needed because cv::Mat takes a non-const pointer; the matching only reads it.
cv::Mat Mat(const bench::Rgb24& p) {
    // Shares the bytes: 8-bit, 3 channels (blue, green, red), padded rows.
    return cv::Mat(p.height, p.width, CV_8UC3, const_cast<std::uint8_t*>(p.bytes.data()),
                   static_cast<size_t>(p.stride));
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults to 200 timed runs per measurement.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    // OpenCV's threads: 1 by default (ours is single-threaded); 0 = OpenCV's own choice.
    const int threads = argc > 2 ? std::atoi(argv[2]) : 1;
    // A count of 0 or less leaves OpenCV's own thread setting. The header prints the count
    // actually in force.
    if (threads > 0) cv::setNumThreads(threads);
    std::printf("search kernels vs OpenCV %s matchTemplate, haystack 430x320, %d runs, "
                "OpenCV threads %d\n",
                CV_VERSION, runs, cv::getNumThreads());
    // The same 430x320 haystacks as the Windows toolkit benchmark, built from the same seeds.
    const bench::Rgb24 noiseHay = bench::Noise(430, 320, 1);
    const bench::Rgb24 smoothHay = bench::Smooth(430, 320);
    const bench::Rgb24 stripeHay = bench::Stripes(430, 320);
    struct Case { const char* name; bench::Rgb24 needle; const bench::Rgb24* hay; };
    const Case cases[] = {
        {"11x11 absent, noise haystack", bench::Noise(11, 11, 2), &noiseHay},
        {"23x23 absent, noise haystack", bench::Noise(23, 23, 3), &noiseHay},
        {"11x11 absent, flat haystack areas", bench::FlatNeedleLastOff(11, 11), &smoothHay},
        {"23x23 absent, flat haystack areas", bench::FlatNeedleLastOff(23, 23), &smoothHay},
        {"11x11 absent, stripes, centre pixel off (adversarial)", bench::StripesCentreOff(11, 11), &stripeHay},
        {"23x23 absent, stripes, centre pixel off (adversarial)", bench::StripesCentreOff(23, 23), &stripeHay},
    };
    for (const Case& c : cases) {
        const korr::PixelView hv = bench::View(*c.hay), nv = bench::View(c.needle);
        int x = -1, y = -1;
        // Each needle should be absent. A hit prints a warning, but the case is still timed.
        if (korr::FindExactTopLeft(hv, nv, 0, x, y)) std::printf("  (warning: found)\n");
        const bench::Stats ours = bench::Time(runs, [&] {
            bench::sink = bench::sink + korr::FindExactTopLeft(hv, nv, 0, x, y);
        });
        // The same search with per-channel tolerance 25, to show what tolerance costs.
        const bench::Stats oursTol = bench::Time(runs, [&] {
            bench::sink = bench::sink + korr::FindExactTopLeft(hv, nv, 25, x, y);
        });

        // OpenCV's equivalent of an exact search: squared differences, then
        // the first zero. Its cost does not depend on the pixels.
        const cv::Mat hay = Mat(*c.hay), ndl = Mat(c.needle);
        // Declared once outside the timed body. matchTemplate can reuse the buffer on later runs
        // instead of reallocating it each time.
        cv::Mat result;
        const bench::Stats sqdiff = bench::Time(runs, [&] {
            cv::matchTemplate(hay, ndl, result, cv::TM_SQDIFF);
            double minVal;
            // A perfect match has a squared difference sum of exactly 0 on these integer pixels,
            // so below 0.5 counts as a hit.
            cv::minMaxLoc(result, &minVal);
            bench::sink = bench::sink + (minVal < 0.5);
        });
        const bench::Stats ccoeff = bench::Time(runs, [&] {
            // The normalised correlation peaks at 1 for a match, so above 0.99 counts as a hit.
            cv::matchTemplate(hay, ndl, result, cv::TM_CCOEFF_NORMED);
            double maxVal;
            cv::minMaxLoc(result, nullptr, &maxVal);
            bench::sink = bench::sink + (maxVal > 0.99);
        });
        std::printf("\n%s\n", c.name);
        bench::Print("  ours, exact (tolerance 0)", ours);
        bench::Print("  ours, tolerance 25", oursTol);
        bench::Print("  OpenCV TM_SQDIFF + minMaxLoc", sqdiff);
        bench::Print("  OpenCV TM_CCOEFF_NORMED + minMaxLoc", ccoeff);
        // Computed from the medians. For example, 400 us for OpenCV against 100 us for ours prints
        // 4.00.
        std::printf("  ratio OpenCV TM_SQDIFF / ours exact: %.2f (above 1: ours is faster)\n",
                    sqdiff.median / ours.median);

        // The flat-area cases get a flat needle with budget + 1 differing pixels at its tail.
        // Every flat candidate then fails just past its budget; for 11x11, a budget of 18 means 19
        // pixels differ. The other cases get a fresh noise needle from seed 5.
        const bench::Rgb24 fuzzyNeedle =
            c.hay != &smoothHay ? bench::Noise(c.needle.width, c.needle.height, 5)
                                : bench::FlatNeedleTailOff(c.needle.width, c.needle.height,
                                                          korr::FuzzyBudget(15, c.needle.width,
                                                                            c.needle.height) + 1);
        const korr::PixelView fv = bench::View(fuzzyNeedle);
        const int budget = korr::FuzzyBudget(15, fv.width, fv.height);
        // The fuzzy needle should also be absent; a hit prints a warning.
        if (korr::FindFuzzyTopLeft(hv, fv, 0, budget, x, y)) std::printf("  (warning: fuzzy found)\n");
        const bench::Stats fuzzy = bench::Time(runs, [&] {
            bench::sink = bench::sink + korr::FindFuzzyTopLeft(hv, fv, 0, budget, x, y);
        });
        bench::Print("  ours, fuzzy 15 %", fuzzy);
        // Compared against the same exact-search OpenCV median, since OpenCV has no fuzzy
        // counterpart timed here.
        std::printf("  ratio OpenCV TM_SQDIFF / ours fuzzy: %.2f\n", sqdiff.median / fuzzy.median);
    }
    return 0;
}
