/*
 * Runs the program options dialog. Opening copies the program-wide settings into member fields and
 * controls. While it is open, controls affect each other: the sound checkbox enables the sound
 * path and its two buttons, the play-again checkbox enables the play-time list, and choosing a
 * play time ticks play-again. The check boxes and sound path move between fields and controls
 * through DDX, so a handler pulls them with UpdateData(TRUE) before reading and pushes them with
 * UpdateData(FALSE) after writing. The slider, play-time list and Classic/Blitz buttons are read
 * from the controls directly. Only OK saves anything.
 */
#include "dialogs/ProgramOptions.h"

#include <mmsystem.h>

#include "framework/FileDialog.h"
#include "resources/ids.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "toolkit/ShellCalls.h"

namespace {

// The slider runs from the shortest pause between moves (1 unit, "fast") to
// the longest (10 units, "slow"); a stored speed outside that range opens,
// and is kept, as the default.
constexpr int SPEED_MIN = 1;
// Slider positions outside SPEED_MIN..SPEED_MAX never reach the caption or the file, because the
// slider's range is set to these bounds.
constexpr int SPEED_MAX = 10;
constexpr int SPEED_DEFAULT = 2;
// The speed group box's caption: the words, eight blanks, the position and
// two blanks.
constexpr char SPEED_CAPTION_FORMAT[] = "Play Speed        %d  ";
// Index of "Never Stop" in the play-time list (no time limit).
constexpr int PLAY_TIME_NEVER_STOP = 6;

}  // namespace

BEGIN_MESSAGE_MAP(CProgramOptions, CDialog)
    ON_BN_CLICKED(IDC_OPT_DEFAULT, OnDefault)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDC_OPT_PLAY_SOUND_ON_START, OnSoundCheck)
    ON_BN_CLICKED(IDC_OPT_TEST_SOUND, OnTestSound)
    ON_BN_CLICKED(IDC_OPT_BROWSE, OnBrowseSound)
    ON_BN_CLICKED(IDC_OPT_ALWAYS_PLAY_AGAIN, OnAlwaysPlayAgain)
    ON_CBN_SELCHANGE(IDC_OPT_PLAY_TIME, OnPlayTimeChange)
END_MESSAGE_MAP()

CProgramOptions::CProgramOptions(CWnd* pParent)
    : CDialog(IDD_PROGRAM_OPTIONS, pParent)
{
}

CProgramOptions::~CProgramOptions() = default;

// DDX_Control attaches the four control members on the first exchange. The DDX_Check and DDX_Text
// pairs copy in whichever direction UpdateData asks for.
void CProgramOptions::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPT_BROWSE, m_btnBrowse);
    DDX_Control(pDX, IDC_OPT_TEST_SOUND, m_btnTestSound);
    DDX_Control(pDX, IDC_OPT_SPEED_SLIDER, m_sliderSpeed);
    DDX_Control(pDX, IDC_OPT_PLAY_TIME, m_comboPlayTime);
    DDX_Check(pDX, IDC_OPT_ALWAYS_ON_TOP, m_alwaysOnTop);
    DDX_Check(pDX, IDC_OPT_ALWAYS_HINT, m_alwaysHint);
    DDX_Check(pDX, IDC_OPT_MINIMIZE_TO_TRAY, m_minimizeToTray);
    DDX_Check(pDX, IDC_OPT_ALWAYS_PLAY_AGAIN, m_alwaysPlayAgain);
    DDX_Check(pDX, IDC_OPT_PLAY_SOUND_ON_START, m_playSoundOnStart);
    DDX_Text(pDX, IDC_OPT_SOUND_FILE, m_soundFile);
    DDX_Check(pDX, IDC_OPT_FRUITS_BADGE, m_fruitsBadge);
}

BOOL CProgramOptions::OnInitDialog()
{
    // The base class runs the first data exchange, which attaches m_sliderSpeed and the buttons.
    // Without it, the slider and button calls below would have no window to act on.
    CDialog::OnInitDialog();
    m_sliderSpeed.SetRange(SPEED_MIN, SPEED_MAX);
    m_sliderSpeed.SetTicFreq(1);
    m_btnBrowse.SetIcon(browseIcon);
    m_btnTestSound.SetIcon(playSoundIcon);
    LoadOptionsIntoControls();
    return TRUE;
}

void CProgramOptions::LoadOptionsIntoControls()
{
    m_alwaysHint = alwaysHint;
    m_minimizeToTray = minimizeToTray;
    m_alwaysOnTop = alwaysOnTop;
    m_alwaysPlayAgain = alwaysPlayAgain;
    m_comboPlayTime.SetCurSel(playTime);   // outside the list: nothing selected
    m_playSoundOnStart = playSoundOnStart;
    m_soundFile = soundFile;
    m_fruitsBadge = fruitsBadge.load();

    // The correction writes back to the program-wide playSpeed too. For example, a stored 0 or 15
    // becomes 2 both there and on the slider.
    if (playSpeed < SPEED_MIN || playSpeed > SPEED_MAX)
        playSpeed = SPEED_DEFAULT;
    m_sliderSpeed.SetPos(playSpeed);

    SetSpeedCaption();
    UpdateData(FALSE);
    // These handlers run after UpdateData(FALSE), so their UpdateData(TRUE) reads back the values
    // just loaded. In OnAlwaysPlayAgain the old and new play-again values then agree, so the list
    // is enabled or disabled without resetting the loaded play time.
    OnSoundCheck();
    OnAlwaysPlayAgain();
    CheckGameMode(classicMode != 0);
}

