// Starting korrsim.exe from a test, reading its record, and clicking it
// with synthetic input.
#pragma once
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim/ScreenArt.h"
#include "sim/SimProtocol.h"

namespace simtest {

inline std::string WindowsPath(std::string p) {
    // The build passes the program's path as the build host sees it.
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

inline std::string CurrentDir() {
    char buf[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, buf);
    return buf;
}

inline std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return lines;
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos) break;  // an unfinished line is not read yet
        lines.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return lines;
}

// The raw JSON value of a key in a flat line ("" when absent).
inline std::string Field(const std::string& line, const std::string& key) {
    std::string k = "\"" + key + "\":";
    size_t p = line.find(k);
    if (p == std::string::npos) return "";
    p += k.size();
    size_t e = p;
    if (line[p] == '"') {
        e = line.find('"', p + 1);
        return line.substr(p + 1, e - p - 1);
    }
    int depth = 0;
    while (e < line.size()) {
        char c = line[e];
        if (c == '[' || c == '{') ++depth;
        if (c == ']' || c == '}') {
            if (depth == 0) break;
            --depth;
        }
        if (c == ',' && depth == 0) break;
        ++e;
    }
    return line.substr(p, e - p);
}

inline long FieldInt(const std::string& line, const std::string& key) { return std::strtol(Field(line, key).c_str(), nullptr, 10); }

// Both numbers of a "[a,b]" field.
inline POINT FieldPair(const std::string& line, const std::string& key) {
    std::string v = Field(line, key);
    POINT p{0, 0};
    std::sscanf(v.c_str(), "[%ld,%ld]", &p.x, &p.y);
    return p;
}

inline std::vector<std::string> Events(const std::vector<std::string>& lines, const std::string& event) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (Field(l, "event") == event) out.push_back(l);
    return out;
}

// Waits up to 10 s for a process asked to close, ends it when it does not,
// then takes its exit code and closes its handles. True when it ended by
// itself.
inline bool EndProcess(PROCESS_INFORMATION& pi, DWORD& exitCode) {
    bool clean = true;
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) {
        clean = false;
        TerminateProcess(pi.hProcess, 9);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    GetExitCodeProcess(pi.hProcess, &exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return clean;
}

class RunningSim {
public:
    // Starts korrsim with the arguments; its record goes to `recordName` in
    // the working directory (kept as an artefact).
    bool Start(const std::string& args, const std::string& recordName = "sim_live_record.jsonl") {
        record_ = CurrentDir() + "\\" + recordName;
        DeleteFileA(record_.c_str());
        std::string cmd = "\"" + WindowsPath(KORRSIM_EXE) + "\" --record \"" + record_ + "\" " + args;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi_))
            return false;
        started_ = true;
        return true;
    }
    ~RunningSim() { Stop(); }

    void Stop() {
        if (!started_) return;
        if (hwnd_) PostMessageA(hwnd_, WM_CLOSE, 0, 0);
        EndProcess(pi_, exitCode_);
        started_ = false;
    }

    // Valid after Stop().
    DWORD ExitCode() const { return exitCode_; }

    // Waits until the record holds `count` events of the kind (the last one
    // is returned), or the time runs out ("").
    std::string WaitFor(const std::string& event, size_t count, DWORD ms = 10000) {
        DWORD start = GetTickCount();
        do {
            auto found = Events(ReadLines(record_), event);
            if (found.size() >= count) return found[count - 1];
            Sleep(20);
        } while (GetTickCount() - start < ms);
        return "";
    }

    std::vector<std::string> Lines() { return ReadLines(record_); }

    // A request of sim/SimProtocol.h with its data (none by default), sent
    // to hwnd_; its reply.
    bool Request(ULONG_PTR what, const void* data = nullptr, DWORD size = 0) {
        COPYDATASTRUCT cd = {what, size, const_cast<void*>(data)};
        return hwnd_ && SendMessageA(hwnd_, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cd)) != FALSE;
    }
    // Moves the game picture inside the page by dx, dy page pixels.
    bool ShiftPage(int dx, int dy) {
        const sim::ShiftRequest shift{dx, dy};
        return Request(sim::kCopyShiftPage, &shift, sizeof shift);
    }

    HWND hwnd_ = nullptr;

