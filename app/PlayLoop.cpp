// The play loop: the main dialog's timers and its AutoPlay, Show Hint and
// Play Hint buttons.  No thread and no loop of its own: timer 104 searches
// for the game and monitors it, timer 105 plays one step per tick while auto
// play runs, and 110 and 112 poll for the end of a move search.
#include "app/MainDialog.h"

#include "app/RunState.h"
#include "resources/ids.h"
#include "settings/Settings.h"
#include "support/Support.h"
#include "toolkit/Input.h"

uint32_t playHintPressTick = 0;
uint8_t focusGracePending = 0;
POINT takeOverPoint = {0, 0};
uint32_t takeOverSince = 0;
uint8_t takeOverStarted = 0;
uint8_t takeOverDown = 0;
ButtonDownFn gTakeOverButtonDown = IsMouseButtonDown;
TickCountFn gTakeOverClock = ::GetTickCount;

namespace {

UINT PlayPeriodMs()
{
    return static_cast<UINT>(playSpeed * PLAY_SPEED_UNIT_MS);
}

bool HasMove(POINT p)
{
    return p.x >= 0 && p.y >= 0;
}

bool BugReportOpen()
{
    return ::FindWindowA(BUG_REPORT_CLASS, BUG_REPORT_TITLE) != nullptr;
}

// A window of this program other than the main dialog is in front: one of
// its dialogs (options, about, a file dialog, the bug report), where the
// user is typing.
bool OwnWindowInFront(HWND mainDialog)
{
    const HWND front = ::GetForegroundWindow();
    DWORD process = 0;
    return front && front != mainDialog && ::GetWindowThreadProcessId(front, &process) &&
           process == ::GetCurrentProcessId();
}

}  // namespace

void CBaseTemplateDlg::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent) {
    case IDT_MINIMIZE_TO_TRAY: OnHideToTrayTick(); break;
    case IDT_MONITOR: OnMonitorTick(); break;
    case IDT_PLAY: OnPlayTick(); break;
    case IDT_PLAY_TIME_LIMIT:
        KillTimer(IDT_PLAY_TIME_LIMIT);
        alwaysPlayAgain = 0;   // the current game is finished, then auto play stops
        break;
    case IDT_CLOCK: OnClockTick(); break;
    case IDT_CLOCK_ENABLE:
        KillTimer(IDT_CLOCK_ENABLE);
        clockEnabled = 1;
        break;
    case IDT_FOCUS_WATCH: OnFocusWatchTick(); break;
    case IDT_HINT_PENDING: OnHintPendingTick(); break;
    case IDT_PLAY_PENDING: OnPlayPendingTick(); break;
    default: break;
    }
    CSkinDialog::OnTimer(nIDEvent);
}

// ---------------------------------------------------------------- buttons

void CBaseTemplateDlg::OnAutoPlay()
{
    if (!autoPlayOn && !m_gameScreen.LocateGame())
        return;
    autoPlayOn = !autoPlayOn;
    const bool start = autoPlayOn != 0;

    if (start && !playHintMode) {
        POINT cursor;
        if (::GetCursorPos(&cursor))
            ::SetCursorPos(cursor.x, cursor.y - AUTOPLAY_CURSOR_LIFT_PX);
    }
    if (start) {
        SetTimer(IDT_PLAY, FIRST_PLAY_TICK_MS);
        StartPlayTimeLimit();
        autoPlayStartTime = COleDateTime::GetCurrentTime();
        SetTimer(IDT_CLOCK, CLOCK_PERIOD_MS);
    } else {
        playHintMode = 0;
        KillTimer(IDT_PLAY);
        KillTimer(IDT_PLAY_TIME_LIMIT);
        KillTimer(IDT_CLOCK);
    }
    // With a play time chosen, every start and stop switches playing again on.
    if (playTime < PLAY_TIME_NEVER_STOP && !alwaysPlayAgain)
        alwaysPlayAgain = 1;
    if (start) {
        if (!m_gameScreen.IsForeground())
            m_gameScreen.BringToFront();
        SetTimer(IDT_FOCUS_WATCH, FOCUS_WATCH_PERIOD_MS);
    } else {
        KillTimer(IDT_FOCUS_WATCH);
    }
    SetAutoPlayLook(autoPlayOn);
}

