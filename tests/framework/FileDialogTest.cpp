/*
 * Drives modal file dialogs by simulating a user so tests can check their results and ownership.
 * RunAnswered arms a thread timer and calls DoModal; the dialog's own message loop then runs
 * AnswerFileDialog. That callback finds the dialog among the thread's visible windows, records its
 * owner, and either types a name and posts OK or posts Cancel. The g_ globals carry state between
 * the test, the timer and the CHostDlg chain, and must be reset between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/Dialog.h"
#include "framework/FileDialog.h"
#include "framework/WinApp.h"
#include "TimedTestDialog.h"
#include "framework_test_ids.h"

#include <dlgs.h>

namespace {

// Set by RunAnswered before each run; read by AnswerFileDialog to choose between typing a name and
// cancelling.
const char* g_typedName = nullptr;   // null: cancel the dialog
int g_ticks = 0;
// Host dialogs share the file dialog's window class, so FindFileDialog skips these handles to
// avoid answering the wrong window.
HWND g_notFileDialog[2] = {nullptr, nullptr};   // the tests' own dialogs
HWND g_fileDialogOwner = nullptr;
// Captured while the file dialog is still open, because its owner is re-enabled once it closes.
bool g_fileDialogOwnerEnabled = true;

// Enumeration callback that writes the first visible window of the matched class, other than the
// two host dialogs, into found; returning FALSE stops EnumThreadWindows.
BOOL CALLBACK FindFileDialog(HWND hWnd, LPARAM found)
{
    // Longer class names are truncated by the 16-byte buffer and then fail the comparison.
    char cls[16] = "";
    ::GetClassNameA(hWnd, cls, sizeof cls);
    if (hWnd == g_notFileDialog[0] || hWnd == g_notFileDialog[1])
        return TRUE;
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
    // Polls every 100 ms, giving up after 100 empty ticks (about ten seconds) so a dialog that
    // never appears cannot leave the timer running.
    if (!dialog && ++g_ticks < 100)
        return;   // not up yet
    ::KillTimer(nullptr, id);
    if (!dialog)
        return;
    g_fileDialogOwner = ::GetWindow(dialog, GW_OWNER);
    g_fileDialogOwnerEnabled = g_fileDialogOwner && ::IsWindowEnabled(g_fileDialogOwner);
    if (g_typedName) {
        // Takes the name box from the cmb13 control, falling back to edt1 when cmb13 is absent.
        HWND name = ::GetDlgItem(dialog, cmb13);
        if (!name)
            name = ::GetDlgItem(dialog, edt1);
        ::SetWindowTextA(name, g_typedName);
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(dialog, IDOK));
    } else {
        ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

// The timer has no window, so SetTimer assigns its id and AnswerFileDialog kills it through the id
// it is given.
INT_PTR RunAnswered(CFileDialog& dlg, const char* typedName)
{
    g_typedName = typedName;
    g_ticks = 0;
    ::SetTimer(nullptr, 0, 100, AnswerFileDialog);
    // DoModal blocks, and the timer fires inside its message loop.
    return dlg.DoModal();
}

// A dialog that, from a timer, opens the next one (a file dialog at the
// end of the chain), none of them with a parent.
class CHostDlg : public CTimedTestDlg {
public:
    explicit CHostDlg(int slot) : CTimedTestDlg(1, 20), m_slot(slot) {}
    HWND self = nullptr;
    INT_PTR innerResult = 0;

    BOOL OnInitDialog() override
    {
        CTimedTestDlg::OnInitDialog();
        self = m_hWnd;
        // Registers this dialog in its slot so FindFileDialog ignores it.
        g_notFileDialog[m_slot] = m_hWnd;
        return TRUE;
    }

protected:
    void OnTimer(UINT_PTR nIDEvent)
    {
        KillTimer(nIDEvent);
        // Slot 0 opens slot 1, and slot 1 opens a file dialog and cancels it, giving a chain of
        // three windows that have no parents.
        if (m_slot == 0) {
            CHostDlg inner(1);
            innerResult = inner.DoModal();
            innerSelf = inner.self;
        } else {
            CFileDialog files(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
            innerResult = RunAnswered(files, nullptr);
        }
        // Each host closes itself with IDOK, so the outer innerResult is IDOK even though the file
        // dialog was cancelled.
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()

public:
    HWND innerSelf = nullptr;

private:
    int m_slot;
};

BEGIN_MESSAGE_MAP(CHostDlg, CTimedTestDlg)
    ON_WM_TIMER()
END_MESSAGE_MAP()

}  // namespace

TEST(CFileDialog, ChosenNameGetsTheDefaultExtensionAndFullPath)
{
    char temp[MAX_PATH] = "";
    ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
    // GetTempPathA returns a path ending in a separator, so the name can be appended directly.
    const std::string typed = std::string(temp) + "korr_chosen_sound";
    // The sound exists, as a user's would: typed without its extension.
    HANDLE f = ::CreateFileA((typed + ".wav").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    ::CloseHandle(f);

    CFileDialog dlg(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr, nullptr, 0, TRUE);
    ASSERT_EQ(RunAnswered(dlg, typed.c_str()), IDOK);
    // The name was typed without an extension, so ".wav" must come from the default extension
    // "wav".
    EXPECT_EQ(std::string(dlg.GetPathName()), typed + ".wav");
    EXPECT_EQ(std::string(dlg.GetFileName()), "korr_chosen_sound.wav");
    ::DeleteFileA((typed + ".wav").c_str());
}

TEST(CFileDialog, CancelReturnsIdCancel)
{
    CFileDialog dlg(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "Sounds|*.wav|All|*.*||");
    EXPECT_EQ(RunAnswered(dlg, nullptr), IDCANCEL);
}

TEST(CFileDialog, WithoutParentItBelongsToTheDialogOpenOverTheMainWindow)
{
    CWinApp app;
    CHostDlg main(0);   // the main window opens a dialog, which opens the file dialog
    app.m_pMainWnd = &main;
    g_fileDialogOwner = nullptr;
    g_fileDialogOwnerEnabled = true;
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(main.innerResult, IDOK);
    ASSERT_NE(main.innerSelf, nullptr);
    // With no parent passed in, the file dialog is expected to be owned by the innermost host
    // dialog, not by the main window.
    EXPECT_EQ(g_fileDialogOwner, main.innerSelf);
    EXPECT_FALSE(g_fileDialogOwnerEnabled);   // modal to that dialog
    // Clears the slots so later runs of FindFileDialog do not skip stale handles.
    g_notFileDialog[0] = g_notFileDialog[1] = nullptr;
}
