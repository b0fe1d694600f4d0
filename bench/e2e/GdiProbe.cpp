// gdi_probe.dll: loaded into a running program (bench/e2e/GdiHeadroom.h)
// to count the GDI objects that program can still make, where the handle
// count itself cannot be read (GetGuiResources answers 0 under Wine).
//
// On load it starts a thread that makes 1 x 1 bitmaps until one fails (or a
// cap well above any process's table is reached), deletes them all, writes
// the count as text into "<this dll's path>.txt" and unloads the library.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kCap = 80000;

DWORD WINAPI Probe(LPVOID self) {
    std::vector<HBITMAP> made;
    made.reserve(kCap);
    HDC screen = GetDC(nullptr);
    while (static_cast<int>(made.size()) < kCap) {
        HBITMAP b = CreateCompatibleBitmap(screen, 1, 1);
        if (!b) break;
        made.push_back(b);
    }
    ReleaseDC(nullptr, screen);
    for (HBITMAP b : made) DeleteObject(b);

    char path[MAX_PATH + 8] = {};
    GetModuleFileNameA(static_cast<HMODULE>(self), path, MAX_PATH);
    lstrcatA(path, ".txt");
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%d\n", static_cast<int>(made.size()));
        std::fclose(f);
    }
    FreeLibraryAndExitThread(static_cast<HMODULE>(self), 0);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        HANDLE t = CreateThread(nullptr, 0, Probe, instance, 0, nullptr);
        if (t) CloseHandle(t);
    }
    return TRUE;
}
