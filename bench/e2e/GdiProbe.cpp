// gdi_probe.dll: loaded into a running program (bench/e2e/GdiHeadroom.h)
// to count the GDI objects that program can still make, where the handle
// count itself cannot be read (GetGuiResources answers 0 under Wine).
//
// On load it starts a thread that counts them (GdiCount.h), writes the count
// as text into "<this dll's path>.txt" and unloads the library.
#include <windows.h>

#include <cstdio>

#include "bench/e2e/GdiCount.h"

namespace {

DWORD WINAPI Probe(LPVOID self) {
    const int count = e2ebench::MakeableGdiObjects();
    char path[MAX_PATH + 8] = {};
    GetModuleFileNameA(static_cast<HMODULE>(self), path, MAX_PATH);
    lstrcatA(path, ".txt");
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%d\n", count);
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