void CBaseTemplateDlg::OnPlayHint()
{
    if (!m_gameScreen.IsLocated() || autoPlayOn || !readyForStep)
        return;
    playHintPressTick = ::GetTickCount();
    const uint8_t modeBefore = playHintMode;
    playHintMode = 1;
    OnAutoPlay();
    // The game was lost since the last monitor tick and auto play did not
    // start: a later AutoPlay must not play a single move.
    if (!autoPlayOn)
        playHintMode = modeBefore;
}

void CBaseTemplateDlg::OnShowHint()
{
    if (!m_gameScreen.IsLocated() || autoPlayOn || !readyForStep)
        return;
    const StatusString status = m_gameScreen.Scan();
    m_display.SetStatus(status);
    UpdateStatistics(status);
    const ActionList actions = m_engine.GetActions(status);
    if (searchRunning.load(std::memory_order_acquire))
        SetTimer(IDT_HINT_PENDING, SEARCH_POLL_MS);
    else
        m_display.ShowActions(actions);
}

void CBaseTemplateDlg::StartPlayTimeLimit()
{
    if (playTime >= 0 && playTime < PLAY_TIME_NEVER_STOP)
        SetTimer(IDT_PLAY_TIME_LIMIT, PLAY_TIME_LIMIT_MS[playTime]);
    else if (playTime == PLAY_TIME_NEVER_STOP)
        KillTimer(IDT_PLAY_TIME_LIMIT);
}

// ---------------------------------------------------------------- monitoring

void CBaseTemplateDlg::OnMonitorTick()
{
    KillTimer(IDT_MONITOR);
    if (!BugReportOpen()) {
        if (m_gameScreen.IsLocated() || m_gameScreen.LocateGame()) {
            MonitorStep();
        } else if (!m_gameScreen.HasWindow()) {
            SetStatusText(TEXT_GAME_NOT_FOUND);
        } else if (!m_gameScreen.IsLocated()) {
            SetStatusText(browserFixPending ? TEXT_SEARCHING_FIXING : TEXT_SEARCHING);
        }
    }
    SetTimer(IDT_MONITOR, MONITOR_PERIOD_MS);
}

void CBaseTemplateDlg::MonitorStep()
{
    if (!autoPlayOn) {
        const StatusString status = m_gameScreen.Scan();
        UpdateStatistics(status);
        m_display.SetStatus(status);
        if (alwaysHint) {
            const ActionList actions = m_engine.GetActions(status);
            m_display.ShowActions(actions);
        }
    }
    if (searchRunning.load(std::memory_order_acquire))
        SetStatusText(TEXT_THINKING);
    else
        SetStatusText(autoPlayOn ? TEXT_PLAYING : TEXT_MONITORING);
}

// ---------------------------------------------------------------- playing

void CBaseTemplateDlg::OnPlayTick()
{
    KillTimer(IDT_PLAY);
    if (readyForStep)
        PlayStep();
    // Only a running auto play is stopped here: the toggle would otherwise try
    // to start a new one when the step has just stopped it.
    if (!m_gameScreen.HasWindow() && autoPlayOn)
        OnAutoPlay();
    WatchTakeOver();
    if (autoPlayOn)
        SetTimer(IDT_PLAY, PlayPeriodMs());
}

// The user takes the mouse back by holding the primary button down, with the
// cursor still, for TAKE_OVER_HOLD_MS anywhere but on the AutoPlay button.
// The hold counts from the first tick that saw the button down, so a press
// seen by a single tick never stops auto play, however far apart the ticks.
void CBaseTemplateDlg::WatchTakeOver()
{
    const DWORD now = gTakeOverClock();
    if (!takeOverStarted) {
        takeOverStarted = 1;
        takeOverSince = now;
    }
    const bool down = gTakeOverButtonDown(MOUSE_PRIMARY) && autoPlayOn;
    if (down) {
        POINT cursor;
        ::GetCursorPos(&cursor);
        if (GetPointDistance(takeOverPoint, cursor) > TAKE_OVER_STILL_PX) {
            takeOverPoint = cursor;
            takeOverSince = now;
        } else if (!takeOverDown) {
            takeOverSince = now;
        }
        if (now - takeOverSince >= TAKE_OVER_HOLD_MS) {
            ::GetCursorPos(&cursor);
            CWnd* autoPlayButton = GetDlgItem(IDC_AUTOPLAY);
            if (::WindowFromPoint(cursor) != (autoPlayButton ? autoPlayButton->m_hWnd : nullptr))
                OnAutoPlay();
        }
    } else {
        takeOverSince = now;
    }
    // A hold that stopped auto play is not carried into the next run.
    takeOverDown = down && autoPlayOn ? 1 : 0;
}

