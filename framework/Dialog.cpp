/*
 * DoModal disables the owner, installs a CBT hook for this thread and creates the dialog with
 * CreateDialogParamA. The hook binds the object to the dialog's window as it is created, and
 * StaticDlgProc binds it at WM_INITDIALOG if the hook missed. OnWndMsg turns WM_INITDIALOG into
 * ExecuteDlgInit and then OnInitDialog, whose UpdateData(FALSE) drives the DDX_ helpers through
 * DoDataExchange. RunModalLoop pumps messages until EndDialog raises m_endModal; DoModal then
 * re-enables the owner and destroys the window.
 */
#include "framework/Dialog.h"

#include <string.h>
#include <commctrl.h>
#include <mutex>
#include <string>

#include "framework/WinApp.h"

namespace {

// The dialog whose window CreateDialogParamA is making on this thread, until
// the creation hook has bound it.
thread_local CDialog* t_dialogBeingCreated = nullptr;

void RegisterCommonControlsOnce()
{
    // call_once keeps later DoModal calls, on any thread, from registering the classes again;
    // ICC_WIN95_CLASSES covers controls such as the trackbar.
    static std::once_flag once;
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
    });
}

HWND ControlOf(CDataExchange* pDX, int nIDC)
{
    // Also null while the dialog has no window yet, so each DDX_ helper leaves its field as it
    // was.
    if (!pDX || !pDX->m_pDlgWnd || !pDX->m_pDlgWnd->m_hWnd)
        return nullptr;
    return ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
}

}  // namespace

// ---------------------------------------------------------------- data exchange

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on every UpdateData, so a control that is already bound is not
    // subclassed a second time.
    if (rControl.m_hWnd)
        return;
    HWND control = ControlOf(pDX, nIDC);
    if (control)
        rControl.SubclassWindow(control);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = ControlOf(pDX, nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(control, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(control, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = ControlOf(pDX, nIDC);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(control)->GetWindowText(value);
    else
        ::SetWindowTextA(control, value);
}

// ---------------------------------------------------------------- CDialog

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd && m_bound)
        ::DestroyWindow(m_hWnd);
}

// Binds the dialog object to its window as soon as the window exists, so
// that the messages of the creation itself (WM_CREATE, the first WM_SIZE
// and WM_MOVE, WM_SETFONT) already reach the object's map.  The dialog's
// window is the first top-level window of the dialog class made while the
// hook is in place; its controls come after it.
LRESULT CALLBACK CDialog::CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    // Child windows (the controls) are skipped, and other top-level windows are told apart by the
    // system dialog class "#32770". A longer class name is cut to 15 characters and cannot match
    // it. The pointer is cleared before Bind, so only the first match binds.
    if (code == HCBT_CREATEWND && t_dialogBeingCreated) {
        HWND hWnd = reinterpret_cast<HWND>(wParam);
        const CBT_CREATEWNDA* cbt = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        char cls[16] = "";
        if (cbt && cbt->lpcs && !(cbt->lpcs->style & WS_CHILD) &&
            ::GetClassNameA(hWnd, cls, sizeof cls) > 0 && strcmp(cls, "#32770") == 0) {
            CDialog* dialog = t_dialogBeingCreated;
            t_dialogBeingCreated = nullptr;
            dialog->Bind(hWnd, false);
        }
    }
    // Every notification is passed on unchanged, so the hook never blocks a creation.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK CDialog::StaticDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog bound at its creation handles WM_INITDIALOG in its window
    // procedure, so this runs only for one that the creation hook missed.
    if (message != WM_INITDIALOG)
        return FALSE;   // everything else reaches the object through its window procedure
    // For WM_INITDIALOG, lParam is the value DoModal gave CreateDialogParamA, which is this
    // object.
    CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
    if (!dialog)
        return FALSE;
    // Bind runs only when the hook did not bind. Forwarding to StaticWndProc then delivers
    // WM_INITDIALOG to the object's map.
    if (dialog->m_hWnd != hWnd && !dialog->Bind(hWnd, false))
        return FALSE;
    return (INT_PTR)StaticWndProc(hWnd, message, wParam, lParam);
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        // This runs first so that list and combo boxes already hold their strings when
        // OnInitDialog exchanges data.
        ExecuteDlgInit();
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CDialog::ExecuteDlgInit()
{
    HINSTANCE module = AfxGetResourceHandle();
    // The numeric type is tried first, the named one second; with neither, the template has no
    // initialisation data.
    HRSRC info = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDTemplate), MAKEINTRESOURCEA(240));
    if (!info)
        info = ::FindResourceA(module, MAKEINTRESOURCEA(m_nIDTemplate), "DLGINIT");
    if (!info)
        return;
    HGLOBAL loaded = ::LoadResource(module, info);
    const BYTE* p = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    if (!p)
        return;
    const BYTE* end = p + ::SizeofResource(module, info);
    // A record needs an 8-byte header, and its data length must fit what remains. Example: a
    // 20-byte resource with one record of length 6 uses 8+6=14 bytes, then 6 are left and the loop
    // stops.
    while (end - p >= 8) {
        WORD id, msg;
        DWORD length;
        memcpy(&id, p, 2);
        if (id == 0)
            break;
        memcpy(&msg, p + 2, 2);
        memcpy(&length, p + 4, 4);
        p += 8;
        if (length > (DWORD)(end - p))
            break;
        // strnlen never reads past length, so data without a terminating zero is still bounded.
        std::string text(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), length));
        UINT send = 0;
        if (msg == 0x0403 || msg == CB_ADDSTRING)
            send = CB_ADDSTRING;
        else if (msg == 0x0401 || msg == LB_ADDSTRING)
            send = LB_ADDSTRING;
        if (send)
            ::SendDlgItemMessageA(m_hWnd, id, send, 0, (LPARAM)text.c_str());
        // Records with any other message are stepped over by their length.
        p += length;
    }
}

