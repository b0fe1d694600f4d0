// One end-to-end session: the stand-in and the assistant as two processes,
// the stand-in's clock mapped to this process's tick count, and waits on the
// record and on the assistant's panes.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/AssistantProcess.h"
#include "tests/e2e/PaneReader.h"
#include "tests/e2e/RecordFacts.h"
#include "sim/Bmp.h"
#include "tests/sim/SimProcess.h"

namespace e2e {

// Polls the condition every 50 ms until it holds or the time runs out.
inline bool WaitUntil(const std::function<bool()>& condition, DWORD ms) {
    const DWORD t0 = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if (GetTickCount() - t0 >= ms) return false;
        Sleep(50);
    }
}

class Session {
public:
    ~Session() {
        app.Stop();
        sim.Stop();
    }

    // Starts the stand-in right of the assistant's dialog; `args` are its
    // options. The record goes to `<name>.jsonl` in the working directory.
    bool StartGame(const std::string& name, const std::string& args) {
        if (!sim.Start("--x " + std::to_string(kGameLeft) + " --y " + std::to_string(kGameTop) + " " + args,
                       name + ".jsonl"))
            return false;
        const DWORD launched = GetTickCount();
        const std::string start = sim.WaitFor("start", 1, 15000);
        if (start.empty()) return false;
        // The record's clock starts when the stand-in has started; the
        // error of this mapping is the time the first line took to appear.
        simZero_ = launched + static_cast<DWORD>(simtest::FieldInt(start, "t"));
        game = reinterpret_cast<HWND>(static_cast<INT_PTR>(simtest::FieldInt(start, "hwnd")));
        sim.hwnd_ = game;
        return !sim.WaitFor("screen", 1, 10000).empty();
    }

    bool StartAssistant(const std::string& name, const std::string& ini, const std::string& program = "") {
        if (!app.Start(name, ini, program)) return false;
        panes = std::make_unique<PaneReader>(app.Dialog(), app.Folder() + "\\KorrindelVarnok.exe");
        return panes->Ready();
    }

    // The stand-in's clock now (its record's `t`).
    long SimNow() const { return static_cast<long>(GetTickCount() - simZero_); }

    RecordFacts Facts() { return RecordFacts::From(sim.Lines()); }

    // A BMP of the whole screen, `<name>.bmp` in the working directory (an
    // artefact to look at when a case fails).
    static bool SaveScreen(const std::string& name) {
        const RECT all{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        HDC screen = GetDC(nullptr);
        const auto px = ReadPixels(screen, all);
        ReleaseDC(nullptr, screen);
        return sim::WriteBmp(simtest::CurrentDir() + "\\" + name + ".bmp", all.right, all.bottom, px);
    }

    // Pane 0's text ("" also when it cannot be read).
    std::string Status() const {
        int diff = 0;
        const int i = panes->Best(0, StatusTexts(), &diff);
        return i < 0 || diff > kPaneMatchSlack ? std::string("?") : StatusTexts()[static_cast<size_t>(i)];
    }
    bool WaitForStatus(const std::string& text, DWORD ms) {
        return WaitUntil([&] { return Status() == text; }, ms);
    }

    // Waits until the assistant has located the game (pane 0 says it
    // monitors), then presses AutoPlay.
    bool StartAutoPlay(DWORD locateMs = 20000) {
        if (!WaitForStatus("Monitoring game...", locateMs)) return false;
        return app.Press(kAutoPlayButton);
    }

    simtest::RunningSim sim;
    RunningAssistant app;
    std::unique_ptr<PaneReader> panes;
    HWND game = nullptr;

private:
    DWORD simZero_ = 0;
};

// The statistics panes 2 to 4 read as numbers, and how far the best
// drawing of each was from the screen.
struct PaneNumbers {
    long games = -1, highScore = -1, tokens = -1;
    int worstDifference = 0, worstPane = -1;
};

inline PaneNumbers ReadStatistics(const PaneReader& panes, long expectedScore, long expectedTokens) {
    PaneNumbers n;
    int d = 0;
    auto worst = [&](int pane) {
        if (d > n.worstDifference) {
            n.worstDifference = d;
            n.worstPane = pane;
        }
    };
    n.games = panes.Number(2, "Games: ", 30, -1, &d);
    worst(2);
    n.highScore = panes.Number(3, "HiScore: ", 30, expectedScore, &d);
    worst(3);
    n.tokens = panes.Number(4, "Tokens: ", 30, expectedTokens, &d);
    worst(4);
    return n;
}

}  // namespace e2e
