// Times the toolkit's hot paths as the screen reader uses them. Run on
// demand: toolkit_bench.exe [runs]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "BenchPictures.h"
#include "tests/toolkit/TestPictures.h"
#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"
#include "toolkit/SearchKernel.h"

namespace {

// A screen-compatible bitmap, as captures and resource templates are.
HBITMAP ToBitmap(const bench::Rgb24& p) {
    testimg::Picture pic(p.width, p.height, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* s = p.at(x, y);
            pic.at(x, y) = RGB(s[2], s[1], s[0]);
        }
    return testimg::MakeScreenBitmap(pic);
}

LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        for (int i = 0; i < 16; ++i) {
            HBRUSH b = CreateSolidBrush(RGB(i * 15, 255 - i * 15, 128));
            RECT r = {i * 54, 0, i * 54 + 54, 640};
            FillRect(dc, &r, b);
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    colourTolerance = 0;
    const bench::Rgb24 noiseHay = bench::Noise(430, 320, 1);
    const bench::Rgb24 smoothHay = bench::Smooth(430, 320);
    const bench::Rgb24 stripeHay = bench::Stripes(430, 320);
    struct Needle { const char* name; bench::Rgb24 pic, fuzzyPic; const bench::Rgb24* hay; };
    // For the fuzzy search the flat needles have one pixel more off than the
    // 15 % budget (18 of 121, 79 of 529), at their end.
    const Needle needles[] = {
        {"11x11 absent, noise haystack", bench::Noise(11, 11, 2), bench::Noise(11, 11, 2), &noiseHay},
        {"23x23 absent, noise haystack", bench::Noise(23, 23, 3), bench::Noise(23, 23, 3), &noiseHay},
        {"11x11 absent, flat haystack areas (worst)", bench::FlatNeedleLastOff(11, 11),
         bench::FlatNeedleTailOff(11, 11, 19), &smoothHay},
        {"23x23 absent, flat haystack areas (worst)", bench::FlatNeedleLastOff(23, 23),
         bench::FlatNeedleTailOff(23, 23, 80), &smoothHay},
        {"11x11 absent, stripes, centre pixel off (adversarial)", bench::StripesCentreOff(11, 11),
         bench::Noise(11, 11, 2), &stripeHay},
        {"23x23 absent, stripes, centre pixel off (adversarial)", bench::StripesCentreOff(23, 23),
         bench::Noise(23, 23, 3), &stripeHay},
    };
    std::printf("toolkit benchmark, %d runs each; haystack 430x320\n", runs);
    for (const Needle& n : needles) {
        HBITMAP hay = ToBitmap(*n.hay), ndl = ToBitmap(n.pic), fuzzy = ToBitmap(n.fuzzyPic);
        POINT p = {-1, -1};
        if (FindTemplate(hay, ndl, p) || FindTemplateFuzzy(hay, fuzzy, p, 15))
            std::printf("  (warning: needle found at %ld,%ld)\n", p.x, p.y);
        char label[160];
        std::snprintf(label, sizeof label, "FindTemplate %s", n.name);
        bench::Print(label, bench::Time(runs, [&] { FindTemplate(hay, ndl, p); }));
        std::snprintf(label, sizeof label, "  kernel only (no bitmap copies)");
        const korr::PixelView hv = bench::View(*n.hay), nv = bench::View(n.pic);
        int x, y;
        bench::Print(label, bench::Time(runs, [&] {
                         bench::sink = bench::sink + korr::FindExactTopLeft(hv, nv, 0, x, y);
                     }));
        std::snprintf(label, sizeof label, "FindTemplateFuzzy 15%% %s%s", n.name,
                      n.hay == &stripeHay ? " [noise needle]" : "");
        bench::Print(label, bench::Time(runs, [&] { FindTemplateFuzzy(hay, fuzzy, p, 15); }));
        const korr::PixelView fv = bench::View(n.fuzzyPic);
        const int budget = korr::FuzzyBudget(15, n.fuzzyPic.width, n.fuzzyPic.height);
        bench::Print("  kernel only (no bitmap copies)", bench::Time(runs, [&] {
                         bench::sink = bench::sink + korr::FindFuzzyTopLeft(hv, fv, 0, budget, x, y);
                     }));
        DeleteObject(hay);
        DeleteObject(ndl);
        DeleteObject(fuzzy);
    }

    HBITMAP cell = ToBitmap(bench::Noise(25, 25, 9));
    int sink = 0;
    bench::Print("CountColourPixels 25x25, tolerance 30",
                 bench::Time(runs * 10, [&] { sink += CountColourPixels(cell, RGB(200, 40, 90), 30); }));
    DeleteObject(cell);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KorrBenchWindow";
    RegisterClassA(&wc);
    HWND win = CreateWindowExA(WS_EX_TOPMOST, "KorrBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 860,
                               640, nullptr, nullptr, wc.hInstance, nullptr);
    if (win) {
        UpdateWindow(win);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        HBITMAP capture = nullptr;
        bench::Print("CaptureWholeWindow 860x640",
                     bench::Time(runs, [&] { CaptureWholeWindow(win, capture); }));
        const SIZE s = GetBitmapSize(capture);
        std::printf("  (capture is %ldx%ld)\n", s.cx, s.cy);
        DeleteObject(capture);
        DestroyWindow(win);
    } else {
        std::printf("CaptureWholeWindow: no window (no display?)\n");
    }
    return sink == -1;
}
