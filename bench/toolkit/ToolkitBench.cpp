// Times the toolkit's hot paths as the screen reader uses them. Run on
// demand: toolkit_bench.exe [runs]
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "BenchPictures.h"
#include "tests/toolkit/BitmapRoute.h"
#include "tests/toolkit/BoardScanPass.h"
#include "tests/toolkit/ScreenWindow.h"
#include "tests/toolkit/TestPictures.h"
#include "toolkit/ColourOps.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"
#include "toolkit/SearchKernel.h"

namespace {

// A screen-compatible bitmap, as captures and resource templates are.
HBITMAP ToBitmap(const bench::Rgb24& p) {
    // Converts the blue-green-red bytes of Rgb24 into RGB colour values, so s[2] is red and s[0]
    // is blue.
    testimg::Picture pic(p.width, p.height, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* s = p.at(x, y);
            pic.at(x, y) = RGB(s[2], s[1], s[0]);
        }
    return testimg::MakeScreenBitmap(pic);
}

// Paints 16 bands, each 54 pixels wide and 640 tall, with a different colour per band. The 16*54 =
// 864 pixels cover the 860-wide window.
LRESULT CALLBACK Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(h, &ps);
        for (int i = 0; i < 16; ++i) {
            HBRUSH b = CreateSolidBrush(RGB(i * 15, 255 - i * 15, 128));
            RECT r = {i * 54, 0, i * 54 + 54, 640};
            FillRect(dc, &r, b);
            // Each brush is deleted right after its fill, so painting holds no GDI objects
            // afterwards.
            DeleteObject(b);
        }
        EndPaint(h, &ps);
        return 0;
    }
    return DefWindowProcA(h, m, w, l);
}

