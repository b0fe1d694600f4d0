// A top-most window showing one of the stand-in's screens (sim/ScreenArt) on
// a plain background, for capturing real game-like screens in the toolkit's
// tests and benchmark. The program must compile in the stand-in's pictures
// (KORRSIM_ART_RC) and call sim::LoadArt first. No test framework needed.
#pragma once
#include <windows.h>

#include "sim/ScreenArt.h"

namespace screenwin {

class ScreenWindow {
public:
    // A window of w x h pixels at screen point `at`, the game picture's
    // top-left corner at window point `pictureAt`.
    ScreenWindow(POINT at, SIZE size, POINT pictureAt) : m_pictureAt(pictureAt) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "KorrScreenWindow";
        RegisterClassA(&wc);
        m_wnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "KorrScreenWindow", "", WS_POPUP, at.x, at.y,
                                size.cx, size.cy, nullptr, nullptr, wc.hInstance, nullptr);
        if (m_wnd) SetWindowLongPtrA(m_wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ScreenWindow() {
        if (m_wnd) DestroyWindow(m_wnd);
    }
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    HWND Handle() const { return m_wnd; }
    SIZE Size() const {
        RECT r = {0, 0, 0, 0};
        GetWindowRect(m_wnd, &r);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }

    // Paints the screen, moved to `pictureAt`, and lets the display take it.
    void Show(const sim::ScreenState& state, POINT pictureAt) {
        m_state = state;
        m_pictureAt = pictureAt;
        ShowWindow(m_wnd, SW_SHOWNOACTIVATE);
        InvalidateRect(m_wnd, nullptr, FALSE);
        UpdateWindow(m_wnd);
        for (int i = 0; i < 3; ++i) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            GdiFlush();
            Sleep(10);
        }
    }
    void Show(const sim::ScreenState& state) { Show(state, m_pictureAt); }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<ScreenWindow*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (msg == WM_ERASEBKGND) return 1;
        if (msg == WM_PAINT && self) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            RECT all = {0, 0, 0, 0};
            GetClientRect(h, &all);
            HBRUSH bg = CreateSolidBrush(RGB(228, 231, 236));
            FillRect(dc, &all, bg);
            DeleteObject(bg);
            sim::PaintScreen(dc, self->m_pictureAt.x, self->m_pictureAt.y, self->m_state);
            EndPaint(h, &ps);
            return 0;
        }
        return DefWindowProcA(h, msg, wp, lp);
    }

    HWND m_wnd = nullptr;
    POINT m_pictureAt;
    sim::ScreenState m_state;
};

// A board of the given seed: every colour, some bonus and some locked gems.
inline sim::ScreenState BoardScreen(unsigned seed) {
    sim::ScreenState s;
    s.screen = sim::Screen::Board;
    unsigned v = seed * 2654435761u + 7u;
    for (int r = 0; r < sim::kRows; ++r)
        for (int c = 0; c < sim::kCols; ++c) {
            v = v * 1664525u + 1013904223u;
            sim::Gem& g = s.board[r][c];
            g.colour = static_cast<unsigned char>(1 + (v >> 24) % 7);
            g.bonus = ((v >> 8) & 15) == 0;
            g.locked = !g.bonus && ((v >> 12) & 7) == 0;
        }
    s.movesLeft = 17;
    s.secondsLeft = 42;
    return s;
}

}  // namespace screenwin