void CProgramOptions::OnSoundCheck()
{
    // The pull reads every DDX field, including a sound path typed but not yet saved, so later
    // pushes keep it.
    UpdateData(TRUE);
    const BOOL on = m_playSoundOnStart != 0;
    GetDlgItem(IDC_OPT_SOUND_FILE)->EnableWindow(on);
    m_btnTestSound.EnableWindow(on);
    m_btnBrowse.EnableWindow(on);
}

void CProgramOptions::OnAlwaysPlayAgain()
{
    // The field is read before the pull, so it holds the last value the dialog knew. If the box
    // was just cleared, the value goes from 1 to 0, the list is disabled and set to Never Stop
    // (index 6).
    const bool wasOn = m_alwaysPlayAgain != 0;
    UpdateData(TRUE);
    const bool isOn = m_alwaysPlayAgain != 0;
    m_comboPlayTime.EnableWindow(isOn);
    // Without play-again there is no next game to limit: no time limit.
    if (wasOn && !isOn)
        m_comboPlayTime.SetCurSel(PLAY_TIME_NEVER_STOP);
}

void CProgramOptions::OnPlayTimeChange()
{
    UpdateData(TRUE);
    // Pulling first means the push only changes play-again. Without the pull, edits in the other
    // boxes would be overwritten by stale fields.
    m_alwaysPlayAgain = 1;
    UpdateData(FALSE);
}

void CProgramOptions::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is read again when saving: no field changes here.
    SetSpeedCaption();
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CProgramOptions::OnTestSound()
{
    UpdateData(TRUE);
    // With an empty path nothing plays.
    if (m_soundFile.IsEmpty())
        return;
    // MakeFullPath joins the path with the program's folder. SND_ASYNC returns at once while the
    // sound plays.
    const CString path = MakeFullPath(GetAppDirectory(), m_soundFile);
    // Without SND_NODEFAULT: a file that cannot be found plays the system's
    // default sound.
    gPlaySound(path, SND_ASYNC);
}

void CProgramOptions::OnBrowseSound()
{
    // TRUE as the first argument makes this an Open dialog. It uses "wav" as the default extension
    // and "*.wav" as the starting file name.
    CFileDialog dialog(TRUE, "wav", "*.wav", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       nullptr, nullptr, 0, TRUE);
    if (dialog.DoModal() != IDOK)
        return;
    m_soundFile = dialog.GetPathName();
    // Only the edit control is set, not every control through UpdateData(FALSE). A push here would
    // reset the other controls to possibly stale fields.
    SetDlgItemText(IDC_OPT_SOUND_FILE, m_soundFile);
}

void CProgramOptions::OnDefault()
{
    // The defaults go into fields and controls only. The settings and the file change only if OK
    // follows.
    m_alwaysHint = 1;
    m_alwaysOnTop = 1;
    m_alwaysPlayAgain = 1;
    m_minimizeToTray = 0;
    m_comboPlayTime.SetCurSel(PLAY_TIME_NEVER_STOP);
    m_playSoundOnStart = 0;
    m_soundFile = DEFAULT_SOUND_FILE;
    m_sliderSpeed.SetPos(SPEED_DEFAULT);
    m_fruitsBadge = 0;
    SetSpeedCaption();
    UpdateData(FALSE);
    OnSoundCheck();
    // At this point play-again is 1 both before and after the pull. The list is enabled and keeps
    // the Never Stop selection made above.
    OnAlwaysPlayAgain();
    CheckGameMode(true);
}

void CProgramOptions::OnOK()
{
    // SaveOptions writes classicMode as it stands, so it must be taken from the Classic button
    // before saving.
    classicMode = IsDlgButtonChecked(IDC_OPT_CLASSIC) != 0;
    SaveOptions();
    optionsChanged = 1;
    CDialog::OnOK();
}

void CProgramOptions::SaveOptions()
{
    UpdateData(TRUE);
    CConfig config;
    // The speed and play time come straight from their controls. An empty play-time selection is
    // written as -1.
    config.WriteInt("SPEED", "PlaySpeed:", m_sliderSpeed.GetPos());
    config.WriteInt("GENERAL", "AlwaysHint:", m_alwaysHint);
    config.WriteInt("GENERAL", "MinimizeToTray:", m_minimizeToTray);
    config.WriteInt("GENERAL", "AlwaysOnTop:", m_alwaysOnTop);
    config.WriteInt("AUTO-PLAY", "AlwaysPlayAgain:", m_alwaysPlayAgain);
    config.WriteInt("AUTO-PLAY", "PlayTime:", m_comboPlayTime.GetCurSel());
    config.WriteInt("SOUND", "PlaySoundOnStart2:", m_playSoundOnStart);
    config.WriteString("SOUND", "SoundFile:", m_soundFile);
    config.WriteInt("GAME", "classic", classicMode);
    config.WriteInt("GAME", "fruitsbadge", m_fruitsBadge);
}

void CProgramOptions::SetSpeedCaption()
{
    CString caption;
    // For example, slider position 3 gives the caption "Play Speed        3  ".
    caption.Format(SPEED_CAPTION_FORMAT, m_sliderSpeed.GetPos());
    SetDlgItemText(IDC_OPT_SPEED_GROUP, caption);
}

void CProgramOptions::CheckGameMode(bool classic)
{
    // The two buttons always get opposite states, so exactly one of Classic and Blitz is checked.
    CheckDlgButton(IDC_OPT_CLASSIC, classic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_OPT_BLITZ, classic ? BST_UNCHECKED : BST_CHECKED);
}
