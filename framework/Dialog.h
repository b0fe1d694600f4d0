// Dialogs from dialog templates, run modally, with data exchange.
//
// DoModal creates the dialog from its template (the program's resources),
// disables the owner window, and runs the dialog's own message loop until
// EndDialog.  The owner is the parent given to the constructor or, when
// none was given, the application's main window (CWinApp::m_pMainWnd) if
// it exists and is not this dialog, or rather the dialog open over it (its
// last active popup): see AfxGetSafeOwner.  The common controls (trackbar
// and the like) are registered once, before the first dialog is created.
//
// The object is bound to its window from the window's creation on, so the
// messages sent while the dialog is being made (WM_CREATE, the first
// WM_SIZE) reach its map before OnInitDialog.
//
// Before OnInitDialog runs, the template's initialisation data (a resource
// of type 240 or "DLGINIT" with the template's id: records of control id
// (u16), message (u16), data length (u32) and data, ended by a 0 id) is
// sent to the controls: CB_ADDSTRING / LB_ADDSTRING with the data as text
// (the 16-bit message numbers 0x403 and 0x401 are accepted for them).
//
// Commands: IDOK runs OnOK, IDCANCEL runs OnCancel (WM_CLOSE becomes
// IDCANCEL by the default processing).  A command (code 0, id 0x8000 to
// 0xEFFF) that the dialog's map does not take goes to the application's map.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Controls.h"
#include "framework/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;   // TRUE: controls -> fields; FALSE: fields -> controls
    CWnd* m_pDlgWnd;
};

// Binds control nIDC to rControl (once; later calls do nothing).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Check box state (BST_UNCHECKED 0, BST_CHECKED 1, BST_INDETERMINATE 2).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Window text of any length.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A control missing from the dialog leaves the field (and nothing else) as it was.

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // IDOK, IDCANCEL or the value given to EndDialog; -1 when the dialog
    // cannot be created (missing template), when its window was destroyed
    // without EndDialog, or when the loop met WM_QUIT (which is posted again
    // for the outer loop).
    virtual INT_PTR DoModal();
    // Ends the modal loop with nResult; may be called before the loop runs
    // (in OnInitDialog), the dialog then closes right after it opens.
    void EndDialog(int nResult);
    // Runs DoDataExchange in the given direction.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // UpdateData(FALSE); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    // UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

    BOOL OnCmdMsg(UINT nID, int nCode, LPARAM lParam = 0) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    UINT m_nIDHelp = 0;

protected:
    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK StaticDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam);
    void ExecuteDlgInit();
    void RunModalLoop();

    bool m_endModal = false;
    bool m_inModal = false;
    INT_PTR m_modalResult = -1;
};
