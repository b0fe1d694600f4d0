// The screen reader's tests: the running stand-in (korrsim.exe in its own
// process) as the game, the reader's program-wide values put back to their
// start values before each test, and helpers that read the stand-in's record.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "screen/GameScreen.h"
#include "settings/Settings.h"
#include "tests/sim/SimProcess.h"
#include "toolkit/ImageSearch.h"
#include "toolkit/Input.h"

namespace screentest {

using simtest::Events;
using simtest::Field;
using simtest::FieldInt;
using simtest::FieldPair;
using simtest::RunningSim;

// Every value of the screen reader and the ones it shares, at its start value.
inline void ResetScreenValues() {
    confirmedGameWnd = nullptr;
    currentScreenKind = SCREEN_NONE;
    gameLocated = false;
    lastGameWnd = nullptr;
    gameWndRect = prevGameWndRect = RECT{0, 0, 0, 0};
    gameWndChangeTick = 0;
    browserFixPending = false;
    pageMarkerSeen = false;
    pageMarkerPoint = POINT{0, 0};
    searchRegionCounter = 0;
    lastMatchPoint = POINT{0, 0};
    gameOverAtLeft = false;
    lastScanStatus = StatusString();
    mainDialogWnd = nullptr;
    autoPlayOn = 0;
    playHintMode = 0;
    defaultStatus = StatusString(STATUS_OFF, STATUS_LENGTH);
    for (CTransBmp& b : gMarkerImages) b.DeleteObject();
    gBoardThumb.DeleteObject();
    boardThumbRect = RECT{0, 0, 0, 0};
    colourTolerance = 0;
    gameBoard.clear();
    lastSearchBoard.clear();  // where the last search found the board: moves the move point
    playSpeed = 2;
    alwaysPlayAgain = 1;
    movePoints[0] = NO_POINT;
    movePoints[1] = NO_POINT;
}

// The cursor where no window is, so hover looks and stray clicks stay away.
inline void ParkCursor() {
    simtest::MoveScreen(POINT{GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2});
}

// Dispatches this thread's messages for `ms` milliseconds.
inline void Settle(DWORD ms) { WaitPumping(ms); }

// A stand-in started for one test, in front, with its window handle.
class Game {
public:
    // `args` are the stand-in's options (the window mode among them).
    bool Start(const std::string& args, const std::string& record) {
        if (!sim_.Start("--x 10 --y 10 " + args, record)) return false;
        const std::string start = sim_.WaitFor("start", 1);
        if (start.empty() || sim_.WaitFor("screen", 1).empty()) return false;
        hwnd_ = reinterpret_cast<HWND>(static_cast<INT_PTR>(FieldInt(start, "hwnd")));
        sim_.hwnd_ = hwnd_;
        SetForegroundWindow(hwnd_);
        Settle(250);
        return IsWindow(hwnd_) != FALSE;
    }
    void Stop() { sim_.Stop(); }
    HWND hwnd() const { return hwnd_; }
    RunningSim& sim() { return sim_; }

    // The events of a kind in the record so far.
    std::vector<std::string> All(const std::string& event) { return Events(sim_.Lines(), event); }
    size_t Count(const std::string& event) { return All(event).size(); }
    // Waits for the n-th event of the kind ("" when it does not come).
    std::string WaitFor(const std::string& event, size_t n, DWORD ms = 5000) { return sim_.WaitFor(event, n, ms); }

    // The board the stand-in holds now, from its record: 64 colour digits
    // and 64 flags ('.', 'b', 'L').
    bool TrueBoard(std::string& colours, std::string& flags) {
        const size_t before = Count("board");
        if (!sim_.Request(sim::kCopyBoardReport)) return false;
        const std::string line = WaitFor("board", before + 1);
        colours = Field(line, "board");
        flags = Field(line, "flags");
        return colours.size() == 64 && flags.size() == 64;
    }

    // The game picture's top-left in window coordinates (the record's last layout).
    POINT PictureAt() {
        const std::vector<std::string> layouts = All("layout");
        return layouts.empty() ? POINT{0, 0} : FieldPair(layouts.back(), "origin");
    }

private:
    RunningSim sim_;
    HWND hwnd_ = nullptr;
};

// Scans until the game is located (at most the six search regions of a cold
// search); the status of the locating scan, "" when none located.
inline std::string ScanUntilLocated(GameScreen& screen, int* calls = nullptr) {
    for (int i = 1; i <= 6; ++i) {
        const StatusString s = screen.Scan();
        if (gameLocated) {
            if (calls) *calls = i;
            return s.GetString();
        }
    }
    return "";
}

// The test fixture: start values before and after, the cursor parked.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ResetScreenValues();
        ParkCursor();
    }
    void TearDown() override {
        ResetScreenValues();
        if (lastCapture) DeleteObject(lastCapture);
        lastCapture = nullptr;
    }
};

// A 32-bit top-down description of a picture of this size.
inline BITMAPINFO TopDown32(SIZE size) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = size.cx;
    bi.bmiHeader.biHeight = -size.cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    return bi;
}

// The picture's pixels, top row first, 0x00RRGGBB each.
inline std::vector<DWORD> PixelsOf(HBITMAP picture) {
    const SIZE size = GetBitmapSize(picture);
    BITMAPINFO bi = TopDown32(size);
    std::vector<DWORD> px(static_cast<size_t>(size.cx) * size.cy);
    HDC dc = GetDC(nullptr);
    GetDIBits(dc, picture, 0, size.cy, px.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    for (DWORD& p : px) p &= 0xFFFFFF;
    return px;
}

}  // namespace screentest
