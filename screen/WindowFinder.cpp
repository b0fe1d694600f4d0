// Game window finding: the candidate filter, the child-window finders, and
// GameScreen::FindGameWindow, which holds on to a window once the game was
// seen in it.
#include "screen/WindowFinder.h"

#include <shlwapi.h>
#include <string.h>

#include "screen/GameScreen.h"
#include "toolkit/Input.h"

// Each entry is matched with strstr anywhere in a candidate's class name, so a class name that
// merely contains an entry is excluded too.
const char* const kExcludedClassNames[EXCLUDED_CLASS_COUNT] = {
    "ThumbnailClass",            // 1  task-bar thumbnails
    "Button",                    // 2
    "Shell_TrayWnd",             // 3  task bar
    "Progman",                   // 4  desktop
    "SysListView32",             // 5
    "SHELLDLL_DefView",          // 6
    "SysHeader",                 // 7
    "CabinetWClass",             // 8  Explorer windows
    "Desktop User Picture",      // 9
    "DV2ControlHost",            // 10 start menu
    "SideBar",                   // 11
    "tooltips_class",            // 12
    "WorkerW",                   // 13
    "Internet Explorer_Hidden",  // 14
    "ComboLBox",                 // 15
    "ThumbnailStackClass",       // 16
    "#32770",                    // 17 every dialog box
    "libBRDlg",                  // 18 the support library's bug-report window
    "TCallMonitorForm",          // 19
    "HwndWrapper",               // 20
    "WindowsForms",              // 21
    "ACMON",                     // 22
    "tSkMainForm",               // 23 Skype's main window
    "ROCKETDOCK",                // 24
    "wndclass NumLock OSD",      // 25
    "BasicWindow",               // 26
    "TStarForm",                 // 27
    "RfFloatingBar",             // 28
    "TForm1",                    // 29
    "Afx:0000000000400000:0",    // 30
    "CompatWindowDesktop",       // 31
    "StartMenuSearchPane",       // 32
    "MagnifierWindow",           // 33
    "SymHTMLDialog",             // 34
    "Windows.UI.Core.CoreWindow",  // 35
    "PokkiSimpleAppClass",       // 36
    "OSKMainClass",              // 37 on-screen keyboard
    "CisMainWizard",             // 38
    "OtakuSoftware",             // 39
    "Qt5QWindow",                // 40
};
const char kExcludedTitle[] = "Microsoft Store";

// Checks run cheapest first: hidden, minimised, untitled, excluded class, excluded title, then
// size. Returning TRUE in every case lets EnumWindows visit every top-level window.
BOOL CALLBACK EnumGameCandidateProc(HWND window, LPARAM candidates)
{
    if (!IsWindowVisible(window)) return TRUE;
    if (GetWindowLongA(window, GWL_STYLE) & WS_MINIMIZE) return TRUE;
    char title[TITLE_BUFFER] = {};
    // Titles longer than TITLE_BUFFER - 1 characters are cut, and only the cut text is searched
    // for kExcludedTitle.
    GetWindowTextA(window, title, TITLE_BUFFER);
    if (title[0] == '\0') return TRUE;
    char className[CLASS_BUFFER] = {};
    GetClassNameA(window, className, CLASS_BUFFER);
    for (const char* excluded : kExcludedClassNames)
        if (strstr(className, excluded)) return TRUE;
    if (strstr(title, kExcludedTitle)) return TRUE;
    RECT r{};
    GetWindowRect(window, &r);
    // The comparison is strict: a window exactly 450 wide or 400 high is rejected.
    if (r.right - r.left <= CANDIDATE_MIN_WIDTH || r.bottom - r.top <= CANDIDATE_MIN_HEIGHT) return TRUE;
    reinterpret_cast<CandidateList*>(candidates)->push_back(window);
    return TRUE;
}

int ListCandidateWindows(CandidateList& candidates)
{
    // The list fills in EnumWindows order, which FindGameWindow relies on by taking the first
    // eligible candidate.
    EnumWindows(EnumGameCandidateProc, reinterpret_cast<LPARAM>(&candidates));
    return static_cast<int>(candidates.size());
}

