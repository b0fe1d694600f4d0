// Listing the desktop's top-level windows that could show the game, and
// finding a descendant window by class name or window text.
//
// A name "contains" a string by strstr (case-sensitive) or by StrStrIA
// (case-insensitive), as the caller's flag says.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Class-name pieces of windows that never show the game (shell windows,
// dialogs, docks, messengers...); the last entry is tested against the title.
constexpr int EXCLUDED_CLASS_COUNT = 40;
extern const char* const kExcludedClassNames[EXCLUDED_CLASS_COUNT];
extern const char kExcludedTitle[];

// A candidate must be wider and higher than these (window rectangle).
constexpr int CANDIDATE_MIN_WIDTH = 450;
constexpr int CANDIDATE_MIN_HEIGHT = 400;
// Buffers for a top-level window's title and class name.
constexpr int TITLE_BUFFER = 250;
constexpr int CLASS_BUFFER = 100;
// Buffer for a descendant's class name or text.
constexpr int CHILD_NAME_BUFFER = 16768;

typedef std::vector<HWND> CandidateList;

// One child-window search: every include string must be contained, no
// exclude string may be.
struct ChildWindowQuery {
    std::vector<std::string> include;
    std::vector<std::string> exclude;
    bool caseSensitive = false;
    HWND found = nullptr;
};

// EnumWindows callback: appends a window that passes the filter; always TRUE.
BOOL CALLBACK EnumGameCandidateProc(HWND window, LPARAM candidates);
// The candidates in Z order (top first); returns their number.
int ListCandidateWindows(CandidateList& candidates);

BOOL CALLBACK EnumChildByClassProc(HWND child, LPARAM query);
BOOL CALLBACK EnumChildByTextProc(HWND child, LPARAM query);
HWND FindChildByClassLists(HWND parent, const std::vector<std::string>& include,
                           const std::vector<std::string>& exclude, bool caseSensitive);
HWND FindChildByTextLists(HWND parent, const std::vector<std::string>& include,
                          const std::vector<std::string>& exclude, bool caseSensitive);
HWND FindChildWindowByClass(HWND parent, const char* text, bool caseSensitive);
HWND FindChildWindowByText(HWND parent, const char* text, bool caseSensitive);