private:
    std::string record_;
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
    DWORD exitCode_ = STILL_ACTIVE;
};

inline RECT WindowRect(HWND w) {
    RECT r{};
    GetWindowRect(w, &r);
    return r;
}

// The assistant's page-size fix for a Chrome window, one call's worth: the
// page's height first (the window 5 px wider), then its width; true when it
// resized the window.
inline bool ChromePageFixStep(HWND frame, HWND page) {
    RECT W = WindowRect(frame), P = WindowRect(page);
    const int ww = W.right - W.left, wh = W.bottom - W.top;
    const int pw = P.right - P.left, ph = P.bottom - P.top, newWidth = ww - pw + 848;
    if (ph != 600) {
        SetWindowPos(frame, nullptr, 0, 0, newWidth + 5, wh - ph + 600, 0x206);
        return true;
    }
    if (pw != 848) {
        SetWindowPos(frame, nullptr, 0, 0, newWidth, wh, 0x206);
        return true;
    }
    return false;
}

// The same for an Edge window, whose page is to reach 520 px below the page
// marker found at `markerY` (window coordinates).
inline bool EdgePageFixStep(HWND frame, HWND core, int markerY) {
    RECT W = WindowRect(frame), Q = WindowRect(core);
    const int ww = W.right - W.left, wh = W.bottom - W.top;
    const int qw = Q.right - Q.left, qh = Q.bottom - Q.top, newWidth = ww - qw + 848;
    const int target = markerY + W.top - Q.top + 520;
    if (qh != target) {
        SetWindowPos(frame, nullptr, 0, 0, newWidth + 5, wh - qh + target, 0x206);
        return true;
    }
    if (qw != 848) {
        SetWindowPos(frame, nullptr, 0, 0, newWidth, wh, 0x206);
        return true;
    }
    return false;
}

// Absolute SendInput coordinates that land exactly on the screen pixel.
inline LONG Absolute(int v, int size) { return static_cast<LONG>((static_cast<long long>(v) * 65536 + size - 1) / size); }

inline void MoveScreen(POINT p) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = Absolute(p.x, w);
    in.mi.dy = Absolute(p.y, h);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(INPUT));
    Sleep(30);
}

// Key events, one SendInput call each, as the assistant sends Ctrl+0.
inline void SendKey(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof(INPUT));
}

// Ctrl+0, the assistant's zoom reset.
inline void SendCtrl0() {
    SendKey(VK_CONTROL, false);
    SendKey('0', false);
    SendKey('0', true);
    SendKey(VK_CONTROL, true);
}

inline void ClickScreen(POINT p) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    for (INPUT& i : in) {
        i.type = INPUT_MOUSE;
        i.mi.dx = Absolute(p.x, w);
        i.mi.dy = Absolute(p.y, h);
    }
    in[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    in[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in[0], sizeof(INPUT));
    Sleep(30);
    SendInput(2, &in[1], sizeof(INPUT));
    Sleep(30);
}

struct Layout {
    POINT screen;  // the window's top-left on the screen
    POINT origin;  // the game picture's top-left in window coordinates
};

inline POINT PictureToScreen(const Layout& l, POINT pic) {
    return POINT{l.screen.x + l.origin.x + pic.x, l.screen.y + l.origin.y + pic.y};
}

// The centre of the screen's button of the given kind, in picture coordinates.
inline bool ButtonCentre(sim::Screen screen, sim::Button what, POINT& out) {
    sim::ScreenState s;
    s.screen = screen;
    sim::ButtonArea areas[16];
    int n = sim::Buttons(s, areas, 16);
    for (int i = 0; i < n; ++i) {
        if (areas[i].what == what) {
            out = POINT{(areas[i].rect.left + areas[i].rect.right) / 2, (areas[i].rect.top + areas[i].rect.bottom) / 2};
            return true;
        }
    }
    return false;
}

// The point where the four cells of the block with top-left cell (r, c) meet.
inline POINT BlockPoint(int r, int c) {
    POINT a = sim::CellCentre(r, c), b = sim::CellCentre(r + 1, c + 1);
    return POINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

}  // namespace simtest
