// Top-level windows of the test's own, of any class name, title and size:
// stand-ins for browsers, the assistant's dialog, dialog boxes and windows
// that cover the game. Each counts the Ctrl+0 key presses it receives.
#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "toolkit/Input.h"

namespace screentest {

class OwnWindow {
public:
    OwnWindow(const std::string& className, const char* title, RECT at, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
              HWND parent = nullptr) {
        Register(className);
        hwnd_ = CreateWindowExA(0, className.c_str(), title, style, at.left, at.top, at.right - at.left,
                                at.bottom - at.top, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
        if (hwnd_ && !parent) {
            SetForegroundWindow(hwnd_);
            SetFocus(hwnd_);
        }
        WaitPumping(50);
    }
    ~OwnWindow() {
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        Zooms().erase(hwnd_);
        WaitPumping(30);
    }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND hwnd() const { return hwnd_; }
    // Ctrl+0 presses received so far.
    int zooms() const {
        auto it = Zooms().find(hwnd_);
        return it == Zooms().end() ? 0 : it->second;
    }

private:
    static std::map<HWND, int>& Zooms() {
        static std::map<HWND, int> zooms;
        return zooms;
    }
    static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
        if (msg == WM_KEYDOWN && wp == '0' && (GetKeyState(VK_CONTROL) & 0x8000)) ++Zooms()[w];
        if (msg == WM_ERASEBKGND) {
            RECT r;
            GetClientRect(w, &r);
            FillRect(reinterpret_cast<HDC>(wp), &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            return 1;
        }
        return DefWindowProcA(w, msg, wp, lp);
    }
    static void Register(const std::string& name) {
        WNDCLASSA wc = {};
        if (GetClassInfoA(GetModuleHandleA(nullptr), name.c_str(), &wc)) return;
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = name.c_str();
        RegisterClassA(&wc);
    }
    HWND hwnd_ = nullptr;
};

}  // namespace screentest
