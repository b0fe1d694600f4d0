// What a user does to the screen while the assistant plays: holding the
// primary button down (still or moving), and putting a window of their own
// over the game. Points are screen coordinates.
#pragma once
#include <windows.h>

#include <atomic>
#include <thread>

#include "tests/sim/SimProcess.h"

namespace e2e {

// A point of the screen that no window of the test covers: right of the
// stand-in's window and below the assistant's dialog.
constexpr POINT kEmptyScreenPoint{1220, 980};

inline void SendButton(bool down) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(INPUT));
}

// Holds the primary button down at `at` for `ms`; with `wander` the cursor
// moves 40 px every 250 ms meanwhile (a drag), otherwise it stays still.
inline void HoldButton(POINT at, DWORD ms, bool wander) {
    simtest::MoveScreen(at);
    SendButton(true);
    const DWORD t0 = GetTickCount();
    int step = 0;
    while (GetTickCount() - t0 < ms) {
        Sleep(wander ? 250 : 50);
        if (wander) {
            ++step;
            simtest::MoveScreen(POINT{at.x - 40 * (step % 2), at.y - 40 * ((step / 2) % 2)});
        }
    }
    SendButton(false);
    Sleep(50);
}

// A plain top-level window of this process over a rectangle of the screen,
// in the foreground, with its own message loop on its own thread; it counts
// the clicks it gets. The class name and title are the caller's to choose.
class CoverWindow {
public:
    explicit CoverWindow(RECT where, const char* className = "KorrE2eCover", const char* title = "Another program")
        : where_(where), className_(className), title_(title), thread_([this] { Run(); }) {
        while (!ready_) Sleep(10);
    }
    ~CoverWindow() {
        if (hwnd_) PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        thread_.join();
    }
    CoverWindow(const CoverWindow&) = delete;
    CoverWindow& operator=(const CoverWindow&) = delete;

    HWND Handle() const { return hwnd_; }
    int Clicks() const { return clicks_; }

private:
    static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
        auto* self = reinterpret_cast<CoverWindow*>(GetWindowLongPtrA(w, GWLP_USERDATA));
        if (m == WM_LBUTTONDOWN && self) ++self->clicks_;
        if (m == WM_DESTROY) PostQuitMessage(0);
        return DefWindowProcA(w, m, wp, lp);
    }
    void Run() {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
        wc.lpszClassName = className_;
        RegisterClassA(&wc);
        hwnd_ = CreateWindowExA(0, wc.lpszClassName, title_, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                where_.left, where_.top, where_.right - where_.left, where_.bottom - where_.top,
                                nullptr, nullptr, wc.hInstance, nullptr);
        if (hwnd_) {
            SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            SetForegroundWindow(hwnd_);
            UpdateWindow(hwnd_);
        }
        ready_ = true;
        MSG msg;
        while (hwnd_ && GetMessageA(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    RECT where_;
    const char* className_;
    const char* title_;
    HWND hwnd_ = nullptr;
    std::atomic<int> clicks_{0};
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

}  // namespace e2e
