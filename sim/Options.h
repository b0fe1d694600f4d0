// Options of the stand-in: from the command line ("--key value" or
// "--key=value") and from a scenario file of "key = value" lines (the same
// keys without dashes; '#' starts a comment). Later settings win, so a
// scenario file named first can be overridden by options after it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "sim/ScreenArt.h"

namespace sim {

enum class WindowMode { Plain, Chrome, Edge };

struct Options {
    std::string record;               // JSON-lines record file; empty: no record
    std::uint64_t seed = 1;
    WindowMode window = WindowMode::Plain;
    Screen start = Screen::Title;
    bool fixed = false;               // show the start screen only; clicks change nothing
    bool classic = true;              // mode of a game started at the board screen
    int moves = 30;                   // Classic game length
    int seconds = 60;                 // Blitz game length
    int lockedCells = 2;
    int bonusPercent = 5;
    std::vector<Screen> interstitials{Screen::Inter1};  // shown between title / play again and the mode choice
    int listCopies = 1;
    int listMark = 0;                 // which of the list screen's four marks it shows
    bool blitzShown = true;           // mode choice with its Blitz button
    int gameOverMark = 0;             // which of the game-over screen's three marks it shows
    bool vary = false;                // each game: the next list and game-over marks
    bool panelAtLeft = false;
    bool secondRects = false;
    int score = 0;                    // contents of a game-over screen shown at start
    int tokens = 0;
    std::string board;                // 64 colour digits for a board shown at start
    std::string flags;                // 64 of '.', 'b', 'L'
    int zoom = -1;                    // page zoom in percent until Ctrl+0; -1: 100 plain, 125 in browsers
    int x = 20, y = 20;               // window position on the screen
    int width = 0, height = 0;        // window size; 0: made to fit the mode
    std::string title;                // window title; empty: the mode's own
    std::string screenshot;           // BMP written after the first paint
    int hover = -1;                   // fixed mode: button drawn in its lighter look
    int blitzTickMs = 1000;           // length of one Blitz second (tests shorten it)
    int quitAfterMs = 0;              // ends the program after this long; 0: runs until closed
};

// Applies one option; false with a message for an unknown key or a bad value.
bool ApplyOption(Options& o, const std::string& key, const std::string& value, std::string& error);

// Reads a scenario text (not a file name).
bool ParseScenario(Options& o, const std::string& text, std::string& error);

// Reads the arguments (without the program name). "--scenario FILE" reads that file.
bool ParseArguments(Options& o, const std::vector<std::string>& args, std::string& error);

// Names used by the options and the record.
const char* ScreenName(Screen s);
bool ScreenFromName(const std::string& name, Screen& out);
const char* WindowModeName(WindowMode m);

// Splits a Windows command line into arguments (double quotes group, as the
// runtime does for the common cases).
std::vector<std::string> SplitCommandLine(const std::string& line);

}  // namespace sim
