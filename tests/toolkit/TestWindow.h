// A borderless top-level window for the toolkit's tests: paints a known
// picture and records the mouse buttons and timer ticks it receives.
#pragma once
#include <windows.h>

#include <vector>

#include "TestPictures.h"

namespace testwin {

// One button press as the window procedure recorded it, in the order it arrived.
struct Click {
    UINT message;  // WM_LBUTTONDOWN, WM_RBUTTONDOWN or WM_MBUTTONDOWN
    POINT at;      // client coordinates
};

class Window {
public:
    // A popup (no frame: client and window coordinates agree) at (x, y).
    Window(int x, int y, const testimg::Picture& picture, DWORD style = WS_POPUP,
           HWND owner = nullptr)
        : picture_(picture) {
        // Registers the class before the first window is created; `this` goes in as the creation
        // parameter so that Proc can find the object.
        Register();
        bits_ = testimg::MakeBitmap32(picture_);
        hwnd_ = CreateWindowExA(WS_EX_TOPMOST, "KorrToolkitTestWindow", "toolkit test",
                                style | WS_VISIBLE, x, y, picture.width, picture.height, owner,
                                nullptr, GetModuleHandleA(nullptr), this);
        // Brings the window to the front and paints it at once, then pumps messages so that the
        // picture is on screen before the test reads it.
        if (hwnd_) {
            SetForegroundWindow(hwnd_);
            InvalidateRect(hwnd_, nullptr, FALSE);
            UpdateWindow(hwnd_);
            Settle();
        }
    }
    // IsWindow covers a window that Destroy already took down. Settling afterwards drains the
    // messages that destruction queued.
    ~Window() {
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        if (bits_) DeleteObject(bits_);
        Settle();
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }
    void Destroy() {
        DestroyWindow(hwnd_);
        Settle();
    }
    // Filled in by Proc from the messages dispatched while Settle or WaitForClicks pumps; nothing
    // is recorded between pumps.
    std::vector<Click> clicks;
    std::vector<UINT> ups;
    int timerTicks = 0;
    int appMessages = 0;

    // Lets the window and the X server catch up.
    static void Settle(DWORD ms = 60) {
        // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
        const DWORD start = GetTickCount();
        do {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&m);
                DispatchMessageA(&m);
            }
            Sleep(5);
        } while (GetTickCount() - start < ms);
    }

    // Pumps until `count` button presses arrived or the time ran out.
    bool WaitForClicks(size_t count, DWORD timeoutMs = 2000) {
        // Pumps in 10 ms slices and returns whether enough presses arrived, so a late press still
        // counts while the time lasts.
        const DWORD start = GetTickCount();
        while (clicks.size() < count && GetTickCount() - start < timeoutMs) Settle(10);
        return clicks.size() >= count;
    }

private:
    static LRESULT CALLBACK Proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
        // Stores the object pointer on the first creation message. Messages that come before it
        // find no object and go straight to DefWindowProcA.
        if (msg == WM_NCCREATE) {
            auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
            SetWindowLongPtrA(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
        }
        auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(h, GWLP_USERDATA));
        if (self) {
            switch (msg) {
            case WM_PAINT: {
                PAINTSTRUCT ps;
                HDC dc = BeginPaint(h, &ps);
                HDC mem = CreateCompatibleDC(dc);
                HGDIOBJ old = SelectObject(mem, self->bits_);
                BitBlt(dc, 0, 0, self->picture_.width, self->picture_.height, mem, 0, 0, SRCCOPY);
                SelectObject(mem, old);
                DeleteDC(mem);
                EndPaint(h, &ps);
                return 0;
            }
            case WM_ERASEBKGND:
                return 1;
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
            case WM_MBUTTONDOWN:
                // The coordinates are cast to short so that negative client positions keep their
                // sign.
                self->clicks.push_back({msg, {(short)LOWORD(lp), (short)HIWORD(lp)}});
                return 0;
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_MBUTTONUP:
                self->ups.push_back(msg);
                return 0;
            case WM_TIMER:
                ++self->timerTicks;
                return 0;
            case WM_APP:
                ++self->appMessages;
                return 0;
            // Clears the pointer on the last message, so that nothing reaches the object once the
            // window is gone; break still lets DefWindowProcA run.
            case WM_NCDESTROY:
                SetWindowLongPtrA(h, GWLP_USERDATA, 0);
                break;
            }
        }
        return DefWindowProcA(h, msg, wp, lp);
    }

    static void Register() {
        static bool done = false;
        if (done) return;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "KorrToolkitTestWindow";
        RegisterClassA(&wc);
        done = true;
    }

    // Kept so that WM_PAINT knows how large a rectangle to copy from bits_.
    testimg::Picture picture_;
    HWND hwnd_ = nullptr;
    HBITMAP bits_ = nullptr;
};

}  // namespace testwin
