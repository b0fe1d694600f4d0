/*
 * Drives CAboutDlg through ScriptedDialog with the shell open call recorded and any sound failing
 * the test. The link controls stay hidden while the box paints blue pixels inside their
 * rectangles. The cursor turns to the hand only over those rectangles, and a real click there
 * makes exactly one shell open of that link's page. SpotPoint derives every probe point from the
 * live link rectangles, so the points follow the dialog's layout. The notices are also checked to
 * share one font and to come back after being cleared and repainted.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/AboutDlg.h"
#include "dialogs/AboutNotices.h"
#include "resources/ids.h"
#include "support/Links.h"
#include "toolkit/Input.h"
#include "toolkit/ShellCalls.h"
#include "ScriptedDialog.h"

namespace {

using S = ScriptedDialog;

// One recorded shell call. A null string is stored as "(null)" so it shows in failure messages,
// and noFolder records whether the folder argument was null.
struct ShellCall {
    HWND window;
    std::string verb, file, parameters;
    bool noFolder;
    INT show;
};
// Cleared in SetUp and again before each click, so every check sees only the calls it caused.
std::vector<ShellCall> g_opened;

HINSTANCE WINAPI RecordShell(HWND window, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                             LPCSTR folder, INT show)
{
    g_opened.push_back({window, verb ? verb : "(null)", file ? file : "(null)",
                        parameters ? parameters : "(null)", folder == nullptr, show});
    return (HINSTANCE)33;
}

// Fails the current test if the box plays any sound, but still reports success to the caller.
BOOL WINAPI RefuseSound(LPCSTR, UINT)
{
    ADD_FAILURE() << "the About box played a sound";
    return TRUE;
}

// A link control's rectangle in the About box's client coordinates.
RECT LinkRect(HWND dialog, int id)
{
    RECT r;
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Uses integer halves, so left 10 and right 21 give x = 15.
POINT Centre(const RECT& r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Where the tests point: client points of the box, the links' centres and
// spots around them.
enum class Spot { Website, Contact, LeftOfWebsite, AboveContact, BelowWebsite, Heading };

// Each offset is a fixed number of client pixels from a link rectangle: 6 to the left of the
// website link, 4 above the contact link, 5 below the website link, and 20 above it. The final {0,
// 0} is reached only for a value outside the enum's cases.
POINT SpotPoint(HWND d, Spot spot)
{
    const RECT web = LinkRect(d, IDC_ABOUT_WEBSITE_LINK);
    const RECT contact = LinkRect(d, IDC_ABOUT_CONTACT_LINK);
    switch (spot) {
    case Spot::Website: return Centre(web);
    case Spot::Contact: return Centre(contact);
    case Spot::LeftOfWebsite: return {web.left - 6, Centre(web).y};   // between the two links
    case Spot::AboveContact: return {Centre(contact).x, contact.top - 4};
    case Spot::BelowWebsite: return {Centre(web).x, web.bottom + 5};  // on the copyright frame
    case Spot::Heading: return {Centre(web).x, web.top - 20};         // above the headings
    }
    return {0, 0};
}

// A real mouse move to a client point of the box, then its messages.
void MoveMouseTo(HWND dialog, POINT client)
{
    ::ClientToScreen(dialog, &client);
    // The real cursor is moved, so the system itself produces the mouse-move and cursor messages.
    // WaitPumping lets them be handled before the cursor is read.
    MoveCursorAbsolute(client.x, client.y);
    WaitPumping(60);
}

// A real left click at a client point of the box.
void ClickAt(HWND dialog, POINT client)
{
    ::ClientToScreen(dialog, &client);
    MoveCursorAbsolute(client.x, client.y);
    WaitPumping(30);
    // Down and up go out as one SendInput batch with no move flag or coordinates, so the click
    // lands where the cursor was just placed.
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
    WaitPumping(60);
}

// Run installs the recording shell hook and the refusing sound hook only for the lifetime of one
// fresh CAboutDlg, then hands the script to ScriptedDialog.
class AboutDlgTest : public ::testing::Test {
protected:
    void SetUp() override { g_opened.clear(); }

    INT_PTR Run(ScriptedDialog::Script script)
    {
        ScopedShellCalls calls(RecordShell, RefuseSound);
        CAboutDlg dialog;
        return ScriptedDialog::Run(dialog, std::move(script));
    }
};

TEST_F(AboutDlgTest, HandCursorOnlyOverTheTwoLinks)
{
    // The hand is a shared system cursor, so comparing handles is enough to recognise it.
    const HCURSOR hand = ::LoadCursorA(nullptr, IDC_HAND);
    const struct {
        Spot spot;
        bool hand;
    } cases[] = {
        {Spot::Website, true},
        {Spot::Contact, true},
        {Spot::LeftOfWebsite, false},
        {Spot::AboveContact, false},
        {Spot::BelowWebsite, false},
        {Spot::Heading, false},
        {Spot::Website, true},   // and back again
    };
    Run([&](HWND d) {
        // The link controls themselves stay hidden.
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d, IDC_ABOUT_WEBSITE_LINK)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d, IDC_ABOUT_CONTACT_LINK)));
        // Moving between link and non-link spots and back checks that the cursor changes both
        // ways, not just that it is set once.
        for (const auto& c : cases) {
            MoveMouseTo(d, SpotPoint(d, c.spot));
            EXPECT_EQ(::GetCursor() == hand, c.hand) << "spot " << (int)c.spot;
        }
        S::Click(d, IDOK);
    });
}

TEST_F(AboutDlgTest, ClicksOpenTheirPageAndNothingElsewhere)
{
    const struct {
        Spot spot;
        const char* page;   // null: nothing opens
    } cases[] = {
        {Spot::LeftOfWebsite, nullptr},
        {Spot::AboveContact, nullptr},
        {Spot::BelowWebsite, nullptr},
        {Spot::Website, URL_MAKER_HOME},
        {Spot::Contact, URL_MAKER_CONTACT},
    };
    Run([&](HWND d) {
        for (const auto& c : cases) {
            g_opened.clear();
            ClickAt(d, SpotPoint(d, c.spot));
            if (!c.page) {
                EXPECT_TRUE(g_opened.empty()) << "spot " << (int)c.spot << ": "
                                              << (g_opened.empty() ? "" : g_opened[0].file);
                continue;
            }
            ASSERT_EQ(g_opened.size(), 1u) << "spot " << (int)c.spot;
            const ShellCall& call = g_opened[0];
            // Every open must go out with no owner window, the verb "open", empty parameters, no
            // folder and SW_SHOW.
            EXPECT_EQ(call.window, nullptr);
            EXPECT_EQ(call.verb, "open");
            EXPECT_EQ(call.file, c.page);
            EXPECT_EQ(call.parameters, "");
            EXPECT_TRUE(call.noFolder);
            EXPECT_EQ(call.show, SW_SHOW);
        }
        S::Click(d, IDOK);
    });
}

// Pure-blue pixels of a client rectangle of the window, read from the screen.
int CountBluePixels(HWND window, RECT client)
{
    // Pixels are read back from the window's DC, so only what was actually drawn counts. Only
    // exact RGB(0, 0, 255) is counted, so blended edge pixels are left out.
    HDC dc = ::GetDC(window);
    int count = 0;
    for (int y = client.top; y < client.bottom; ++y)
        for (int x = client.left; x < client.right; ++x)
            count += ::GetPixel(dc, x, y) == RGB(0, 0, 255);
    ::ReleaseDC(window, dc);
    return count;
}

TEST_F(AboutDlgTest, PaintDrawsTheLinksAndSetsTheNoticesWithOneFont)
{
    Run([](HWND d) {
        WaitPumping(50);
        EXPECT_EQ(S::Text(d), "About Korrindel Varnok");
        HWND copyright = ::GetDlgItem(d, IDC_ABOUT_COPYRIGHT);
        HWND trademark = ::GetDlgItem(d, IDC_ABOUT_TRADEMARK);
        EXPECT_EQ(S::Text(copyright), ABOUT_COPYRIGHT_WARNING);
        EXPECT_EQ(S::Text(trademark), ABOUT_TRADEMARK_DISCLAIMER);
        // More than 20 pure-blue pixels inside a hidden link control's rectangle show that the box
        // painted the link text there itself.
        EXPECT_GT(CountBluePixels(d, LinkRect(d, IDC_ABOUT_WEBSITE_LINK)), 20);
        EXPECT_GT(CountBluePixels(d, LinkRect(d, IDC_ABOUT_CONTACT_LINK)), 20);

        const HFONT font = (HFONT)::SendMessageA(copyright, WM_GETFONT, 0, 0);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ((HFONT)::SendMessageA(trademark, WM_GETFONT, 0, 0), font);
        LOGFONTA lf{};
        ASSERT_EQ(::GetObjectA(font, sizeof lf, &lf), (int)sizeof lf);
        EXPECT_EQ(lf.lfHeight, 11);
        EXPECT_EQ(lf.lfWidth, 5);
        EXPECT_EQ(lf.lfWeight, 200);
        EXPECT_STREQ(lf.lfFaceName, "");

        // Covered and shown again: the texts come back, on the same font.
        ::SetWindowTextA(copyright, "");
        ::SetWindowTextA(trademark, "");
        ::SendMessageA(copyright, WM_SETFONT, 0, FALSE);
        for (int i = 0; i < 3; ++i) {
            ::InvalidateRect(d, nullptr, TRUE);
            ::UpdateWindow(d);
        }
        EXPECT_EQ(S::Text(copyright), ABOUT_COPYRIGHT_WARNING);
        EXPECT_EQ(S::Text(trademark), ABOUT_TRADEMARK_DISCLAIMER);
        EXPECT_EQ((HFONT)::SendMessageA(copyright, WM_GETFONT, 0, 0), font);
        EXPECT_EQ((HFONT)::SendMessageA(trademark, WM_GETFONT, 0, 0), font);
        EXPECT_GT(CountBluePixels(d, LinkRect(d, IDC_ABOUT_WEBSITE_LINK)), 20);
        S::Click(d, IDOK);
    });
}

TEST_F(AboutDlgTest, LinkClickThroughTheRealShellCall)
{
    // No browser here: the shell answers and nothing opens.
    CAboutDlg dialog;
    // Only the outcome is checked: the click through the real shell call must leave the box
    // running, and it still closes with IDOK.
    const INT_PTR result = ScriptedDialog::Run(dialog, [](HWND d) {
        ClickAt(d, SpotPoint(d, Spot::Website));
        S::Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
}

}  // namespace
