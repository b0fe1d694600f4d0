/*
 * Runs real modal dialogs from a test template to check the framework's window layer: message-map
 * dispatch and chaining to base maps, unpacking of window-message arguments, command routing on to
 * the application object, DoModal results and window ownership, dialog data exchange, and
 * owner-draw and painting checked against captured screen pixels. Handlers append to g_log, and
 * each test compares that log, or fields the dialog filled in, with expected values. Each dialog
 * ends itself from OnInitDialog, a timer or a posted command, so no user input is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Framework.h"
#include "TimedTestDialog.h"
#include "framework_test_ids.h"

namespace {

// Tests clear it before running so only their own handler calls are compared.
std::vector<std::string> g_log;   // handler calls, in order

void Log(const std::string& what)
{
    g_log.push_back(what);
}

// Screen pixels of a rectangle (screen coordinates), top row first.
std::vector<COLORREF> CaptureScreen(const RECT& r)
{
    // The screen is copied into a compatible bitmap, which is selected out of the memory context
    // before GetDIBits reads it.
    const int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = ::SelectObject(mem, bmp);
    ::BitBlt(mem, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    ::SelectObject(mem, old);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = w;
    // A negative height asks for top-down rows, so index 0 is the top-left pixel.
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> raw((size_t)w * h);
    int lines = ::GetDIBits(mem, bmp, 0, (UINT)h, raw.data(), &bi, DIB_RGB_COLORS);
    ::DeleteObject(bmp);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    std::vector<COLORREF> px;
    // When fewer lines were copied an empty vector comes back, which the tests assert against.
    if (lines != h)
        return px;
    for (DWORD p : raw)
        px.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    return px;
}

COLORREF ScreenPixel(const std::vector<COLORREF>& px, const RECT& r, int x, int y)
{
    // Row-major index y * width + x; at() throws if a point lies outside the capture.
    return px.at((size_t)y * (r.right - r.left) + x);
}

// ---------------------------------------------------------------- dispatch

class CBaseTestDlg : public CDialog {
public:
    CBaseTestDlg() : CDialog(IDD_FRAMEWORK_TEST) {}

protected:
    void OnBaseButton() { Log("base:button"); }
    void OnBoth() { Log("base:both"); }
    // The base timer handler ends the dialog with 55, the result the dispatch test expects from
    // DoModal.
    void OnTimer(UINT_PTR nIDEvent)
    {
        Log("base:timer " + std::to_string(nIDEvent));
        KillTimer(nIDEvent);
        EndDialog(55);
        CDialog::OnTimer(nIDEvent);
    }
    LRESULT OnAppOne(WPARAM wParam, LPARAM lParam)
    {
        Log("base:app1");
        // Returning the sum lets the caller check both arguments arrived: 2 + 3 = 5.
        return (LRESULT)(wParam + lParam);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTestDlg, CDialog)
    ON_BN_CLICKED(IDC_BASE_BUTTON, OnBaseButton)
    ON_COMMAND(ID_CMD_BOTH, OnBoth)
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP + 1, OnAppOne)
END_MESSAGE_MAP()

class CDispatchDlg : public CBaseTestDlg {
public:
    std::vector<LRESULT> results;

    BOOL OnInitDialog() override
    {
        CBaseTestDlg::OnInitDialog();
        HWND combo = ::GetDlgItem(m_hWnd, IDC_COMBO);
        // WM_APP + 1 is only in the base map, so the search must go on from the derived map to it.
        results.push_back(SendMessage(WM_APP + 1, 2, 3));   // base entry, through the chain
        // The derived handler returns 4 * 10 = 40.
        results.push_back(SendMessage(WM_APP + 2, 4, 0));   // own entry
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_DERIVED, 0), 0);
        // The expected log holds only "derived:both", so finding the derived entry stops the
        // search before the base map.
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_BOTH, 0), 0);   // both maps: own first
        ::SendDlgItemMessageA(m_hWnd, IDC_BASE_BUTTON, BM_CLICK, 0, 0);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_SELCHANGE), (LPARAM)combo);
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_COMBO, CBN_DROPDOWN), (LPARAM)combo);   // no entry
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_NOBODY, 0), 0);                        // no entry
        // The derived map has no timer entry, so the base OnTimer runs after 20 ms and ends the
        // dialog.
        SetTimer(7, 20);
        return TRUE;
    }

protected:
    void OnDerived() { Log("derived:command"); }
    void OnBoth() { Log("derived:both"); }
    void OnSelChange() { Log("derived:selchange"); }
    LRESULT OnAppTwo(WPARAM wParam, LPARAM) { Log("derived:app2"); return (LRESULT)wParam * 10; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDispatchDlg, CBaseTestDlg)
    ON_COMMAND(ID_CMD_DERIVED, OnDerived)
    ON_COMMAND(ID_CMD_BOTH, OnBoth)
    ON_CBN_SELCHANGE(IDC_COMBO, OnSelChange)
    ON_MESSAGE(WM_APP + 2, OnAppTwo)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- window messages

HDC g_eraseDC = nullptr;

// A free function serves as the erase handler; it records the context it got and returns FALSE.
BOOL SharedNoErase(CDC* pDC)
{
    g_eraseDC = pDC ? pDC->m_hDC : nullptr;
    return FALSE;
}

// Bound to the dialog's static control; logs every message with its
// unpacked arguments.
class CProbeWnd : public CWnd {
public:
    // Turns a window pointer into a short label for the log; the dialog is recognised through the
    // permanent object of the control's parent.
    std::string Name(CWnd* w) const
    {
        if (!w)
            return "null";
        if (w == this)
            return "self";
        if (w == FromHandlePermanent(::GetParent(m_hWnd)))
            return "dialog";
        return "other";
    }

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        Log("paint");
    }
    void OnSize(UINT nType, int cx, int cy) { Log("size " + std::to_string(nType) + " " + std::to_string(cx) + " " + std::to_string(cy)); }
    void OnTimer(UINT_PTR nIDEvent) { Log("timer " + std::to_string(nIDEvent)); }
    void OnClose() { Log("close"); }
    void OnSysCommand(UINT nID, LPARAM lParam) { Log("syscommand " + std::to_string(nID) + " " + std::to_string(lParam)); }
    HCURSOR OnQueryDragIcon()
    {
        Log("querydragicon");
        // An arbitrary handle value that the test expects back as the message result.
        return (HCURSOR)(INT_PTR)0x1234;
    }
    void OnMouseMove(UINT nFlags, CPoint point) { Log("move " + std::to_string(nFlags) + " " + std::to_string(point.x) + " " + std::to_string(point.y)); }
    void OnLButtonDown(UINT nFlags, CPoint point) { Log("ldown " + std::to_string(nFlags) + " " + std::to_string(point.x) + " " + std::to_string(point.y)); }
    void OnKillFocus(CWnd* pNewWnd) { Log("killfocus " + Name(pNewWnd)); }
    void OnCaptureChanged(CWnd* pWnd) { Log("capture " + Name(pWnd)); }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        Log("setcursor " + Name(pWnd) + " " + std::to_string(nHitTest) + " " + std::to_string(message));
        return TRUE;
    }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // The scroll argument is named by its control ID so the trackbar shows as "slider".
        Log("hscroll " + std::to_string(nSBCode) + " " + std::to_string(nPos) + " " +
            (pScrollBar && pScrollBar->GetDlgCtrlID() == IDC_SLIDER ? "slider" : Name(pScrollBar)));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND_FUNC(SharedNoErase)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

void FreeCommand()
{
    Log("free:command");
}

class CProbeHostDlg : public CDialog {
public:
    CProbeHostDlg() : CDialog(IDD_FRAMEWORK_TEST) {}
    CProbeWnd probe;
    struct Sent {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        std::string expectedLog;
        LRESULT expectedResult;
    };
    std::vector<std::pair<std::string, LRESULT>> got;   // log line (or "") and result per message
    HDC memDC = nullptr;
    // Each flag starts at the opposite of what the test expects, so one that is never set makes
    // the test fail.
    bool boundWhileAlive = false, secondBindRefused = false, boundAfterDeath = true;
    bool loggedAfterDeath = true;
    std::string editTextAfter;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Binding the static control makes messages sent to its window reach the probe's map.
        probe.SubclassDlgItem(IDC_CANVAS, this);
        HWND self = probe.m_hWnd, slider = ::GetDlgItem(m_hWnd, IDC_SLIDER);
        memDC = ::CreateCompatibleDC(nullptr);
        // Each case clears the log, sends one message and keeps the last log line (or "") with the
        // result.
        for (const Sent& s : Cases(self, slider)) {
            g_log.clear();
            LRESULT r = probe.SendMessage(s.message, s.wParam, s.lParam);
            got.emplace_back(g_log.empty() ? "" : g_log.back(), r);
        }
        g_log.clear();
        // ID_CMD_FREE is mapped to a free function rather than a member.
        SendMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_FREE, 0), 0);
        got.emplace_back(g_log.empty() ? "" : g_log.back(), 0);

        // An object that dies before its window gives the window back.
        HWND edit = ::GetDlgItem(m_hWnd, IDC_EDIT);
        {
            CProbeWnd shortLived;
            // Binding succeeds only if the permanent lookup then returns this object.
            boundWhileAlive = shortLived.SubclassWindow(edit) && CWnd::FromHandlePermanent(edit) == &shortLived;
            CProbeWnd another;
            secondBindRefused = !another.SubclassWindow(edit);   // one object per window
        }
        // Both objects have gone out of scope, so the handle must no longer map to any object.
        boundAfterDeath = CWnd::FromHandlePermanent(edit) != nullptr;
        g_log.clear();
        ::SendMessageA(edit, WM_SETTEXT, 0, (LPARAM)"still works");
        ::SendMessageA(edit, WM_TIMER, 104, 0);
        char text[32] = "";
        ::GetWindowTextA(edit, text, sizeof text);
        editTextAfter = text;
        // After the objects died the edit still takes its text through default processing, and
        // nothing reaches a probe handler.
        loggedAfterDeath = !g_log.empty();
        ::DeleteDC(memDC);
        EndDialog(IDOK);
        return TRUE;
    }

    // Takes the handles as arguments so the test can call it with nullptr just to read the
    // expected logs and results, which do not depend on them.
    std::vector<Sent> Cases(HWND self, HWND slider) const
    {
        // Expected unpacking: (WORD)-5 comes out signed as -5, HTCLIENT is 1 and WM_MOUSEMOVE 512,
        // SC_MINIMIZE is 61472 and 0x12345 is 74565, TB_THUMBTRACK is 5, and the erase case logs
        // nothing but returns the shared handler's FALSE.
        return {
            {WM_SIZE, SIZE_RESTORED, MAKELPARAM(227, 330), "size 0 227 330", 0},
            {WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0), "size 1 0 0", 0},
            {WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((WORD)-5, 40), "move 1 -5 40", 0},
            {WM_LBUTTONDOWN, 0, MAKELPARAM(3, 4), "ldown 0 3 4", 0},
            {WM_KILLFOCUS, (WPARAM)m_hWnd, 0, "killfocus dialog", 0},
            {WM_KILLFOCUS, 0, 0, "killfocus null", 0},
            {WM_CAPTURECHANGED, 0, (LPARAM)self, "capture self", 0},
            {WM_SETCURSOR, (WPARAM)self, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), "setcursor self 1 512", TRUE},
            {WM_SYSCOMMAND, SC_MINIMIZE, 0x12345, "syscommand 61472 74565", 0},
            {WM_QUERYDRAGICON, 0, 0, "querydragicon", 0x1234},
            {WM_TIMER, 104, 0, "timer 104", 0},
            {WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, 7), (LPARAM)slider, "hscroll 5 7 slider", 0},
            {WM_CLOSE, 0, 0, "close", 0},
            {WM_ERASEBKGND, (WPARAM)memDC, 0, "", FALSE},
        };
    }

protected:
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeHostDlg, CDialog)
    ON_COMMAND_FUNC(ID_CMD_FREE, FreeCommand)
END_MESSAGE_MAP()

// ---------------------------------------------------------------- application routing

class CTestApp : public CWinApp {
protected:
    void OnAppCommand() { Log("app:command"); }
    DECLARE_MESSAGE_MAP()
};

// ID_HELP goes to CWinApp::OnHelp, which adds nothing to the log.
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_CMD_APP, OnAppCommand)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

class CClosingDlg : public CDialog {
public:
    explicit CClosingDlg(UINT nIDTemplate) : CDialog(nIDTemplate) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // None of these three has a dialog entry: the first reaches the application's map, the
        // second its help handler, and the exit command closes the main window, which the test
        // expects to log close then cancel and end with IDCANCEL.
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_CMD_APP, 0), 0);
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
        return TRUE;
    }

protected:
    void OnClose()
    {
        Log("dialog:close");
        Default();   // the dialog manager turns it into IDCANCEL
    }
    void OnCancel() override
    {
        Log("dialog:cancel");
        CDialog::OnCancel();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CClosingDlg, CDialog)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

// ---------------------------------------------------------------- nested modal dialogs

class CQuickDlg : public CDialog {
public:
    CQuickDlg(int result, HWND watch) : CDialog(IDD_FRAMEWORK_TEST), m_result(result), m_watch(watch) {}
    BOOL ownerEnabledInside = TRUE;
    HWND ownerInside = nullptr;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Without a window to watch, the flag stays TRUE.
        ownerEnabledInside = m_watch ? ::IsWindowEnabled(m_watch) : TRUE;
        ownerInside = ::GetWindow(m_hWnd, GW_OWNER);
        EndDialog(m_result);   // before the loop has run
        return TRUE;
    }

private:
    int m_result;
    HWND m_watch;
};

// Ends without EndDialog: its window is destroyed from a timer, or the
// thread is asked to quit.
class CVanishingDlg : public CTimedTestDlg {
public:
    explicit CVanishingDlg(bool quit) : CTimedTestDlg(9, 20), m_quit(quit) {}

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        // Either way DoModal is expected to return -1; the quit message must stay queued with exit
        // code 5.
        if (m_quit)
            ::PostQuitMessage(5);
        else
            DestroyWindow();
    }
    DECLARE_MESSAGE_MAP()

private:
    bool m_quit;
};

BEGIN_MESSAGE_MAP(CVanishingDlg, CTimedTestDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class COuterDlg : public CTimedTestDlg {
public:
    COuterDlg() : CTimedTestDlg(3, 20) {}
    INT_PTR innerResult = 0;
    BOOL innerSawOwnerDisabled = FALSE;
    HWND innerOwner = nullptr;
    BOOL enabledAfter = FALSE;

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        CQuickDlg inner(3, m_hWnd);   // no parent: owned by the main window
        innerResult = inner.DoModal();
        // The outer dialog must be disabled while the inner one runs and enabled again afterwards.
        innerSawOwnerDisabled = !inner.ownerEnabledInside;
        innerOwner = inner.ownerInside;
        enabledAfter = IsWindowEnabled();
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COuterDlg, CTimedTestDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Records the size messages it gets, and whether its set-up had run then.
class CSizeProbeDlg : public CDialog {
public:
    CSizeProbeDlg() : CDialog(IDD_FRAMEWORK_TEST) {}
    struct Seen {
        bool afterInit;
        int cx, cy;
    };
    std::vector<Seen> sizes;
    RECT clientAtInit{};
    bool initDone = false;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Set after the base set-up, so size messages from the creation record false.
        initDone = true;
        GetClientRect(&clientAtInit);
        EndDialog(IDOK);
        return TRUE;
    }

protected:
    void OnSize(UINT nType, int cx, int cy)
    {
        // The first recorded size must equal the client size read at set-up.
        CDialog::OnSize(nType, cx, cy);
        sizes.push_back({initDone, cx, cy});
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizeProbeDlg, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// A chain of dialogs, none with a parent: each one opens the next from a
// timer and notes who owned it and whether it was disabled meanwhile.
class CChainDlg : public CDialog {
public:
    explicit CChainDlg(int depth) : CDialog(IDD_FRAMEWORK_TEST), m_depth(depth) {}
    HWND self = nullptr;
    HWND owner = nullptr;
    bool ownerDisabledInside = false;
    // What the next dialog of the chain saw.
    HWND nextOwner = nullptr;
    bool disabledWhileNextRan = false;
    bool enabledAfterNext = false;
    INT_PTR nextResult = 0;
    // And what the one after it saw.
    HWND nextSelf = nullptr;
    HWND lastOwner = nullptr;
    bool nextDisabledWhileLastRan = false;
    bool nextEnabledAfterLast = false;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        self = m_hWnd;
        owner = ::GetWindow(m_hWnd, GW_OWNER);
        // An owner counts as disabled only if one exists.
        ownerDisabledInside = owner && !::IsWindowEnabled(owner);
        // Depth 0 ends at once with 20; deeper ones end with 21 + depth, so a chain started at 2
        // returns 23 and its middle dialog 22.
        if (m_depth == 0)
            EndDialog(20);
        else
            SetTimer(4, 20);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        // Created without a parent, so its owner must come from whichever dialog is open.
        CChainDlg next(m_depth - 1);
        nextResult = next.DoModal();
        nextOwner = next.owner;
        disabledWhileNextRan = next.ownerDisabledInside;
        enabledAfterNext = IsWindowEnabled() != FALSE;
        nextSelf = next.self;
        // Copies what the next dialog recorded about its own child, so the first dialog can report
        // two levels down.
        lastOwner = next.nextOwner;
        nextDisabledWhileLastRan = next.disabledWhileNextRan;
        nextEnabledAfterLast = next.enabledAfterNext;
        EndDialog(21 + m_depth);
    }
    DECLARE_MESSAGE_MAP()

private:
    int m_depth;
};

BEGIN_MESSAGE_MAP(CChainDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// ---------------------------------------------------------------- data exchange

class CDataDlg : public CDialog {
public:
    CDataDlg() : CDialog(IDD_FRAMEWORK_TEST) {}

    int m_check = 0;
    CString m_text;
    CComboBox m_combo;
    CSliderCtrl m_slider;
    // The button posted at the end: IDOK stores control values back into the members, IDCANCEL
    // does not.
    int endWith = IDOK;
    int setCheckTo = 0;
    const char* setTextTo = "";

    // What the controls showed after the opening exchange.
    UINT shownCheck = 99;
    CString shownText;
    std::vector<std::string> comboItems;
    int sliderPos = 0;

    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // DDX_Control binds the wrappers; DDX_Check and DDX_Text fill the controls on opening and
        // read them back on OK.
        DDX_Control(pDX, IDC_COMBO, m_combo);
        DDX_Control(pDX, IDC_SLIDER, m_slider);
        DDX_Check(pDX, IDC_CHECK, m_check);
        DDX_Text(pDX, IDC_EDIT, m_text);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        shownCheck = IsDlgButtonChecked(IDC_CHECK);
        GetDlgItemText(IDC_EDIT, shownText);
        for (int i = 0; i < m_combo.GetCount(); ++i) {
            char item[64] = "";
            m_combo.SendMessage(CB_GETLBTEXT, (WPARAM)i, (LPARAM)item);
            comboItems.push_back(item);
        }
        m_slider.SetRange(1, 10);
        m_slider.SetTicFreq(1);
        m_slider.SetPos(7);
        sliderPos = m_slider.GetPos();

        // The user's edits, then the closing button.
        CheckDlgButton(IDC_CHECK, (UINT)setCheckTo);
        SetDlgItemText(IDC_EDIT, setTextTo);
        m_combo.SetCurSel(2);
        // Posted, so the close runs from the modal loop after set-up returns.
        PostMessage(WM_COMMAND, MAKEWPARAM(endWith, BN_CLICKED), 0);
        return TRUE;
    }
};

// ---------------------------------------------------------------- owner draw and painting

class COwnerButton : public CButton {
public:
    bool hadHandleBefore = false;
    int drawCalls = 0;
    UINT drawType = 0;
    HWND drawItem = nullptr;

    void PreSubclassWindow() override
    {
        // Runs with the handle attached; the probe sent here must not reach OnProbe, since the
        // test expects only one "button:probe".
        hadHandleBefore = m_hWnd != nullptr;
        SendMessage(WM_APP + 5);   // must not reach this object yet
        // Clears the low four style bits that hold the button type and makes it owner-drawn, so
        // painting goes through DrawItem.
        SetButtonStyle((GetButtonStyle() & ~0x0Fu) | BS_OWNERDRAW, TRUE);
        CButton::PreSubclassWindow();
    }

    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        ++drawCalls;
        drawType = dis->CtlType;
        drawItem = dis->hwndItem;
        // The red fill is what the screen test samples at the button's centre and near its
        // corners.
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FillRect(dis->hDC, &dis->rcItem, red);
        ::DeleteObject(red);
    }

protected:
    LRESULT OnProbe(WPARAM, LPARAM)
    {
        Log("button:probe");
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerButton, CButton)
    ON_MESSAGE(WM_APP + 5, OnProbe)
END_MESSAGE_MAP()

class CCanvas : public CStatic {
public:
    bool paintHadDC = false;
    bool outputIsAttribute = false;

protected:
    void OnPaint()
    {
        CPaintDC dc(this);
        paintHadDC = dc.m_hDC != nullptr;
        // The test expects the output and attribute contexts of a paint context to be the same.
        outputIsAttribute = dc.m_hAttribDC == dc.m_hDC;
        RECT client;
        GetClientRect(&client);
        HBRUSH yellow = ::CreateSolidBrush(RGB(255, 255, 0));
        ::FillRect(dc.m_hDC, &client, yellow);
        ::DeleteObject(yellow);
        CBitmap pic;
        pic.LoadBitmap(IDB_TEST_PICTURE);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        HBITMAP old = mem.SelectObject(&pic);
        // Copies the 8 by 4 picture to (4, 4), covering x 4 to 11 and y 4 to 7 in the canvas.
        dc.BitBlt(4, 4, 8, 4, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
    // Returning TRUE keeps the background from being erased over the painted canvas.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCanvas, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

// Shows the dialog top-most, lets it paint, then captures the screen once.
class CScreenDlg : public CDialog {
public:
    CScreenDlg() : CDialog(IDD_FRAMEWORK_TEST) {}

    COwnerButton m_button;
    CCanvas m_canvas;
    CWnd* itemLookup = nullptr;
    CWnd* plainLookup = nullptr;
    bool topMostShown = false;
    bool topMostAfter = true;
    CString buttonText;
    RECT buttonRect{}, canvasRect{};
    std::vector<COLORREF> buttonPixels, canvasPixels;

    void DoDataExchange(CDataExchange* pDX) override
    {
        // Only the owner-draw button is bound; the canvas is bound by hand in OnInitDialog.
        DDX_Control(pDX, IDC_OWNER_BUTTON, m_button);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_button.SendMessage(WM_APP + 5);   // now it does
        m_canvas.SubclassDlgItem(IDC_CANVAS, this);
        itemLookup = GetDlgItem(IDC_OWNER_BUTTON);
        plainLookup = GetDlgItem(IDC_CHECK);
        m_button.GetWindowText(buttonText);   // default processing of WM_GETTEXT
        // Top-most, so no other window covers the dialog when the screen is captured.
        SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        topMostShown = (GetExStyle() & WS_EX_TOPMOST) != 0;
        // 300 ms gives the dialog time to show and paint before the capture.
        SetTimer(1, 300);
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_button.GetWindowRect(&buttonRect);
        m_canvas.GetWindowRect(&canvasRect);
        buttonPixels = CaptureScreen(buttonRect);
        canvasPixels = CaptureScreen(canvasRect);
        SetWindowPos(&wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        topMostAfter = (GetExStyle() & WS_EX_TOPMOST) != 0;
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CScreenDlg, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, DispatchesToOwnEntriesThenTheBaseMapAndEndsByTimer)
{
    g_log.clear();
    CDispatchDlg dlg;
    // 55 comes from the base map's timer handler.
    EXPECT_EQ(dlg.DoModal(), 55);
    const std::vector<std::string> expected = {
        "base:app1",       "derived:app2",  "derived:command", "derived:both",
        "base:button",     "derived:selchange", "base:timer 7",
    };
    EXPECT_EQ(g_log, expected);
    ASSERT_EQ(dlg.results.size(), 2u);
    EXPECT_EQ(dlg.results[0], 5);
    EXPECT_EQ(dlg.results[1], 40);
    EXPECT_EQ(dlg.m_hWnd, nullptr);   // the window is gone after DoModal
}

TEST(MessageMap, WindowMessagesReachHandlersWithTheirArguments)
{
    CProbeHostDlg dlg;
    g_eraseDC = nullptr;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // Called only for the expected values; the null handles do not affect them.
    const auto cases = dlg.Cases(nullptr, nullptr);
    // One entry per case plus the one for the free-function command.
    ASSERT_EQ(dlg.got.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dlg.got[i].first, cases[i].expectedLog) << "message 0x" << std::hex << cases[i].message;
        EXPECT_EQ(dlg.got[i].second, cases[i].expectedResult) << "message 0x" << std::hex << cases[i].message;
    }
    EXPECT_EQ(g_eraseDC, dlg.memDC);   // the shared handler saw the context it was given
    EXPECT_EQ(dlg.got.back().first, "free:command");

    EXPECT_TRUE(dlg.boundWhileAlive);
    EXPECT_TRUE(dlg.secondBindRefused);
    EXPECT_FALSE(dlg.boundAfterDeath);
    EXPECT_FALSE(dlg.loggedAfterDeath);
    EXPECT_EQ(dlg.editTextAfter, "still works");
}

TEST(MessageMap, UnhandledCommandsGoToTheApplicationWhoseExitClosesTheMainWindow)
{
    // With and without a Cancel button in the template.
    for (UINT templateId : {IDD_FRAMEWORK_TEST, IDD_NO_CANCEL}) {
        g_log.clear();
        CTestApp app;
        // Constructing the application object makes it the one AfxGetApp returns.
        ASSERT_EQ(AfxGetApp(), &app);
        CClosingDlg dlg(templateId);
        app.m_pMainWnd = &dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << "template " << templateId;
        const std::vector<std::string> expected = {"app:command", "dialog:close", "dialog:cancel"};
        EXPECT_EQ(g_log, expected) << "template " << templateId;
    }
}

TEST(CDialog, DoModalResultsAndOwnership)
{
    CDialog missing(IDD_MISSING);
    // A template that cannot be loaded gives -1.
    EXPECT_EQ(missing.DoModal(), -1);

    CQuickDlg immediate(42, nullptr);
    EXPECT_EQ(immediate.DoModal(), 42);
    EXPECT_EQ(immediate.DoModal(), 42);   // the object can run again

    CVanishingDlg destroyed(false);
    EXPECT_EQ(destroyed.DoModal(), -1);
    EXPECT_EQ(destroyed.m_hWnd, nullptr);

    CVanishingDlg quitting(true);
    EXPECT_EQ(quitting.DoModal(), -1);
    MSG quit{};
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));   // kept for the outer loop
    EXPECT_EQ(quit.wParam, 5u);

    CTestApp app;
    COuterDlg outer;
    app.m_pMainWnd = &outer;
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(outer.innerResult, 3);
    EXPECT_TRUE(outer.innerSawOwnerDisabled);
    EXPECT_NE(outer.innerOwner, nullptr);
    EXPECT_TRUE(outer.enabledAfter);
}

TEST(CDialog, SizeMessagesOfTheCreationReachTheObjectBeforeItsSetUp)
{
    CSizeProbeDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    ASSERT_FALSE(dlg.sizes.empty());
    EXPECT_FALSE(dlg.sizes.front().afterInit);
    // The first size message must carry the client size the dialog has at set-up.
    EXPECT_EQ(dlg.sizes.front().cx, dlg.clientAtInit.right - dlg.clientAtInit.left);
    EXPECT_EQ(dlg.sizes.front().cy, dlg.clientAtInit.bottom - dlg.clientAtInit.top);
    EXPECT_GT(dlg.sizes.front().cy, 0);
}

TEST(CDialog, ParentlessDialogIsOwnedByTheDialogThatIsOpen)
{
    CTestApp app;
    CChainDlg main(2);   // main window -> middle -> last
    app.m_pMainWnd = &main;
    EXPECT_EQ(main.DoModal(), 23);
    EXPECT_EQ(main.owner, nullptr);   // the main window has no owner
    EXPECT_EQ(main.nextResult, 22);
    EXPECT_EQ(main.nextOwner, main.self);
    EXPECT_TRUE(main.disabledWhileNextRan);
    EXPECT_TRUE(main.enabledAfterNext);
    // The last one belongs to the middle one, which it disables, not to
    // the main window.
    ASSERT_NE(main.nextSelf, nullptr);
    EXPECT_EQ(main.lastOwner, main.nextSelf);
    EXPECT_TRUE(main.nextDisabledWhileLastRan);
    EXPECT_TRUE(main.nextEnabledAfterLast);
}

TEST(DataExchange, ChecksTextsAndControlsBothWays)
{
    struct Case {
        int startCheck;
        std::string startText;
        int endWith;
        int userCheck;
        const char* userText;
        int expectCheck;
        std::string expectText;
    };
    const std::string longText(3000, 'k');
    // The 3000-character text checks the exchange with texts longer than small fixed buffers.
    const Case cases[] = {
        {1, "Tessaly.wav", IDOK, 0, "C:\\sounds\\other.wav", 0, "C:\\sounds\\other.wav"},
        {0, "", IDOK, 1, "typed", 1, "typed"},
        {1, longText, IDOK, 1, "", 1, ""},
        {0, "kept", IDCANCEL, 1, "thrown away", 0, "kept"},   // Cancel takes nothing in
    };
    for (const Case& c : cases) {
        CDataDlg dlg;
        dlg.m_check = c.startCheck;
        dlg.m_text = c.startText.c_str();
        dlg.endWith = c.endWith;
        dlg.setCheckTo = c.userCheck;
        dlg.setTextTo = c.userText;
        EXPECT_EQ(dlg.DoModal(), c.endWith);
        EXPECT_EQ(dlg.shownCheck, (UINT)c.startCheck);
        EXPECT_EQ(std::string(dlg.shownText), c.startText);
        EXPECT_EQ(dlg.m_check, c.expectCheck);
        EXPECT_EQ(std::string(dlg.m_text), c.expectText);
        const std::vector<std::string> items = {"Alpha", "Beta", "Gamma"};
        EXPECT_EQ(dlg.comboItems, items);   // from the template's initialisation data
        EXPECT_EQ(dlg.sliderPos, 7);        // the trackbar class exists
    }
}

TEST(OwnerDraw, SubclassedButtonDrawsItselfOnScreen)
{
    g_log.clear();
    CScreenDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);

    EXPECT_TRUE(dlg.m_button.hadHandleBefore);
    EXPECT_EQ(g_log, std::vector<std::string>{"button:probe"});   // only the one sent after binding
    EXPECT_GE(dlg.m_button.drawCalls, 1);
    EXPECT_EQ(dlg.m_button.drawType, (UINT)ODT_BUTTON);
    EXPECT_NE(dlg.m_button.drawItem, nullptr);
    EXPECT_EQ(dlg.itemLookup, &dlg.m_button);
    ASSERT_NE(dlg.plainLookup, nullptr);
    EXPECT_NE(dlg.plainLookup, &dlg.m_button);
    EXPECT_EQ(dlg.buttonText, "Owner");
    EXPECT_TRUE(dlg.topMostShown);
    EXPECT_FALSE(dlg.topMostAfter);

    ASSERT_FALSE(dlg.buttonPixels.empty());
    const RECT& r = dlg.buttonRect;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The centre and two points near opposite corners must all show the button's red fill.
    for (POINT p : {POINT{w / 2, h / 2}, POINT{2, 2}, POINT{w - 3, h - 3}})
        EXPECT_EQ(ScreenPixel(dlg.buttonPixels, r, p.x, p.y), RGB(255, 0, 0)) << p.x << "," << p.y;
}

TEST(CPaintDC, PaintingReachesTheScreen)
{
    CScreenDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_canvas.paintHadDC);
    EXPECT_TRUE(dlg.m_canvas.outputIsAttribute);

    ASSERT_FALSE(dlg.canvasPixels.empty());
    const RECT& r = dlg.canvasRect;
    struct Spot {
        int x, y;
        COLORREF colour;
    };
    // Coordinates are relative to the canvas's window rectangle as captured.
    const Spot spots[] = {
        {1, 1, RGB(255, 255, 0)},  {30, 30, RGB(255, 255, 0)},   // the fill
        {4, 4, RGB(0, 255, 0)},    {11, 4, RGB(0, 255, 0)},      // the picture's top row
        {5, 6, RGB(255, 0, 0)},    {10, 7, RGB(0, 0, 255)},      // its red and blue halves
        {12, 5, RGB(255, 255, 0)},                               // right of the picture
    };
    for (const Spot& s : spots)
        EXPECT_EQ(ScreenPixel(dlg.canvasPixels, r, s.x, s.y), s.colour) << s.x << "," << s.y;
}
