#include <gtest/gtest.h>

#include <string>

#include "framework/FileDialog.h"

#include <dlgs.h>

namespace {

const char* g_typedName = nullptr;   // null: cancel the dialog
int g_ticks = 0;

BOOL CALLBACK FindFileDialog(HWND hWnd, LPARAM found)
{
    char cls[16] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (std::string(cls) == "#32770" && ::IsWindowVisible(hWnd)) {
        *reinterpret_cast<HWND*>(found) = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the file dialog's own message loop: answers it like a user.
void CALLBACK AnswerFileDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindFileDialog, (LPARAM)&dialog);
    if (!dialog && ++g_ticks < 100)
        return;   // not up yet
    ::KillTimer(nullptr, id);
    if (!dialog)
        return;
    if (g_typedName) {
        HWND name = ::GetDlgItem(dialog, cmb13);
        if (!name)
            name = ::GetDlgItem(dialog, edt1);
        ::SetWindowTextA(name, g_typedName);
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, IDOK));
    } else {
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

INT_PTR RunAnswered(CFileDialog& dlg, const char* typedName)
{
    g_typedName = typedName;
    g_ticks = 0;
    ::SetTimer(nullptr, 0, 100, AnswerFileDialog);
    return dlg.DoModal();
}

}  // namespace

TEST(CFileDialog, ChosenNameGetsTheDefaultExtensionAndFullPath)
{
    char temp[MAX_PATH] = "";
    ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
    const std::string typed = std::string(temp) + "korr_chosen_sound";
    // The sound exists, as a user's would: typed without its extension.
    HANDLE f = ::CreateFileA((typed + ".wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    ::CloseHandle(f);

    CFileDialog dlg(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr, 0, TRUE);
    ASSERT_EQ(RunAnswered(dlg, typed.c_str()), IDOK);
    EXPECT_EQ(std::string(dlg.GetPathName()), typed + ".wav");
    EXPECT_EQ(std::string(dlg.GetFileName()), "korr_chosen_sound.wav");
    ::DeleteFileA((typed + ".wav").c_str());
}

TEST(CFileDialog, CancelReturnsIdCancel)
{
    CFileDialog dlg(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Sounds|*.wav|All|*.*||");
    EXPECT_EQ(RunAnswered(dlg, nullptr), IDCANCEL);
}
