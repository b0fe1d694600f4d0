// Thin wrappers of the standard and common controls.  Each is a CWnd bound
// to an existing control (usually with DDX_Control or SubclassDlgItem).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/Wnd.h"

class CButton : public CWnd {
public:
    CButton() = default;

    int GetCheck() const { return (int)SendMessage(BM_GETCHECK); }
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, (WPARAM)nCheck); }
    UINT GetButtonStyle() const { return (UINT)(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // The icon shown by a button with BS_ICON; returns the previous one.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }

    // Owner-drawn buttons (BS_OWNERDRAW) draw themselves here: the parent's
    // WM_DRAWITEM for this button arrives as this call.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);

    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CStatic : public CWnd {
public:
    CStatic() = default;
};

// Trackbar.
class CSliderCtrl : public CWnd {
public:
    CSliderCtrl() = default;

    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE)
    {
        SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
        SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
    }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, (WPARAM)nFreq); }
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    int GetPos() const { return (int)SendMessage(TBM_GETPOS); }
};

class CComboBox : public CWnd {
public:
    CComboBox() = default;

    int AddString(const char* lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int GetCount() const { return (int)SendMessage(CB_GETCOUNT); }
    // CB_ERR (-1) when nothing is selected.
    int GetCurSel() const { return (int)SendMessage(CB_GETCURSEL); }
    // An index outside the list clears the selection (and returns CB_ERR).
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }
};
