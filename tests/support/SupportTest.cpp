#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BugReportWindow.h"
#include "support/Links.h"
#include "support/Support.h"
#include "toolkit/ShellCalls.h"

namespace {

struct ShellCall {
    HWND hwnd;
    std::string verb;
    std::string file;
    bool noParameters;
    bool noDirectory;
    INT show;
};
std::vector<ShellCall> g_shellCalls;

HINSTANCE WINAPI RecordShellExecute(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                                    LPCSTR directory, INT show)
{
    g_shellCalls.push_back({hwnd, verb ? verb : "", file ? file : "", parameters == nullptr,
                            directory == nullptr, show});
    return (HINSTANCE)33;
}

BOOL WINAPI RecordNoSound(LPCSTR, UINT)
{
    return TRUE;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A plain top-level window: the owner the report is asked from, or the
// game window it captures.
HWND MakeWindow(const char* title, int x, int y, int w, int h)
{
    HWND hwnd = ::CreateWindowExA(0, "STATIC", title, WS_POPUP | WS_VISIBLE | WS_BORDER, x, y, w,
                                  h, nullptr, nullptr, nullptr, nullptr);
    ::UpdateWindow(hwnd);
    return hwnd;
}

// What the timer below does to the report window while BugReport runs, and
// what it saw.
struct Driver {
    std::string description;   // typed before Save
    bool found = false;
    bool topLevelAndVisible = false;
    bool ownerDisabled = false;
    HWND owner = nullptr;
    std::string savedTo;
};
Driver* g_driver = nullptr;

void CALLBACK DriveReport(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND report = ::FindWindowA(BUG_REPORT_CLASS, BUG_REPORT_TITLE);
    if (!report)
        return;   // not open yet: try again at the next tick
    ::KillTimer(nullptr, id);
    Driver& d = *g_driver;
    d.found = true;
    d.topLevelAndVisible = ::GetAncestor(report, GA_ROOT) == report && ::IsWindowVisible(report);
    d.ownerDisabled = d.owner && !::IsWindowEnabled(d.owner);
    ::SetDlgItemTextA(report, BUG_REPORT_DESCRIPTION, d.description.c_str());
    ::SendDlgItemMessageA(report, BUG_REPORT_SAVE, BM_CLICK, 0, 0);
    char text[1024] = "";
    ::GetDlgItemTextA(report, BUG_REPORT_SAVED_TO, text, sizeof(text));
    d.savedTo = text;
    ::SendDlgItemMessageA(report, BUG_REPORT_CLOSE, BM_CLICK, 0, 0);
}

// Runs BugReport with the driver above; returns what it saw.
Driver RunReport(const std::string& description, HWND owner, HWND gameWnd)
{
    Driver d;
    d.description = description;
    d.owner = owner;
    g_driver = &d;
    if (owner)
        ::SetForegroundWindow(owner);
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, DriveReport);
    char tag[] = "hlpmenu";
    BugReport(tag, gameWnd);
    ::KillTimer(nullptr, timer);
    g_driver = nullptr;
    return d;
}

// The files named in "Saved to A" or "Saved to A and B".
std::vector<std::string> SavedFiles(const std::string& savedTo)
{
    const std::string prefix = "Saved to ";
    std::vector<std::string> files;
    if (savedTo.compare(0, prefix.size(), prefix) != 0)
        return files;
    const std::string rest = savedTo.substr(prefix.size());
    const size_t sep = rest.find(" and ");
    files.push_back(rest.substr(0, sep));
    if (sep != std::string::npos)
        files.push_back(rest.substr(sep + 5));
    return files;
}

}  // namespace

