/*
 * Runs GetOpenFileNameA or GetSaveFileNameA on one OPENFILENAMEA. The constructor copies the
 * starting name into a zero-filled buffer and turns the filter's '|' into NULs. DoModal fills the
 * owner and the buffer pointers just before the call, and the chosen path is read back from the
 * same buffer.
 */
#include "framework/FileDialog.h"

#include <string.h>

#include "framework/WinApp.h"

namespace {
const size_t kFileBufferSize = 32768;   // the longest path Windows accepts
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName,
                         DWORD dwFlags, const char* lpszFilter, CWnd* pParentWnd, DWORD,
                         BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), m_pParentWnd(pParentWnd),
      m_defExt(lpszDefExt), m_filter(lpszFilter), m_fileBuffer(kFileBufferSize, '\0')
{
    if (lpszFileName)
        strncpy(m_fileBuffer.data(), lpszFileName, kFileBufferSize - 1);
    // Example: "Wave|*.wav|" becomes "Wave\0*.wav\0", and the string's own terminator adds the
    // second NUL that ends the list.
    for (int i = 0; i < m_filter.GetLength(); ++i)
        if (m_filter[i] == '|')
            m_filter.SetAt(i, '\0');

    m_ofn.lStructSize = sizeof(m_ofn);
    // OFN_EXPLORER is added whatever flags the caller passes.
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal()
{
    m_ofn.hwndOwner = AfxGetSafeOwner(m_pParentWnd);
    m_ofn.hInstance = AfxGetInstanceHandle();
    m_ofn.lpstrFile = m_fileBuffer.data();
    // The whole buffer is offered; the dialog writes the chosen path back into it, and GetPathName
    // reads it from there.
    m_ofn.nMaxFile = (DWORD)m_fileBuffer.size();
    m_ofn.lpstrDefExt = m_defExt.IsEmpty() ? nullptr : m_defExt.GetString();
    m_ofn.lpstrFilter = m_filter.IsEmpty() ? nullptr : m_filter.GetString();

    BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameA(&m_ofn) : ::GetSaveFileNameA(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(m_fileBuffer.data());
}

CString CFileDialog::GetFileName() const
{
    CString path = GetPathName();
    // With no backslash, the whole path is the name. Example: "C:\a\b.wav" gives slash 4 and the
    // name "b.wav".
    int slash = path.ReverseFind('\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}
