// The assistant's main dialog: the skinned window with the preview panel,
// four buttons and five panes, and everything the program does while it
// runs.  The dialog is run modally by the application object; its modal
// loop is the program's only message loop and every handler runs on that
// thread.
//
// The work is split by concern over several files:
//   MainDialog.cpp       construction, start-up (OnInitDialog), message map
//   PlayLoop.cpp         timers, AutoPlay / Show Hint / Play Hint, the steps
//   Statistics.cpp       games, high score and tokens from game-over screens
//   WindowCommands.cpp   menus, tray icon, collapse and expand, web pages
//
// Handlers nest: GameScreen::PlayActions waits between clicks while it
// dispatches messages, so timer ticks and button commands can run inside a
// play step.  readyForStep keeps a second step (or a hint) from starting
// meanwhile, and the play timer kills itself at the start of its tick.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "app/AppConstants.h"
#include "app/VarnokDisplay.h"
#include "engine/Engine.h"
#include "framework/Framework.h"
#include "screen/GameScreen.h"
#include "skin/SkinDialog.h"

class MainDialogProbe;

class CBaseTemplateDlg : public CSkinDialog {
public:
    explicit CBaseTemplateDlg(CWnd* pParent = nullptr);
    ~CBaseTemplateDlg() override;

    Engine m_engine;
    GameScreen m_gameScreen;
    VarnokDisplay m_display;
    HICON m_hIcon = nullptr;
    uint8_t clockEnabled = 0;   // set by the clock-enable timer, a minute after start-up
    uint8_t readyForStep = 1;   // no play step waits for the search; a step or hint may start
    COleDateTime autoPlayStartTime;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // Play loop.
    void OnTimer(UINT_PTR nIDEvent);
    void OnAutoPlay();
    void OnShowHint();
    void OnPlayHint();
    void MonitorStep();
    void PlayStep();
    void StartPlayTimeLimit();
    void OnMonitorTick();
    void OnPlayTick();
    void WatchTakeOver();
    void OnPlayPendingTick();
    void OnHintPendingTick();
    void OnClockTick();
    void OnFocusWatchTick();
    void OnHideToTrayTick();

    // Statistics.
    void UpdateStatistics(StatusString status);

    // Menus, tray and window commands.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnOptions();
    void OnAbout();
    void OnBugReport();
    void OnUnusedCommand();
    void OnOpenGamePage();
    void OnOpenFacebookBookmark();
    void OnOpenRoomTab20s();
    void OnOpenRoomTab30s();
    void OnOpenRoomTab40s();
    void OnOpenRoomTab50();
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    void OnTrayRestore();
    void OnClose();
    void OnExpandCollapse();

    // Start-up steps.
    void LoadSmallIcons();
    void ApplyAlwaysOnTop(bool bringToFront);
    void PlayStartupSound();
    void FillTrayRecord();
    void LayOutButtons();
    void EnlargeForHighDpi();

    void SetStatusText(const char* text) { SetPanelText(PANE_STATUS, text, TRUE); }

    DECLARE_MESSAGE_MAP()

private:
    friend class MainDialogProbe;   // tests read and drive the handlers
};

// defaultStatus := STATUS_LENGTH times STATUS_OFF.
void InitStatusString();

// The outer window size for a screen of d dots per inch (the mean of the two
// axes, remainder dropped) and a skin of skinWidth x skinHeight pixels.
// False, leaving size alone, when d is 96 or less: the template's size holds.
bool HighDpiWindowSize(int d, int skinWidth, int skinHeight, SIZE& size);
