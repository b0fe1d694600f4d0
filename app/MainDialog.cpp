// The main dialog's construction, start-up and message map.
#include "app/MainDialog.h"

#include <stdlib.h>
#include <time.h>

#include "app/RunState.h"
#include "app/Statistics.h"
#include "resources/ids.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "support/Support.h"
#include "toolkit/ShellCalls.h"

NOTIFYICONDATAA trayIconData = {};
// Starts as Shell_NotifyIconA; the hide-to-tray tick adds the icon through this pointer.
NotifyIconFn gNotifyIcon = ::Shell_NotifyIconA;
HICON browseIcon = nullptr;
HICON playSoundIcon = nullptr;

namespace {

// Where start-up puts the buttons and the hidden label, in client pixels:
// on the plates painted in the skin.
constexpr ButtonPlace BUTTON_PLACES[] = {
    {IDC_SHOW_HINT, 7, 239, BUTTON_WIDTH, BUTTON_HEIGHT},
    {IDC_PLAY_HINT, 7, 273, BUTTON_WIDTH, BUTTON_HEIGHT},
    {IDC_AUTOPLAY, 117, 239, BUTTON_WIDTH, BUTTON_HEIGHT},
    {IDC_EXPAND, 117, 273, BUTTON_WIDTH, BUTTON_HEIGHT},
};
// The hidden label sits at the bottom right: (w - 75, h - 17), 71 x 14.
constexpr int LABEL_FROM_RIGHT = 75;
constexpr int LABEL_FROM_BOTTOM = 17;
constexpr SIZE LABEL_SIZE = {71, 14};

// Window growth on screens of more than 96 dpi: the width by a fixed factor,
// the height by a factor that grows with the dpi.
constexpr double HIGH_DPI_WIDTH_FACTOR = 1.03;
// Steps by dpi: 97 to 120 gives 1.18, 121 to 144 gives 1.21, anything above 144 gives 1.39;
// HighDpiWindowSize calls it only for d above 96.
double HighDpiHeightFactor(int d)
{
    if (d > 144)
        return 1.39;
    if (d > 120)
        return 1.21;
    return 1.18;
}

constexpr int SMALL_ICON_SIZE = 16;

}  // namespace

// Both sizes are truncated toward zero: at 120 dpi a 228 x 320 skin gives 234 x 377 (234.84 and
// 377.6 cut down).
bool HighDpiWindowSize(int d, int skinWidth, int skinHeight, SIZE& size)
{
    if (d <= STANDARD_DPI)
        return false;
    size.cx = static_cast<LONG>(skinWidth * HIGH_DPI_WIDTH_FACTOR);
    size.cy = static_cast<LONG>(skinHeight * HighDpiHeightFactor(d));
    return true;
}

BEGIN_MESSAGE_MAP(CBaseTemplateDlg, CSkinDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_COMMAND_FUNC(ID_REQUEST_FEATURE, RequestAFeature)
    ON_COMMAND_FUNC(ID_REFER_FRIEND, ReferAVarnok)
    ON_COMMAND(ID_PROGRAM_OPTIONS, OnOptions)
    ON_COMMAND_FUNC(ID_INSTRUCTIONS, HelpFile)
    ON_COMMAND_FUNC(ID_WEBSITE, Forum)
    ON_COMMAND(ID_UNUSED_32786, OnUnusedCommand)
    ON_COMMAND(ID_BUG_REPORT, OnBugReport)
    ON_COMMAND(ID_UNUSED_32787, OnUnusedCommand)
    ON_COMMAND(ID_ROOM_TAB_20S, OnOpenRoomTab20s)
    ON_COMMAND(ID_ROOM_TAB_30S, OnOpenRoomTab30s)
    ON_COMMAND(ID_ROOM_TAB_40S, OnOpenRoomTab40s)
    ON_COMMAND(ID_ROOM_TAB_50, OnOpenRoomTab50)
    ON_COMMAND(ID_FACEBOOK_BOOKMARK, OnOpenFacebookBookmark)
    ON_COMMAND(ID_ROOM_DIVA, OnOpenGamePage)
    ON_COMMAND(ID_ABOUT, OnAbout)
    ON_MESSAGE(WM_TRAYNOTIFY, OnTrayNotify)
    ON_COMMAND(ID_TRAY_RESTORE, OnTrayRestore)
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_SHOW_HINT, OnShowHint)
    ON_BN_CLICKED(IDC_EXPAND, OnExpandCollapse)
    ON_BN_CLICKED(IDC_PLAY_HINT, OnPlayHint)
    ON_BN_CLICKED(IDC_AUTOPLAY, OnAutoPlay)
    ON_COMMAND(ID_TRAY_OPTIONS, OnOptions)
    ON_BN_CLICKED(IDC_TEST_BUTTON, OnUnusedCommand)
END_MESSAGE_MAP()

CBaseTemplateDlg::CBaseTemplateDlg(CWnd* pParent)
    : CSkinDialog(IDD_MAIN_DIALOG, IDB_SKIN, pParent)
{
    // A zero date until AutoPlay starts; the clock timer that subtracts it is set in OnAutoPlay
    // together with a fresh start time.
    autoPlayStartTime = COleDateTime(0.0);
    m_hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_MAIN_ICON));
}

CBaseTemplateDlg::~CBaseTemplateDlg() = default;

void CBaseTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CSkinDialog::DoDataExchange(pDX);
}

