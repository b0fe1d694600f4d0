/*
 * Implements the application object and the start-up sequence. The first object constructed
 * registers itself in g_app. AfxWinMain stores the WinMain arguments on it, then runs
 * InitInstance, followed by either Run or ExitInstance alone. Run pumps messages until WM_QUIT and
 * returns the quit code through ExitInstance, which a derived class can override. AfxGetSafeOwner
 * chooses the window that a dialog without a parent is to belong to.
 */
#include "framework/WinApp.h"

namespace {
CWinApp* g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName) : m_pszAppName(lpszAppName)
{
    if (!g_app)
        g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    MSG msg;
    BOOL got;
    while ((got = ::GetMessageA(&msg, nullptr, 0, 0)) != 0) {
        // GetMessageA returns -1 on error; leaving then keeps m_exitCode at its earlier value
        // instead of reading msg.
        if (got == -1)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (got == 0)
        m_exitCode = (int)msg.wParam;
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    return m_exitCode;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd && m_pMainWnd->m_hWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnHelp()
{
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

HWND AfxGetSafeOwner(CWnd* pParent, const CWnd* pExclude)
{
    HWND owner = pParent ? pParent->m_hWnd : nullptr;
    const bool fromParent = owner != nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        if (main && main != pExclude)
            owner = main->m_hWnd;
    }
    if (!owner || !::IsWindow(owner))
        return nullptr;
    owner = ::GetAncestor(owner, GA_ROOT);
    if (!fromParent) {
        HWND popup = ::GetLastActivePopup(owner);
        // The last active popup is skipped when it is pExclude itself, the window being shown,
        // which would otherwise be made its own owner.
        if (popup && ::IsWindow(popup) && !(pExclude && popup == pExclude->m_hWnd))
            owner = popup;
    }
    return owner;
}

void AfxEnableControlContainer(void*)
{
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    app->m_hInstance = hInstance;
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}
