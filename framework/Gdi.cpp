/*
 * Implements the run-time class chain and the GDI wrappers. Each CRuntimeClass points to its base,
 * and IsKindOf walks that chain from the object's own record. CGdiObject and CDC own their
 * handles: creation goes through Attach or replaces the old context, and the destructors release
 * what is held. CDC applies attribute changes to its output and attribute contexts through
 * OnBothContexts, and CPaintDC borrows the BeginPaint context until EndPaint.
 */
#include "framework/Gdi.h"

#include "framework/Wnd.h"

// ---------------------------------------------------------------- run-time classes

const CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBase) const
{
    // Example: CPaintDC → CDC → CObject → null, so CPaintDC is derived from RUNTIME_CLASS(CDC) but
    // not from RUNTIME_CLASS(CGdiObject).
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBase)
            return TRUE;
    return FALSE;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)

HINSTANCE AfxGetResourceHandle()
{
    // Resources and the instance are both the executable's module.
    return ::GetModuleHandleA(nullptr);
}

HINSTANCE AfxGetInstanceHandle()
{
    return ::GetModuleHandleA(nullptr);
}

// ---------------------------------------------------------------- GDI objects

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // A null handle, as from a failed Create or Load, returns FALSE and leaves the held handle as
    // it was.
    if (!hObject)
        return FALSE;
    // Attaching the handle already held does not delete it.
    if (m_hObject && m_hObject != hObject)
        ::DeleteObject(m_hObject);
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detaching first leaves the object empty even when ::DeleteObject fails.
    HGDIOBJ h = Detach();
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    if (!m_hObject)
        return 0;
    return ::GetObjectA(m_hObject, nCount, lpObject);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)));
}

BOOL CBitmap::LoadBitmap(const char* lpszResourceName)
{
    return Attach(::LoadBitmapA(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char* lpszFacename)
{
    return Attach(::CreateFontA(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                nQuality, nPitchAndFamily, lpszFacename));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* lpLogFont)
{
    return Attach(::CreateFontIndirectA(lpLogFont));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// ---------------------------------------------------------------- device contexts

namespace {

// Runs an attribute call on the output context and, when it is a different
// one, on the attribute context too; gives the last call's result, or none
// when there is no context at all.
template <typename Result, typename Call>
Result OnBothContexts(HDC output, HDC attrib, Result none, Call call)
{
    // When both contexts differ, the call on the attribute context runs last, so the result is its
    // previous value.
    Result result = none;
    if (output)
        result = call(output);
    if (attrib && attrib != output)
        result = call(attrib);
    return result;
}

}  // namespace

CDC::~CDC()
{
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    if (!hDC)
        return FALSE;
    DeleteDC();
    // An attached context serves for both output and attributes and is never deleted by this
    // object.
    m_hDC = m_hAttribDC = hDC;
    m_bOwnsDC = false;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    m_bOwnsDC = false;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC h = ::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr);
    if (!h)
        return FALSE;
    // The old context is released only after the new one exists, so a failure leaves the object
    // unchanged.
    DeleteDC();
    m_hDC = m_hAttribDC = h;
    m_bOwnsDC = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC)
        return FALSE;
    bool owned = m_bOwnsDC;
    HDC h = Detach();
    // A borrowed context is only forgotten, and that counts as success.
    return owned ? ::DeleteDC(h) : TRUE;
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    // A null handle, as from a null wrapper pointer, selects nothing and returns null.
    if (!hObject)
        return nullptr;
    return OnBothContexts(m_hDC, m_hAttribDC, HGDIOBJ(nullptr),
                          [hObject](HDC dc) { return ::SelectObject(dc, hObject); });
}

int CDC::SaveDC()
{
    // The output context is saved last, so its id is returned. RestoreDC uses that id on both,
    // which matches only while both are at the same save depth.
    int id = 0;
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        id = ::SaveDC(m_hAttribDC);
    if (m_hDC)
        id = ::SaveDC(m_hDC);
    return id;
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    BOOL ok = TRUE;
    if (m_hDC)
        ok = ::RestoreDC(m_hDC, nSavedDC);
    if (m_hAttribDC && m_hAttribDC != m_hDC)
        ok = ::RestoreDC(m_hAttribDC, nSavedDC) && ok;
    return ok;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    return OnBothContexts(m_hDC, m_hAttribDC, COLORREF(CLR_INVALID),
                          [crColor](HDC dc) { return ::SetBkColor(dc, crColor); });
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    return OnBothContexts(m_hDC, m_hAttribDC, COLORREF(CLR_INVALID),
                          [crColor](HDC dc) { return ::SetTextColor(dc, crColor); });
}

int CDC::SetBkMode(int nBkMode)
{
    return OnBothContexts(m_hDC, m_hAttribDC, 0,
                          [nBkMode](HDC dc) { return ::SetBkMode(dc, nBkMode); });
}

int CDC::SetStretchBltMode(int nStretchMode)
{
    return OnBothContexts(m_hDC, m_hAttribDC, 0,
                          [nStretchMode](HDC dc) { return ::SetStretchBltMode(dc, nStretchMode); });
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, nIndex);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source passes a null HDC, which suits raster operations that take no source.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC ? pSrcDC->m_hDC : nullptr, xSrc, ySrc,
                        nSrcWidth, nSrcHeight, dwRop);
}

int CDC::DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // A null string is drawn as empty text, not passed to DrawTextA.
    return ::DrawTextA(m_hDC, lpszString ? lpszString : "", nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ::TextOutA(m_hDC, x, y, str, str.GetLength());
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon)
{
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

BOOL CDC::Polyline(const POINT* lpPoints, int nCount)
{
    return ::Polyline(m_hDC, lpPoints, nCount);
}

CPaintDC::CPaintDC(CWnd* pWnd)
{
    m_hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!m_hWnd)
        return;
    HDC h = ::BeginPaint(m_hWnd, &m_ps);
    // If painting cannot begin, m_hWnd is cleared so that the destructor calls no EndPaint.
    if (!h) {
        m_hWnd = nullptr;
        return;
    }
    m_hDC = m_hAttribDC = h;
    // The context belongs to BeginPaint; EndPaint releases it, not DeleteDC.
    m_bOwnsDC = false;
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd)
        ::EndPaint(m_hWnd, &m_ps);
    // Detach empties the object, so CDC's destructor has nothing to release.
    Detach();
}
