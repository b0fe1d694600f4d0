#include "toolkit/TransBmp.h"

#include "toolkit/ImageSearch.h"

namespace {
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
}  // namespace

void CTransBmp::GetSize(SIZE& size) const {
    size = GetBitmapSize(static_cast<HBITMAP>(m_hObject));
}

HBITMAP CTransBmp::CreateMask(HDC hdc) {
    HDC maskDC = ::CreateCompatibleDC(hdc);
    HDC imageDC = ::CreateCompatibleDC(hdc);
    SIZE s;
    GetSize(s);
    HBITMAP mask = ::CreateBitmap(s.cx, s.cy, 1, 1, nullptr);
    HGDIOBJ oldMask = ::SelectObject(maskDC, mask);
    HGDIOBJ oldImage = ::SelectObject(imageDC, m_hObject);
    // Colour to monochrome: pixels of the source's background colour become 1.
    ::SetBkColor(imageDC, kWhite);
    ::BitBlt(maskDC, 0, 0, s.cx, s.cy, imageDC, 0, 0, SRCCOPY);
    if (oldMask) ::SelectObject(maskDC, oldMask);
    if (oldImage) ::SelectObject(imageDC, oldImage);
    ::DeleteDC(maskDC);
    ::DeleteDC(imageDC);
    return mask;
}

void CTransBmp::DrawTransparent(HDC hdc, int x, int y) {
    SIZE s;
    GetSize(s);
    Compose(hdc, x, y, s.cx, s.cy, false);
}

void CTransBmp::Draw(CDC* pDC, int x, int y) {
    DrawTransparent(pDC ? pDC->m_hDC : nullptr, x, y);
}

void CTransBmp::DrawTransparentStretched(HDC hdc, int x, int y, int width, int height) {
    Compose(hdc, x, y, width, height, true);
}

void CTransBmp::Compose(HDC hdc, int x, int y, int width, int height, bool stretch) {
    SIZE s;
    GetSize(s);
    // Nothing held (or nothing to cover): leave the target alone.
    if (!hdc || s.cx <= 0 || s.cy <= 0 || width <= 0 || height <= 0) return;

    HBITMAP mask = CreateMask(hdc);
    HDC workDC = ::CreateCompatibleDC(hdc);
    HBITMAP work = ::CreateCompatibleBitmap(hdc, width, height);
    HGDIOBJ oldWork = ::SelectObject(workDC, work);
    ::BitBlt(workDC, 0, 0, width, height, hdc, x, y, SRCCOPY);

    HDC imageDC = ::CreateCompatibleDC(hdc);
    HGDIOBJ oldImage = ::SelectObject(imageDC, m_hObject);
    HDC maskDC = ::CreateCompatibleDC(hdc);
    HGDIOBJ oldMask = ::SelectObject(maskDC, mask);

    // Monochrome to colour: 1 bits become the background (white), 0 bits the
    // text colour (black). Invert, AND with the mask, invert again: white
    // picture pixels leave the destination, all others replace it.
    ::SetBkColor(workDC, kWhite);
    ::SetTextColor(workDC, kBlack);
    if (stretch) {
        ::SetStretchBltMode(workDC, HALFTONE);
        ::SetBrushOrgEx(workDC, 0, 0, nullptr);
        ::StretchBlt(workDC, 0, 0, width, height, imageDC, 0, 0, s.cx, s.cy, SRCINVERT);
        ::StretchBlt(workDC, 0, 0, width, height, maskDC, 0, 0, s.cx, s.cy, SRCAND);
        ::StretchBlt(workDC, 0, 0, width, height, imageDC, 0, 0, s.cx, s.cy, SRCINVERT);
    } else {
        ::BitBlt(workDC, 0, 0, width, height, imageDC, 0, 0, SRCINVERT);
        ::BitBlt(workDC, 0, 0, width, height, maskDC, 0, 0, SRCAND);
        ::BitBlt(workDC, 0, 0, width, height, imageDC, 0, 0, SRCINVERT);
    }
    ::BitBlt(hdc, x, y, width, height, workDC, 0, 0, SRCCOPY);

    if (oldWork) ::SelectObject(workDC, oldWork);
    if (oldImage) ::SelectObject(imageDC, oldImage);
    if (oldMask) ::SelectObject(maskDC, oldMask);
    ::DeleteObject(work);
    ::DeleteObject(mask);
    ::DeleteDC(workDC);
    ::DeleteDC(imageDC);
    ::DeleteDC(maskDC);
}

void CTransBmp::DrawStretched(CDC* pDC, int x, int y, int width, int height) {
    DrawTransparentStretched(pDC ? pDC->m_hDC : nullptr, x, y, width, height);
}

// ------------------------------------------------------------------ CBufferDC

IMPLEMENT_DYNAMIC(CBufferDC, CPaintDC)

CBufferDC::CBufferDC(CWnd* pWnd) : CPaintDC(pWnd) {
    if (!pWnd || !m_hDC) return;
    m_hPaintDC = m_hDC;
    m_hPaintAttribDC = m_hAttribDC;
    ::GetClientRect(m_hWnd, &m_rcClient);
    m_hMemDC = ::CreateCompatibleDC(m_hPaintDC);
    m_hBitmap = ::CreateCompatibleBitmap(m_hPaintDC, m_rcClient.right - m_rcClient.left,
                                       m_rcClient.bottom - m_rcClient.top);
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_hMemDC, m_hBitmap));
    m_hDC = m_hMemDC;
    m_hAttribDC = m_hMemDC;
}

CBufferDC::~CBufferDC() {
    if (!m_hPaintDC) return;  // nothing was redirected: the base ends painting
    // Whatever part of the off-screen pair was made is released, also when
    // the other part could not be made.
    Flush();
    if (m_hMemDC && m_hOldBitmap) ::SelectObject(m_hMemDC, m_hOldBitmap);
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_hDC = m_hPaintDC;
    m_hAttribDC = m_hPaintAttribDC;
    if (m_hMemDC) ::DeleteDC(m_hMemDC);
    m_hMemDC = nullptr;
}

BOOL CBufferDC::RestoreDC(int nSavedDC) { return CPaintDC::RestoreDC(nSavedDC); }

void CBufferDC::Flush() {
    // Without its bitmap the memory context holds nothing that was drawn.
    if (!m_hMemDC || !m_hBitmap) return;
    ::BitBlt(m_hPaintDC, m_rcClient.left, m_rcClient.top, m_rcClient.right - m_rcClient.left,
           m_rcClient.bottom - m_rcClient.top, m_hMemDC, 0, 0, SRCCOPY);
}
