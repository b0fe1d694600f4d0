// The skinned dialog base of the main window.
//
// The dialog is painted from one skin bitmap, at its own size and never
// stretched, from the skin's top while the window is expanded and from
// m_collapseOffset pixels down while it is collapsed (the collapsed window
// is that much shorter and shows the lower part of the skin). No background
// is ever erased; what the skin does not cover (a window enlarged for a
// high-dpi screen) is filled with the light colour of the skin's pane
// strips. Its four push buttons (AutoPlay, Play Hint, Show Hint,
// Collapse) are bitmap buttons whose pictures change with the dialog's look;
// five single-line text panes are drawn over the skin, placed from the client
// size so that they keep their place against the bottom edge:
//   0 status, 1 elapsed play time, 2 "Games", 3 "HiScore", 4 "Tokens".
// A pane text is cut at its rectangle's right edge.
//
// The template must hold the controls IDC_AUTOPLAY, IDC_PLAY_HINT,
// IDC_SHOW_HINT and IDC_EXPAND (resources/ids_main.h). m_expanded is 1 from
// OnInitDialog on; the expand/collapse command of the derived dialog stores
// the offset in m_collapseOffset, flips m_expanded and calls
// SetCollapsedLook.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/CString.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "framework/Types.h"
#include "resources/ids_main.h"
#include "skin/BitmapBtn.h"

// The looks of the four buttons.
constexpr ButtonLook LOOK_AUTOPLAY = {IDB_AUTOPLAY_NORMAL, IDB_AUTOPLAY_HOVER,
                                      IDB_AUTOPLAY_PRESSED, IDB_AUTOPLAY_DISABLED};
constexpr ButtonLook LOOK_STOP = {IDB_STOP_NORMAL, IDB_STOP_HOVER, IDB_STOP_PRESSED,
                                  IDB_STOP_DISABLED};
constexpr ButtonLook LOOK_PLAY_HINT = {IDB_PLAY_HINT_NORMAL, IDB_PLAY_HINT_HOVER,
                                       IDB_PLAY_HINT_PRESSED, IDB_PLAY_HINT_DISABLED};
constexpr ButtonLook LOOK_SHOW_HINT = {IDB_SHOW_HINT_NORMAL, IDB_SHOW_HINT_HOVER,
                                       IDB_SHOW_HINT_PRESSED, IDB_SHOW_HINT_DISABLED};
constexpr ButtonLook LOOK_COLLAPSE = {IDB_COLLAPSE_NORMAL, IDB_COLLAPSE_HOVER,
                                      IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED};
constexpr ButtonLook LOOK_EXPAND = {IDB_EXPAND_NORMAL, IDB_EXPAND_HOVER,
                                    IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED};

class CSkinDialog : public CDialog {
public:
    static constexpr unsigned PANE_COUNT = 5;

    // Builds the dialog on template nIDTemplate and loads the skin bitmap
    // nIDBackground (a missing one paints nothing).
    CSkinDialog(UINT nIDTemplate, UINT nIDBackground, CWnd* pParent = nullptr);
    ~CSkinDialog() override;

    // Binds the four buttons.
    void DoDataExchange(CDataExchange* pDX) override;
    // The dialog's set-up, expanded, the buttons' starting looks. TRUE.
    BOOL OnInitDialog() override;

    // The looks while auto play runs (playing != 0) or not: AutoPlay turns
    // into STOP and Show Hint and Play Hint are disabled; back again, Show
    // Hint is enabled only while the window is expanded. Repaints.
    virtual void SetAutoPlayLook(int playing);
    // The Collapse button's look for the window's new state. Repaints.
    virtual void SetCollapsedLook(int expanded);

    // Replaces pane index's text (null = empty); redraw != 0 invalidates the
    // pane. False, and nothing changes, for an index above 4.
    bool SetPanelText(unsigned index, const char* text, int redraw);
    // Replaces the pane font: points at 96 pixels per inch, whatever the
    // screen's setting; bold != 0 for weight 700.
    void SetTextFont(const char* face, int points, int bold, BYTE italic);

    // Pane text and rectangle (client coordinates; zero until the first
    // WM_SIZE with a positive height). Index 0 to 4.
    const CString& GetPanelText(unsigned index) const { return m_panelText[index]; }
    CRect GetPanelRect(unsigned index) const { return CRect(m_panelRect[index]); }

protected:
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    // Paints the client area that the skin (drawn from skinTop down) does not cover.
    void FillBeyondSkin(CDC& dc, int w, int h, int skinTop);

    CBitmapBtn m_btnAutoPlay;   // IDC_AUTOPLAY
    CBitmapBtn m_btnPlayHint;   // IDC_PLAY_HINT
    CBitmapBtn m_btnShowHint;   // IDC_SHOW_HINT
    CBitmapBtn m_btnCollapse;   // IDC_EXPAND
    std::unique_ptr<CFont> m_pFont;   // made by the first paint
    CString m_panelText[PANE_COUNT];
    RECT m_panelRect[PANE_COUNT] = {};
    CBitmap m_background;
    RECT m_clientRect = {};
    int m_expanded = 1;         // 1: the preview panel shows; 0: collapsed
    int m_collapseOffset = 0;   // skin rows skipped while collapsed

    DECLARE_MESSAGE_MAP()
};
