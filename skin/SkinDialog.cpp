#include "skin/SkinDialog.h"

namespace {

// The pane font drawn on the first paint.
const char DEFAULT_FONT_FACE[] = "Arial";
const int DEFAULT_FONT_POINTS = 10;
// Points are turned into pixels at this many pixels per inch, whatever the
// screen says, so the panes keep their size on an enlarged window.
const int FONT_PIXELS_PER_INCH = 96;
const int POINTS_PER_INCH = 72;
// What the client area beyond the skin shows (a window enlarged for a
// high-dpi screen): the light colour of the skin's pane strips, so that the
// bottom panes, which follow the bottom edge, stay readable on it.
const COLORREF BEYOND_SKIN_COLOUR = RGB(212, 220, 236);

}  // namespace

BEGIN_MESSAGE_MAP(CSkinDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND_FUNC(CBitmapBtn::OnEraseBkgnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CSkinDialog::CSkinDialog(UINT nIDTemplate, UINT nIDBackground, CWnd* pParent)
    : CDialog(nIDTemplate, pParent)
{
    m_background.LoadBitmap(nIDBackground);
}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_AUTOPLAY, m_btnAutoPlay);
    DDX_Control(pDX, IDC_PLAY_HINT, m_btnPlayHint);
    DDX_Control(pDX, IDC_SHOW_HINT, m_btnShowHint);
    DDX_Control(pDX, IDC_EXPAND, m_btnCollapse);
}

BOOL CSkinDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_expanded = 1;
    GetClientRect(&m_clientRect);
    m_btnAutoPlay.LoadBitmaps(LOOK_AUTOPLAY);
    m_btnPlayHint.LoadBitmaps(LOOK_PLAY_HINT);
    m_btnShowHint.LoadBitmaps(LOOK_SHOW_HINT);
    m_btnCollapse.LoadBitmaps(LOOK_COLLAPSE);
    return TRUE;
}

void CSkinDialog::SetAutoPlayLook(int playing)
{
    if (playing) {
        m_btnAutoPlay.LoadBitmaps(LOOK_STOP);
        m_btnShowHint.EnableWindow(FALSE);
        m_btnPlayHint.EnableWindow(FALSE);
    } else {
        m_btnAutoPlay.LoadBitmaps(LOOK_AUTOPLAY);
        m_btnShowHint.EnableWindow(m_expanded == 1);
        m_btnPlayHint.EnableWindow(TRUE);
    }
    UpdateWindow();
    Invalidate(TRUE);
}

void CSkinDialog::SetCollapsedLook(int expanded)
{
    m_btnCollapse.LoadBitmaps(expanded ? LOOK_COLLAPSE : LOOK_EXPAND);
    UpdateWindow();
    Invalidate(TRUE);
}

bool CSkinDialog::SetPanelText(unsigned index, const char* text, int redraw)
{
    if (index >= PANE_COUNT)
        return false;
    m_panelText[index] = text;   // null becomes empty
    if (redraw)
        InvalidateRect(&m_panelRect[index], TRUE);
    return true;
}

void CSkinDialog::SetTextFont(const char* face, int points, int bold, BYTE italic)
{
    const int height = ::MulDiv(points, FONT_PIXELS_PER_INCH, POINTS_PER_INCH);
    m_pFont.reset(new CFont);
    m_pFont->CreateFont(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                        DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, face);
}

void CSkinDialog::OnSize(UINT, int, int cy)
{
    Default();
    if (cy < 1)
        return;   // minimised: the panes keep their places
    GetClientRect(&m_clientRect);
    const int w = m_clientRect.right - m_clientRect.left;
    const int h = m_clientRect.bottom - m_clientRect.top;
    // Status and clock on the bottom edge; the statistics in a block above
    // the buttons, at the right.
    m_panelRect[0] = {9, h - 19, w - 75, h - 2};
    m_panelRect[1] = {w - 59, h - 19, w, h - 4};
    m_panelRect[2] = {w - 218, h - 138, w - 116, h - 125};
    m_panelRect[3] = {w - 115, h - 138, w - 5, h - 125};
    m_panelRect[4] = {w - 218, h - 125, w - 5, h - 110};
}

void CSkinDialog::FillBeyondSkin(CDC& dc, int w, int h, int skinTop)
{
    BITMAP skin{};
    if (!m_background.GetBitmap(&skin))
        return;
    const int skinRight = skin.bmWidth;
    const int skinBottom = skin.bmHeight - skinTop;
    HBRUSH brush = ::CreateSolidBrush(BEYOND_SKIN_COLOUR);
    if (w > skinRight) {
        const RECT right = {skinRight, 0, w, h};
        ::FillRect(dc, &right, brush);
    }
    if (h > skinBottom) {
        const RECT below = {0, skinBottom, w, h};
        ::FillRect(dc, &below, brush);
    }
    ::DeleteObject(brush);
}

void CSkinDialog::OnPaint()
{
    CPaintDC dc(this);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    HGDIOBJ oldBitmap = nullptr;
    if (m_background.GetSafeHandle())
        oldBitmap = memDC.SelectObject(&m_background);

    GetClientRect(&m_clientRect);
    const int w = m_clientRect.right - m_clientRect.left;
    const int h = m_clientRect.bottom - m_clientRect.top;
    const int skinTop = m_expanded == 1 ? 0 : m_collapseOffset;
    dc.BitBlt(0, 0, w, h, &memDC, 0, skinTop, SRCCOPY);
    FillBeyondSkin(dc, w, h, skinTop);

    if (!m_pFont)
        SetTextFont(DEFAULT_FONT_FACE, DEFAULT_FONT_POINTS, 0, 0);
    HGDIOBJ oldFont = dc.SelectObject(m_pFont.get());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    for (unsigned i = 0; i < PANE_COUNT; ++i)
        dc.DrawText(m_panelText[i], &m_panelRect[i], DT_SINGLELINE);
    dc.SelectObject(oldFont);
    if (oldBitmap)
        memDC.SelectObject(oldBitmap);
}
