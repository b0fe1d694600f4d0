// Windows with message maps.
//
// A message map is a static table of entries (message, notification code,
// control id, handler) written between BEGIN_MESSAGE_MAP(Class, Base) and
// END_MESSAGE_MAP() in the class's .cpp file, with DECLARE_MESSAGE_MAP() in
// the class (best last: the members after it are protected).  Handlers may
// be private or protected members of the class.  Each table points to its
// base class's table; a message goes to the first matching entry of the
// class's own table, else of its base's, and so on.  A message that no entry takes gets the window's default
// processing (the window procedure the window had before, or
// DefWindowProcA).  Inside a handler, Default() runs that default
// processing for the message being handled.
//
// Entries:
//   ON_COMMAND(id, OnX)            void OnX()   WM_COMMAND, code 0 (menu, button click)
//   ON_COMMAND_FUNC(id, Fn)        void Fn()    the same with a free function
//   ON_BN_CLICKED(id, OnX)         void OnX()
//   ON_CBN_SELCHANGE(id, OnX)      void OnX()
//   ON_CONTROL(code, id, OnX)      void OnX()
//   ON_MESSAGE(msg, OnX)           LRESULT OnX(WPARAM, LPARAM)
//   ON_WM_PAINT()                  void OnPaint()
//   ON_WM_ERASEBKGND()             BOOL OnEraseBkgnd(CDC*)
//   ON_WM_ERASEBKGND_FUNC(Fn)      BOOL Fn(CDC*), a static member or free function
//   ON_WM_SIZE()                   void OnSize(UINT nType, int cx, int cy)
//   ON_WM_TIMER()                  void OnTimer(UINT_PTR nIDEvent)
//   ON_WM_CLOSE()                  void OnClose()
//   ON_WM_SYSCOMMAND()             void OnSysCommand(UINT nID, LPARAM lParam)
//   ON_WM_QUERYDRAGICON()          HCURSOR OnQueryDragIcon()
//   ON_WM_MOUSEMOVE()              void OnMouseMove(UINT nFlags, CPoint point)
//   ON_WM_LBUTTONDOWN()            void OnLButtonDown(UINT nFlags, CPoint point)
//   ON_WM_KILLFOCUS()              void OnKillFocus(CWnd* pNewWnd)
//   ON_WM_CAPTURECHANGED()         void OnCaptureChanged(CWnd* pWnd)
//   ON_WM_SETCURSOR()              BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
//   ON_WM_HSCROLL()                void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
// CWnd has a default handler of each of these signatures that calls Default().
//
// Owner-drawn controls: a WM_DRAWITEM that the parent's map does not take is
// handed to the control's own object (if the control is bound to one), whose
// OnChildNotify gets it; CButton turns it into its virtual DrawItem.
//
// Window objects: a CWnd bound to a window (SubclassWindow, SubclassDlgItem,
// a dialog's own window) is "permanent": the window's messages reach it
// until the window is destroyed or the object is.  FromHandle gives the
// permanent object of a window, or else a lightweight wrapper owned by the
// framework (kept until the process ends) that only carries the handle.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Gdi.h"
#include "framework/Types.h"

class CCmdTarget;

typedef LRESULT (*CMessageHandlerThunk)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct CMessageMapEntry {
    UINT nMessage;   // the window message (WM_COMMAND for commands), 0 ends the table
    UINT nCode;      // WM_COMMAND only: the notification code
    UINT nID;        // WM_COMMAND only: the command or control id
    CMessageHandlerThunk pfn;
};

struct CMessageMap {
    const CMessageMap* (*pfnGetBaseMap)();   // null for the root table
    const CMessageMapEntry* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                                  \
protected:                                                                     \
    static const CMessageMap* GetThisMessageMap();                             \
    const CMessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                 \
    const CMessageMap* theClass::GetMessageMap() const                         \
    {                                                                          \
        return GetThisMessageMap();                                            \
    }                                                                          \
    const CMessageMap* theClass::GetThisMessageMap()                           \
    {                                                                          \
        using ThisClass [[maybe_unused]] = theClass;                           \
        using TheBaseClass = baseClass;                                        \
        static const CMessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                      \
            {0, 0, 0, nullptr}};                                               \
        static const CMessageMap messageMap = {&TheBaseClass::GetThisMessageMap, \
                                               &entries[0]};                  \
        return &messageMap;                                                    \
    }

// The handler glue: a captureless lambda that casts the target to the map's
// class and calls the member.
#define KORR_MSG_THUNK(body)                                                   \
    [](CCmdTarget* korrTarget, WPARAM wParam, LPARAM lParam) -> LRESULT {      \
        ThisClass* self = static_cast<ThisClass*>(korrTarget);                 \
        (void)self;                                                            \
        (void)wParam;                                                          \
        (void)lParam;                                                          \
        body                                                                   \
    }

#define ON_CONTROL(code, id, memberFxn)                                        \
    {WM_COMMAND, (UINT)(code), (UINT)(id), KORR_MSG_THUNK(self->memberFxn(); return 0;)},
#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_COMMAND_FUNC(id, function)                                          \
    {WM_COMMAND, 0, (UINT)(id), KORR_MSG_THUNK(function(); return 0;)},
#define ON_MESSAGE(message, memberFxn)                                         \
    {(UINT)(message), 0, 0, KORR_MSG_THUNK(return self->memberFxn(wParam, lParam);)},

#define ON_WM_PAINT()                                                          \
    {WM_PAINT, 0, 0, KORR_MSG_THUNK(self->OnPaint(); return 0;)},
