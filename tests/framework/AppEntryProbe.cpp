// A program put together like the assistant: one application object and the
// framework's entry point.  Its exit code is 0 when the entry point ran
// InitInstance, whose modal dialog was closed by the application's exit
// command, and then ended the program through ExitInstance.
#include "framework/Framework.h"
#include "framework_test_ids.h"

namespace {

class CProbeDlg : public CDialog {
public:
    CProbeDlg() : CDialog(IDD_FRAMEWORK_TEST) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_COMMAND, MAKEWPARAM(ID_APP_EXIT, 0), 0);
        return TRUE;
    }
};

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        AfxEnableControlContainer();
        CProbeDlg dlg;
        m_pMainWnd = &dlg;
        m_result = dlg.DoModal();
        m_pMainWnd = nullptr;
        return FALSE;
    }
    int ExitInstance() override
    {
        bool ok = m_result == IDCANCEL && m_hInstance == ::GetModuleHandleA(nullptr);
        return ok ? 0 : 1;
    }

private:
    INT_PTR m_result = 0;
};

CProbeApp theApp;

}  // namespace
