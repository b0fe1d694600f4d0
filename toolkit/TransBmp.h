// A bitmap drawn with pure white as the transparent colour, at its own size
// or stretched, and a paint context that draws off screen and shows the
// result in one copy when it is destroyed.
#pragma once
#include <windows.h>

#include "framework/Gdi.h"

class CTransBmp : public CBitmap {
public:
    CTransBmp() = default;

    // Width and height of the held bitmap ({0, 0} when it holds none).
    void GetSize(SIZE& size) const;
    // A new monochrome mask: 1 where the picture is white, 0 elsewhere.
    // The caller deletes it.
    HBITMAP CreateMask(HDC hdc);
    // Draws the picture with its top-left corner at (x, y), white transparent.
    // An empty object draws nothing.
    void DrawTransparent(HDC hdc, int x, int y);
    void Draw(CDC* pDC, int x, int y);
    // Draws the picture scaled to width x height at (x, y), white transparent.
    void DrawTransparentStretched(HDC hdc, int x, int y, int width, int height);
    void DrawStretched(CDC* pDC, int x, int y, int width, int height);

private:
    // Mask, fetch the destination into a work bitmap, combine, put it back.
    void Compose(HDC hdc, int x, int y, int width, int height, bool stretch);
};

// Paint context whose drawing goes to an off-screen bitmap of the window's
// client size; the bitmap is copied to the window when the object dies.
class CBufferDC : public CPaintDC {
    DECLARE_DYNAMIC(CBufferDC)
public:
    explicit CBufferDC(CWnd* pWnd);
    ~CBufferDC() override;
    BOOL RestoreDC(int nSavedDC) override;

    // Copies the off-screen bitmap to the window's paint context.
    void Flush();

protected:
    HDC m_hPaintDC = nullptr;
    HDC m_hPaintAttribDC = nullptr;
    HDC m_hMemDC = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    RECT m_rcClient = {0, 0, 0, 0};
};