BOOL CBaseTemplateDlg::OnInitDialog()
{
    // The base class runs first so that the dialog's controls exist for the subclassing and moves
    // below.
    CSkinDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, (LPARAM)m_hIcon);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)m_hIcon);
    // From here the board-view control is painted by m_display, whose SetStatus and ShowActions
    // invalidate it once it has a window.
    m_display.SubclassDlgItem(IDC_BOARD_VIEW, this);
    LoadSmallIcons();
    InitStatusString();
    // Seeds rand once for the program's run.
    srand(static_cast<unsigned>(time(nullptr)));
    // LoadSettings runs before the calls that read alwaysOnTop, playSoundOnStart and soundFile.
    LoadSettings();
    ApplyAlwaysOnTop(true);
    PlayStartupSound();
    clockEnabled = 0;
    readyForStep = 1;
    SetPanelText(PANE_GAMES, "Games: 0", TRUE);
    SetPanelText(PANE_HISCORE, "HiScore: 0", TRUE);
    SetPanelText(PANE_TOKENS, "Tokens: 0", TRUE);
    // Stored for the game screen reader, which reads it; set before the monitor timer starts below
    // so its first tick sees it.
    mainDialogWnd = m_hWnd;
    // Needs m_hWnd, as the tray record names this window as the receiver of WM_TRAYNOTIFY.
    FillTrayRecord();
    // Layout runs before enlarging: the label is placed from the client size at this moment, and
    // the enlargement below moves neither it nor the buttons.
    LayOutButtons();
    EnlargeForHighDpi();
    // Monitoring starts at once and re-arms itself each tick; the clock pane stays silent until
    // the enable timer fires a minute from now.
    SetTimer(IDT_MONITOR, MONITOR_PERIOD_MS);
    SetTimer(IDT_CLOCK_ENABLE, CLOCK_ENABLE_AFTER_MS);
    return TRUE;
}

void InitStatusString()
{
    defaultStatus = "";
    for (int i = 0; i < STATUS_LENGTH; ++i)
        defaultStatus += STATUS_OFF;
}

void CBaseTemplateDlg::LoadSmallIcons()
{
    const HINSTANCE module = AfxGetResourceHandle();
    browseIcon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(IDI_BROWSE), IMAGE_ICON,
                                     SMALL_ICON_SIZE, SMALL_ICON_SIZE, LR_DEFAULTCOLOR);
    playSoundIcon = (HICON)::LoadImageA(module, MAKEINTRESOURCEA(IDI_PLAY_SOUND), IMAGE_ICON,
                                        SMALL_ICON_SIZE, SMALL_ICON_SIZE, LR_DEFAULTCOLOR);
}

// Start-up brings the dialog to the front before it enters the top-most
// band; the options dialog's OK only moves it between the bands.
void CBaseTemplateDlg::ApplyAlwaysOnTop(bool bringToFront)
{
    if (alwaysOnTop) {
        if (bringToFront)
            SetForegroundWindow();
        SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    } else {
        SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
}

void CBaseTemplateDlg::PlayStartupSound()
{
    if (!playSoundOnStart || soundFile.IsEmpty())
        return;
    const CString path = MakeFullPath(GetAppDirectory(), soundFile);
    gPlaySound(path, SND_ASYNC);
}

void CBaseTemplateDlg::FillTrayRecord()
{
    // Cleared first so every field not set below, including the later record's extras, is zero.
    trayIconData = NOTIFYICONDATAA{};
    trayIconData.cbSize = TRAY_RECORD_SIZE;
    trayIconData.hWnd = m_hWnd;
    trayIconData.uID = TRAY_ICON_ID;
    trayIconData.uCallbackMessage = WM_TRAYNOTIFY;
    trayIconData.hIcon = ::LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDI_MAIN_ICON));
    lstrcpynA(trayIconData.szTip, TRAY_TIP, sizeof trayIconData.szTip);
    trayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
}

void CBaseTemplateDlg::LayOutButtons()
{
    RECT client;
    GetClientRect(&client);
    // Example: a 228 x 320 client puts the label at (153, 303); FALSE skips repainting it.
    const int w = client.right - client.left, h = client.bottom - client.top;
    if (CWnd* label = GetDlgItem(IDC_SPARE_LABEL))
        label->MoveWindow(w - LABEL_FROM_RIGHT, h - LABEL_FROM_BOTTOM, LABEL_SIZE.cx, LABEL_SIZE.cy, FALSE);
    for (const ButtonPlace& place : BUTTON_PLACES)
        if (CWnd* button = GetDlgItem(place.id))
            button->MoveWindow(place.x, place.y, place.width, place.height, TRUE);
}

void CBaseTemplateDlg::EnlargeForHighDpi()
{
    const HDC screen = ::GetDC(nullptr);
    // Mean of the two axes, remainder dropped: 120 and 144 give 132, which takes the 1.21 height
    // factor.
    const int d = (::GetDeviceCaps(screen, LOGPIXELSX) + ::GetDeviceCaps(screen, LOGPIXELSY)) / 2;
    ::ReleaseDC(nullptr, screen);
    // At 96 dpi or less the template's size and the panel's place stay as they are.
    if (d <= STANDARD_DPI)
        return;
    // The skin's size, from a fresh copy of the program's own picture.
    BITMAP skin = {};
    {
        // The CBitmap owns the attached handle and deletes it when the block ends; only the size
        // read into skin is kept.
        CBitmap picture;
        picture.Attach(::LoadBitmapA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDB_SKIN)));
        picture.GetBitmap(&skin);
    }
    const RECT& panel = HIGH_DPI_PANEL_RECT;
    // The board view moves to a fixed 220 x 180 rectangle at (8, 11).
    if (CWnd* view = GetDlgItem(IDC_BOARD_VIEW))
        view->MoveWindow(panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top, TRUE);
    SIZE size;
    if (HighDpiWindowSize(d, skin.bmWidth, skin.bmHeight, size))
        SetWindowPos(&CWnd::wndTop, 0, 0, size.cx, size.cy, SWP_NOMOVE);
}