// A tracked scan of the board screen in a 900 x 700 window: the capture, then
// the searches and counts of BoardScanPass.h, answered by the toolkit and the
// plain way (a bitmap per rectangle, as before the decoded copy).
bool BoardScreenScan(int runs) {
    // Missing art counts as a failure, so main returns 1.
    if (!sim::LoadArt()) {
        std::printf("board-screen scan: the stand-in's pictures are missing\n");
        return false;
    }
    screenwin::ScreenWindow win({0, 0}, {900, 700}, {40, 90});
    if (!win.Handle()) {
        std::printf("board-screen scan: no window (no display?)\n");
        // No window (for example without a display) skips the scan but is not a failure.
        return true;
    }
    win.Show(screenwin::BoardScreen(3));
    const SIZE size = win.Size();
    // Gives the mark search below a capture of the board screen just shown.
    CaptureWholeWindow(win.Handle(), lastCapture);
    POINT mark = {-1, -1};
    // The mark is searched with tolerance 25. Tolerance goes back to 0 at once, so the timed
    // passes search exactly.
    colourTolerance = 25;
    FindResourceInWindow(win.Handle(), boardscan::kBoardMark, mark, RECT{0, 0, size.cx, size.cy}, false, false);
    colourTolerance = 0;
    std::printf("board-screen scan, window %ldx%ld, board mark at %ld,%ld\n", size.cx, size.cy, mark.x, mark.y);

    // Each run captures, then scans. It records the capture, the scan after it, and their sum. It
    // returns the last run's result, which is compared between the two routes.
    auto pass = [&](const char* name, auto route, bool wholeLocate) {
        std::vector<double> whole, after, capture;
        boardscan::Result r;
        for (int i = 0; i < runs; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            CaptureWholeWindow(win.Handle(), lastCapture);
            const auto t1 = std::chrono::steady_clock::now();
            r = boardscan::Scan(route, win.Handle(), size, mark, wholeLocate);
            const auto t2 = std::chrono::steady_clock::now();
            capture.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            after.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
            whole.push_back(std::chrono::duration<double, std::micro>(t2 - t0).count());
        }
        int coloured = 0;
        // Counts the cells whose colour is not 0.
        for (const auto& c : r.cells) coloured += c.colour != 0;
        std::printf("%s: %d counts, %d searches, %d cells coloured, template %d\n", name, r.counts, r.searches,
                    coloured, r.foundId);
        bench::Print("  capture + scan", bench::Summarise(whole));
        bench::Print("  capture alone", bench::Summarise(capture));
        bench::Print("  everything after the capture", bench::Summarise(after));
        return r;
    };
    {
        std::vector<double> decode;
        for (int i = 0; i < runs; ++i) {
            CaptureWholeWindow(win.Handle(), lastCapture);
            const auto t0 = std::chrono::steady_clock::now();
            // The capture is made outside the timer, so only this first count on the fresh capture
            // is timed. The label credits that time to decoding the capture.
            CountColourInWindow(win.Handle(), 0, RECT{0, 0, 0, 0}, 0);
            const auto t1 = std::chrono::steady_clock::now();
            decode.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        bench::Print("first read of a new capture (its decoding)", bench::Summarise(decode));
    }
    bool same = true;
    // Runs both routes twice: first with the board's template only, then with the rest of the
    // locate.
    for (bool wholeLocate : {false, true}) {
        std::printf("%s\n", wholeLocate ? "with the rest of the locate (page marker, six more templates in the square):"
                                        : "the board's template in the square, then the 64 cells:");
        const boardscan::Result fast = pass("toolkit (decoded copy of the capture)", bitmaproute::Toolkit(), wholeLocate);
        const boardscan::Result plain = pass("plain way (a bitmap per rectangle)", bitmaproute::Plain(), wholeLocate);
        // The number of searches is not compared; the page marker, template id, counts and all 64
        // cells are.
        same = same && fast.pageMarker == plain.pageMarker && fast.foundId == plain.foundId && fast.counts == plain.counts;
        for (int i = 0; i < 64; ++i) same = same && fast.cells[i] == plain.cells[i];
    }
    std::printf("  answers %s\n", same ? "identical" : "DIFFER");
    // The handle is also set to null, so nothing later reaches the deleted capture through
    // lastCapture.
    DeleteObject(lastCapture);
    lastCapture = nullptr;
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    // Defaults to 200 timed runs per measurement.
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    // Exact matching for the template searches below, so FindTemplate and the tolerance-0 kernel
    // calls do the same work.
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
        // Three bitmaps per needle: the haystack, the exact needle and the fuzzy needle. All three
        // are deleted at the end of the loop body.
        HBITMAP hay = ToBitmap(*n.hay), ndl = ToBitmap(n.pic), fuzzy = ToBitmap(n.fuzzyPic);
        POINT p = {-1, -1};
        // The needles are built to be absent. A hit only prints a warning, and the timings still
        // run. The fuzzy check runs only when the exact search misses.
        if (FindTemplate(hay, ndl, p) || FindTemplateFuzzy(hay, fuzzy, p, 15))
            std::printf("  (warning: needle found at %ld,%ld)\n", p.x, p.y);
        char label[160];
        std::snprintf(label, sizeof label, "FindTemplate %s", n.name);
        bench::Print(label, bench::Time(runs, [&] { FindTemplate(hay, ndl, p); }));
        std::snprintf(label, sizeof label, "  kernel only (no bitmap copies)");
        // Views straight over the Rgb24 bytes. The kernel rows time the search without the bitmap
        // conversion that FindTemplate adds.
        const korr::PixelView hv = bench::View(*n.hay), nv = bench::View(n.pic);
        int x, y;
        bench::Print(label, bench::Time(runs, [&] {
                         // Adding to the volatile sink keeps the call's result in use, so it
                         // cannot be optimised out.
                         bench::sink = bench::sink + korr::FindExactTopLeft(hv, nv, 0, x, y);
                     }));
        // The stripe cases use a noise needle for the fuzzy search, and the label says so.
        std::snprintf(label, sizeof label, "FindTemplateFuzzy 15%% %s%s", n.name,
                      n.hay == &stripeHay ? " [noise needle]" : "");
        bench::Print(label, bench::Time(runs, [&] { FindTemplateFuzzy(hay, fuzzy, p, 15); }));
        const korr::PixelView fv = bench::View(n.fuzzyPic);
        // The same 15 percent, turned into a pixel count with FuzzyBudget, then passed to the
        // kernel.
        const int budget = korr::FuzzyBudget(15, n.fuzzyPic.width, n.fuzzyPic.height);
        bench::Print("  kernel only (no bitmap copies)", bench::Time(runs, [&] {
                         bench::sink = bench::sink + korr::FindFuzzyTopLeft(hv, fv, 0, budget, x, y);
                     }));
        DeleteObject(hay);
        DeleteObject(ndl);
        DeleteObject(fuzzy);
    }

    // A 25x25 noise cell. It is timed over ten times as many runs because a single count is short.
    HBITMAP cell = ToBitmap(bench::Noise(25, 25, 9));
    // This local sink feeds the exit status through the check in the return, so the counts are
    // used.
    int sink = 0;
    bench::Print("CountColourPixels 25x25, tolerance 30",
                 bench::Time(runs * 10, [&] { sink += CountColourPixels(cell, RGB(200, 40, 90), 30); }));
    DeleteObject(cell);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KorrBenchWindow";
    RegisterClassA(&wc);
    // A topmost popup at 0,0, so the painted bands are what the capture sees.
    HWND win = CreateWindowExA(WS_EX_TOPMOST, "KorrBenchWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 860,
                               640, nullptr, nullptr, wc.hInstance, nullptr);
    if (win) {
        UpdateWindow(win);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
        // CaptureWholeWindow fills this handle. The last capture is measured and then deleted.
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
    const bool same = BoardScreenScan(runs);
    return sink == -1 || !same;
}
