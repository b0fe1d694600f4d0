/*
 * Screen and bitmap capture helpers and a message pump support a test dialog built on the main
 * template and skin. On init, the dialog moves its four buttons to fixed pixel places, hides the
 * board view, becomes topmost and starts a one-shot timer. When the timer fires, it pumps pending
 * messages, runs the test body inside the modal loop and ends the dialog with IDOK.
 * RunInSkinDialog asserts that result.
 */
#include "SkinTestDialog.h"

#include <gtest/gtest.h>

namespace skintest {

namespace {

const UINT_PTR RUN_TIMER = 1;
const int COLLAPSE_OFFSET = 232;

struct ButtonPlace {
    int id;
    int x;
    int y;
};
const ButtonPlace BUTTON_PLACES[] = {
    {IDC_SHOW_HINT, 7, 239},
    {IDC_PLAY_HINT, 7, 273},
    {IDC_AUTOPLAY, 117, 239},
    {IDC_EXPAND, 117, 273},
};

}  // namespace

Pixels CaptureScreen(const RECT& r)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    // The old bitmap is selected back before DeleteDC, so the captured bitmap is no longer held by
    // a device context when it is read.
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    Pixels out = testimg::Read(bmp);
    ::DeleteObject(bmp);
    return out;
}

Pixels LoadResourcePixels(UINT id)
{
    HBITMAP bmp = ::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    Pixels out = testimg::Read(bmp);
    // LoadBitmapA can return null, so the handle is deleted only when one was loaded.
    if (bmp)
        ::DeleteObject(bmp);
    return out;
}

Pixels CaptureClient(HWND hwnd)
{
    RECT r;
    ::GetClientRect(hwnd, &r);
    ::MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return CaptureScreen(r);
}

void Settle(DWORD ms)
{
    // The unsigned difference GetTickCount() - start stays correct across counter wraparound, and
    // the loop drains the queue at least once even when ms is 0.
    const DWORD start = ::GetTickCount();
    do {
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&m);
            ::DispatchMessageA(&m);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

BEGIN_MESSAGE_MAP(CSkinTestDlg, CSkinDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSkinTestDlg::CSkinTestDlg(std::function<void(CSkinTestDlg&)> body)
    : CSkinDialog(IDD_MAIN_DIALOG, IDB_SKIN), m_body(std::move(body))
{
}

BOOL CSkinTestDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    for (const ButtonPlace& place : BUTTON_PLACES)
        GetDlgItem(place.id)->MoveWindow(place.x, place.y, BUTTON_WIDTH, BUTTON_HEIGHT, TRUE);
    // The preview panel is the main dialog's own; here the skin shows there.
    GetDlgItem(IDC_BOARD_VIEW)->ShowWindow(SW_HIDE);
    // Topmost and foreground keep other windows from covering the dialog in screen captures.
    SetWindowPos(&CWnd::wndTopMost, 40, 40, 0, 0, SWP_NOSIZE);
    SetForegroundWindow();
    // The body runs from a timer, so it starts inside DoModal's loop only after initialisation and
    // the first paint.
    SetTimer(RUN_TIMER, 50);
    return TRUE;
}

CBitmapBtn& CSkinTestDlg::Button(int id)
{
    switch (id) {
    case IDC_AUTOPLAY: return m_btnAutoPlay;
    case IDC_PLAY_HINT: return m_btnPlayHint;
    case IDC_SHOW_HINT: return m_btnShowHint;
    // Any other id, including IDC_EXPAND, returns the collapse button.
    default: return m_btnCollapse;
    }
}

void CSkinTestDlg::Collapse(bool collapse)
{
    m_collapseOffset = COLLAPSE_OFFSET;
    // Collapsing moves every button up by 232 and shortens the window by 232, so Show Hint goes
    // from y 239 to y 7; expanding reverses this.
    const int dy = collapse ? -COLLAPSE_OFFSET : COLLAPSE_OFFSET;
    for (const ButtonPlace& place : BUTTON_PLACES) {
        CWnd* button = GetDlgItem(place.id);
        CRect r;
        button->GetWindowRect(&r);
        ScreenToClient(&r);
        button->MoveWindow(r.left, r.top + dy, r.Width(), r.Height(), TRUE);
    }
    CRect w;
    GetWindowRect(&w);
    MoveWindow(w.left, w.top, w.Width(), w.Height() + dy, TRUE);
    m_expanded = collapse ? 0 : 1;
    SetCollapsedLook(m_expanded);
}

void CSkinTestDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != RUN_TIMER)
        return;
    // The timer is killed first because Settle and the body dispatch messages, and a live timer
    // would start the body again.
    KillTimer(RUN_TIMER);
    Settle();
    m_body(*this);
    // IDOK becomes the return value of DoModal that RunInSkinDialog asserts.
    EndDialog(IDOK);
}

void RunInSkinDialog(std::function<void(CSkinTestDlg&)> body)
{
    CSkinTestDlg dlg(std::move(body));
    ASSERT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace skintest
