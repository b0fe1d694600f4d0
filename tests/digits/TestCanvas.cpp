/*
 * A single off-screen canvas: a 32-bit top-down DIB selected into a memory DC, mirrored by a
 * topmost popup window whose WM_PAINT copies the DIB. Tests draw into the DIB through Fill,
 * FillRect, Draw or Dc(), then call Show. Show flushes GDI, shows the window and polls until a
 * screen copy of the window's area matches the DIB, so screen reads see the drawing.
 * MakeRowsBitmap builds a separate 24-bit bitmap from '#' rows.
 */
#include "TestCanvas.h"
#include "TestPictures.h"

TestCanvas& TestCanvas::Get()
{
    // Built on the first call and shared by every test, so each test must fill it before drawing.
    static TestCanvas canvas;
    return canvas;
}

TestCanvas::TestCanvas()
{
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bmp = MakeTopDownDib(kWidth, kHeight, 32, &bits);
    m_bits = static_cast<DWORD*>(bits);
    // The old bitmap is kept so the destructor can select it back before deleting m_bmp.
    m_oldBmp = SelectObject(m_dc, m_bmp);

    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "DigitsTestCanvas";
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
    m_wnd = CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "DigitsTestCanvas", "digits canvas",
                            WS_POPUP | WS_VISIBLE, m_screenX, m_screenY, kWidth, kHeight,
                            nullptr, nullptr, wc.hInstance, nullptr);
    // This is set only after CreateWindowExA returns, so a WM_PAINT arriving earlier finds no
    // canvas; WndProc then paints nothing.
    SetWindowLongPtrA(m_wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Fill(RGB(0, 0, 0));
}

TestCanvas::~TestCanvas()
{
    if (m_wnd)
        DestroyWindow(m_wnd);
    SelectObject(m_dc, m_oldBmp);
    DeleteObject(m_bmp);
    DeleteDC(m_dc);
}

LRESULT CALLBACK TestCanvas::WndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        auto* self = reinterpret_cast<TestCanvas*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
        if (self)
            BitBlt(dc, 0, 0, kWidth, kHeight, self->m_dc, 0, 0, SRCCOPY);
        EndPaint(wnd, &ps);
        return 0;
    }
    // Answering 1 skips the default erase, so the window is never cleared to the class background
    // before the blit.
    if (msg == WM_ERASEBKGND)
        return 1;
    return DefWindowProcA(wnd, msg, wp, lp);
}

void TestCanvas::Fill(COLORREF colour)
{
    FillRect(0, 0, kWidth, kHeight, colour);
}

void TestCanvas::FillRect(int x, int y, int w, int h, COLORREF colour)
{
    // RECT right and bottom are exclusive, so exactly w by h pixels are filled; FillRect(x, 32, 3,
    // 1) touches row 32 only.
    RECT r = {x, y, x + w, y + h};
    HBRUSH b = CreateSolidBrush(colour);
    ::FillRect(m_dc, &r, b);
    DeleteObject(b);
}

void TestCanvas::Draw(int x, int y, const PixelRows& rows, COLORREF ink)
{
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] == '#')
                SetPixelV(m_dc, x + static_cast<int>(c), y + static_cast<int>(r), ink);
}

bool TestCanvas::Show()
{
    // GDI may batch drawing, so pending calls are flushed before the DIB is shown and compared.
    GdiFlush();
    SetWindowPos(m_wnd, HWND_TOPMOST, m_screenX, m_screenY, kWidth, kHeight,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
    InvalidateRect(m_wnd, nullptr, FALSE);
    UpdateWindow(m_wnd);
    // Up to 100 rounds with a 20 ms sleep each, so about two seconds before giving up with false.
    for (int attempt = 0; attempt < 100; ++attempt) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Compare a screen copy with the picture, pixel by pixel.
        HDC screen = GetDC(nullptr);
        HDC mem = CreateCompatibleDC(screen);
        void* bits = nullptr;
        HBITMAP shot = MakeTopDownDib(kWidth, kHeight, 32, &bits);
        HGDIOBJ old = SelectObject(mem, shot);
        BitBlt(mem, 0, 0, kWidth, kHeight, screen, m_screenX, m_screenY, SRCCOPY);
        GdiFlush();
        bool same = true;
        const DWORD* got = static_cast<const DWORD*>(bits);
        // Only the low 24 bits, the colour, are compared; the top byte is ignored.
        for (int i = 0; i < kWidth * kHeight && same; ++i)
            same = (got[i] & 0xFFFFFF) == (m_bits[i] & 0xFFFFFF);
        SelectObject(mem, old);
        DeleteObject(shot);
        DeleteDC(mem);
        ReleaseDC(nullptr, screen);
        if (same)
            return true;
        InvalidateRect(m_wnd, nullptr, FALSE);
        UpdateWindow(m_wnd);
        Sleep(20);
    }
    return false;
}

void TestCanvas::Hide()
{
    ShowWindow(m_wnd, SW_HIDE);
}

HBITMAP MakeRowsBitmap(const PixelRows& rows, COLORREF ink, COLORREF back)
{
    int h = static_cast<int>(rows.size());
    int w = h ? static_cast<int>(rows[0].size()) : 0;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = MakeTopDownDib(w, h, 24);
    HGDIOBJ old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            SetPixelV(dc, x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#' ? ink : back);
    // The SetPixelV writes are flushed before the bitmap leaves the DC and goes to the caller, who
    // owns it.
    GdiFlush();
    SelectObject(dc, old);
    DeleteDC(dc);
    return bmp;
}
