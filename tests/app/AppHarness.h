// Running the assistant's main dialog inside a test: the dialog runs
// modally, as in the program, and the test's body runs inside its message
// loop (from a thread timer), waiting with WaitUntil, which keeps the
// dialog's timers and the play loop going.  MainDialogProbe reaches the
// dialog's handlers and members.
//
// Settings come from Tessaly.ini beside the test program, written before
// each run; the program-wide run state is put back between tests.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/BaseTemplateApp.h"
#include "app/MainDialog.h"
#include "app/RunState.h"
#include "app/Statistics.h"
#include "resources/ids.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "toolkit/Input.h"

class MainDialogProbe {
public:
    explicit MainDialogProbe(CBaseTemplateDlg& dialog) : d(dialog) {}

    void AutoPlay() { d.OnAutoPlay(); }
    void ShowHint() { d.OnShowHint(); }
    void PlayHint() { d.OnPlayHint(); }
    void Command(UINT id) { d.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    CString Pane(unsigned index) const { return d.GetPanelText(index); }
    void SetPane(unsigned index, const char* text) { d.SetPanelText(index, text, TRUE); }
    int Expanded() const { return d.m_expanded; }
    VarnokDisplay& Display() { return d.m_display; }
    GameScreen& Screen() { return d.m_gameScreen; }
    uint8_t ReadyForStep() const { return d.readyForStep; }
    HWND Hwnd() const { return d.m_hWnd; }
    HWND Item(int id) const { return ::GetDlgItem(d.m_hWnd, id); }
    // True when the timer was armed (it is armed again afterwards).
    bool TimerArmed(UINT_PTR id, UINT rearmMs)
    {
        if (!::KillTimer(d.m_hWnd, id))
            return false;
        ::SetTimer(d.m_hWnd, id, rearmMs, nullptr);
        return true;
    }
    void StopMonitor() { ::KillTimer(d.m_hWnd, IDT_MONITOR); }
    void Tick(UINT_PTR id) { d.SendMessage(WM_TIMER, id, 0); }
    void StartPlayTimeLimit() { d.StartPlayTimeLimit(); }
    void WatchTakeOver() { d.WatchTakeOver(); }

private:
    CBaseTemplateDlg& d;
};

namespace apptest {

// Pumps the thread's messages until cond() holds or ms run out.
inline bool WaitUntil(const std::function<bool()>& cond, DWORD ms)
{
    const DWORD start = ::GetTickCount();
    while (!cond()) {
        if (::GetTickCount() - start >= ms)
            return false;
        WaitPumping(20);
    }
    return true;
}

inline void Pump(DWORD ms) { WaitPumping(ms); }

using Settings = std::map<std::string, std::map<std::string, std::string>>;

// The settings of a fast, quiet test run; a case overrides single keys.
inline Settings TestSettings()
{
    return {{"SPEED", {{"PlaySpeed:", "1"}}},
            {"GENERAL", {{"AlwaysHint:", "1"}, {"AlwaysOnTop:", "1"}, {"MinimizeToTray:", "0"}}},
            {"AUTO-PLAY", {{"AlwaysPlayAgain:", "1"}, {"PlayTime:", "6"}}},
            {"SOUND", {{"PlaySoundOnStart2:", "0"}, {"SoundFile:", "Tessaly.wav"}}},
            {"GAME", {{"classic", "1"}}}};
}

inline std::string IniPath() { return std::string(GetAppDirectory().GetString()) + "\\Tessaly.ini"; }

inline void WriteSettings(const Settings& settings)
{
    const std::string path = IniPath();
    ::DeleteFileA(path.c_str());
    for (const auto& section : settings)
        for (const auto& key : section.second)
            ::WritePrivateProfileStringA(section.first.c_str(), key.first.c_str(), key.second.c_str(), path.c_str());
}

// Program-wide run state back to its start values.
inline void ResetRunState()
{
    autoPlayOn = 0;
    playHintMode = 0;
    playHintPressTick = 0;
    focusGracePending = 0;
    takeOverPoint = POINT{0, 0};
    takeOverSince = 0;
    takeOverStarted = 0;
    takeOverDown = 0;
    gamesPlayed = 0;
    highScore = 0;
    tokensWon = 0;
    gameOverArmed = 1;
    blinkPhase = false;
    paintsSinceShow = 0;
    for (POINT& p : lastShownMarks)
        p = POINT{0, 0};
}

// Runs the main dialog modally and calls body(dialog, probe) inside its loop
// once it is up; closes the dialog after the body (unless the body did).
// Returns DoModal's result.
inline INT_PTR RunMainDialog(const std::function<void(CBaseTemplateDlg&, MainDialogProbe&)>& body)
{
    CBaseTemplateDlg dialog;
    MainDialogProbe probe(dialog);
    theApp.m_pMainWnd = &dialog;
    static const std::function<void()>* pending = nullptr;
    const std::function<void()> run = [&] {
        body(dialog, probe);
        if (dialog.m_hWnd)
            ::PostMessageA(dialog.m_hWnd, WM_CLOSE, 0, 0);
    };
    pending = &run;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        if (const std::function<void()>* job = pending) {
            pending = nullptr;
            (*job)();
        }
    });
    const INT_PTR result = dialog.DoModal();
    ::KillTimer(nullptr, timer);
    pending = nullptr;
    theApp.m_pMainWnd = nullptr;
    return result;
}

