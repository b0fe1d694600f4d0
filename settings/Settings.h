// The program-wide settings values and their loading from the settings file.
//
// The values hold their start values until the first LoadSettings() and are
// loaded and saved on the user-interface thread only.  fruitsBadge is also
// read by the move-search worker while it runs, so it is an atomic byte.
#pragma once

#include <atomic>
#include <stdint.h>

#include "framework/CString.h"

// The pause between two played actions and the auto-play period are
// playSpeed x PLAY_SPEED_UNIT_MS milliseconds.
constexpr int PLAY_SPEED_UNIT_MS = 301;

// Name of the settings file, kept beside the executable.
constexpr const char SETTINGS_FILE_NAME[] = "Tessaly.ini";
// Default start-up sound, resolved against the program's folder when played.
constexpr const char DEFAULT_SOUND_FILE[] = "Tessaly.wav";

extern int playSpeed;                        // 1 to 10, start value 2
extern uint8_t alwaysHint;                   // start value 1
extern uint8_t minimizeToTray;               // start value 0
extern uint8_t alwaysOnTop;                  // start value 1
extern uint8_t alwaysPlayAgain;              // start value 1
extern int playTime;                         // 0 to 5 a limit, 6 none; start value 6
extern uint8_t playSoundOnStart;             // start value 0
extern CString soundFile;                    // start value "Tessaly.wav"
extern uint8_t classicMode;                  // start value 1
extern std::atomic<uint8_t> fruitsBadge;     // start value 0
// Set by the options dialog on OK; read by LoadSettings, read and cleared by
// the engine.  Start value 0.
extern uint8_t optionsChanged;

// Fills the settings values from the settings file, with defaults for
// whatever is missing.  The stored fruit-gem flag is read only while
// optionsChanged is set.  Never creates or writes the file.
void LoadSettings();
