/*
 * Implements message maps and binds CWnd objects to windows. A process-wide pair of maps, guarded
 * by one mutex, links each HWND either to its permanent object (set by Bind) or to a
 * framework-owned wrapper that FromHandle makes on demand. Bind replaces the window procedure with
 * StaticWndProc. StaticWndProc finds the object, records the message in a thread-local frame for
 * Default, and calls WindowProc. WindowProc in turn tries the command route, then the map chain,
 * then WM_DRAWITEM hand-off to the child's object, and otherwise falls back to the previous
 * procedure. On WM_NCDESTROY the object is unbound and the old procedure restored before
 * PostNcDestroy runs.
 */
#include "framework/Wnd.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// permanent holds non-owning pointers that each object removes in Unbind. temporary owns its
// wrappers and its entries are not erased, so a pointer from FromHandle stays valid even after its
// window is gone.
struct HandleMaps {
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;

    // The object bound to hWnd, or null; the caller holds the lock.
    CWnd* FindPermanent(HWND hWnd) const
    {
        auto it = permanent.find(hWnd);
        return it == permanent.end() ? nullptr : it->second;
    }
};

HandleMaps& Maps()
{
    // Because the maps are never destroyed, a bound CWnd destroyed during static destruction at
    // exit can still unbind against them.
    static HandleMaps* maps = new HandleMaps;   // lives until the process ends
    return *maps;
}

// The message being handled on this thread (innermost), for Default().
struct CurrentMessage {
    HWND hWnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// Points at a stack frame in StaticWndProc; a nested message sets a new frame and restores the
// outer one, so Default sees the innermost message of this thread.
thread_local CurrentMessage* t_currentMessage = nullptr;

}  // namespace

// ---------------------------------------------------------------- message maps

const CMessageMap* CCmdTarget::GetThisMessageMap()
{
    // The root table is empty and has no base, which ends the chain walk in FindMessageEntry.
    static const CMessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static const CMessageMap messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const CMessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const CMessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const CMessageMap* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        // Each table ends at an entry whose nMessage is 0, so the END_MESSAGE_MAP sentinel must
        // stay last.
        for (const CMessageMapEntry* e = map->lpEntries; e->nMessage != 0; ++e) {
            if (e->nMessage != nMessage)
                continue;
            // Other messages match on the message alone. A command must also match code and id.
            // BN_CLICKED is 0, so ON_COMMAND(IDOK, ...) and ON_BN_CLICKED(IDOK, ...) match the
            // same message, and the entry found first in the chain (the derived class's) wins.
            if (nMessage == WM_COMMAND && (e->nCode != nCode || e->nID != nID))
                continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, LPARAM lParam)
{
    const CMessageMapEntry* e = FindMessageEntry(WM_COMMAND, (UINT)nCode, nID);
    if (!e)
        return FALSE;
    // The handler gets the wParam rebuilt from id and code; its return value is dropped.
    e->pfn(this, MAKEWPARAM(nID, nCode), lParam);
    return TRUE;
}

// CWnd's own table is empty; it gives derived maps CWnd as a base to chain to.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- CWnd

const CWnd CWnd::wndTop(HWND_TOP);
// Handle-only objects carrying the special HWND_ values; they are const and never bound, so their
// destructors leave the maps alone.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd()
{
    // Without this the permanent map would keep a pointer to the destroyed object, and
    // StaticWndProc would call into it.
    if (m_bound)
        UnsubclassWindow();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    HandleMaps& maps = Maps();
    std::lock_guard<std::mutex> guard(maps.lock);
    return maps.FindPermanent(hWnd);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd)
        return nullptr;
    HandleMaps& maps = Maps();
    std::lock_guard<std::mutex> guard(maps.lock);
    // A bound object wins over any wrapper made earlier for the same window; that older wrapper
    // stays in temporary, unused.
    if (CWnd* permanent = maps.FindPermanent(hWnd))
        return permanent;
    // operator[] inserts an empty slot on the first lookup, which is filled once; later calls
    // return the same wrapper.
    std::unique_ptr<CWnd>& temp = maps.temporary[hWnd];
    if (!temp)
        temp.reset(new CWnd(hWnd));
    return temp.get();
}

BOOL CWnd::Bind(HWND hWnd, bool callPreSubclass)
{
    // Refused when this object already holds a handle (even a handle-only one) or hWnd is not a
    // live window.
    if (!hWnd || m_hWnd || !::IsWindow(hWnd))
        return FALSE;
    {
        HandleMaps& maps = Maps();
        std::lock_guard<std::mutex> guard(maps.lock);
        // emplace keeps an existing entry, so a second object cannot take over a window already
        // bound.
        if (!maps.permanent.emplace(hWnd, this).second)
            return FALSE;   // already bound to another object
    }
    m_hWnd = hWnd;
    m_bound = true;
    // Runs with m_hWnd set but before the procedure swap, so messages it sends still go straight
    // to the old procedure.
    if (callPreSubclass)
        PreSubclassWindow();
    // The old procedure is kept for DefWindowProc and UnsubclassWindow; from here on the window's
    // messages enter StaticWndProc.
    m_pfnSuper = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)&CWnd::StaticWndProc);
    return TRUE;
}

