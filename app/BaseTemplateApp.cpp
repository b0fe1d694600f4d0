/*
 * Starts the program by running the main dialog modally, with m_pMainWnd pointing at it only
 * meanwhile.
 */
#include "app/BaseTemplateApp.h"

#include "app/MainDialog.h"

BEGIN_MESSAGE_MAP(CBaseTemplateApp, CWinApp)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

BOOL CBaseTemplateApp::InitInstance()
{
    AfxEnableControlContainer();
    CBaseTemplateDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