namespace {

bool Contains(const char* name, const std::string& part, bool caseSensitive)
{
    // With strstr an empty part matches every name.
    return caseSensitive ? strstr(name, part.c_str()) != nullptr
                         : StrStrIA(name, part.c_str()) != nullptr;
}

// One descendant against the query; FALSE stops the enumeration at a match.
BOOL MatchChild(HWND child, ChildWindowQuery& query, bool byClass)
{
    char name[CHILD_NAME_BUFFER];
    name[0] = '\0';
    if (byClass)
        GetClassNameA(child, name, CHILD_NAME_BUFFER);
    else
        GetWindowTextA(child, name, CHILD_NAME_BUFFER);
    // A descendant with an empty class or text is skipped without touching found.
    if (name[0] == '\0') return TRUE;
    for (const std::string& s : query.include)
        if (!Contains(name, s, query.caseSensitive)) {
            // A descendant that fails clears found, and the enumeration goes on to the next one.
            query.found = nullptr;
            return TRUE;
        }
    for (const std::string& s : query.exclude)
        if (Contains(name, s, query.caseSensitive)) {
            query.found = nullptr;
            return TRUE;
        }
    query.found = child;
    // The first descendant that passes, in enumeration order, wins; returning FALSE stops
    // EnumChildWindows there.
    return FALSE;
}

HWND FindChild(HWND parent, const std::vector<std::string>& include,
               const std::vector<std::string>& exclude, bool caseSensitive, WNDENUMPROC proc)
{
    ChildWindowQuery query;
    query.include = include;
    query.exclude = exclude;
    query.caseSensitive = caseSensitive;
    query.found = nullptr;
    // EnumChildWindows walks all descendants, not only direct children. found stays nullptr when
    // none passes.
    EnumChildWindows(parent, proc, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

}  // namespace

BOOL CALLBACK EnumChildByClassProc(HWND child, LPARAM query)
{
    return MatchChild(child, *reinterpret_cast<ChildWindowQuery*>(query), true);
}

BOOL CALLBACK EnumChildByTextProc(HWND child, LPARAM query)
{
    return MatchChild(child, *reinterpret_cast<ChildWindowQuery*>(query), false);
}

HWND FindChildByClassLists(HWND parent, const std::vector<std::string>& include,
                           const std::vector<std::string>& exclude, bool caseSensitive)
{
    return FindChild(parent, include, exclude, caseSensitive, EnumChildByClassProc);
}

HWND FindChildByTextLists(HWND parent, const std::vector<std::string>& include,
                          const std::vector<std::string>& exclude, bool caseSensitive)
{
    return FindChild(parent, include, exclude, caseSensitive, EnumChildByTextProc);
}

HWND FindChildWindowByClass(HWND parent, const char* text, bool caseSensitive)
{
    // One include string and no excludes.
    return FindChildByClassLists(parent, {text}, {}, caseSensitive);
}

HWND FindChildWindowByText(HWND parent, const char* text, bool caseSensitive)
{
    return FindChildByTextLists(parent, {text}, {}, caseSensitive);
}

bool GameScreen::FindGameWindow()
{
    m_hGameWnd = nullptr;
    HWND desktop = GetDesktopWindow();
    // A confirmed window is reused without listing candidates as long as it is still a visible,
    // non-minimised window other than the desktop.
    if (IsWindow(confirmedGameWnd) && IsWindowVisible(confirmedGameWnd) && !IsIconic(confirmedGameWnd) &&
        confirmedGameWnd != desktop) {
        m_hGameWnd = confirmedGameWnd;
        return true;
    }
    CandidateList candidates;
    ListCandidateWindows(candidates);
    // An origin of (0, 0) counts as unknown. Then the first eligible candidate is accepted without
    // any check.
    const bool originKnown = !IsSamePoint(m_origin, POINT{0, 0});
    for (HWND candidate : candidates) {
        // Once a candidate is accepted the loop stops, so at most one candidate is ever tried.
        if (m_hGameWnd) break;
        if (candidate == mainDialogWnd || candidate == desktop) continue;
        m_hGameWnd = candidate;
        if (originKnown && !confirmedGameWnd) {
            POINT onScreen = WindowPointToScreen(candidate, m_origin);
            // The candidate is confirmed when the window under the origin's screen point has it as
            // its top-level ancestor.
            if (GetTopLevelAncestor(WindowFromPoint(onScreen)) == candidate) confirmedGameWnd = candidate;
        }
        // With a known origin, a candidate that is not confirmed clears both handles and fails the
        // whole search. This includes a stale confirmedGameWnd that skipped the check above.
        // Clearing confirmedGameWnd lets the next call confirm afresh.
        if (originKnown && confirmedGameWnd != candidate) {
            confirmedGameWnd = nullptr;
            m_hGameWnd = nullptr;
            return false;
        }
    }
    return m_hGameWnd != nullptr;
}