INT_PTR CDialog::DoModal()
{
    // A dialog whose window exists, or whose loop is running, cannot be started again.
    if (m_hWnd || m_inModal)
        return -1;
    RegisterCommonControlsOnce();

    HWND owner = AfxGetSafeOwner(m_pParentWnd, this);

    // The owner takes no input from before the dialog's set-up until it closes.
    bool ownerDisabled = false;
    // An owner that is already disabled is neither disabled here nor re-enabled later.
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        ownerDisabled = true;
    }
    // These are reset before creation because OnInitDialog, which runs inside CreateDialogParamA,
    // may already call EndDialog.
    m_endModal = false;
    m_modalResult = -1;
    m_inModal = true;
    t_dialogBeingCreated = this;
    // The pointer must be set before the hook is installed. If SetWindowsHookExA fails,
    // StaticDlgProc still binds at WM_INITDIALOG.
    HHOOK hook = ::SetWindowsHookExA(WH_CBT, &CDialog::CreationHookProc, nullptr, ::GetCurrentThreadId());
    HWND hWnd = ::CreateDialogParamA(AfxGetResourceHandle(), MAKEINTRESOURCEA(m_nIDTemplate), owner,
                                     &CDialog::StaticDlgProc, reinterpret_cast<LPARAM>(this));
    if (hook)
        ::UnhookWindowsHookEx(hook);
    // Cleared in case no matching window was made, so a later creation on this thread is not bound
    // to this object.
    t_dialogBeingCreated = nullptr;
    if (!hWnd) {
        if (ownerDisabled)
            ::EnableWindow(owner, TRUE);
        m_inModal = false;
        return -1;
    }
    // A template without WS_VISIBLE is shown here, unless OnInitDialog already ended the dialog.
    if (!m_endModal && ::IsWindow(hWnd) && !::IsWindowVisible(hWnd))
        ::ShowWindow(hWnd, SW_SHOWNORMAL);

    RunModalLoop();

    // The owner is enabled before the dialog is destroyed so that activation can go back to it
    // rather than to another window.
    if (ownerDisabled) {
        ::EnableWindow(owner, TRUE);
        if (::IsWindow(hWnd) && ::GetActiveWindow() == hWnd)
            ::SetActiveWindow(owner);
    }
    if (::IsWindow(hWnd)) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::DestroyWindow(hWnd);
    }
    m_inModal = false;
    return m_modalResult;
}

void CDialog::RunModalLoop()
{
    MSG msg;
    // The flag is tested before every wait, so an EndDialog made in OnInitDialog skips the loop
    // entirely.
    while (!m_endModal) {
        if (!m_hWnd)
            break;   // destroyed without EndDialog: nothing left to wait for
        BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA gives 0 for WM_QUIT. Posting it again with its exit code lets the outer loop
        // end too.
        if (got == 0) {
            ::PostQuitMessage((int)msg.wParam);
            m_modalResult = -1;
            break;
        }
        if (got == -1)
            break;
        // IsDialogMessageA handles Tab, the arrow keys, Enter and Escape for the controls; a
        // message it takes must not be dispatched again.
        if (m_hWnd && ::IsDialogMessageA(m_hWnd, &msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

void CDialog::EndDialog(int nResult)
{
    // This only records the result and raises the flag; DoModal destroys the window after the
    // loop.
    m_modalResult = nResult;
    m_endModal = true;
    if (m_hWnd)
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);   // wakes the loop
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    // Always TRUE: the DDX_ helpers report no failure.
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, LPARAM lParam)
{
    // The dialog's own map is asked first. Only code-0 commands in 0x8000 to 0xEFFF go on to the
    // application, so control notifications stay in the dialog.
    if (CWnd::OnCmdMsg(nID, nCode, lParam))
        return TRUE;
    if (nCode != 0 || nID < 0x8000 || nID > 0xEFFF)
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app ? app->OnCmdMsg(nID, nCode, lParam) : FALSE;
}
