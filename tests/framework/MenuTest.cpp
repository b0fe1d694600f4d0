#include <gtest/gtest.h>

#include <vector>

#include "framework/Framework.h"
#include "TimedTestDialog.h"
#include "framework_test_ids.h"

namespace {

TEST(CMenu, LoadsTheResourceAndHandsOutItsPopup)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(menu.GetSubMenu(0), popup);   // the same wrapper each time
    EXPECT_EQ(menu.GetSubMenu(1), nullptr);
    EXPECT_EQ(popup->GetSubMenu(0), nullptr);   // a plain item opens nothing

    const std::vector<UINT> ids = {ID_CMD_DERIVED, 0, ID_CMD_APP, 0, 57665};
    ASSERT_EQ(popup->GetMenuItemCount(), (int)ids.size());
    for (int i = 0; i < (int)ids.size(); ++i)
        EXPECT_EQ(popup->GetMenuItemID(i), ids[(size_t)i]) << "item " << i;

    EXPECT_FALSE(menu.LoadMenu(IDR_MISSING_MENU));
    EXPECT_EQ(menu.m_hMenu, nullptr);
}

TEST(CMenu, DestroysTheMenuItOwnsButNotAPopupOrADetachedMenu)
{
    HMENU owned = nullptr, popup = nullptr, detached = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
        owned = menu.m_hMenu;
        {
            CMenu* sub = menu.GetSubMenu(0);
            ASSERT_NE(sub, nullptr);
            popup = sub->m_hMenu;
        }
        EXPECT_TRUE(::IsMenu(popup));   // still there while its menu is
        CMenu other;
        ASSERT_TRUE(other.LoadMenu(IDR_TEST_MENU));
        detached = other.Detach();
    }
    EXPECT_FALSE(::IsMenu(owned));
    EXPECT_FALSE(::IsMenu(popup));
    EXPECT_TRUE(::IsMenu(detached));
    ::DestroyMenu(detached);
}

// Runs the shortcut menu from a timer and picks its third item with the
// keyboard, as a user would; the command reaches the dialog's map.
class CMenuHostDlg : public CTimedTestDlg {
public:
    CMenuHostDlg() : CTimedTestDlg(1, 50) {}
    std::vector<UINT> commands;
    BOOL tracked = FALSE;

protected:
    static void CALLBACK PickThirdItem(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND shown = ::FindWindowA("#32768", nullptr);
        if (!shown)
            return;   // not up yet
        ::KillTimer(nullptr, id);
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) {
            ::PostMessageA(shown, WM_KEYDOWN, key, 0);
            ::PostMessageA(shown, WM_KEYUP, key, 0);
        }
    }

    // Closes the menu should the keys not reach it, so the test fails
    // instead of hanging.
    static void CALLBACK GiveUp(HWND, UINT, UINT_PTR id, DWORD)
    {
        ::KillTimer(nullptr, id);
        ::EndMenu();
    }

    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == 1) {
            KillTimer(1);
            CMenu menu;
            menu.LoadMenu(IDR_TEST_MENU);
            RECT r;
            GetWindowRect(&r);
            UINT_PTR picker = ::SetTimer(nullptr, 0, 50, PickThirdItem);
            UINT_PTR guard = ::SetTimer(nullptr, 0, 5000, GiveUp);
            tracked = menu.GetSubMenu(0)->TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN,
                                                        r.right - 10, r.bottom - 10, this);
            ::KillTimer(nullptr, picker);
            ::KillTimer(nullptr, guard);
            PostMessage(WM_NULL);
            SetTimer(2, 200);   // ends the test whether or not a command came
            return;
        }
        KillTimer(nIDEvent);
        EndDialog(IDOK);
    }
    void OnRestore() { commands.push_back(ID_CMD_DERIVED); }
    void OnOptions() { commands.push_back(ID_CMD_APP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuHostDlg, CTimedTestDlg)
    ON_WM_TIMER()
    ON_COMMAND(ID_CMD_DERIVED, OnRestore)
    ON_COMMAND(ID_CMD_APP, OnOptions)
END_MESSAGE_MAP()

}  // namespace

TEST(CMenu, ChosenItemOfTheShortcutMenuReachesTheOwnerAsACommand)
{
    CMenuHostDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.tracked);
    EXPECT_EQ(dlg.commands, std::vector<UINT>{ID_CMD_APP});
}
