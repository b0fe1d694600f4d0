// The modal "Program options" dialog (template IDD_PROGRAM_OPTIONS).
//
// Opening copies the program-wide settings values into the controls; an
// out-of-range playSpeed is corrected to 2 there, in the settings value too.
// Nothing else reaches the settings values or the settings file until OK:
// OK sets classicMode from the Classic/Blitz buttons, writes every setting
// to Tessaly.ini in the program's folder and raises optionsChanged; the
// caller (the main dialog) then reloads the settings with LoadSettings().
// Cancel and the close box write nothing.
//
// The test-sound and browse buttons show browseIcon and playSoundIcon: the
// main dialog defines them and loads them once at start-up (16 x 16, never
// freed); while they are null the buttons show no picture.  A program that
// uses this dialog without the main dialog defines them itself.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Controls.h"
#include "framework/Dialog.h"

extern HICON browseIcon;      // icon IDI_BROWSE, on the browse button
extern HICON playSoundIcon;   // icon IDI_PLAY_SOUND, on the test-sound button

class CProgramOptions : public CDialog {
public:
    explicit CProgramOptions(CWnd* pParent = nullptr);
    ~CProgramOptions() override;

    // Settings values -> fields and controls (also run by OnInitDialog).
    void LoadOptionsIntoControls();
    // Controls -> the settings file, every key; classicMode is written as it
    // stands (OnOK sets it first).
    void SaveOptions();

    CButton m_btnBrowse;
    CButton m_btnTestSound;
    CSliderCtrl m_sliderSpeed;
    CComboBox m_comboPlayTime;
    int m_alwaysOnTop = 0;
    int m_alwaysHint = 0;
    int m_minimizeToTray = 0;
    int m_alwaysPlayAgain = 0;
    int m_playSoundOnStart = 0;
    CString m_soundFile;
    int m_fruitsBadge = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnDefault();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnSoundCheck();
    void OnTestSound();
    void OnBrowseSound();
    void OnAlwaysPlayAgain();
    void OnPlayTimeChange();

private:
    // Group box IDC_OPT_SPEED_GROUP's caption from the slider's position.
    void SetSpeedCaption();
    void CheckGameMode(bool classic);

    DECLARE_MESSAGE_MAP()
};
