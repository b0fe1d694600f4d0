// The application object: runs the main dialog modally and ends the program
// when it closes.  The program defines the one instance, theApp.
#pragma once

#include "framework/Framework.h"

class CBaseTemplateApp : public CWinApp {
public:
    CBaseTemplateApp() = default;
    ~CBaseTemplateApp() override = default;

    // Always FALSE: the dialog's modal loop is the program's only message
    // loop, and the program ends after it.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CBaseTemplateApp theApp;
