// Runs a real dialog modally and drives it from inside its own message loop:
// once the dialog's window is up, the script runs with that window (a
// thread timer's callback, dispatched by the dialog's loop).  A script that
// leaves the dialog open gets it closed as by the close box, so a failed
// check never leaves the test waiting.
#pragma once

#include <windows.h>

#include <functional>

#include "framework/Dialog.h"

class ScriptedDialog {
public:
    using Script = std::function<void(HWND dialog)>;

    static INT_PTR Run(CDialog& dialog, Script script)
    {
        s_dialog = &dialog;
        s_script = std::move(script);
        s_ticks = 0;
        ::SetTimer(nullptr, 0, TICK_MS, &ScriptedDialog::OnTick);
        const INT_PTR result = dialog.DoModal();
        s_dialog = nullptr;
        s_script = nullptr;
        return result;
    }

    // Clicks a button (or check box, or radio button) of the dialog.
    static void Click(HWND dialog, int id)
    {
        ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }

    static bool IsChecked(HWND dialog, int id)
    {
        return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
    }

    static bool IsEnabled(HWND dialog, int id)
    {
        return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
    }

    static std::string Text(HWND window)
    {
        char text[512] = "";
        ::GetWindowTextA(window, text, sizeof text);
        return text;
    }

private:
    static constexpr UINT TICK_MS = 20;
    static constexpr int MAX_TICKS = 250;   // 5 s for the dialog to show

    static void CALLBACK OnTick(HWND, UINT, UINT_PTR id, DWORD)
    {
        HWND window = s_dialog ? s_dialog->m_hWnd : nullptr;
        if ((!window || !::IsWindowVisible(window)) && ++s_ticks < MAX_TICKS)
            return;
        ::KillTimer(nullptr, id);
        if (!window)
            return;
        Script script = std::move(s_script);
        if (script)
            script(window);
        if (::IsWindow(window))
            ::PostMessageA(window, WM_CLOSE, 0, 0);
    }

    static inline CDialog* s_dialog = nullptr;
    static inline Script s_script;
    static inline int s_ticks = 0;
};