#define ON_WM_ERASEBKGND()                                                     \
    {WM_ERASEBKGND, 0, 0, KORR_MSG_THUNK(                                      \
        CDC korrDC; korrDC.Attach((HDC)wParam);                                \
        LRESULT korrResult = self->OnEraseBkgnd(&korrDC);                      \
        korrDC.Detach(); return korrResult;)},
#define ON_WM_ERASEBKGND_FUNC(function)                                        \
    {WM_ERASEBKGND, 0, 0, KORR_MSG_THUNK(                                      \
        CDC korrDC; korrDC.Attach((HDC)wParam);                                \
        LRESULT korrResult = function(&korrDC);                                \
        korrDC.Detach(); return korrResult;)},
#define ON_WM_SIZE()                                                           \
    {WM_SIZE, 0, 0, KORR_MSG_THUNK(                                            \
        self->OnSize((UINT)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam)); return 0;)},
#define ON_WM_TIMER()                                                          \
    {WM_TIMER, 0, 0, KORR_MSG_THUNK(self->OnTimer((UINT_PTR)wParam); return 0;)},
#define ON_WM_CLOSE()                                                          \
    {WM_CLOSE, 0, 0, KORR_MSG_THUNK(self->OnClose(); return 0;)},
#define ON_WM_SYSCOMMAND()                                                     \
    {WM_SYSCOMMAND, 0, 0, KORR_MSG_THUNK(self->OnSysCommand((UINT)wParam, lParam); return 0;)},
#define ON_WM_QUERYDRAGICON()                                                  \
    {WM_QUERYDRAGICON, 0, 0, KORR_MSG_THUNK(return (LRESULT)self->OnQueryDragIcon();)},
#define ON_WM_MOUSEMOVE()                                                      \
    {WM_MOUSEMOVE, 0, 0, KORR_MSG_THUNK(                                       \
        self->OnMouseMove((UINT)wParam, CPoint(lParam)); return 0;)},
#define ON_WM_LBUTTONDOWN()                                                    \
    {WM_LBUTTONDOWN, 0, 0, KORR_MSG_THUNK(                                     \
        self->OnLButtonDown((UINT)wParam, CPoint(lParam)); return 0;)},
#define ON_WM_KILLFOCUS()                                                      \
    {WM_KILLFOCUS, 0, 0, KORR_MSG_THUNK(                                       \
        self->OnKillFocus(CWnd::FromHandle((HWND)wParam)); return 0;)},
#define ON_WM_CAPTURECHANGED()                                                 \
    {WM_CAPTURECHANGED, 0, 0, KORR_MSG_THUNK(                                  \
        self->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)); return 0;)},
#define ON_WM_SETCURSOR()                                                      \
    {WM_SETCURSOR, 0, 0, KORR_MSG_THUNK(                                       \
        return (LRESULT)self->OnSetCursor(CWnd::FromHandle((HWND)wParam),      \
                                          (UINT)LOWORD(lParam), (UINT)HIWORD(lParam));)},
#define ON_WM_HSCROLL()                                                        \
    {WM_HSCROLL, 0, 0, KORR_MSG_THUNK(                                         \
        self->OnHScroll((UINT)LOWORD(wParam), (UINT)HIWORD(wParam),           \
                        CWnd::FromHandle((HWND)lParam)); return 0;)},

// Something that has a message map.  Commands (WM_COMMAND) are looked up by
// id and notification code with OnCmdMsg.
class CCmdTarget : public CObject {
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // The first entry of the map chain that takes the message (for
    // WM_COMMAND: id and code), or null.
    const CMessageMapEntry* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Runs the handler of command nID with notification nCode; FALSE when
    // no entry takes it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, LPARAM lParam = 0);

protected:
    static const CMessageMap* GetThisMessageMap();
    virtual const CMessageMap* GetMessageMap() const;
};

class CWnd;
typedef CWnd CScrollBar;

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    // A handle-only object: not bound to the window (used for wndTopMost...).
    explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // The z-order places of SetWindowPos.
    static const CWnd wndTop, wndBottom, wndTopMost, wndNoTopMost;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);

    // Binding to an existing window.  SubclassWindow calls PreSubclassWindow
    // (with m_hWnd already set) before the window's messages start to come
    // here.  FALSE when the window is missing or already bound.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();
    virtual void PreSubclassWindow();

    // Message processing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // Messages a parent hands to its child's object (WM_DRAWITEM); TRUE when taken.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();
    // Called after the window's last message (WM_NCDESTROY), once unbound.
    virtual void PostNcDestroy();

    // Small window calls.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL DestroyWindow();
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Removes then adds style bits; nFlags != 0 also runs SetWindowPos with
    // them (plus no size, move, z-order or activation change).  TRUE when
    // the style changed.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void SetWindowText(const char* lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    void SetDlgItemText(int nID, const char* lpszString);
    int GetDlgItemText(int nID, CString& rString) const;
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    BOOL SetForegroundWindow();
    CWnd* SetFocus();
    CWnd* SetCapture();
    CWnd* GetParent() const;
    // The owner window, else the parent.
    CWnd* GetOwner() const;

    static CWnd* GetCapture();
    static CWnd* GetActiveWindow();
    static CWnd* GetForegroundWindow();
    static CWnd* WindowFromPoint(POINT point);

protected:
    // Default handlers of the message-map signatures: each runs Default().
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();
    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnKillFocus(CWnd* pNewWnd);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    // Binds this object to hWnd and routes the window's messages here.
    BOOL Bind(HWND hWnd, bool callPreSubclass);
    static LRESULT CALLBACK StaticWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    // Forgets the window (no change to its window procedure).
    void Unbind();

    WNDPROC m_pfnSuper = nullptr;   // the window's procedure before binding
    bool m_bound = false;           // permanent object of m_hWnd

    DECLARE_MESSAGE_MAP()
};
