// Starting the real assistant (KorrindelVarnok.exe) from a test or a
// benchmark, as a user would: a copy of the program in a folder of its own
// with the settings file written beside it, its main dialog found by title,
// and its buttons pressed with real synthetic clicks.
//
// The folder is made under the working directory (the build tree when CTest
// runs the tests), so the source and build trees' program folders never
// receive a settings file. Screen points are in screen coordinates.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "tests/sim/SimProcess.h"

namespace e2e {

// The main dialog's caption and the ids of its buttons.
constexpr const char* kAssistantTitle = "Korrindel Varnok 1.8 - Diva version";
enum : int { kAutoPlayButton = 1003, kShowHintButton = 1004, kPlayHintButton = 1005, kCollapseButton = 1006 };
// Menu command that opens the options dialog, and its controls.
enum : int { kOptionsCommand = 32771, kBugReportCommand = 32777 };
enum : int { kOptionsOk = 1, kFruitGemsCheck = 1014 };

// Where the stand-in's window goes: right of the assistant's dialog, which
// opens at the screen's top-left corner, stays on top and must not cover the
// game.
constexpr int kGameLeft = 250;
constexpr int kGameTop = 10;

// Settings file text from `key=value` lines, grouped by section as the
// program writes them; any section or key may be left out.
struct IniSettings {
    int playSpeed = 1;
    int alwaysHint = 1;
    int alwaysOnTop = 1;
    int alwaysPlayAgain = 1;
    int playTime = 6;
    int classic = 1;
    std::string Text() const {
        return "[SPEED]\r\nPlaySpeed:=" + std::to_string(playSpeed) + "\r\n[GENERAL]\r\nAlwaysHint:=" +
               std::to_string(alwaysHint) + "\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=" + std::to_string(alwaysOnTop) +
               "\r\n[AUTO-PLAY]\r\nAlwaysPlayAgain:=" + std::to_string(alwaysPlayAgain) +
               "\r\nPlayTime:=" + std::to_string(playTime) +
               "\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Tessaly.wav\r\n[GAME]\r\nclassic=" +
               std::to_string(classic) + "\r\nfruitsbadge=0\r\n";
    }
};

inline bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(f);
    return ok && written == bytes.size();
}

// The top-level window of the process with the exact title (0 if none).
inline HWND FindProcessWindow(DWORD pid, const char* title) {
    struct Query {
        DWORD pid;
        const char* title;
        HWND found;
    } q{pid, title, nullptr};
    EnumWindows(
        [](HWND w, LPARAM p) -> BOOL {
            auto* q = reinterpret_cast<Query*>(p);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            char text[256] = {};
            GetWindowTextA(w, text, sizeof text);
            if (owner == q->pid && lstrcmpA(text, q->title) == 0) {
                q->found = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&q));
    return q.found;
}

inline POINT RectCentre(RECT r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A click at a screen point made of one SendInput call, so that no other
// program's synthetic input (the assistant's clicks) can come between the
// move and the press and take the cursor elsewhere.
inline void ClickAtomically(POINT p) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT in[3] = {};
    const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTDOWN,
                            MOUSEEVENTF_MOVE | MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        in[i].type = INPUT_MOUSE;
        in[i].mi.dx = simtest::Absolute(p.x, w);
        in[i].mi.dy = simtest::Absolute(p.y, h);
        in[i].mi.dwFlags = flags[i] | MOUSEEVENTF_ABSOLUTE;
    }
    SendInput(3, in, sizeof(INPUT));
    Sleep(30);
}

// A click on a control of a window, at its centre.
inline bool ClickControl(HWND parent, int id) {
    HWND c = GetDlgItem(parent, id);
    if (!c) return false;
    ClickAtomically(RectCentre(simtest::WindowRect(c)));
    return true;
}

class RunningAssistant {
public:
    RunningAssistant() = default;
    RunningAssistant(const RunningAssistant&) = delete;
    RunningAssistant& operator=(const RunningAssistant&) = delete;
    ~RunningAssistant() { Stop(); }

    // Copies the program into `<working dir>\<folderName>`, writes the
    // settings file's bytes there (none when `ini` is empty), starts it and
    // waits for its main dialog. `program` is the program file to copy;
    // empty means this build's.
    bool Start(const std::string& folderName, const std::string& ini, const std::string& program = "") {
        folder_ = simtest::CurrentDir() + "\\" + folderName;
        CreateDirectoryA(folder_.c_str(), nullptr);
        exe_ = folder_ + "\\KorrindelVarnok.exe";
        const std::string from = simtest::WindowsPath(program.empty() ? KORRINDEL_EXE : program);
        if (!CopyFileA(from.c_str(), exe_.c_str(), FALSE)) return false;
        const std::string iniPath = folder_ + "\\Tessaly.ini";
        DeleteFileA(iniPath.c_str());
        if (!ini.empty() && !WriteWholeFile(iniPath, ini)) return false;
        std::string cmd = "\"" + exe_ + "\"";
        std::vector<char> line(cmd.begin(), cmd.end());
        line.push_back('\0');
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, folder_.c_str(), &si, &pi_))
            return false;
        started_ = true;
        const DWORD t0 = GetTickCount();
        while (!dialog_ && GetTickCount() - t0 < 15000 && Alive()) {
            dialog_ = FindProcessWindow(pi_.dwProcessId, kAssistantTitle);
            Sleep(50);
        }
        return dialog_ != nullptr;
    }

    HWND Dialog() const { return dialog_; }
    HANDLE Process() const { return pi_.hProcess; }
    DWORD Pid() const { return pi_.dwProcessId; }
    const std::string& Folder() const { return folder_; }

    bool Alive() const { return started_ && WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }

    // A real click on one of the main dialog's buttons.
    bool Press(int buttonId) { return dialog_ && ClickControl(dialog_, buttonId); }

    // A menu command, as the menu bar sends it.
    void Command(int id) { PostMessageA(dialog_, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    // Closes the dialog as its close box does, then waits for the process;
    // true when it ended by itself.
    bool Stop() {
        if (!started_) return true;
        if (Alive() && dialog_) PostMessageA(dialog_, WM_CLOSE, 0, 0);
        const bool clean = simtest::EndProcess(pi_, exitCode_);
        started_ = false;
        return clean;
    }
    DWORD ExitCode() const { return exitCode_; }

private:
    std::string folder_, exe_;
    PROCESS_INFORMATION pi_ = {};
    bool started_ = false;
    HWND dialog_ = nullptr;
    DWORD exitCode_ = STILL_ACTIVE;
};

}  // namespace e2e
