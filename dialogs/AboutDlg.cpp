#include "dialogs/AboutDlg.h"

#include "dialogs/AboutNotices.h"
#include "resources/ids.h"
#include "support/Links.h"
#include "toolkit/ShellCalls.h"

namespace {

constexpr COLORREF LINK_COLOUR = RGB(0, 0, 255);

// The notices' font: small and extra-light, so that both texts fit their
// frames; the face is left to the system.
constexpr int NOTICE_FONT_HEIGHT = 11;   // cell height in pixels
constexpr int NOTICE_FONT_WIDTH = 5;
constexpr int NOTICE_FONT_WEIGHT = 200;  // extra-light

struct Link {
    int controlId;
    const char* text;   // drawn in the control's rectangle
    const char* page;   // opened by a click there
};

// In the order in which they are drawn and tested.
constexpr Link LINKS[] = {
    {IDC_ABOUT_WEBSITE_LINK, MAKER_HOST_NAME, URL_MAKER_HOME},
    {IDC_ABOUT_CONTACT_LINK, MAKER_SUPPORT_MAIL, URL_MAKER_CONTACT},
};

}  // namespace

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX, nullptr) {}

CAboutDlg::~CAboutDlg() = default;

void CAboutDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(LINK_COLOUR);
    for (const Link& link : LINKS) {
        RECT rect;
        // Window rectangles come in screen coordinates. ScreenToClient moves this one into the
        // dialog's client space, where the paint DC draws.
        GetDlgItem(link.controlId)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        dc.DrawText(link.text, -1, &rect, DT_CENTER);
    }

    // The handle is null only until the first paint has created the font, so later paints reuse
    // the same font object.
    if (!m_noticeFont.GetSafeHandle())
        m_noticeFont.CreateFont(NOTICE_FONT_HEIGHT, NOTICE_FONT_WIDTH, 0, 0, NOTICE_FONT_WEIGHT,
                                FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, nullptr);

    GetDlgItem(IDC_ABOUT_COPYRIGHT)->SetFont(&m_noticeFont, TRUE);
    SetDlgItemText(IDC_ABOUT_COPYRIGHT, ABOUT_COPYRIGHT_WARNING);
    GetDlgItem(IDC_ABOUT_TRADEMARK)->SetFont(&m_noticeFont, TRUE);
    SetDlgItemText(IDC_ABOUT_TRADEMARK, ABOUT_TRADEMARK_DISCLAIMER);
}

bool CAboutDlg::IsCursorOver(int linkId, POINT cursor) const
{
    RECT rect;
    GetDlgItem(linkId)->GetWindowRect(&rect);
    // PtInRect counts the left and top edges as inside and the right and bottom edges as outside.
    return ::PtInRect(&rect, cursor) != FALSE;
}

void CAboutDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    for (const Link& link : LINKS) {
        if (IsCursorOver(link.controlId, cursor))
            ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CAboutDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    POINT cursor;
    ::GetCursorPos(&cursor);
    for (const Link& link : LINKS) {
        // Every link is tested. If two link rectangles overlapped, one click would open both
        // pages.
        if (IsCursorOver(link.controlId, cursor))
            gShellExecute(nullptr, "open", link.page, "", nullptr, SW_SHOW);
    }
    CDialog::OnLButtonDown(nFlags, point);
}
