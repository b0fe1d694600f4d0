// The application object.
//
// A program has exactly one object of a class derived from CWinApp, a
// global built before the entry point runs (the first one built is the
// application).  The entry point, WinMain in the separate library
// `framework_main` (link it into the program, which is a WIN32 executable;
// test programs do not link it), does nothing but:
//   InitInstance(); if it returns TRUE, Run() (a message loop until
//   WM_QUIT) and ExitInstance(); if it returns FALSE, ExitInstance() at
//   once; and the program ends with that exit code.
//
// The application's own message map handles ID_APP_EXIT (sends WM_CLOSE to
// the main window).  CWinApp::OnHelp is there to be entered in a derived
// map under ID_HELP; there is no help file, so it does nothing.
#pragma once

#include <windows.h>

#include "framework/Wnd.h"

#ifndef ID_APP_EXIT
#define ID_APP_EXIT 0xE141
#endif
#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    const char* m_pszAppName = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

    void OnAppExit();
    void OnHelp();

protected:
    int m_exitCode = 0;

    DECLARE_MESSAGE_MAP()
};

// The application object, or null when the program has none.
CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
// The window that a dialog made with parent pParent is to belong to.  With
// a parent: the parent's top-level window.  Without one: the main window
// (unless it is pExclude), or the popup last active over it, so that a
// dialog opened without a parent from inside another modal dialog belongs
// to, and disables, that dialog.  Null when there is no such window.
HWND AfxGetSafeOwner(CWnd* pParent, const CWnd* pExclude = nullptr);
// Kept for start-up code written against containers of other controls;
// this framework hosts none, so there is nothing to enable.
void AfxEnableControlContainer(void* pOccManager = nullptr);

// What WinMain runs (see the top of this file).
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);
