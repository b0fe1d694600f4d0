#include <gtest/gtest.h>

#include "SkinTestDialog.h"
#include "toolkit/Input.h"

using skintest::CSkinTestDlg;
using skintest::Pixels;

namespace {

// What DrawItem puts in a button-sized picture for an item state.
Pixels DrawButton(CBitmapBtn& button, UINT itemState)
{
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP target = ::CreateCompatibleBitmap(screen, CSkinTestDlg::BUTTON_WIDTH,
                                              CSkinTestDlg::BUTTON_HEIGHT);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(mem, target);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = (UINT)button.GetDlgCtrlID();
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = itemState;
    dis.hwndItem = button.m_hWnd;
    dis.hDC = mem;
    dis.rcItem = {0, 0, CSkinTestDlg::BUTTON_WIDTH, CSkinTestDlg::BUTTON_HEIGHT};
    button.DrawItem(&dis);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    Pixels out = testimg::Read(target);
    ::DeleteObject(target);
    return out;
}

bool DrawsPicture(CBitmapBtn& button, UINT itemState, UINT pictureId)
{
    const Pixels drawn = DrawButton(button, itemState);
    const Pixels expected = skintest::LoadResourcePixels(pictureId);
    return !expected.pixels.empty() && drawn.pixels == expected.pixels;
}

// A mouse move as the button's window gets it (client coordinates).
void SendMove(CBitmapBtn& button, UINT flags, int x, int y)
{
    button.SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(x, y));
}

void SendLeftButton(bool down)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &in, sizeof(in));
}

// Moves the real cursor to a point of a window's client area.
void MoveCursorTo(HWND hwnd, int x, int y)
{
    POINT p = {x, y};
    ::ClientToScreen(hwnd, &p);
    MoveCursorAbsolute(p.x, p.y);
    skintest::Settle(40);
}

}  // namespace

// Pressed goes before lit, lit before disabled; the focus plays no part.
TEST(BitmapBtn, PictureFollowsStateInItsOrder)
{
    struct Case {
        const char* what;
        bool lit;
        UINT itemState;
        UINT picture;
    } const cases[] = {
        {"plain", false, 0, IDB_AUTOPLAY_NORMAL},
        {"focused only", false, ODS_FOCUS, IDB_AUTOPLAY_NORMAL},
        {"pressed", false, ODS_SELECTED, IDB_AUTOPLAY_PRESSED},
        {"disabled", false, ODS_DISABLED, IDB_AUTOPLAY_DISABLED},
        {"pressed and disabled", false, ODS_SELECTED | ODS_DISABLED, IDB_AUTOPLAY_PRESSED},
        {"lit", true, 0, IDB_AUTOPLAY_HOVER},
        {"lit and pressed", true, ODS_SELECTED, IDB_AUTOPLAY_PRESSED},
        {"lit and disabled", true, ODS_DISABLED, IDB_AUTOPLAY_HOVER},
    };
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_AUTOPLAY);
        for (const Case& c : cases) {
            button.LoadBitmaps(LOOK_AUTOPLAY);
            if (c.lit)
                SendMove(button, 0, 10, 10);
            ASSERT_EQ(button.IsLit(), c.lit ? 1 : 0) << c.what;
            EXPECT_TRUE(DrawsPicture(button, c.itemState, c.picture)) << c.what;
        }
        button.LoadBitmaps(LOOK_AUTOPLAY);
    });
}

// A look whose pictures are missing draws nothing and does not fail.
TEST(BitmapBtn, MissingPicturesLeaveTheButtonAlone)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_PLAY_HINT);
        button.LoadBitmaps(1, 2, 3, 4);
        EXPECT_EQ(DrawButton(button, 0).width, CSkinTestDlg::BUTTON_WIDTH);
        button.LoadBitmaps(LOOK_PLAY_HINT);
        EXPECT_TRUE(DrawsPicture(button, 0, IDB_PLAY_HINT_NORMAL));
    });
}

