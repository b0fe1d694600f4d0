// The modal About box (template IDD_ABOUTBOX): the program's icon, name and
// version, two links that the box draws itself in blue and opens in the
// default browser, a copyright warning and a trademark disclaimer.
//
// The link controls (IDC_ABOUT_WEBSITE_LINK, IDC_ABOUT_CONTACT_LINK) are
// hidden statics that only mark where the link texts are drawn and where
// the mouse shows the hand cursor and opens a page.  The small font of the
// two notices is made at the first paint and lives until the box goes.
// Pages are opened through gShellExecute (toolkit/ShellCalls.h).
#pragma once

#include <windows.h>

#include "framework/Dialog.h"
#include "framework/Gdi.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;

protected:
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

private:
    // Whether the cursor (screen coordinates) lies in a link control's
    // window rectangle.
    bool IsCursorOver(int linkId, POINT cursor) const;

    CFont m_noticeFont;

    DECLARE_MESSAGE_MAP()
};
