/*
 * Shows the bug-report window and writes its reports to local files. BugReport registers the
 * window class, creates the window with a ReportState on its own stack, disables the owner and
 * runs its own message loop until the window is gone. ReportWndProc reaches that state through the
 * window's user data. On Save, it reads the description and SaveReport picks a free file stem,
 * captures the game window into a BMP when it still exists and writes the text file; the result
 * text lands in the saved-to field. Close, Escape and the caption's close button all go through
 * CloseReport.
 */
#include "support/Support.h"

#include <stdio.h>

#include <string>

#include "support/BugReportWindow.h"
#include "toolkit/CxImage.h"
#include "toolkit/Input.h"

namespace {

const char REPORT_FOLDER_NAME[] = "Korrindel bug reports";
const int WINDOW_WIDTH = 460;
const int WINDOW_HEIGHT = 330;
const int MARGIN = 10;
const int BUTTON_WIDTH = 85;
const int BUTTON_HEIGHT = 26;

// What the window procedure needs to save a report. It lives on BugReport's stack and outlasts the
// window, since BugReport returns only once the window is destroyed.
struct ReportState {
    std::string tag;
    HWND gameWnd = nullptr;
};

std::string WindowText(HWND hwnd)
{
    char text[512] = "";
    ::GetWindowTextA(hwnd, text, sizeof(text));
    return text;
}

std::string ControlText(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    const int length = ::GetWindowTextLengthA(control);
    // One extra byte for the terminator that GetWindowTextA writes; it is cut off again below, so
    // the string holds just the text.
    std::string text((size_t)length + 1, '\0');
    ::GetWindowTextA(control, &text[0], length + 1);
    text.resize((size_t)length);
    return text;
}

// A file stem that is not taken yet: "bug-YYYYMMDD-HHMMSS" with "-N" added
// when two reports are saved in one second.
std::string NewReportStem(const std::string& folder)
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char stem[64];
    snprintf(stem, sizeof(stem), "bug-%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
             now.wHour, now.wMinute, now.wSecond);
    std::string candidate = stem;
    // Only the .txt name is checked. The second report in one second becomes stem-2, the third
    // stem-3, and so on.
    for (int n = 2; ::GetFileAttributesA((folder + candidate + ".txt").c_str()) !=
                    INVALID_FILE_ATTRIBUTES;
         ++n)
        candidate = std::string(stem) + "-" + std::to_string(n);
    return candidate;
}

std::string DescribeGameWindow(HWND gameWnd)
{
    // A window that was given but has since been destroyed also reads as "none".
    if (!gameWnd || !::IsWindow(gameWnd))
        return "none";
    char className[256] = "";
    ::GetClassNameA(gameWnd, className, sizeof(className));
    RECT r;
    ::GetWindowRect(gameWnd, &r);
    char place[96];
    snprintf(place, sizeof(place), " at (%ld, %ld), %ld x %ld", r.left, r.top, r.right - r.left,
             r.bottom - r.top);
    // For example, a window rectangle of {10, 20, 810, 620} gives " at (10, 20), 800 x 600" after
    // the quoted title and class name.
    return "\"" + WindowText(gameWnd) + "\", class " + className + place;
}