// Binding makes the buttons owner-drawn and takes them out of the Tab order;
// the default push button starts plain once its look is loaded.
TEST(BitmapBtn, BindingMakesOwnerDrawnButtonsWithoutTabStop)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        for (int id : {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_EXPAND}) {
            CBitmapBtn& button = dlg.Button(id);
            EXPECT_EQ(button.GetStyle() & 0x0F, (DWORD)BS_OWNERDRAW) << id;
            EXPECT_EQ(button.GetStyle() & WS_TABSTOP, 0u) << id;
            EXPECT_EQ(button.IsLit(), 0) << id;
        }
    });
}

// A default push button is lit when bound, until it gets a look.
TEST(BitmapBtn, DefaultButtonLitWhenBoundPlainOnceItHasALook)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        HWND hwnd = ::CreateWindowExA(0, "BUTTON", "Default", WS_CHILD | BS_DEFPUSHBUTTON, 0, 0,
                                      104, 32, dlg.m_hWnd, (HMENU)(INT_PTR)2000, nullptr, nullptr);
        ASSERT_NE(hwnd, nullptr);
        CBitmapBtn button;
        ASSERT_TRUE(button.SubclassWindow(hwnd));
        EXPECT_EQ(button.IsLit(), 1);
        EXPECT_NE(::GetCapture(), hwnd) << "lit without the capture";
        button.LoadBitmaps(LOOK_SHOW_HINT);
        EXPECT_EQ(button.IsLit(), 0);
        button.DestroyWindow();
    });
}

// The light follows the mouse: on with the button up, never for a drag that
// started elsewhere; off when the mouse is over another window, on losing
// the focus and on a new look. The capture is held while lit and kept while
// the left button is down, so that a push completes.
TEST(BitmapBtn, HoverLightAndCapture)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_AUTOPLAY);
        // A point of the dialog outside the button, in button coordinates.
        const int outX = 50, outY = -30;

        SendMove(button, MK_LBUTTON, 10, 10);
        EXPECT_EQ(button.IsLit(), 0) << "drag from elsewhere";
        EXPECT_NE(::GetCapture(), button.m_hWnd);

        SendMove(button, 0, 10, 10);
        EXPECT_EQ(button.IsLit(), 1) << "plain move over it";
        EXPECT_EQ(::GetCapture(), button.m_hWnd);

        SendMove(button, 0, 12, 12);
        EXPECT_EQ(button.IsLit(), 1) << "still over it";

        SendMove(button, MK_LBUTTON, outX, outY);
        EXPECT_EQ(button.IsLit(), 0) << "left with the button held";
        EXPECT_EQ(::GetCapture(), button.m_hWnd) << "capture kept while held";
        SendMove(button, 0, outX, outY);
        EXPECT_NE(::GetCapture(), button.m_hWnd) << "released once the button is up";

        SendMove(button, 0, 10, 10);
        ASSERT_EQ(button.IsLit(), 1);
        button.LoadBitmaps(LOOK_STOP);
        EXPECT_EQ(button.IsLit(), 0) << "a new look clears the light";
        EXPECT_NE(::GetCapture(), button.m_hWnd);
        SendMove(button, 0, 10, 10);
        EXPECT_EQ(button.IsLit(), 1) << "the next move lights it again";

        // Another window taking the capture while the button is lit: the
        // button releases the capture (whoever holds it now) and repaints,
        // but keeps its light until the mouse is seen elsewhere.
        dlg.SetCapture();
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(button.IsLit(), 1);

        button.SendMessage(WM_KILLFOCUS, 0, 0);
        EXPECT_EQ(button.IsLit(), 0) << "focus lost";
        ::ReleaseCapture();
        button.LoadBitmaps(LOOK_AUTOPLAY);
    });
}

