// A picture that the tests draw into and show on the screen in a top-most
// window, so that the recogniser reads it back from a real screen capture.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

using PixelRows = std::vector<std::string>;  // '#' ink, anything else untouched

class TestCanvas {
public:
    static const int kWidth = 420;
    static const int kHeight = 120;

    // The one canvas of the test program (its window is made on first use).
    static TestCanvas& Get();

    HDC Dc() const { return m_dc; }
    void Fill(COLORREF colour);
    void FillRect(int x, int y, int w, int h, COLORREF colour);
    void Draw(int x, int y, const PixelRows& rows, COLORREF ink);
    // Puts the picture on the screen and waits until a screen copy shows it.
    bool Show();
    // Takes the window off the screen (Show puts it back).
    void Hide();
    // Screen position of canvas point (0, 0).
    int ScreenX() const { return m_screenX; }
    int ScreenY() const { return m_screenY; }

    ~TestCanvas();

private:
    TestCanvas();
    static LRESULT CALLBACK WndProc(HWND, UINT, WPARAM, LPARAM);

    HWND m_wnd = nullptr;
    HDC m_dc = nullptr;
    HBITMAP m_bmp = nullptr;
    HGDIOBJ m_oldBmp = nullptr;
    DWORD* m_bits = nullptr;
    int m_screenX = 40;
    int m_screenY = 60;
};

// A 24-bit memory bitmap of the given rows ('#' ink, '.' background).
HBITMAP MakeRowsBitmap(const PixelRows& rows, COLORREF ink, COLORREF back);
