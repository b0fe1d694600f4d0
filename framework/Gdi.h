// GDI wrappers: device contexts (CDC, CPaintDC) and GDI objects (CBitmap,
// CFont, CPen), each releasing its handle in its destructor, plus the
// run-time class information of the CObject hierarchy.
//
// CDC::SelectObject returns the previously selected handle (HBITMAP, HFONT,
// HPEN, HGDIOBJ); put it back with SelectObject(handle).
//
// Run-time class information: DECLARE_DYNAMIC(Class) inside a class derived
// from CObject, IMPLEMENT_DYNAMIC(Class, Base) in one .cpp file;
// RUNTIME_CLASS(Class) names the information, IsKindOf tests against it.
//
// Some member names (LoadBitmap, GetObject, CreateFont, DrawText, TextOut)
// are also Win32 macros; this header includes <windows.h> first, so they
// turn into the same ...A names everywhere and calls work as written.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Types.h"

class CObject;
class CDC;
class CWnd;

// Run-time class information: a class's name, size and base class.
// m_pfnCreateObject is null for classes that cannot be created by name.
struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // True when this class is pBase or derives from it.
    BOOL IsDerivedFrom(const CRuntimeClass* pBase) const;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                        \
public:                                                                    \
    static const CRuntimeClass class##class_name;                          \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                     \
    const CRuntimeClass class_name::class##class_name = {                  \
        #class_name, (int)sizeof(class_name), nullptr,                     \
        RUNTIME_CLASS(base_class_name)};                                   \
    const CRuntimeClass* class_name::GetRuntimeClass() const               \
    {                                                                      \
        return RUNTIME_CLASS(class_name);                                  \
    }

class CObject {
public:
    static const CRuntimeClass classCObject;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

protected:
    CObject() = default;
};

// ---------------------------------------------------------------- objects

class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of hObject; a different handle held before is deleted.
    BOOL Attach(HGDIOBJ hObject);
    // Gives up ownership and returns the handle.
    HGDIOBJ Detach();
    // Deletes the held handle (if any); FALSE when nothing was held.
    BOOL DeleteObject();
    // GetObjectA on the held handle; 0 when nothing is held.
    int GetObject(int nCount, LPVOID lpObject) const;
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    operator HBITMAP() const { return (HBITMAP)m_hObject; }

    // Loads a bitmap resource of the program (AfxGetResourceHandle()).
    // FALSE when the resource is missing; the object then holds nothing.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(const char* lpszResourceName);
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    operator HFONT() const { return (HFONT)m_hObject; }
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, const char* lpszFacename);
    BOOL CreateFontIndirect(const LOGFONTA* lpLogFont);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    operator HPEN() const { return (HPEN)m_hObject; }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

// ---------------------------------------------------------------- contexts

// A device context.  Output goes to m_hDC; attribute settings (colours,
// modes, selected objects) are made on m_hDC and, when it is a different
// context, on m_hAttribDC too.  A context made with CreateCompatibleDC is
// deleted by the destructor (or DeleteDC); one given with Attach belongs to
// whoever made it and is left alone.
class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ hObject);
    HGDIOBJ SelectObject(CGdiObject* pObject) { return SelectObject(pObject ? pObject->m_hObject : nullptr); }
    HBITMAP SelectObject(CBitmap* pBitmap) { return (HBITMAP)SelectObject(pBitmap ? pBitmap->m_hObject : nullptr); }
    HFONT SelectObject(CFont* pFont) { return (HFONT)SelectObject(pFont ? pFont->m_hObject : nullptr); }
    HPEN SelectObject(CPen* pPen) { return (HPEN)SelectObject(pPen ? pPen->m_hObject : nullptr); }

    int SaveDC();
    virtual BOOL RestoreDC(int nSavedDC);

    COLORREF SetBkColor(COLORREF crColor);
    COLORREF SetTextColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    int SetStretchBltMode(int nStretchMode);
    int GetDeviceCaps(int nIndex) const;

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    int DrawText(const char* lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL Polyline(const POINT* lpPoints, int nCount);

protected:
    bool m_bOwnsDC = false;
};

// The paint context of one WM_PAINT: BeginPaint at construction, EndPaint at
// destruction.  Built for a null window or a window without a handle it has
// no context (m_hDC null) and ends nothing.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd = nullptr;
};

// The program's resource module (the executable).
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
