// The GDI objects another process can still make: gdi_probe.dll (see
// GdiProbe.cpp) is copied into a folder of that process's and loaded into it
// with a remote thread; its count comes back through a text file.
#pragma once
#include <windows.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/Session.h"
#include "tests/sim/SimProcess.h"

namespace e2ebench {

// -1 when the probe could not be loaded or did not answer in time.
inline int GdiHeadroomOf(HANDLE process, const std::string& folder) {
    const std::string dll = folder + "\\gdi_probe.dll", answer = dll + ".txt";
    if (!CopyFileA(simtest::WindowsPath(GDI_PROBE_DLL).c_str(), dll.c_str(), FALSE)) return -1;
    DeleteFileA(answer.c_str());
    const SIZE_T size = dll.size() + 1;
    void* name = VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!name) return -1;
    int result = -1;
    if (WriteProcessMemory(process, name, dll.c_str(), size, nullptr)) {
        // kernel32 lies at the same address in every process.
        auto load = reinterpret_cast<LPTHREAD_START_ROUTINE>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "LoadLibraryA")));
        HANDLE t = CreateRemoteThread(process, nullptr, 0, load, name, 0, nullptr);
        if (t) {
            WaitForSingleObject(t, 10000);
            CloseHandle(t);
            std::string text;
            if (e2e::WaitUntil(
                    [&] {
                        auto lines = simtest::ReadLines(answer);
                        if (lines.empty()) return false;
                        text = lines[0];
                        return true;
                    },
                    20000))
                result = std::atoi(text.c_str());
        }
    }
    VirtualFreeEx(process, name, 0, MEM_RELEASE);
    return result;
}

}  // namespace e2ebench
