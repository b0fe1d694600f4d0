// Ids of the options and About dialogs, their controls, and the icons:
// 128 (the program's icon, 32 x 32 with a 16 x 16 image, also the tray icon),
// 133 and 134 (16 x 16, the options dialog's test-sound and browse buttons).
#ifndef KORR_IDS_DIALOGS_H
#define KORR_IDS_DIALOGS_H

#define IDI_MAIN_ICON               128
#define IDI_PLAY_SOUND              133
#define IDI_BROWSE                  134

// The About box and its controls.
#define IDD_ABOUTBOX                100
#define IDC_ABOUT_TRADEMARK         999
#define IDC_ABOUT_COPYRIGHT         1000
#define IDC_ABOUT_WEBSITE_LINK      1062
#define IDC_ABOUT_CONTACT_LINK      1063

// The "Program options" dialog and its controls.
#define IDD_PROGRAM_OPTIONS         130
#define IDC_OPT_SPEED_GROUP         1001
#define IDC_OPT_CLASSIC             1012
#define IDC_OPT_BLITZ               1013
#define IDC_OPT_FRUITS_BADGE        1014
#define IDC_OPT_TEST_SOUND          1036
#define IDC_OPT_BROWSE              1037
#define IDC_OPT_SOUND_FILE          1040
#define IDC_OPT_PLAY_TIME           1041
#define IDC_OPT_ALWAYS_PLAY_AGAIN   1042
#define IDC_OPT_ALWAYS_ON_TOP       1043
#define IDC_OPT_ALWAYS_HINT         1044
#define IDC_OPT_SPEED_SLIDER        1045
#define IDC_OPT_PLAY_SOUND_ON_START 1047
#define IDC_OPT_DEFAULT             1161
#define IDC_OPT_MINIMIZE_TO_TRAY    1263

#endif
