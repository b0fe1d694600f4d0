// The main dialog's menus, tray icon and window commands: minimise to the
// tray, the minimised icon, the tray menu, collapse and expand, the options
// and About dialogs, the web pages and the support library's bug report.
#include "app/MainDialog.h"

#include "app/RunState.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/ProgramOptions.h"
#include "resources/ids.h"
#include "settings/Settings.h"
#include "support/Links.h"
#include "support/Support.h"
#include "toolkit/ShellCalls.h"

namespace {

// The buttons that collapse and expand move, in this order.
constexpr int MOVED_BUTTONS[] = {IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_EXPAND};

// Opens the address with the shell's "open" verb in a shown window; the call's result is not
// checked.
void OpenWebPage(const char* url)
{
    gShellExecute(nullptr, "open", url, nullptr, nullptr, SW_SHOW);
}

}  // namespace

void CBaseTemplateDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The base handler still runs, so the window minimises first and the timer's later tick does
    // the move to the tray.
    if (nID == SC_MINIMIZE && minimizeToTray)
        SetTimer(IDT_MINIMIZE_TO_TRAY, MINIMIZE_TO_TRAY_DELAY_MS);
    CSkinDialog::OnSysCommand(nID, lParam);
}

void CBaseTemplateDlg::OnPaint()
{
    // Only the minimised window takes this branch: it draws the program icon centred over an
    // icon-erased background.
    if (!IsIconic()) {
        CSkinDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, (WPARAM)dc.GetSafeHdc(), 0);
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    GetClientRect(&client);
    // Centres the icon, rounding up; a 40-pixel-wide client with a 32-pixel icon gives (40 - 32 +
    // 1) / 2 = 4.
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CBaseTemplateDlg::OnQueryDragIcon()
{
    return (HCURSOR)m_hIcon;
}

LRESULT CBaseTemplateDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    // Notifications from any other icon id are ignored.
    if (wParam != TRAY_ICON_ID)
        return 0;
    switch ((UINT)lParam) {
    case WM_LBUTTONDBLCLK:
        // Restoring also removes the tray icon, so the window and the icon are never both showing
        // after a double-click.
        ShowWindow(SW_RESTORE);
        gNotifyIcon(NIM_DELETE, &trayIconData);
        SetForegroundWindow();
        break;
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU: {
        POINT cursor;
        ::GetCursorPos(&cursor);
        SetForegroundWindow();
        CMenu menu;
        // If the menu resource or its first submenu cannot be loaded, no menu appears, but WM_NULL
        // is still posted.
        if (menu.LoadMenu(IDR_TRAY_MENU)) {
            if (CMenu* popup = menu.GetSubMenu(0))
                popup->TrackPopupMenu(TRAY_MENU_FLAGS, cursor.x, cursor.y, this);
        }
        // Lets the menu close when the user clicks elsewhere.
        PostMessage(WM_NULL, 0, 0);
        break;
    }
    default:
        break;
    }
    return 0;
}

void CBaseTemplateDlg::OnTrayRestore()
{
    ShowWindow(SW_RESTORE);
    gNotifyIcon(NIM_DELETE, &trayIconData);
}

void CBaseTemplateDlg::OnClose()
{
    // Removes the tray icon before closing so that it does not stay in the tray after the dialog
    // has gone.
    gNotifyIcon(NIM_DELETE, &trayIconData);
    CSkinDialog::OnClose();
}

void CBaseTemplateDlg::OnOptions()
{
    CProgramOptions options;
    // Settings are reloaded only after OK; a cancelled dialog leaves the current ones in force.
    if (options.DoModal() != IDOK)
        return;
    LoadSettings();
    ApplyAlwaysOnTop(false);
    // A play time chosen while auto play runs counts from now: "Never Stop"
    // ends the running limit, a limit starts afresh.
    if (autoPlayOn)
        StartPlayTimeLimit();
}

void CBaseTemplateDlg::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CBaseTemplateDlg::OnBugReport()
{
    // The library takes a writable tag.
    char tag[sizeof BUG_REPORT_TAG];
    // The buffer is as large as the tag, terminator included, so the whole tag is copied.
    lstrcpynA(tag, BUG_REPORT_TAG, sizeof tag);
    BugReport(tag, m_gameScreen.m_hGameWnd);
}

// Does nothing, so the command it is bound to has no effect.
void CBaseTemplateDlg::OnUnusedCommand()
{
}

void CBaseTemplateDlg::OnOpenGamePage() { OpenWebPage(URL_GAME_PAGE); }
void CBaseTemplateDlg::OnOpenFacebookBookmark() { OpenWebPage(URL_FACEBOOK_BOOKMARK); }
void CBaseTemplateDlg::OnOpenRoomTab20s() { OpenWebPage(URL_ROOM_TAB_20S); }
void CBaseTemplateDlg::OnOpenRoomTab30s() { OpenWebPage(URL_ROOM_TAB_30S); }
void CBaseTemplateDlg::OnOpenRoomTab40s() { OpenWebPage(URL_ROOM_TAB_40S); }
void CBaseTemplateDlg::OnOpenRoomTab50() { OpenWebPage(URL_ROOM_TAB_50); }

void CBaseTemplateDlg::OnExpandCollapse()
{
    RECT dialog;
    GetWindowRect(&dialog);
    RECT buttons[4];
    for (int i = 0; i < 4; ++i) {
        GetDlgItem(MOVED_BUTTONS[i])->GetWindowRect(&buttons[i]);
        // The rectangles are turned into dialog client coordinates, which MoveWindow on a child
        // expects.
        ScreenToClient(&buttons[i]);
    }
    m_collapseOffset = COLLAPSE_STEP_PX;
    // m_expanded nonzero means the dialog is open now, so this press collapses it.
    const bool collapse = m_expanded != 0;
    const int shift = collapse ? -COLLAPSE_STEP_PX : COLLAPSE_STEP_PX;

    GetDlgItem(IDC_BOARD_VIEW)->ShowWindow(collapse ? SW_HIDE : SW_SHOW);
    for (int i = 0; i < 4; ++i) {
        const RECT& r = buttons[i];
        GetDlgItem(MOVED_BUTTONS[i])->MoveWindow(r.left, r.top + shift, r.right - r.left, r.bottom - r.top, TRUE);
    }
    // With a 400-pixel-tall dialog and a step of 100, collapsing gives 300 and expanding from
    // there gives 400 again.
    const int height = dialog.bottom - dialog.top + (collapse ? -m_collapseOffset : m_collapseOffset);
    MoveWindow(dialog.left, dialog.top, dialog.right - dialog.left, height, TRUE);
    // Show Hint is always off when collapsed; when expanded it is on only while auto play is off.
    GetDlgItem(IDC_SHOW_HINT)->EnableWindow(collapse ? FALSE : !autoPlayOn);
    SetDlgItemText(IDC_EXPAND, collapse ? BUTTON_TEXT_EXPAND : BUTTON_TEXT_COLLAPSE);
    // The flag is flipped only after every move is done, so each press reverses the one before it.
    m_expanded = collapse ? 0 : 1;
    SetCollapsedLook(m_expanded);
}