// A test case of the main dialog: settings written, run state reset.
class MainDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetRunState();
        WriteSettings(TestSettings());
    }
    void TearDown() override
    {
        ResetRunState();
        ::DeleteFileA(IniPath().c_str());
    }
    void WriteWith(const std::string& section, const std::string& key, const std::string& value)
    {
        Settings s = TestSettings();
        s[section][key] = value;
        WriteSettings(s);
    }
};

// A plain top-level window, shown and in front: covers what lies under it.
class CoverWindow {
public:
    CoverWindow(const char* className, const char* title, RECT r, bool show = true)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = className;
        wc.hbrBackground = (HBRUSH)::GetStockObject(GRAY_BRUSH);
        ::RegisterClassA(&wc);
        m_hwnd = ::CreateWindowExA(0, className, title, WS_POPUP | (show ? WS_VISIBLE : 0), r.left, r.top,
                                   r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
        if (show)
            ::SetForegroundWindow(m_hwnd);
    }
    ~CoverWindow()
    {
        if (m_hwnd)
            ::DestroyWindow(m_hwnd);
    }
    void Close()
    {
        ::DestroyWindow(m_hwnd);
        m_hwnd = nullptr;
    }
    HWND m_hwnd = nullptr;
};

// Tray icon calls, recorded instead of made while a ScopedTrayWatch lives.
inline std::vector<DWORD> g_trayCalls;
inline BOOL WINAPI RecordTray(DWORD message, PNOTIFYICONDATAA data)
{
    g_trayCalls.push_back(message);
    return data != nullptr;
}

class ScopedTrayWatch {
public:
    ScopedTrayWatch() : m_previous(gNotifyIcon) { gNotifyIcon = RecordTray; g_trayCalls.clear(); }
    ~ScopedTrayWatch() { gNotifyIcon = m_previous; }

private:
    NotifyIconFn m_previous;
};

// The take-over watch's button and clock, set by the test instead of read
// while a ScopedTakeOverInput lives.
inline bool g_takeOverButton = false;
inline DWORD g_takeOverNow = 0;
inline bool TakeOverButton(int) { return g_takeOverButton; }
inline DWORD WINAPI TakeOverClock() { return g_takeOverNow; }

class ScopedTakeOverInput {
public:
    ScopedTakeOverInput() : m_button(gTakeOverButtonDown), m_clock(gTakeOverClock)
    {
        gTakeOverButtonDown = TakeOverButton;
        gTakeOverClock = TakeOverClock;
        g_takeOverButton = false;
        g_takeOverNow = 100000;
    }
    ~ScopedTakeOverInput()
    {
        gTakeOverButtonDown = m_button;
        gTakeOverClock = m_clock;
    }

private:
    ButtonDownFn m_button;
    TickCountFn m_clock;
};

// Real synthetic mouse input at a screen point.
inline void MouseAt(POINT p, DWORD flags)
{
    const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = static_cast<LONG>((static_cast<long long>(p.x) * 65536 + w - 1) / w);
    in.mi.dy = static_cast<LONG>((static_cast<long long>(p.y) * 65536 + h - 1) / h);
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &in, sizeof in);
}

}  // namespace apptest
