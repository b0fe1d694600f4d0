// Ids of the main dialog, its controls, menus, skin, buttons, hint mark and icon 128.
// (Icon 128 is named in ids_dialogs.h.)
#ifndef KORR_IDS_MAIN_H
#define KORR_IDS_MAIN_H

// Dialog template of the main window.
#define IDD_MAIN_DIALOG 102

// Controls of the main dialog.
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_EXPAND 1006
#define IDC_BOARD_VIEW 1009
#define IDC_SPARE_LABEL 1010
#define IDC_TEST_BUTTON 1011

// Menus: the menu bar of the main dialog and the tray icon's popup.
#define IDR_MAIN_MENU 129
#define IDR_TRAY_MENU 137

// Menu and window commands. Those marked "no item" are carried by no menu
// item; they act only when a WM_COMMAND with that id reaches the dialog.
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_REFER_FRIEND 32773       /* no item */
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_ROOM_DIVA 32778
#define ID_FACEBOOK_BOOKMARK 32779  /* no item */
#define ID_INSTRUCTIONS 32781
#define ID_ROOM_TAB_20S 32782       /* no item */
#define ID_ROOM_TAB_30S 32783       /* no item */
#define ID_ROOM_TAB_40S 32784       /* no item */
#define ID_ROOM_TAB_50 32785        /* no item */
#define ID_UNUSED_32786 32786       /* no item, does nothing */
#define ID_UNUSED_32787 32787       /* no item, does nothing */
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
// The framework's ID_APP_EXIT (0xE141): the application closes the main window.
#define ID_TRAY_EXIT 57665

// Skin of the main dialog (227 x 330) and the preview panel's hint mark (23 x 23).
#define IDB_SKIN 156
#define IDB_HINT_MARK 158

// Button pictures (104 x 32): four per look, normal, hover, pressed, disabled.
#define IDB_COLLAPSE_NORMAL 138
#define IDB_COLLAPSE_HOVER 139
#define IDB_COLLAPSE_PRESSED 140
#define IDB_COLLAPSE_DISABLED 160
#define IDB_EXPAND_NORMAL 141
#define IDB_EXPAND_HOVER 142
#define IDB_EXPAND_PRESSED 143
#define IDB_EXPAND_DISABLED 161
#define IDB_PLAY_HINT_NORMAL 144
#define IDB_PLAY_HINT_HOVER 145
#define IDB_PLAY_HINT_PRESSED 146
#define IDB_PLAY_HINT_DISABLED 162
#define IDB_SHOW_HINT_NORMAL 147
#define IDB_SHOW_HINT_HOVER 148
#define IDB_SHOW_HINT_PRESSED 149
#define IDB_SHOW_HINT_DISABLED 163
#define IDB_AUTOPLAY_NORMAL 150
#define IDB_AUTOPLAY_HOVER 151
#define IDB_AUTOPLAY_PRESSED 152
#define IDB_AUTOPLAY_DISABLED 164
#define IDB_STOP_NORMAL 153
#define IDB_STOP_HOVER 154
#define IDB_STOP_PRESSED 155
#define IDB_STOP_DISABLED 159

#endif
