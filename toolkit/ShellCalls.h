// Opening a document or web page and playing a sound file go through these
// two pointers instead of calling the shell and the sound API directly, so a
// test can watch what would have been opened or played without a browser or a
// sound card. They point at ShellExecuteA and sndPlaySoundA unless a test swaps
// them (ScopedShellCalls restores the previous pair when it goes).
#pragma once

#include <windows.h>

using ShellExecuteFn = HINSTANCE(WINAPI *)(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT);
using PlaySoundFn = BOOL(WINAPI *)(LPCSTR, UINT);

extern ShellExecuteFn gShellExecute;
extern PlaySoundFn gPlaySound;

class ScopedShellCalls {
public:
    ScopedShellCalls(ShellExecuteFn shellExecute, PlaySoundFn playSound)
        : m_shellExecute(gShellExecute), m_playSound(gPlaySound)
    {
        gShellExecute = shellExecute;
        gPlaySound = playSound;
    }
    ~ScopedShellCalls()
    {
        gShellExecute = m_shellExecute;
        gPlaySound = m_playSound;
    }
    ScopedShellCalls(const ScopedShellCalls &) = delete;
    ScopedShellCalls &operator=(const ScopedShellCalls &) = delete;

private:
    ShellExecuteFn m_shellExecute;
    PlaySoundFn m_playSound;
};
