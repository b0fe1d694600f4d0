// demotool.exe: what tools/run-demo does on the Windows side, as a user
// would: look for windows, press a button with real synthetic input, close a
// window, and take 24-bit BMP screenshots (tools/bmp2png.py makes PNGs).
//
//   demotool.exe wait TITLE MS             waits for a top-level window
//   demotool.exe click TITLE CONTROL_ID    moves the mouse onto the control and clicks it
//   demotool.exe close TITLE               asks the window to close (WM_CLOSE)
//   demotool.exe grab OUT.bmp              the whole primary screen
//   demotool.exe grab OUT.bmp TITLE...     the rectangle holding those windows
//   demotool.exe games TITLE EXE N MS      waits until the assistant's games pane
//                                          reads "Games: N" (EXE: its program file)
// Titles are exact. Exit code 0 on success, 1 when a window or control is
// missing, 2 on bad use or a failed capture or write.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tests/e2e/PaneReader.h"

namespace {

bool Save(const char* path, HDC screen, const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return false;
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(mem, old);

    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = w;
    info.biHeight = h;   // bottom-up, as BMP files store it
    info.biPlanes = 1;
    info.biBitCount = 24;
    const DWORD rowBytes = ((w * 3) + 3) & ~3u;
    info.biSizeImage = rowBytes * h;
    std::vector<BYTE> pixels(info.biSizeImage);
    const bool got = GetDIBits(mem, bmp, 0, h, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                               DIB_RGB_COLORS) == h;
    DeleteObject(bmp);
    DeleteDC(mem);
    if (!got)
        return false;

    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;   // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + info.biSizeImage;
    FILE* f = std::fopen(path, "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1 &&
              std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace

int Grab(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (argc > 2) {
        SetRectEmpty(&area);
        for (int i = 2; i < argc; ++i) {
            HWND window = FindWindowA(nullptr, argv[i]);
            RECT r;
            if (!window || !GetWindowRect(window, &r)) {
                std::fprintf(stderr, "screengrab: no window \"%s\"\n", argv[i]);
                return 1;
            }
            UnionRect(&area, &area, &r);
        }
    }
    HDC screen = GetDC(nullptr);
    const bool ok = Save(argv[1], screen, area);
    ReleaseDC(nullptr, screen);
    return ok ? 0 : 2;
}

int Wait(const char* title, DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!FindWindowA(nullptr, title)) {
        if (GetTickCount() - start >= ms)
            return 1;
        Sleep(100);
    }
    return 0;
}

// Absolute SendInput coordinates that land on the screen pixel itself.
LONG Absolute(int v, int size)
{
    return static_cast<LONG>((static_cast<long long>(v) * 65536 + size - 1) / size);
}

void SendMouse(POINT p, DWORD flags)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = Absolute(p.x, GetSystemMetrics(SM_CXSCREEN));
    in.mi.dy = Absolute(p.y, GetSystemMetrics(SM_CYSCREEN));
    in.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof in);
}

int Click(const char* title, int controlId)
{
    HWND window = FindWindowA(nullptr, title);
    HWND control = window ? GetDlgItem(window, controlId) : nullptr;
    RECT r;
    if (!control || !GetWindowRect(control, &r))
        return 1;
    SetForegroundWindow(window);
    const POINT centre = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // In steps, as a hand moves: the button sees the mouse arrive.
    SendMouse(POINT{centre.x - 30, centre.y - 30}, MOUSEEVENTF_MOVE);
    Sleep(100);
    SendMouse(centre, MOUSEEVENTF_MOVE);
    Sleep(200);
    SendMouse(centre, MOUSEEVENTF_LEFTDOWN);
    Sleep(80);
    SendMouse(centre, MOUSEEVENTF_LEFTUP);
    return 0;
}

int Close(const char* title)
{
    HWND window = FindWindowA(nullptr, title);
    if (!window)
        return 1;
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}

// The assistant has counted the game once its games pane shows the number.
int WaitForGames(const char* title, const char* exe, long games, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND dialog = FindWindowA(nullptr, title)) {
            e2e::PaneReader panes(dialog, exe);
            if (!panes.Ready())
                return 2;
            if (panes.Number(2, "Games: ", games + 2) == games)
                return 0;
        }
        if (GetTickCount() - start >= ms)
            return 1;
        Sleep(200);
    }
}

int main(int argc, char** argv)
{
    if (argc >= 4 && strcmp(argv[1], "wait") == 0)
        return Wait(argv[2], static_cast<DWORD>(atoi(argv[3])));
    if (argc == 4 && strcmp(argv[1], "click") == 0)
        return Click(argv[2], atoi(argv[3]));
    if (argc == 3 && strcmp(argv[1], "close") == 0)
        return Close(argv[2]);
    if (argc >= 3 && strcmp(argv[1], "grab") == 0)
        return Grab(argc - 1, argv + 1);
    if (argc == 6 && strcmp(argv[1], "games") == 0)
        return WaitForGames(argv[2], argv[3], atol(argv[4]), static_cast<DWORD>(atoi(argv[5])));
    std::fprintf(stderr, "usage: demotool wait|click|close|grab|games ...\n");
    return 2;
}