// While no window of the program's thread is active, moving over a button
// does not light it.
TEST(BitmapBtn, NoLightWhileAnotherWindowIsActive)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_PLAY_HINT);
        HWND other = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "other", WS_POPUP | WS_VISIBLE,
                                       600, 600, 80, 40, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(other, nullptr);
        // Activation is per thread: a window of another thread takes it.
        HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
        struct Args {
            HANDLE done;
        } args{done};
        HANDLE thread = ::CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
            auto* a = static_cast<Args*>(p);
            HWND w = ::CreateWindowExA(WS_EX_TOPMOST, "STATIC", "active", WS_POPUP | WS_VISIBLE,
                                       700, 600, 80, 40, nullptr, nullptr, nullptr, nullptr);
            ::SetForegroundWindow(w);
            ::SetActiveWindow(w);
            while (::WaitForSingleObject(a->done, 10) == WAIT_TIMEOUT) {
                MSG m;
                while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
                    ::DispatchMessageA(&m);
            }
            ::DestroyWindow(w);
            return 0;
        }, &args, 0, nullptr);
        ::DestroyWindow(other);
        for (int i = 0; i < 50 && ::GetActiveWindow() != nullptr; ++i)
            skintest::Settle(20);
        ASSERT_EQ(::GetActiveWindow(), nullptr);

        SendMove(button, 0, 10, 10);
        EXPECT_EQ(button.IsLit(), 0);

        ::SetEvent(done);
        ::WaitForSingleObject(thread, 2000);
        ::CloseHandle(thread);
        ::CloseHandle(done);
    });
}

// The same with the real mouse: a press on the dialog dragged onto a button
// leaves it plain; the cursor moved onto it with the button up lights it,
// and moved away puts the light out.
TEST(BitmapBtn, RealMouseDragFromElsewhereDoesNotLight)
{
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_SHOW_HINT);
        HWND hwnd = dlg.m_hWnd;
        CRect r;
        button.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        const POINT inside = {r.left + 50, r.top + 16};
        const POINT away = {r.left + 50, r.top - 25};

        MoveCursorTo(hwnd, away.x, away.y);
        SendLeftButton(true);
        skintest::Settle(40);
        MoveCursorTo(hwnd, inside.x, inside.y - 8);
        MoveCursorTo(hwnd, inside.x, inside.y);
        EXPECT_EQ(button.IsLit(), 0);
        SendLeftButton(false);
        skintest::Settle(40);

        MoveCursorTo(hwnd, away.x, away.y);
        MoveCursorTo(hwnd, inside.x, inside.y);
        EXPECT_EQ(button.IsLit(), 1);
        EXPECT_EQ(::GetCapture(), button.m_hWnd);
        MoveCursorTo(hwnd, away.x, away.y);
        EXPECT_EQ(button.IsLit(), 0);
        EXPECT_NE(::GetCapture(), button.m_hWnd);
    });
}

// The hand cursor is the help viewer's cursor 106 when the Windows folder
// has one; without it the cursor over the button is left alone.
TEST(BitmapBtn, HandCursorFromTheHelpViewerOrNone)
{
    char path[MAX_PATH];
    ASSERT_GT(::GetWindowsDirectoryA(path, MAX_PATH), 0u);
    lstrcatA(path, "\\winhlp32.exe");
    bool available = false;
    if (HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        available = ::FindResourceA(module, MAKEINTRESOURCEA(106), RT_GROUP_CURSOR) != nullptr;
        ::FreeLibrary(module);
    }
    skintest::RunInSkinDialog([&](CSkinTestDlg& dlg) {
        CBitmapBtn& button = dlg.Button(IDC_EXPAND);
        EXPECT_EQ(button.GetHandCursor() != nullptr, available);
        const LRESULT taken = button.SendMessage(WM_SETCURSOR, (WPARAM)button.m_hWnd,
                                                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(taken != 0, available);
        const HCURSOR before = button.GetHandCursor();
        button.LoadHandCursor();
        EXPECT_EQ(button.GetHandCursor(), before) << "loaded once";
    });
}

// The shared erase handler erases nothing, for the buttons and the dialog.
TEST(BitmapBtn, EraseBackgroundIsRefused)
{
    EXPECT_EQ(CBitmapBtn::OnEraseBkgnd(nullptr), FALSE);
    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        HDC dc = ::GetDC(dlg.m_hWnd);
        EXPECT_EQ(dlg.SendMessage(WM_ERASEBKGND, (WPARAM)dc), 0);
        EXPECT_EQ(dlg.Button(IDC_AUTOPLAY).SendMessage(WM_ERASEBKGND, (WPARAM)dc), 0);
        ::ReleaseDC(dlg.m_hWnd, dc);
    });
}
