#include "settings/Settings.h"

#include "settings/Config.h"

int playSpeed = 2;
uint8_t alwaysHint = 1;
uint8_t minimizeToTray = 0;
uint8_t alwaysOnTop = 1;
uint8_t alwaysPlayAgain = 1;
int playTime = 6;
uint8_t playSoundOnStart = 0;
CString soundFile = DEFAULT_SOUND_FILE;
uint8_t classicMode = 1;
std::atomic<uint8_t> fruitsBadge{0};
uint8_t optionsChanged = 0;

void LoadSettings()
{
    CConfig config;

    playSpeed = (int)config.GetInt("SPEED", "PlaySpeed:", 2);
    alwaysHint = config.GetInt("GENERAL", "AlwaysHint:", 1) != 0;
    minimizeToTray = config.GetInt("GENERAL", "MinimizeToTray:", 0) != 0;
    alwaysOnTop = config.GetInt("GENERAL", "AlwaysOnTop:", 1) != 0;
    alwaysPlayAgain = config.GetInt("AUTO-PLAY", "AlwaysPlayAgain:", 1) != 0;
    playTime = (int)config.GetInt("AUTO-PLAY", "PlayTime:", 6);
    playSoundOnStart = config.GetInt("SOUND", "PlaySoundOnStart2:", 0) != 0;
    soundFile = config.GetString("SOUND", "SoundFile:", DEFAULT_SOUND_FILE);
    classicMode = config.GetInt("GAME", "classic", 1) != 0;

    // The stored fruit-gem choice counts only once the options dialog has
    // been closed with OK in this run; every run starts with it off.
    if (optionsChanged)
        fruitsBadge.store(config.GetInt("GAME", "fruitsbadge", 0) != 0 ? 1 : 0);

    if (playSpeed < 1 || playSpeed > 10)
        playSpeed = 2;

    // A limited play time plays game after game until the time runs out.
    if (playTime < 6 && !alwaysPlayAgain)
        alwaysPlayAgain = 1;
}
