// Time of one TextRecog::ReadText over a 139 x 28 region holding a six-digit
// score, as the score reader reads it: from the game window's last capture
// (read before, and new for every reading, as after a scan's capture), and
// for comparison from a fresh screen copy through the desktop window; and the
// same reading made the plain way through bitmaps (ReadTextFromBitmaps).
//
//   digits_bench [runs]     (default 500 per source)
#include "digits/GlyphRenderer.h"
#include "digits/TextRecog.h"
#include "tests/digits/TestPictures.h"
#include "toolkit/ImageSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const int kW = 139, kH = 28;

// A black picture with the score drawn in the score font, a little inside.
HBITMAP MakeScorePicture(int width, int height, int x, int y, const char* text)
{
    return DrawOnBlack(width, height,
                       [&](HDC dc) { DrawGlyphText(dc, x, y, text, FONT_KEY_SCORE, kWhite); });
}

struct Stats {
    double median, p10, p90, min, max;
};

Stats Summarise(std::vector<double> t)
{
    std::sort(t.begin(), t.end());
    auto at = [&](double q) { return t[static_cast<size_t>(q * (t.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.1), at(0.9), t.front(), t.back()};
}

// beforeEach (untimed) runs before every reading; plain reads the bitmap way.
template <class Before>
bool Measure(const char* what, TextRecog& recog, RECT r, int runs, bool plain, Before beforeEach)
{
    std::vector<double> times;
    times.reserve(static_cast<size_t>(runs));
    bool allRead = true;
    for (int i = 0; i < runs; ++i) {
        beforeEach();
        auto t0 = std::chrono::steady_clock::now();
        CString text = plain ? recog.ReadTextFromBitmaps(r.left, r.top, r.right, r.bottom, kWhite, kBlack, false, 25, 1,
                                                         true, CString())
                             : recog.ReadText(r.left, r.top, r.right, r.bottom, kWhite, kBlack, false, 25, 1, true);
        auto t1 = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (text != "987654")
            allRead = false;
    }
    Stats s = Summarise(times);
    std::printf("%-40s runs %d  median %8.1f us  p10 %8.1f  p90 %8.1f  min %8.1f  max %8.1f  %s\n",
                what, runs, s.median, s.p10, s.p90, s.min, s.max, allRead ? "read 987654" : "MISREAD");
    return allRead;
}

LRESULT CALLBACK ShowProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        HBITMAP pic = reinterpret_cast<HBITMAP>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, pic);
        BitBlt(dc, 0, 0, 300, 100, mem, 0, 0, SRCCOPY);
        SelectObject(mem, old);
        DeleteDC(mem);
        EndPaint(wnd, &ps);
        return 0;
    }
    return DefWindowProcA(wnd, msg, wp, lp);
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = argc > 1 ? std::atoi(argv[1]) : 500;
    if (runs < 1)
        runs = 1;
    bool ok = true;

    // The game window's path: a crop of lastCapture.
    lastCapture = MakeScorePicture(400, 300, 120, 110, "987654");
    TextRecog recog;
    recog.SetSource(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x1234)), 0, 0, FONT_KEY_SCORE);
    RECT r = {110, 100, 110 + kW - 1, 100 + kH - 1};
    auto nothing = [] {};
    ok &= Measure("last capture (game window)", recog, r, runs, false, nothing);
    ok &= Measure("  the plain way", recog, r, runs, true, nothing);
    // A new capture before every reading: its rows are read afresh.
    HBITMAP source = lastCapture;
    lastCapture = nullptr;
    auto newCapture = [&] {
        if (lastCapture)
            DeleteObject(lastCapture);
        HDC screen = GetDC(nullptr);
        lastCapture = CreateCompatibleBitmap(screen, 400, 300);
        HDC a = CreateCompatibleDC(screen), b = CreateCompatibleDC(screen);
        HGDIOBJ oa = SelectObject(a, source), ob = SelectObject(b, lastCapture);
        BitBlt(b, 0, 0, 400, 300, a, 0, 0, SRCCOPY);
        SelectObject(a, oa);
        SelectObject(b, ob);
        DeleteDC(a);
        DeleteDC(b);
        ReleaseDC(nullptr, screen);
    };
    ok &= Measure("new capture each time (game window)", recog, r, runs, false, newCapture);
    ok &= Measure("  the plain way", recog, r, runs, true, newCapture);
    DeleteObject(source);

    // The desktop's path: a screen copy on every read.
    HBITMAP shown = MakeScorePicture(300, 100, 30, 30, "987654");
    WNDCLASSA wc = {};
    wc.lpfnWndProc = ShowProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DigitsBench";
    RegisterClassA(&wc);
    HWND wnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "DigitsBench", "", WS_POPUP, 50, 50, 300, 100,
                               nullptr, nullptr, wc.hInstance, nullptr);
    if (wnd) {
        SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(shown));
        ShowWindow(wnd, SW_SHOWNOACTIVATE);
        UpdateWindow(wnd);
        for (int i = 0; i < 50; ++i) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            Sleep(10);
        }
        recog.SetSource(GetDesktopWindow(), 0, 0, FONT_KEY_SCORE);
        RECT s = {50 + 20, 50 + 20, 50 + 20 + kW - 1, 50 + 20 + kH - 1};
        ok &= Measure("screen copy (desktop)", recog, s, runs, false, nothing);
        ok &= Measure("  the plain way", recog, s, runs, true, nothing);
        DestroyWindow(wnd);
    } else {
        std::printf("screen copy (desktop): no window (no display?)\n");
    }
    DeleteObject(shown);
    DeleteObject(lastCapture);
    return ok ? 0 : 1;
}