void CWnd::Unbind()
{
    if (m_hWnd) {
        HandleMaps& maps = Maps();
        std::lock_guard<std::mutex> guard(maps.lock);
        auto it = maps.permanent.find(m_hWnd);
        // The entry is erased only if it is this object's, so unbinding cannot remove another
        // object's binding.
        if (it != maps.permanent.end() && it->second == this)
            maps.permanent.erase(it);
    }
    m_hWnd = nullptr;
    m_pfnSuper = nullptr;
    m_bound = false;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    return Bind(hWnd, true);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    if (!pParent || !pParent->m_hWnd)
        return FALSE;
    // An unknown id gives a null handle, which Bind rejects.
    return SubclassWindow(::GetDlgItem(pParent->m_hWnd, (int)nID));
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_bound)
        return nullptr;
    HWND h = m_hWnd;
    // The old procedure is put back only while StaticWndProc is still the window's procedure, so a
    // procedure installed later over it is not overwritten.
    if (h && ::IsWindow(h) && m_pfnSuper &&
        (WNDPROC)::GetWindowLongPtrA(h, GWLP_WNDPROC) == &CWnd::StaticWndProc)
        ::SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)m_pfnSuper);
    Unbind();
    return h;
}

void CWnd::PreSubclassWindow()
{
}

void CWnd::PostNcDestroy()
{
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a bound object there is no saved procedure to chain to, so DefWindowProcA handles
    // the message.
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (!wnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);

    CurrentMessage frame = {hWnd, message, wParam, lParam};
    CurrentMessage* outer = t_currentMessage;
    t_currentMessage = &frame;
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    // Restoring the outer frame lets an outer handler that sent a nested message call Default for
    // its own message afterwards.
    t_currentMessage = outer;

    // Checked again because the handler may have unbound the object. Only an object still bound to
    // the window is cleaned up.
    if (message == WM_NCDESTROY && FromHandlePermanent(hWnd) == wnd) {
        // Read before Unbind clears it, so the window can get its original procedure back.
        WNDPROC super = wnd->m_pfnSuper;
        wnd->Unbind();
        if (super)
            ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)super);
        // Runs last, with the object already out of the maps; wnd is not touched after this call.
        wnd->PostNcDestroy();
    }
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // An unhandled message goes to the previous procedure, so result is its answer.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Commands take the id-and-code route through OnCommand and OnCmdMsg, which derived classes
    // can override. A command nobody takes returns FALSE and reaches the default procedure.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    // Code and id are passed as 0; FindMessageEntry ignores them for messages other than
    // WM_COMMAND.
    if (const CMessageMapEntry* e = FindMessageEntry(message, 0, 0)) {
        *pResult = e->pfn(this, wParam, lParam);
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // A menu item has no child window to hand the message to. The child != this check keeps a
        // window from handing the message to itself.
        if (dis && dis->CtlType != ODT_MENU) {
            CWnd* child = FromHandlePermanent(dis->hwndItem);
            if (child && child != this && child->OnChildNotify(message, wParam, lParam, pResult))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), lParam);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Objects bound by Bind chain to their saved procedure; handle-only objects fall back to
    // DefWindowProcA.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const CurrentMessage* cur = t_currentMessage;
    // Outside any handler on this thread there is no message to forward, so 0 is returned.
    if (!cur || !m_hWnd)
        return 0;
    return DefWindowProc(cur->message, cur->wParam, cur->lParam);
}

// ---------------------------------------------------------------- default handlers

void CWnd::OnPaint() { Default(); }
// Default forwards the message as it arrived, with its original wParam and lParam, so the
// arguments these handlers receive are not used.
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return (HCURSOR)Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }

// ---------------------------------------------------------------- window calls

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter passes a null HWND, which is the value of HWND_TOP.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy,
                          nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // The rect gives edges, and width and height are derived from them: {10, 20, 110, 70} moves
    // the window to (10, 20) with size 100 x 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// RECT's left/top and right/bottom pairs are laid out like two POINTs, so each corner is converted
// in place.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(&lpRect->right));
}

DWORD CWnd::GetStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE); }
DWORD CWnd::GetExStyle() const { return (DWORD)::GetWindowLongA(m_hWnd, GWL_EXSTYLE); }

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD style = GetStyle();
    // For example, style 0x0F with remove 0x03 and add 0x30 gives (0x0F & ~0x03) | 0x30 = 0x3C. A
    // bit both removed and added ends up set.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    if (newStyle == style)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_STYLE, (LONG)newStyle);
    if (nFlags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

void CWnd::SetWindowText(const char* lpszString)
{
    ::SetWindowTextA(m_hWnd, lpszString ? lpszString : "");
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthA(m_hWnd);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = GetWindowTextLength();
    char* buffer = rString.GetBuffer(length);
    // GetWindowTextA is given length + 1 to count the terminator. The string then takes the count
    // actually copied, which may be less than length. For length 0 nothing is read and the string
    // ends up empty.
    int got = length > 0 ? ::GetWindowTextA(m_hWnd, buffer, length + 1) : 0;
    rString.ReleaseBuffer(got);
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    // A missing control gives a null handle and so null. A control with no bound object comes back
    // as a framework-owned wrapper.
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

void CWnd::SetDlgItemText(int nID, const char* lpszString)
{
    ::SetDlgItemTextA(m_hWnd, nID, lpszString ? lpszString : "");
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    HWND item = ::GetDlgItem(m_hWnd, nID);
    // A missing control empties the string rather than leaving old text in it.
    if (!item) {
        rString.Empty();
        return 0;
    }
    FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // A null font sends a null handle, which makes the control use the default system font.
    SendMessage(WM_SETFONT, (WPARAM)(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return (HICON)SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, (LPARAM)hIcon);
}

BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
// Returns the window that had focus before, wrapped by FromHandle, or null.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

CWnd* CWnd::GetOwner() const
{
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A top-level window reports its owner through GW_OWNER. A child window has none, so its
    // parent is used instead.
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
CWnd* CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
