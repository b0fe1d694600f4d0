// The owner-drawn push button of the skinned dialog.
//
// The button draws one of four pictures and no text of its own (the caption
// is painted into the pictures). The picture is chosen by state, first match
// wins: pressed, then lit (the mouse is over the button), then disabled, then
// plain. The button lights up while the mouse is over it by capturing the
// mouse on entry and releasing it on exit, but only while one of the
// program's windows is active and only when the move did not start as a press
// elsewhere; over the button it shows the hand cursor of the Windows folder's
// winhlp32.exe (cursor 106), or leaves the cursor alone when that is missing.
//
// Bind it to a dialog's push button (DDX_Control): binding turns the button
// owner-drawn and takes it out of the Tab order. Then give it a look with
// LoadBitmaps; the caller repaints. The button owns its pictures.
//
// OnEraseBkgnd is the one shared erase-background handler of the skinned
// windows: it erases nothing, since each of them paints every pixel itself.
// Enter it as ON_WM_ERASEBKGND_FUNC(CBitmapBtn::OnEraseBkgnd).
#pragma once

#include <windows.h>

#include "framework/Controls.h"
#include "framework/Gdi.h"

// One look of a button: four picture resource ids in LoadBitmaps order.
struct ButtonLook {
    UINT normal;
    UINT hover;
    UINT pressed;
    UINT disabled;
};

class CBitmapBtn : public CButton {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override;

    // Replaces the four pictures (a missing resource leaves that picture
    // empty), clears the light and releases the mouse capture. Does not
    // repaint.
    void LoadBitmaps(UINT normal, UINT hover, UINT pressed, UINT disabled);
    void LoadBitmaps(const ButtonLook& look)
    {
        LoadBitmaps(look.normal, look.hover, look.pressed, look.disabled);
    }

    // Loads the hand cursor once (see the top of this file).
    void LoadHandCursor();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void PreSubclassWindow() override;

    // The picture DrawItem uses for an owner-draw item state (ODS_*).
    const CBitmap& ChoosePicture(UINT itemState) const;

    // 1 while lit.
    int IsLit() const { return m_highlight; }
    // The hand cursor, or null when none could be loaded.
    HCURSOR GetHandCursor() const { return m_hCursor; }

    // The shared handler of WM_ERASEBKGND: erases nothing, returns FALSE.
    static BOOL OnEraseBkgnd(CDC* pDC);

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    int m_highlight = 0;   // 1: lit (also set for a default push button when bound)
    CBitmap m_bmpNormal;
    CBitmap m_bmpHover;
    CBitmap m_bmpPressed;
    CBitmap m_bmpDisabled;
    HCURSOR m_hCursor = nullptr;   // a copy, owned

    DECLARE_MESSAGE_MAP()
};
