/*
 * Checks the program's menu and main dialog resources against fixed expectations. MenuText reads
 * an item's caption by position. ExpectPopup walks a list of expected entries, where id 0 stands
 * for a separator, and compares each one with the popup's item at the same position. The menu test
 * loads the menu bar and the tray menu straight from the executable. The dialog test opens the
 * skinned test dialog and inspects the live window built from the template.
 */
#include <gtest/gtest.h>

#include <string>

#include "SkinTestDialog.h"

using skintest::CSkinTestDlg;

namespace {

// Captions go into a 128-byte buffer, so a caption longer than 127 characters would be compared
// truncated.
std::string MenuText(HMENU menu, UINT position)
{
    char text[128] = "";
    ::GetMenuStringA(menu, position, text, sizeof(text), MF_BYPOSITION);
    return text;
}

// One entry of a popup: command id and caption, or a separator (id 0).
struct Item {
    UINT id;
    const char* caption;
};

void ExpectPopup(HMENU popup, std::initializer_list<Item> items, const char* name)
{
    ASSERT_NE(popup, nullptr) << name;
    // The item count is asserted first, so a missing or extra entry ends this helper before any
    // positions are compared; the ASSERT returns only from ExpectPopup, not from the test.
    ASSERT_EQ(::GetMenuItemCount(popup), (int)items.size()) << name;
    UINT position = 0;
    for (const Item& item : items) {
        if (item.id == 0) {
            // Only the MF_SEPARATOR bit is checked for separators; the caption given in their
            // entry is never compared.
            EXPECT_EQ(::GetMenuState(popup, position, MF_BYPOSITION) & MF_SEPARATOR,
                      (UINT)MF_SEPARATOR)
                << name << " " << position;
        } else {
            EXPECT_EQ(::GetMenuItemID(popup, (int)position), item.id) << name << " " << position;
            // MenuText returns a std::string, so EXPECT_EQ compares text, not pointers.
            EXPECT_EQ(MenuText(popup, position), item.caption) << name << " " << position;
        }
        ++position;
    }
}

}  // namespace

TEST(MainResources, MenuBarAndTrayMenu)
{
    // The module handle of the running executable is used, so the menu resources must be linked
    // into the test program itself.
    HMENU bar = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(::GetMenuItemCount(bar), 3);
    EXPECT_EQ(MenuText(bar, 0), "Options");
    EXPECT_EQ(MenuText(bar, 1), "Rooms");
    EXPECT_EQ(MenuText(bar, 2), "Help");
    // The popups are found by the bar positions 0, 1 and 2, whose captions were just checked.
    ExpectPopup(::GetSubMenu(bar, 0),
                {{ID_PROGRAM_OPTIONS, "Program options"}, {0, ""},
                 {ID_REQUEST_FEATURE, "Request a feature"}},
                "Options");
    ExpectPopup(::GetSubMenu(bar, 1), {{ID_ROOM_DIVA, "Diva"}}, "Rooms");
    ExpectPopup(::GetSubMenu(bar, 2),
                {{ID_ABOUT, "About Korrindel Varnok"}, {0, ""}, {ID_WEBSITE, "Website"},
                 {ID_INSTRUCTIONS, "Instructions"}, {0, ""},
                 {ID_BUG_REPORT, "&Submit a bug report"}},
                "Help");
    ::DestroyMenu(bar);

    HMENU tray = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_TRAY_MENU));
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(::GetMenuItemCount(tray), 1);
    // The tray menu is a single popup item, and its submenu holds the commands.
    EXPECT_EQ(MenuText(tray, 0), "POPUP");
    ExpectPopup(::GetSubMenu(tray, 0),
                {{ID_TRAY_RESTORE, "Restore"}, {0, ""}, {ID_TRAY_OPTIONS, "Options"}, {0, ""},
                 {ID_TRAY_EXIT, "Exit"}},
                "tray");
    EXPECT_EQ(ID_TRAY_EXIT, 57665);
    ::DestroyMenu(tray);
}

