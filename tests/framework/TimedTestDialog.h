// A test dialog on the shared test template that starts one timer once it
// is set up; the tests derive from it and do their work in OnTimer, inside
// the dialog's own modal loop.
#pragma once

#include "framework/Dialog.h"
#include "framework_test_ids.h"

class CTimedTestDlg : public CDialog {
public:
    CTimedTestDlg(UINT_PTR timerId, UINT elapseMs)
        : CDialog(IDD_FRAMEWORK_TEST), m_timerId(timerId), m_elapseMs(elapseMs)
    {
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(m_timerId, m_elapseMs);
        return TRUE;
    }

private:
    UINT_PTR m_timerId;
    UINT m_elapseMs;
};