// Writes the report (and the game window's picture); returns what to show.
std::string SaveReport(const ReportState& state, const std::string& description)
{
    const std::string folder = BugReportFolder();
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string stem = folder + NewReportStem(folder);
    const std::string textPath = stem + ".txt";

    std::string picturePath;
    if (state.gameWnd && ::IsWindow(state.gameWnd)) {
        HBITMAP capture = nullptr;
        // The bitmap is deleted whether or not saving it worked. picturePath stays empty when
        // saving fails, so the report says "none".
        CaptureWholeWindow(state.gameWnd, capture);
        if (capture && SaveBitmapAsBmp(capture, (stem + ".bmp").c_str()))
            picturePath = stem + ".bmp";
        if (capture)
            ::DeleteObject(capture);
    }

    char program[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char when[64];
    snprintf(when, sizeof(when), "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay,
             now.wHour, now.wMinute, now.wSecond);

    FILE* file = fopen(textPath.c_str(), "wb");
    if (!file)
        return "Could not write " + textPath;
    fprintf(file,
            "Korrindel Varnok bug report\r\n"
            "Time: %s\r\n"
            "Asked from: %s\r\n"
            "Program: %s\r\n"
            "Game window: %s\r\n"
            "Picture of the game window: %s\r\n"
            "\r\n"
            "Description:\r\n%s\r\n",
            when, state.tag.c_str(), program, DescribeGameWindow(state.gameWnd).c_str(),
            picturePath.empty() ? "none" : picturePath.c_str(), description.c_str());
    // Buffered text may first fail to reach the file at close, so the close result decides success
    // too.
    const bool written = fclose(file) == 0;
    if (!written)
        return "Could not write " + textPath;
    return picturePath.empty() ? "Saved to " + textPath
                               : "Saved to " + textPath + " and " + picturePath;
}

// Re-enables the owner before the window goes, so that the owner gets the
// activation back.
void CloseReport(HWND hwnd)
{
    if (HWND owner = ::GetWindow(hwnd, GW_OWNER))
        ::EnableWindow(owner, TRUE);
    ::DestroyWindow(hwnd);
}

LRESULT CALLBACK ReportWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<ReportState*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    switch (message) {
    // Stores the ReportState pointer passed as CreateWindowExA's last argument. Until then state
    // is null, which is why the Save branch checks it. Breaking to DefWindowProcA lets creation go
    // on.
    case WM_NCCREATE:
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                            (LONG_PTR) reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        break;
    case WM_COMMAND:
        if (LOWORD(wParam) == BUG_REPORT_SAVE && state) {
            const std::string description = ControlText(hwnd, BUG_REPORT_DESCRIPTION);
            const std::string result = description.find_first_not_of(" \t\r\n") == std::string::npos
                                           ? std::string("Please describe the problem first.")
                                           : SaveReport(*state, description);
            ::SetDlgItemTextA(hwnd, BUG_REPORT_SAVED_TO, result.c_str());
            return 0;
        }
        // IDCANCEL comes from IsDialogMessageA when Escape is pressed.
        if (LOWORD(wParam) == BUG_REPORT_CLOSE || LOWORD(wParam) == IDCANCEL) {
            CloseReport(hwnd);
            return 0;
        }
        break;
    // The caption's close button. It is handled here so that the owner is re-enabled before the
    // window is destroyed.
    case WM_CLOSE:
        CloseReport(hwnd);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterReportClass()
{
    WNDCLASSA wc{};
    // Already registered by an earlier report, so the class is registered once per process.
    if (::GetClassInfoA(::GetModuleHandleA(nullptr), BUG_REPORT_CLASS, &wc))
        return;
    wc.lpfnWndProc = ReportWndProc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // A system colour index plus one, the form window classes take for a colour background.
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = BUG_REPORT_CLASS;
    ::RegisterClassA(&wc);
}

HWND AddControl(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w,
                int h, int id)
{
    // Edits get the sunken client edge. Every control gets the standard GUI font instead of the
    // system font it would start with. Statics pass id -1, since nothing addresses them.
    HWND control = ::CreateWindowExA(
        lstrcmpiA(cls, "EDIT") == 0 ? WS_EX_CLIENTEDGE : 0, cls, text, WS_CHILD | WS_VISIBLE | style,
        x, y, w, h, parent, (HMENU)(INT_PTR)id, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(control, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    return control;
}

void AddControls(HWND hwnd)
{
    RECT client;
    ::GetClientRect(hwnd, &client);
    // Controls are laid out upward from the bottom margin. The description's height works out to
    // client.bottom - 10 - 26 - 76 - 30 = client.bottom - 142. Save sits at client.right - 188,
    // leaving 8 pixels before Close at client.right - 95.
    const int w = client.right - 2 * MARGIN;
    const int bottom = client.bottom - MARGIN;
    AddControl(hwnd, "STATIC", "What went wrong, and what were you doing just before?", 0,
               MARGIN, MARGIN, w, 16, -1);
    AddControl(hwnd, "EDIT", "",
               WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, MARGIN,
               MARGIN + 20, w, bottom - BUTTON_HEIGHT - 76 - (MARGIN + 20), BUG_REPORT_DESCRIPTION);
    AddControl(hwnd, "STATIC",
               "Nothing is sent anywhere: the report is saved on this computer.",
               0, MARGIN, bottom - BUTTON_HEIGHT - 68, w, 16, -1);
    AddControl(hwnd, "EDIT", "", WS_TABSTOP | ES_READONLY | ES_AUTOHSCROLL, MARGIN,
               bottom - BUTTON_HEIGHT - 46, w, 22, BUG_REPORT_SAVED_TO);
    AddControl(hwnd, "BUTTON", "Save", WS_TABSTOP | BS_DEFPUSHBUTTON,
               client.right - MARGIN - 2 * BUTTON_WIDTH - 8, bottom - BUTTON_HEIGHT, BUTTON_WIDTH,
               BUTTON_HEIGHT, BUG_REPORT_SAVE);
    AddControl(hwnd, "BUTTON", "Close", WS_TABSTOP, client.right - MARGIN - BUTTON_WIDTH,
               bottom - BUTTON_HEIGHT, BUTTON_WIDTH, BUTTON_HEIGHT, BUG_REPORT_CLOSE);
}

}  // namespace

const char* BugReportFolder()
{
    // Built on the first call and then cached. GetTempPathA's result ends in a backslash, so the
    // folder name is appended directly.
    static std::string folder;
    if (folder.empty()) {
        char temp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, temp);
        folder = std::string(temp) + REPORT_FOLDER_NAME + "\\";
    }
    return folder.c_str();
}

void BugReport(char* tag, HWND gameWnd)
{
    ReportState state;
    state.tag = tag ? tag : "";
    state.gameWnd = gameWnd;

    RegisterReportClass();
    // Modal over the window the user asked from: it is disabled meanwhile,
    // so the report cannot be asked for twice.
    HWND owner = ::GetActiveWindow();
    // The root ancestor is the window that gets disabled and that the report is placed over.
    if (owner)
        owner = ::GetAncestor(owner, GA_ROOT);
    // &state becomes lpCreateParams, which WM_NCCREATE stores in the user data.
    HWND hwnd = ::CreateWindowExA(WS_EX_DLGMODALFRAME, BUG_REPORT_CLASS, BUG_REPORT_TITLE,
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT,
                                  WINDOW_WIDTH, WINDOW_HEIGHT, owner, nullptr,
                                  ::GetModuleHandleA(nullptr), &state);
    if (!hwnd)
        return;
    AddControls(hwnd);
    // Places the report 20 pixels right of and below the owner's top-left corner.
    if (owner) {
        RECT r;
        ::GetWindowRect(owner, &r);
        ::SetWindowPos(hwnd, nullptr, r.left + 20, r.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::EnableWindow(owner, FALSE);
    }
    ::ShowWindow(hwnd, SW_SHOW);
    ::SetFocus(::GetDlgItem(hwnd, BUG_REPORT_DESCRIPTION));

    MSG msg;
    bool quit = false;
    // A loop of its own, so the call blocks until the window closes. IsDialogMessageA gives Tab
    // between controls, Enter to Save as the default push button, and Escape as IDCANCEL.
    while (::IsWindow(hwnd)) {
        const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
        // GetMessageA returns 0 for WM_QUIT and -1 for an error; either ends the loop.
        if (got <= 0) {
            quit = true;
            break;
        }
        if (!::IsDialogMessageA(hwnd, &msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // The window is still open here only when the loop ended on a quit. Closing it re-enables the
    // owner before state goes out of scope.
    if (::IsWindow(hwnd))
        CloseReport(hwnd);
    // The quit message was taken from the queue here, so it is posted again with its exit code for
    // the outer loop to see.
    if (quit)
        ::PostQuitMessage((int)msg.wParam);
}