// Each page function opens its own address of the maker's site, and only that.
TEST(Support, PageFunctionsOpenTheMakersPages)
{
    struct Case {
        const char* what;
        void (*function)();
        const char* url;
    } const cases[] = {
        {"feature request", RequestAFeature, URL_MAKER_FEATURE_REQUEST},
        {"refer a friend", ReferAVarnok, URL_MAKER_REFER},
        {"instructions", HelpFile, URL_MAKER_INSTRUCTIONS},
        {"forum", Forum, URL_MAKER_FORUM},
    };
    ScopedShellCalls watch(RecordShellExecute, RecordNoSound);
    for (const Case& c : cases) {
        g_shellCalls.clear();
        c.function();
        ASSERT_EQ(g_shellCalls.size(), 1u) << c.what;
        const ShellCall& call = g_shellCalls[0];
        EXPECT_EQ(call.hwnd, nullptr) << c.what;
        EXPECT_EQ(call.verb, "open") << c.what;
        EXPECT_EQ(call.file, c.url) << c.what;
        EXPECT_TRUE(call.noParameters && call.noDirectory) << c.what;
        EXPECT_EQ(call.show, SW_SHOW) << c.what;
    }
}

// The report window is a top-level "libBRDlg" titled "Send Bug Report",
// open while BugReport runs, with the window it was asked from disabled;
// Save writes the description, the tag and a picture of the game window,
// and shows where.
TEST(Support, BugReportSavesDescriptionAndGamePicture)
{
    HWND owner = MakeWindow("asked from", 60, 60, 200, 120);
    HWND game = MakeWindow("The game", 300, 100, 240, 160);
    ASSERT_TRUE(owner && game);

    const Driver d = RunReport("The board was read one row too low.", owner, game);
    EXPECT_TRUE(d.found);
    EXPECT_TRUE(d.topLevelAndVisible);
    EXPECT_TRUE(d.ownerDisabled);
    EXPECT_EQ(::FindWindowA(BUG_REPORT_CLASS, nullptr), nullptr) << "gone once BugReport returns";
    EXPECT_TRUE(::IsWindowEnabled(owner));

    const std::vector<std::string> files = SavedFiles(d.savedTo);
    ASSERT_EQ(files.size(), 2u) << d.savedTo;
    EXPECT_EQ(files[0].rfind(BugReportFolder(), 0), 0u) << files[0];
    const std::string text = ReadFile(files[0]);
    EXPECT_NE(text.find("The board was read one row too low."), std::string::npos);
    EXPECT_NE(text.find("Asked from: hlpmenu"), std::string::npos);
    EXPECT_NE(text.find("\"The game\""), std::string::npos);

    // The picture is the game window's screen copy, both edges included.
    HBITMAP picture = (HBITMAP)::LoadImageA(nullptr, files[1].c_str(), IMAGE_BITMAP, 0, 0,
                                            LR_LOADFROMFILE);
    ASSERT_NE(picture, nullptr) << files[1];
    BITMAP info{};
    ::GetObjectA(picture, sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 241);
    EXPECT_EQ(info.bmHeight, 161);
    ::DeleteObject(picture);

    for (const std::string& f : files)
        ::DeleteFileA(f.c_str());
    ::DestroyWindow(game);
    ::DestroyWindow(owner);
}

// With no game window the report is text only; an empty description saves
// nothing and says so.
TEST(Support, BugReportWithoutGameOrDescription)
{
    Driver d = RunReport("Nothing happens when I press AutoPlay.", nullptr, nullptr);
    std::vector<std::string> files = SavedFiles(d.savedTo);
    ASSERT_EQ(files.size(), 1u) << d.savedTo;
    const std::string text = ReadFile(files[0]);
    EXPECT_NE(text.find("Game window: none"), std::string::npos);
    EXPECT_NE(text.find("Picture of the game window: none"), std::string::npos);
    ::DeleteFileA(files[0].c_str());

    d = RunReport(" \r\n ", nullptr, nullptr);
    EXPECT_TRUE(SavedFiles(d.savedTo).empty()) << d.savedTo;
    EXPECT_NE(d.savedTo.find("describe"), std::string::npos);
}