// The main window's template: caption, styles, menu, and every control with
// its caption, styles and place in dialog units. The four push buttons are
// looked at as the template made them, before binding turned them
// owner-drawn and out of the Tab order.
TEST(MainResources, MainDialogTemplate)
{
    // A null module searches the executable, so a missing template fails here with a clear message
    // before any dialog is created.
    HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(IDD_MAIN_DIALOG), RT_DIALOG);
    ASSERT_NE(found, nullptr);

    skintest::RunInSkinDialog([](CSkinTestDlg& dlg) {
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_STREQ(caption, "Korrindel Varnok 1.8 - Diva version");
        const DWORD style = dlg.GetStyle();
        for (DWORD bit : {(DWORD)WS_POPUP, (DWORD)WS_CAPTION, (DWORD)WS_SYSMENU,
                          (DWORD)WS_MINIMIZEBOX, (DWORD)DS_MODALFRAME})
            EXPECT_EQ(style & bit, bit) << std::hex << bit;
        EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
        EXPECT_EQ(dlg.GetExStyle() & WS_EX_APPWINDOW, (DWORD)WS_EX_APPWINDOW);
        EXPECT_NE(::GetMenu(dlg.m_hWnd), nullptr);

        // The template's size of 151 by 202 dialog units is mapped with the dialog's own font, so
        // the client-size comparison holds for any font metrics.
        CRect size(0, 0, 151, 202);
        ::MapDialogRect(dlg.m_hWnd, &size);
        CRect client;
        dlg.GetClientRect(&client);
        EXPECT_EQ(client.Width(), size.Width());
        EXPECT_EQ(client.Height(), size.Height());

        struct Control {
            int id;
            const char* className;
            const char* caption;
            CRect place;   // dialog units: x, y, width, height
            bool visible;
            DWORD kind;    // button style or SS_LEFT
        } const controls[] = {
            {IDC_BOARD_VIEW, "Static", "", {5, 7, 141, 109}, false /* hidden by the test */, SS_LEFT},
            {IDC_SPARE_LABEL, "Static", "", {82, 145, 37, 8}, false, SS_LEFT},
            {IDC_TEST_BUTTON, "Button", "TEST", {50, 188, 50, 14}, false, BS_PUSHBUTTON},
        };
        for (const Control& c : controls) {
            CWnd* control = dlg.GetDlgItem(c.id);
            ASSERT_NE(control, nullptr) << c.id;
            char className[32] = "";
            ::GetClassNameA(control->m_hWnd, className, sizeof(className));
            EXPECT_STRCASEEQ(className, c.className) << c.id;
            CString text;
            control->GetWindowText(text);
            EXPECT_STREQ(text, c.caption) << c.id;
            EXPECT_EQ(control->IsWindowVisible() != FALSE, c.visible) << c.id;
            // SS_LEFT and BS_PUSHBUTTON are both zero, so this check requires the low four type
            // bits to be clear.
            EXPECT_EQ(control->GetStyle() & 0x0F, c.kind) << c.id;
            // Place and size are mapped to pixels each on its own, as the
            // dialog manager does.
            CRect expected = c.place;
            ::MapDialogRect(dlg.m_hWnd, &expected);
            // MapDialogRect scales each coordinate on its own, so right and bottom still hold a
            // width and height; adding the mapped left and top turns them into edges, e.g. {5, 7,
            // 141, 109} gives right = map(141) + map(5).
            expected.right += expected.left;
            expected.bottom += expected.top;
            CRect actual;
            control->GetWindowRect(&actual);
            // GetWindowRect returns screen coordinates; converting them to client coordinates
            // gives the same origin the template's places use.
            dlg.ScreenToClient(&actual);
            EXPECT_EQ(actual.left, expected.left) << c.id;
            EXPECT_EQ(actual.top, expected.top) << c.id;
            EXPECT_EQ(actual.right, expected.right) << c.id;
            EXPECT_EQ(actual.bottom, expected.bottom) << c.id;
        }
        EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_BUTTON)->GetStyle() & WS_TABSTOP, (DWORD)WS_TABSTOP);
        EXPECT_EQ(dlg.GetDlgItem(IDC_BOARD_VIEW)->GetStyle() & WS_GROUP, (DWORD)WS_GROUP);
        EXPECT_EQ(dlg.GetDlgItem(IDC_SPARE_LABEL)->GetStyle() & WS_GROUP, (DWORD)WS_GROUP);

        struct Button {
            int id;
            const char* caption;
        } const buttons[] = {
            {IDC_AUTOPLAY, "AutoPlay"},
            {IDC_SHOW_HINT, "Show Hint"},
            {IDC_PLAY_HINT, "Play Hint"},
            {IDC_EXPAND, "Collapse"},
        };
        // The four bound buttons are checked only for caption and visibility, because the test
        // dialog moves them to fixed pixel places after creation.
        for (const Button& b : buttons) {
            CString text;
            dlg.GetDlgItem(b.id)->GetWindowText(text);
            EXPECT_STREQ(text, b.caption) << b.id;
            EXPECT_TRUE(dlg.GetDlgItem(b.id)->IsWindowVisible()) << b.id;
        }
    });
}
