// Ids of the framework tests' resources.
#pragma once

#define IDD_FRAMEWORK_TEST 100
#define IDD_MISSING 199
#define IDD_NO_CANCEL 102
#define IDB_TEST_PICTURE 300
#define IDB_MISSING 399
// The menu test expects this menu's first popup to list ID_CMD_DERIVED, a separator, ID_CMD_APP, a
// separator, then item 57665.
#define IDR_TEST_MENU 137
// The menu test expects loading this id to fail and leave the menu's handle null.
#define IDR_MISSING_MENU 499

#define IDC_CHECK 1001
#define IDC_EDIT 1002
#define IDC_OWNER_BUTTON 1003
#define IDC_COMBO 1004
#define IDC_SLIDER 1005
#define IDC_CANVAS 1006
#define IDC_BASE_BUTTON 1007

#define ID_CMD_DERIVED 0x8101
#define ID_CMD_BOTH 0x8102
#define ID_CMD_APP 0x8103
#define ID_CMD_NOBODY 0x8104
#define ID_CMD_FREE 0x8105
