/*
 * An owner-drawn push button that copies one of four bitmaps to its face, chosen by pressed, lit
 * and disabled state, and shows a hand cursor copied from a system module. Hover tracking works by
 * capturing the mouse when the cursor first moves over the button and releasing it once the cursor
 * is found elsewhere. m_highlight carries the lit state between the mouse, focus and capture
 * handlers.
 */
#include "skin/BitmapBtn.h"

namespace {

// The hand cursor's resource in the Windows help viewer.
const char HAND_CURSOR_MODULE[] = "\\winhlp32.exe";
const int HAND_CURSOR_ID = 106;

}  // namespace

BEGIN_MESSAGE_MAP(CBitmapBtn, CButton)
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_ERASEBKGND_FUNC(CBitmapBtn::OnEraseBkgnd)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBitmapBtn::~CBitmapBtn()
{
    // The cursor is a CopyIcon copy, so this object owns it and must destroy it.
    if (m_hCursor)
        ::DestroyCursor(m_hCursor);
}

void CBitmapBtn::LoadBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled)
{
    // Deleting first lets LoadBitmaps run again on the same button; a picture that fails to load
    // stays empty, and DrawItem then selects nothing into the memory DC.
    m_bmpNormal.DeleteObject();
    m_bmpHover.DeleteObject();
    m_bmpPressed.DeleteObject();
    m_bmpDisabled.DeleteObject();
    m_bmpNormal.LoadBitmap(normal);
    m_bmpHover.LoadBitmap(hover);
    m_bmpPressed.LoadBitmap(pressed);
    m_bmpDisabled.LoadBitmap(disabled);
    m_highlight = 0;
    ::ReleaseCapture();
}

void CBitmapBtn::PreSubclassWindow()
{
    const UINT style = GetButtonStyle();
    // A default push button starts lit and draws its hover picture.
    if (style & BS_DEFPUSHBUTTON)
        m_highlight = 1;
    SetButtonStyle(style | BS_OWNERDRAW, TRUE);
    CButton::PreSubclassWindow();
    ModifyStyle(WS_TABSTOP, 0);
    LoadHandCursor();
}

void CBitmapBtn::LoadHandCursor()
{
    if (m_hCursor)
        return;
    char path[MAX_PATH];
    const UINT length = ::GetWindowsDirectoryA(path, MAX_PATH);
    // sizeof counts the trailing NUL, so the appended name plus terminator must fit.
    if (length == 0 || length + sizeof(HAND_CURSOR_MODULE) > MAX_PATH)
        return;
    lstrcatA(path, HAND_CURSOR_MODULE);
    HMODULE module = ::LoadLibraryA(path);
    if (!module)
        return;
    HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(HAND_CURSOR_ID));
    // The copy stays valid after FreeLibrary unloads the module that held the original.
    if (cursor)
        m_hCursor = (HCURSOR)::CopyIcon((HICON)cursor);
    ::FreeLibrary(module);
}

// The check order sets precedence: pressed beats lit, and lit beats disabled.
const CBitmap& CBitmapBtn::ChoosePicture(UINT itemState) const
{
    if (itemState & ODS_SELECTED)
        return m_bmpPressed;
    if (m_highlight == 1)
        return m_bmpHover;
    if (itemState & ODS_DISABLED)
        return m_bmpDisabled;
    return m_bmpNormal;
}

void CBitmapBtn::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC target;
    target.Attach(lpDrawItemStruct->hDC);
    CDC memDC;
    memDC.CreateCompatibleDC(&target);
    const CBitmap& picture = ChoosePicture(lpDrawItemStruct->itemState);
    HGDIOBJ old = nullptr;
    if (picture.GetSafeHandle())
        old = memDC.SelectObject(picture.GetSafeHandle());
    CRect client;
    GetClientRect(&client);
    // The bitmap is copied unscaled from its top-left corner over the whole client area.
    target.BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
    if (old)
        memDC.SelectObject(old);
    target.Detach();
}

BOOL CBitmapBtn::OnEraseBkgnd(CDC*)
{
    return FALSE;
}

void CBitmapBtn::OnKillFocus(CWnd*)
{
    Default();
    m_highlight = 0;
    Invalidate(TRUE);
}

void CBitmapBtn::OnCaptureChanged(CWnd*)
{
    if (m_highlight == 1) {
        ::ReleaseCapture();
        Invalidate(TRUE);
    }
    Default();
}

void CBitmapBtn::OnMouseMove(UINT nFlags, CPoint point)
{
    Default();
    const bool leftDown = (nFlags & MK_LBUTTON) != 0;
    // A press that started elsewhere never lights the button.
    if (leftDown && m_highlight == 0)
        return;

    // The first move while the button lacks capture lights it and captures the mouse, so later
    // moves outside still reach this handler.
    if (::GetCapture() != m_hWnd && ::GetActiveWindow() && GetOwner() != nullptr) {
        m_highlight = 1;
        SetCapture();
        Invalidate(TRUE);
        return;
    }

    POINT screen = point;
    ClientToScreen(&screen);
    // Under capture, points outside still arrive here, so the window under the cursor shows
    // whether it has left.
    HWND under = ::WindowFromPoint(screen);
    if (!under || under == m_hWnd)
        return;

    // The cursor has left the button. While the left button is held the
    // capture stays, so that the push completes normally.
    if (m_highlight == 1) {
        m_highlight = 0;
        Invalidate(TRUE);
    }
    if (!leftDown)
        ::ReleaseCapture();
}

BOOL CBitmapBtn::OnSetCursor(CWnd*, UINT, UINT)
{
    if (!m_hCursor)
        return FALSE;
    ::SetCursor(m_hCursor);
    // Returning TRUE stops further cursor handling, so the hand stays.
    return TRUE;
}
