/*
 * Tests the program options dialog against a temporary settings file from IniFileTest, with sound
 * playback recorded and any page opening failing the test. Each test sets the settings globals and
 * runs CProgramOptions through a scripted session. It drives the controls by clicks, keys or
 * direct messages, then checks the globals or the file as ParseIni reads it back. In the tests
 * shown, OK writes the ten keys in a fixed order but changes only classicMode and optionsChanged
 * at once, while Cancel writes no file. The browse test answers the file dialog from a timer that
 * ticks inside that dialog's modal loop.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <mmsystem.h>

#include <string>
#include <tuple>
#include <vector>

#include "dialogs/ProgramOptions.h"
#include "resources/ids.h"
#include "settings/Config.h"
#include "settings/Paths.h"
#include "settings/Settings.h"
#include "tests/settings/IniFileFixture.h"
#include "toolkit/ShellCalls.h"
#include "ScriptedDialog.h"

// The main dialog's button icons (loaded by each test's set-up here).
HICON browseIcon = nullptr;
HICON playSoundIcon = nullptr;

namespace {

using Entry = std::tuple<std::string, std::string, std::string>;   // section, key, value

// Every key of the settings file, in file order.
std::vector<Entry> ParseIni(const std::string& text)
{
    std::vector<Entry> entries;
    std::string section;
    size_t pos = 0;
    while (pos < text.size()) {
        // Lines end at '\n', and a last line without one runs to the end of the text. A trailing
        // '\r' is dropped so that CRLF files parse the same.
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // The section name is the text between '[' and the first ']'. For example, "[SPEED]"
            // has ']' at 6, and substr(1, 5) gives SPEED.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        // The key keeps everything before '=', colon included: "PlaySpeed:=5" gives key
        // "PlaySpeed:" and value "5". A line without '=' becomes a key with an empty value,
        // because substr(0, npos) takes the whole line.
        const size_t eq = line.find('=');
        entries.emplace_back(section, line.substr(0, eq),
                             eq == std::string::npos ? "" : line.substr(eq + 1));
    }
    return entries;
}

// What the test-sound button played and what the browse button would have
// opened, instead of a sound card and a browser.
std::vector<std::pair<std::string, UINT>> g_played;

// Records each played name and its flags in order, storing a null name as "(null)".
BOOL WINAPI RecordPlay(LPCSTR name, UINT flags)
{
    g_played.emplace_back(name ? name : "(null)", flags);
    return TRUE;
}

// Fails the test if the options dialog tries to open anything through the shell.
HINSTANCE WINAPI RefuseShell(HWND, LPCSTR, LPCSTR, LPCSTR, LPCSTR, INT)
{
    ADD_FAILURE() << "the options dialog opened a page";
    return (HINSTANCE)33;
}

HWND Item(HWND dialog, int id)
{
    return ::GetDlgItem(dialog, id);
}

int ComboSelection(HWND dialog)
{
    // Returns CB_ERR when no entry is selected, which happens for stored play times outside the
    // list.
    return (int)::SendMessageA(Item(dialog, IDC_OPT_PLAY_TIME), CB_GETCURSEL, 0, 0);
}

int SliderPosition(HWND dialog)
{
    return (int)::SendMessageA(Item(dialog, IDC_OPT_SPEED_SLIDER), TBM_GETPOS, 0, 0);
}

std::string SpeedCaption(HWND dialog)
{
    // The speed group box's caption carries the current speed number.
    return ScriptedDialog::Text(Item(dialog, IDC_OPT_SPEED_GROUP));
}

// The user moves the speed slider with the arrow keys until it stands at pos.
void MoveSliderWithKeys(HWND dialog, int pos)
{
    HWND slider = Item(dialog, IDC_OPT_SPEED_SLIDER);
    ::SetFocus(slider);
    // Each key press moves one step toward pos, so going from 2 to 7 takes five VK_RIGHT presses.
    // The guard caps the loop at 20 presses in case the slider stops moving.
    for (int guard = 0; guard < 20 && SliderPosition(dialog) != pos; ++guard) {
        const WPARAM key = SliderPosition(dialog) < pos ? VK_RIGHT : VK_LEFT;
        ::SendMessageA(slider, WM_KEYDOWN, key, 0);
        ::SendMessageA(slider, WM_KEYUP, key, 0);
    }
}

class ProgramOptionsTest : public IniFileTest {
protected:
    void SetUp() override
    {
        IniFileTest::SetUp();
        g_played.clear();
        // Icons loaded from this executable's resources into the globals declared above. The test
        // checks that the dialog's two icon buttons show these very handles.
        browseIcon = (HICON)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_BROWSE),
                                         IMAGE_ICON, 16, 16, 0);
        playSoundIcon = (HICON)::LoadImageA(::GetModuleHandleA(nullptr),
                                            MAKEINTRESOURCEA(IDI_PLAY_SOUND), IMAGE_ICON, 16, 16, 0);
    }

    void TearDown() override
    {
        browseIcon = nullptr;
        playSoundIcon = nullptr;
        IniFileTest::TearDown();
    }

    // Settings values far from every default, so that each control shows
    // where it got its state from.
    static void SetNonDefaultSettings()
    {
        playSpeed = 5;
        alwaysHint = 0;
        minimizeToTray = 1;
        alwaysOnTop = 0;
        alwaysPlayAgain = 1;
        playTime = 3;
        playSoundOnStart = 1;
        soundFile = "ding.wav";
        classicMode = 0;
        fruitsBadge = 1;
    }

    INT_PTR Run(ScriptedDialog::Script script)
    {
        // The recording sound hook and the refusing shell hook are installed only while this one
        // dialog runs.
        ScopedShellCalls calls(RefuseShell, RecordPlay);
        CProgramOptions dialog;
        return ScriptedDialog::Run(dialog, std::move(script));
    }

};

using S = ScriptedDialog;

TEST_F(ProgramOptionsTest, OpensWithTheSettingsAndCancelWritesNothing)
{
    SetNonDefaultSettings();
    const INT_PTR result = Run([](HWND d) {
        EXPECT_EQ(S::Text(d), "Program options");
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_ALWAYS_HINT));
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_MINIMIZE_TO_TRAY));
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_ALWAYS_ON_TOP));
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_ALWAYS_PLAY_AGAIN));
        EXPECT_TRUE(S::IsEnabled(d, IDC_OPT_PLAY_TIME));
        // The list index equals the stored value: playTime 3 selects entry 3, "8 hour".
        EXPECT_EQ(ComboSelection(d), 3);
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_PLAY_SOUND_ON_START));
        EXPECT_EQ(S::Text(Item(d, IDC_OPT_SOUND_FILE)), "ding.wav");
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_FRUITS_BADGE));
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_CLASSIC));
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_BLITZ));
        EXPECT_EQ(SliderPosition(d), 5);
        // The caption is the words "Play Speed", padding spaces, the number, then two spaces.
        EXPECT_EQ(SpeedCaption(d), "Play Speed        5  ");

        // The list from the template's own data, and the slider's range.
        HWND combo = Item(d, IDC_OPT_PLAY_TIME);
        const char* const times[] = {"1 hour", "2 hour", "4 hour", "8 hour",
                                     "16 hour", "24 hour", "Never Stop"};
        ASSERT_EQ(::SendMessageA(combo, CB_GETCOUNT, 0, 0), 7);
        for (int i = 0; i < 7; ++i) {
            char text[32] = "";
            ::SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
            EXPECT_STREQ(text, times[i]) << "entry " << i;
        }
        HWND slider = Item(d, IDC_OPT_SPEED_SLIDER);
        EXPECT_EQ(::SendMessageA(slider, TBM_GETRANGEMIN, 0, 0), 1);
        EXPECT_EQ(::SendMessageA(slider, TBM_GETRANGEMAX, 0, 0), 10);

        // The two icon buttons show the main dialog's icons.
        EXPECT_EQ((HICON)::SendMessageA(Item(d, IDC_OPT_BROWSE), BM_GETIMAGE, IMAGE_ICON, 0),
                  browseIcon);
        EXPECT_EQ((HICON)::SendMessageA(Item(d, IDC_OPT_TEST_SOUND), BM_GETIMAGE, IMAGE_ICON, 0),
                  playSoundIcon);

        // Changes made before Cancel, including Default, must leave the globals, the file and
        // optionsChanged untouched.
        S::Click(d, IDC_OPT_ALWAYS_HINT);
        S::Click(d, IDC_OPT_DEFAULT);
        S::Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(alwaysHint, 0);
    EXPECT_EQ(classicMode, 0);
    EXPECT_EQ(optionsChanged, 0);
}

// Any stored speed below 1 or above 10 opens as 2 and is written back into playSpeed without
// writing the file. The ends 1 and 10 are kept.
TEST_F(ProgramOptionsTest, SpeedOutsideOneToTenOpensAsTwo)
{
    const struct {
        int stored;
        int shown;
    } cases[] = {
        {0, 2},     // below the range
        {-3, 2},    // negative
        {11, 2},    // above the range
        {1, 1},     // the ends are kept
        {10, 10},
    };
    for (const auto& c : cases) {
        playSpeed = c.stored;
        Run([&](HWND d) {
            EXPECT_EQ(SliderPosition(d), c.shown) << c.stored;
            S::Click(d, IDCANCEL);
        });
        EXPECT_EQ(playSpeed, c.shown) << c.stored;   // corrected in the settings value too
        EXPECT_FALSE(FileExists());
    }
}

TEST_F(ProgramOptionsTest, PlayAgainOffMeansNeverStopAndNoList)
{
    // With the list at entry 2, unticking play-again moves it to entry 6, Never Stop, and disables
    // it. Ticking again re-enables the list but keeps Never Stop instead of restoring entry 2.
    playTime = 2;
    Run([](HWND d) {
        ASSERT_EQ(ComboSelection(d), 2);
        S::Click(d, IDC_OPT_ALWAYS_PLAY_AGAIN);   // off
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_ALWAYS_PLAY_AGAIN));
        EXPECT_EQ(ComboSelection(d), 6);
        EXPECT_FALSE(S::IsEnabled(d, IDC_OPT_PLAY_TIME));
        S::Click(d, IDC_OPT_ALWAYS_PLAY_AGAIN);   // on again
        EXPECT_TRUE(S::IsEnabled(d, IDC_OPT_PLAY_TIME));
        EXPECT_EQ(ComboSelection(d), 6);
        S::Click(d, IDCANCEL);
    });
}

TEST_F(ProgramOptionsTest, ChoosingAPlayTimeTurnsPlayAgainOn)
{
    Run([](HWND d) {
        // The list is disabled while play-again is off, so the user never
        // meets this state; the rule holds all the same: play-again unticked
        // behind the list's back, and a selection change ticks it.
        ::CheckDlgButton(d, IDC_OPT_ALWAYS_PLAY_AGAIN, BST_UNCHECKED);
        HWND combo = Item(d, IDC_OPT_PLAY_TIME);
        ::SendMessageA(combo, CB_SETCURSEL, 4, 0);
        ::SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_OPT_PLAY_TIME, CBN_SELCHANGE), (LPARAM)combo);
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_ALWAYS_PLAY_AGAIN));
        S::Click(d, IDOK);
    });
    // OK saved entry 4 and play-again 1. The default 99 would show that a key is missing.
    CConfig config;
    EXPECT_EQ((int)config.GetInt("AUTO-PLAY", "PlayTime:", 99), 4);
    EXPECT_EQ((int)config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 99), 1);
}

TEST_F(ProgramOptionsTest, SoundCheckEnablesTheFileBoxAndBothIconButtons)
{
    // The three sound controls follow the check box: they are disabled under the default settings,
    // then enabled and disabled again with each click.
    Run([](HWND d) {
        const int soundControls[] = {IDC_OPT_SOUND_FILE, IDC_OPT_TEST_SOUND, IDC_OPT_BROWSE};
        for (int id : soundControls)
            EXPECT_FALSE(S::IsEnabled(d, id)) << id;   // off by default
        S::Click(d, IDC_OPT_PLAY_SOUND_ON_START);
        for (int id : soundControls)
            EXPECT_TRUE(S::IsEnabled(d, id)) << id;
        S::Click(d, IDC_OPT_PLAY_SOUND_ON_START);
        for (int id : soundControls)
            EXPECT_FALSE(S::IsEnabled(d, id)) << id;
        S::Click(d, IDCANCEL);
    });
}

TEST_F(ProgramOptionsTest, DefaultThenOkWritesTheTenDefaults)
{
    SetNonDefaultSettings();
    const INT_PTR result = Run([](HWND d) {
        // Default resets every control, and OK then writes all ten keys. The file is compared as a
        // whole and in order, and printed on failure.
        S::Click(d, IDC_OPT_DEFAULT);
        EXPECT_EQ(SliderPosition(d), 2);
        EXPECT_EQ(SpeedCaption(d), "Play Speed        2  ");
        EXPECT_TRUE(S::IsChecked(d, IDC_OPT_CLASSIC));
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_BLITZ));
        EXPECT_FALSE(S::IsEnabled(d, IDC_OPT_SOUND_FILE));
        EXPECT_TRUE(S::IsEnabled(d, IDC_OPT_PLAY_TIME));
        S::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    const std::vector<Entry> expected = {
        {"SPEED", "PlaySpeed:", "2"},
        {"GENERAL", "AlwaysHint:", "1"},
        {"GENERAL", "MinimizeToTray:", "0"},
        {"GENERAL", "AlwaysOnTop:", "1"},
        {"AUTO-PLAY", "AlwaysPlayAgain:", "1"},
        {"AUTO-PLAY", "PlayTime:", "6"},
        {"SOUND", "PlaySoundOnStart2:", "0"},
        {"SOUND", "SoundFile:", "Tessaly.wav"},
        {"GAME", "classic", "1"},
        {"GAME", "fruitsbadge", "0"},
    };
    EXPECT_EQ(ParseIni(ReadFile()), expected) << ReadFile();
    EXPECT_EQ(classicMode, 1);
    EXPECT_EQ(optionsChanged, 1);
    // The other values wait for the caller's reload.
    EXPECT_EQ(alwaysHint, 0);
    // Only LoadSettings carries the saved values from the file into the remaining globals.
    LoadSettings();
    EXPECT_EQ(alwaysHint, 1);
    EXPECT_EQ(playTime, 6);
    EXPECT_EQ(fruitsBadge.load(), 0);
}

TEST_F(ProgramOptionsTest, OkWritesWhatTheControlsShow)
{
    SetNonDefaultSettings();
    // With nothing touched, OK writes each value exactly as SetNonDefaultSettings set it.
    Run([](HWND d) {
        S::Click(d, IDOK);
    });
    const std::vector<Entry> expected = {
        {"SPEED", "PlaySpeed:", "5"},
        {"GENERAL", "AlwaysHint:", "0"},
        {"GENERAL", "MinimizeToTray:", "1"},
        {"GENERAL", "AlwaysOnTop:", "0"},
        {"AUTO-PLAY", "AlwaysPlayAgain:", "1"},
        {"AUTO-PLAY", "PlayTime:", "3"},
        {"SOUND", "PlaySoundOnStart2:", "1"},
        {"SOUND", "SoundFile:", "ding.wav"},
        {"GAME", "classic", "0"},
        {"GAME", "fruitsbadge", "1"},
    };
    EXPECT_EQ(ParseIni(ReadFile()), expected) << ReadFile();
}

TEST_F(ProgramOptionsTest, SliderMovesSetTheCaptionAndTheSavedSpeed)
{
    Run([](HWND d) {
        // Keys move the slider from 2 to 7, and the caption follows each move.
        MoveSliderWithKeys(d, 7);
        EXPECT_EQ(SliderPosition(d), 7);
        EXPECT_EQ(SpeedCaption(d), "Play Speed        7  ");
        S::Click(d, IDOK);
    });
    CConfig config;
    EXPECT_EQ((int)config.GetInt("SPEED", "PlaySpeed:", 99), 7);
    EXPECT_EQ(playSpeed, 2);   // the settings value waits for the reload
}

TEST_F(ProgramOptionsTest, OkWithBlitzClearsClassicAtOnce)
{
    // Blitz and Classic act as a pair: clicking Blitz unticks Classic. OK then sets classicMode to
    // 0 and optionsChanged to 1 at once.
    Run([](HWND d) {
        ASSERT_TRUE(S::IsChecked(d, IDC_OPT_CLASSIC));
        S::Click(d, IDC_OPT_BLITZ);
        EXPECT_FALSE(S::IsChecked(d, IDC_OPT_CLASSIC));
        S::Click(d, IDOK);
    });
    EXPECT_EQ(classicMode, 0);
    EXPECT_EQ(optionsChanged, 1);
    CConfig config;
    EXPECT_EQ((int)config.GetInt("GAME", "classic", 99), 0);
}

TEST_F(ProgramOptionsTest, PlayTimeOutsideTheListSavesMinusOne)
{
    // Stored values outside the list (-1, 7, 100) select no entry, and OK saves -1. RemoveFile
    // runs between rounds so each check reads only its own save.
    for (int stored : {-1, 7, 100}) {
        playTime = stored;
        Run([&](HWND d) {
            EXPECT_EQ(ComboSelection(d), CB_ERR) << stored;
            S::Click(d, IDOK);
        });
        CConfig config;
        EXPECT_EQ((int)config.GetInt("AUTO-PLAY", "PlayTime:", 99), -1) << stored;
        RemoveFile();
    }
}

TEST_F(ProgramOptionsTest, TestSoundPlaysTheNameFromTheProgramFolder)
{
    // A name without a drive letter is joined to GetAppDirectory with a backslash, while a name
    // with a drive letter passes unchanged. An empty box plays nothing, and each play uses
    // SND_ASYNC alone.
    const std::string appDir = GetAppDirectory().GetString();
    const struct {
        const char* typed;
        std::string played;   // empty: nothing plays
    } cases[] = {
        {"", ""},                                         // an empty box does nothing
        {"ding.wav", appDir + "\\ding.wav"},              // a bare name: the program's folder
        {"sounds\\a.wav", appDir + "\\sounds\\a.wav"},    // a relative folder too
        {"D:\\media\\b.wav", "D:\\media\\b.wav"},         // a drive letter: as typed
    };
    // Set so that the file box and the test button start enabled.
    playSoundOnStart = 1;
    for (const auto& c : cases) {
        g_played.clear();
        Run([&](HWND d) {
            ::SetDlgItemTextA(d, IDC_OPT_SOUND_FILE, c.typed);
            S::Click(d, IDC_OPT_TEST_SOUND);
            S::Click(d, IDCANCEL);
        });
        if (c.played.empty()) {
            EXPECT_TRUE(g_played.empty()) << c.typed;
        } else {
            ASSERT_EQ(g_played.size(), 1u) << c.typed;
            EXPECT_EQ(g_played[0].first, c.played);
            EXPECT_EQ(g_played[0].second, (UINT)SND_ASYNC);
        }
    }
}

TEST_F(ProgramOptionsTest, TestSoundThroughTheRealSoundCall)
{
    // No sound card here: an asynchronous play returns at once.
    playSoundOnStart = 1;
    CProgramOptions dialog;
    const INT_PTR result = ScriptedDialog::Run(dialog, [](HWND d) {
        ::SetDlgItemTextA(d, IDC_OPT_SOUND_FILE, "no-such-sound.wav");
        S::Click(d, IDC_OPT_TEST_SOUND);
        S::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

// ---------------------------------------------------------------- browse

const char* g_chosenName = nullptr;   // null: cancel the file dialog
// Counts the 50 ms ticks spent without finding a file dialog. After 100 ticks the timer stops and
// the test gives up waiting.
int g_fileDialogTicks = 0;
std::string g_fileDialogInitialName;
HWND g_optionsWindow = nullptr;

// Callback for EnumThreadWindows. The first visible window of the standard dialog class other than
// the options box is taken as the file dialog, and returning FALSE stops the enumeration there.
BOOL CALLBACK FindFileDialog(HWND window, LPARAM found)
{
    char cls[16] = "";
    ::GetClassNameA(window, cls, sizeof cls);
    if (window != g_optionsWindow && std::string(cls) == "#32770" && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

// Runs inside the file dialog's loop and answers it like a user.
void CALLBACK AnswerFileDialog(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND fileDialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindFileDialog, (LPARAM)&fileDialog);
    if (!fileDialog && ++g_fileDialogTicks < 100)
        return;
    ::KillTimer(nullptr, id);
    if (!fileDialog)
        return;
    // The file name field is cmb13 in one common file dialog layout and edt1 in the other, so
    // whichever exists is read and written.
    HWND name = ::GetDlgItem(fileDialog, cmb13);
    if (!name)
        name = ::GetDlgItem(fileDialog, edt1);
    // Recorded so the test can check that the file dialog opened with "*.wav" as its name.
    g_fileDialogInitialName = S::Text(name);
    if (g_chosenName) {
        ::SetWindowTextA(name, g_chosenName);
        ::PostMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       (LPARAM)::GetDlgItem(fileDialog, IDOK));
    } else {
        ::PostMessageA(fileDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

TEST_F(ProgramOptionsTest, BrowsePutsTheChosenPathInTheFileBox)
{
    const std::string chosen = std::string(GetAppDirectory().GetString()) + "\\chosen.wav";
    // An empty file at the chosen path, deleted after both cases.
    HANDLE file = ::CreateFileA(chosen.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::CloseHandle(file);
    const struct {
        const char* answer;   // null: cancel
        std::string shown;
    } cases[] = {
        {nullptr, "ding.wav"},   // cancel: unchanged
        {chosen.c_str(), chosen},
    };
    playSoundOnStart = 1;
    soundFile = "ding.wav";
    for (const auto& c : cases) {
        g_chosenName = c.answer;
        Run([&](HWND d) {
            g_optionsWindow = d;
            g_fileDialogTicks = 0;
            g_fileDialogInitialName.clear();
            ::SetTimer(nullptr, 0, 50, AnswerFileDialog);
            S::Click(d, IDC_OPT_BROWSE);
            EXPECT_EQ(g_fileDialogInitialName, "*.wav");
            EXPECT_EQ(S::Text(Item(d, IDC_OPT_SOUND_FILE)), c.shown);
            S::Click(d, IDOK);
        });
        CConfig config;
        // Either way, OK saves whatever the box shows: ding.wav after a cancel, the full chosen
        // path after a choice.
        EXPECT_STREQ(config.GetString("SOUND", "SoundFile:", "?"), c.shown.c_str());
        // Removed so the next case reads only its own save.
        RemoveFile();
    }
    ::DeleteFileA(chosen.c_str());
}

}  // namespace