void CBaseTemplateDlg::PlayStep()
{
    const StatusString status = m_gameScreen.Scan();
    UpdateStatistics(status);
    m_display.SetStatus(status);
    if (!alwaysPlayAgain && status[STATUS_GAME_OVER] == STATUS_ON) {
        OnAutoPlay();
        return;
    }
    readyForStep = 0;
    ActionList actions = m_engine.GetActions(status);
    if (searchRunning.load(std::memory_order_acquire)) {
        SetTimer(IDT_PLAY_PENDING, SEARCH_POLL_MS);
        return;
    }
    readyForStep = m_gameScreen.PlayActions(actions) ? 1 : 0;
    if (playHintMode &&
        !(actions.empty() && ::GetTickCount() - playHintPressTick < PLAY_HINT_PATIENCE_MS))
        OnAutoPlay();
}

void CBaseTemplateDlg::OnPlayPendingTick()
{
    if (searchRunning.load(std::memory_order_acquire))
        return;
    KillTimer(IDT_PLAY_PENDING);
    ActionList actions = {ACTION_PLAY_MOVE};
    m_gameScreen.Scan();   // a fresh capture and origin for the click
    // The game may have ended while the search ran (a Blitz clock): a move
    // found for a board that no longer shows is dropped, as if none was found.
    const bool boardShows = m_gameScreen.IsLocated() && currentScreenKind == SCREEN_BOARD;
    if (boardShows && HasMove(movePoints[0].load())) {
        if (autoPlayOn)
            m_gameScreen.PlayActions(actions);
        if (playHintMode)
            OnAutoPlay();
    }
    readyForStep = 1;
    if (autoPlayOn)
        SetTimer(IDT_PLAY, PlayPeriodMs());
}

void CBaseTemplateDlg::OnHintPendingTick()
{
    if (searchRunning.load(std::memory_order_acquire))
        return;
    KillTimer(IDT_HINT_PENDING);
    const ActionList actions = {ACTION_PLAY_MOVE};
    const StatusString status = m_gameScreen.Scan();
    if (HasMove(movePoints[0].load())) {
        m_display.SetStatus(status);
        m_display.ShowActions(actions);
    }
}

// ---------------------------------------------------------------- watches

void CBaseTemplateDlg::OnClockTick()
{
    if (!clockEnabled)
        return;
    const COleDateTimeSpan elapsed = COleDateTime::GetCurrentTime() - autoPlayStartTime;
    const COleDateTime asTime(elapsed.m_span);
    SetPanelText(PANE_CLOCK, asTime.Format(CLOCK_FORMAT), TRUE);
}

void CBaseTemplateDlg::OnFocusWatchTick()
{
    KillTimer(IDT_FOCUS_WATCH);
    // The game is not played while one of this program's own windows is in
    // front (the action player waits for the game to be in front); the game
    // comes back once that window has closed.
    if (m_gameScreen.IsForeground() || IsMouseButtonDown(MOUSE_PRIMARY) || OwnWindowInFront(m_hWnd)) {
        SetTimer(IDT_FOCUS_WATCH, FOCUS_WATCH_PERIOD_MS);
    } else if (!focusGracePending) {
        focusGracePending = 1;
        SetTimer(IDT_FOCUS_WATCH, FOCUS_GRACE_MS);
    } else {
        m_gameScreen.BringToFront();
        focusGracePending = 0;
        SetTimer(IDT_FOCUS_WATCH, FOCUS_WATCH_PERIOD_MS);
    }
}

void CBaseTemplateDlg::OnHideToTrayTick()
{
    KillTimer(IDT_MINIMIZE_TO_TRAY);
    ShowWindow(SW_HIDE);
    gNotifyIcon(NIM_ADD, &trayIconData);
}
