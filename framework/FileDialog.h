// The standard open / save-as file dialog (Explorer style), run modally.
#pragma once

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Wnd.h"

class CFileDialog {
public:
    // lpszDefExt: extension appended to a name typed without one (no dot).
    // lpszFileName: the name shown at first (may hold wildcards, e.g. "*.wav").
    // lpszFilter: pairs "Description|pattern|...|" ended by "|" (may be null).
    // The owner is pParentWnd, else the main window or the dialog open
    // over it (AfxGetSafeOwner).
    // bVistaStyle is accepted for source compatibility; the dialog is
    // always the Explorer-style one.
    explicit CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
                         const char* lpszFileName = nullptr,
                         DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const char* lpszFilter = nullptr, CWnd* pParentWnd = nullptr,
                         DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;
    virtual ~CFileDialog() = default;

    // IDOK when a file was chosen, IDCANCEL otherwise (cancelled or failed).
    virtual INT_PTR DoModal();

    // The chosen file's full path (after IDOK).
    CString GetPathName() const;
    // The chosen file's name without its folder.
    CString GetFileName() const;

    OPENFILENAMEA m_ofn{};

protected:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    CString m_defExt;
    CString m_filter;            // '|' already turned into '\0'
    std::vector<char> m_fileBuffer;
};
